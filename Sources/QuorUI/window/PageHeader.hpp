#pragma once
#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/centerbox.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <functional>
#include <string>
#include <vector>

#include "QuorUI/app/Crumb.hpp"

namespace quor {

// The header every page carries: a row of controls at the top, on the canvas-coloured surface
// of the window's toolbar, over a backdrop that fades the scrolling page into the canvas; once
// the page's content runs under it, a hairline marks its lower edge. The window has no title
// bar of its own, so the row is the window's header: it keeps the room of the window's
// buttons, which lie over it (`MainWindow`), and drags the window. A dialog changes nothing in
// it; in full screen, without window buttons, it is a bar in the page, inset from the edges.
class PageHeader : public Gtk::Overlay {
 public:
  // The home page's header: a title in the middle, controls on both sides. The title, or the
  // current crumb of another page's trail, is the page's heading (`PageHeading`).
  PageHeader(Gtk::Widget& page, const std::string& title);
  // Every other page's: the back button and the breadcrumbs in the middle.
  PageHeader(Gtk::Widget& page, std::vector<Crumb> crumbs, std::function<void(const AppPage&)> onSelect,
             std::function<void()> onBack);

  void addLeading(Gtk::Widget& control) { leading_.append(control); }
  void addTrailing(Gtk::Widget& control) { trailing_.append(control); }
  void setTitle(const std::string& title) { title_.set_text(title); }
  Gtk::Label& titleLabel() { return title_; }
  // The page's vertical scrolling, which decides the hairline.
  void followScrolling(const Glib::RefPtr<Gtk::Adjustment>& vertical);

  bool inPage() const { return inPage_; }
  bool showsHairline() const { return bar_.has_css_class("scrolled-under"); }
  Gtk::CenterBox& bar() { return bar_; }
  // The room kept for the window's buttons at the end of the bar.
  Gtk::Widget& windowControlsRoom() { return controlsRoom_; }
  // Height the page leaves free at its top for the bar, and the bar's inset at its ends.
  static constexpr int barHeight = 54;
  static constexpr int barInset = 12;

 private:
  void build(Gtk::Widget& page);
  void onMap();
  void follow();
  void setInPage(bool inPage);
  void syncHairline();

  Gtk::Box backdrop_;
  Gtk::CenterBox bar_;
  Gtk::Box leading_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box trailing_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box end_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label title_;
  Gtk::Box controlsRoom_;
  Glib::RefPtr<Gtk::Adjustment> scrolling_;
  bool inPage_ = false;
  sigc::connection fullScreen_;
  sigc::connection controlsWidth_;
};

}  // namespace quor
