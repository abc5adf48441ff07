#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <memory>

#include "QuorUI/git/GitModel.hpp"

namespace quor {

// The bottom of the changes column: the summary and description of the next commit, typed
// straight into the model, and the button that commits ("Commit all" when nothing is staged,
// since then everything listed is staged first). Setting the fields from the model never
// counts as typing.
class CommitBox : public Gtk::Box {
 public:
  explicit CommitBox(std::shared_ptr<GitModel> git);

  Gtk::Entry& summaryField() { return summary_; }
  Gtk::TextView& descriptionField() { return description_; }
  Gtk::Button& commitButton() { return commit_; }

 private:
  void syncSummary();
  void syncDescription();
  void syncButton();

  std::shared_ptr<GitModel> git_;
  Gtk::Entry summary_;
  Gtk::Overlay descriptionArea_;
  Gtk::ScrolledWindow descriptionScroller_;
  Gtk::TextView description_;
  Gtk::Label descriptionPlaceholder_;
  Gtk::Button commit_;
  sigc::connection summaryEdited_;
  sigc::connection descriptionEdited_;
};

}  // namespace quor
