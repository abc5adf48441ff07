#pragma once
#include <gtkmm/box.h>
#include <gtkmm/centerbox.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/windowcontrols.h>

#include <functional>
#include <string>
#include <vector>

#include "QuorUI/app/Crumb.hpp"

namespace quor {

// The header every page carries: a row of controls at the top over a backdrop that fades the
// scrolling page into the canvas. The window has no title bar of its own, so normally the row
// is the window's header (it carries the window controls and drags the window); in full
// screen or under a dialog it becomes an in-page bar without them, inset from the edges.
class PageHeader : public Gtk::Overlay {
 public:
  // The home page's header: a title in the middle, controls on both sides.
  PageHeader(Gtk::Widget& page, const std::string& title);
  // Every other page's: the back button and the breadcrumbs in the middle.
  PageHeader(Gtk::Widget& page, std::vector<Crumb> crumbs, std::function<void(const AppPage&)> onSelect,
             std::function<void()> onBack);

  void addLeading(Gtk::Widget& control) { leading_.append(control); }
  void addTrailing(Gtk::Widget& control) { trailing_.append(control); }
  void setTitle(const std::string& title) { title_.set_text(title); }

  bool inPage() const { return inPage_; }
  Gtk::CenterBox& bar() { return bar_; }
  Gtk::WindowControls& windowControls() { return controls_; }
  // Height the page leaves free at its top for the bar.
  static constexpr int barHeight = 54;

 private:
  void build(Gtk::Widget& page);
  void onMap();
  void follow();
  void setInPage(bool inPage);

  Gtk::Box backdrop_;
  Gtk::CenterBox bar_;
  Gtk::Box leading_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box trailing_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box end_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label title_;
  Gtk::WindowControls controls_{Gtk::PackType::END};
  bool inPage_ = false;
  sigc::connection fullScreen_;
  sigc::connection modalOpen_;
};

}  // namespace quor
