#pragma once
#include <gtkmm/box.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>

#include "QuorKit/RelativeDate.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

// The History tab: the commits the model loaded, newest first, each with its subject and its
// author with a relative date read from `clock` when the row is drawn. No selection, no action.
class HistoryList : public Gtk::Box {
 public:
  HistoryList(std::shared_ptr<GitModel> git, RelativeDate::Clock clock);

  Gtk::ListView& list() { return list_; }
  std::size_t rowCount() const { return model_->values().size(); }

 private:
  // The commits as one stop of Tab, entered at the newest.
  class Rows : public Gtk::ListView {
   public:
    Rows();
  };

  void sync();

  std::shared_ptr<GitModel> git_;
  RelativeDate::Clock clock_;
  Glib::RefPtr<ValueListModel<CommitInfo>> model_;
  Gtk::ScrolledWindow scroller_;
  Rows list_;
};

}  // namespace quor
