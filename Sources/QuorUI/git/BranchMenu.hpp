#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/gridview.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

// The branch menu: a filter field, the local branches in the order given with the current one
// marked, and "New branch…". Made for tens of thousands of branches: rows are made only for
// what is on screen, the list scrolls within the room the window has under the menu's button,
// and the filter keeps the branches whose name holds what is typed, whatever its case. From the
// keyboard it opens on the filter; Down or Tab goes on to the branches, one stop of Tab, whose
// arrows go from branch to branch, and from the last on to "New branch…". Choosing a branch or "New branch…", or Escape, closes the
// menu and gives the focus back to the button that opened it before anything else happens.
class BranchMenu : public Gtk::Popover {
 public:
  struct Actions {
    std::function<void(const std::string& branch)> switchTo;
    std::function<void()> newBranch;
  };

  explicit BranchMenu(Actions actions);

  // The branches' names as git gives them (bytes, not always UTF-8), and the current one.
  void setBranches(const std::vector<std::string>& names);
  void setCurrent(const std::string& branch);

  // The branches whose name holds `query` (folded as `TextFold` folds), in their order;
  // `folded` holds the names folded, as `foldedNames` gives them.
  static std::vector<std::string> matching(const std::vector<std::string>& names, const std::vector<std::string>& folded,
                                           std::string_view query);
  static std::vector<std::string> foldedNames(const std::vector<std::string>& names);

  Gtk::Entry& filterField() { return filter_; }
  Gtk::GridView& branchList() { return list_; }
  Gtk::Button& newBranchItem() { return newBranch_; }
  Gtk::Label& noMatchLabel() { return noMatch_; }
  // The branches listed under the filter.
  const std::vector<std::string>& listed() const { return model_->values(); }
  // The row showing `branch`, when it is on screen.
  Gtk::Button* rowOf(const std::string& branch);
  void choose(const std::string& branch);

 private:
  // One stop of Tab (`ListFocus`).
  class BranchGrid : public Gtk::GridView {
   public:
    BranchGrid();
  };

  void opened();
  void scrollToCurrent();
  void refilter();
  void fitToWindow();
  // Closes the menu with the focus back on its button.
  void close();
  // "New branch…": asks for the dialog, and closes once the dialog has taken the focus.
  void openNewBranch();
  void markCurrent(Gtk::Button& row);
  bool focusIsOnLastBranch();

  Actions actions_;
  std::vector<std::string> names_;
  // Folded when first filtered after they change: most menus are never filtered.
  std::vector<std::string> folded_;
  bool foldedFresh_ = false;
  std::string current_;
  Glib::RefPtr<ValueListModel<std::string>> model_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 6};
  Gtk::Entry filter_;
  Gtk::ScrolledWindow scroller_;
  BranchGrid list_;
  Gtk::Label noMatch_;
  Gtk::Button newBranch_;
};

}  // namespace quor
