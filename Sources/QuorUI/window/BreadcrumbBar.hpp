#pragma once
#include <gtkmm/box.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>

#include <functional>
#include <vector>

#include "QuorUI/app/Crumb.hpp"

namespace quor {

// Where the page lies, as a row of crumbs in a glass capsule: a crumb with a page is a button
// that hands its page to `onSelect`, the current one is plain text, the page's heading
// (`PageHeading`), and a long path keeps the first crumb and the last two, the rest in an
// overflow popover of plain buttons (menu labels would eat the "_" of folder names). The bar
// never changes the model itself.
class BreadcrumbBar : public Gtk::Box {
 public:
  BreadcrumbBar(std::vector<Crumb> crumbs, std::function<void(const AppPage&)> onSelect);
  void setCrumbs(std::vector<Crumb> crumbs);

  // For tests: the overflow button, none for a short path.
  Gtk::MenuButton* overflow() { return overflow_; }

 private:
  void rebuild();
  Gtk::Widget* item(const Crumb& crumb, bool first);
  Gtk::Widget* overflowMenu(const std::vector<const Crumb*>& hidden);

  std::vector<Crumb> crumbs_;
  std::function<void(const AppPage&)> onSelect_;
  Gtk::MenuButton* overflow_ = nullptr;
};

}  // namespace quor
