#pragma once
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/gridview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "QuorUI/design/accessibility/CheckBox.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/git/CommitBox.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"
#include "QuorUI/git/DiffView.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

class ChangeRow;

// The Changes tab: a column with the stage-all box and the count, every changed file with its
// stage box and letter, and the commit box; beside it the selected file's diff, or, where the
// page is too narrow for the diff to be read beside it, under the list and above the commit
// box, brought into view when a file is picked. Selecting a row loads its diff; the highlight
// always shows the model's selected change. The changes are one stop of Tab, whose arrows go
// from change to change. From the diff, Escape, Left and Shift+Tab go back to the row whose diff
// it is: Shift+Tab would enter the list at the row the focus last had there, which a reload may
// have moved. Rows are made only for what is on screen, so tens of thousands of changes list as
// fast as ten.
class ChangesList : public Gtk::Box {
 public:
  ChangesList(std::shared_ptr<GitModel> git, std::function<void(const FileChange&)> askDiscard);
  ~ChangesList() override;

  static constexpr int columnWidth = 340;

  Gtk::CheckButton& stageAllBox() { return stageAll_; }
  Gtk::Label& countLabel() { return count_; }
  Gtk::GridView& fileList() { return list_; }
  Gtk::SingleSelection& selection() { return *selection_; }
  CommitBox& commitBox() { return commitBox_; }
  DiffView& diffView() { return diff_; }
  // Whether the diff stands under the list rather than beside it.
  bool stacksDiff() const { return sides_.wrapped(); }
  std::size_t rowCount() const { return model_->values().size(); }
  // A key pressed in the file list: Space stages or unstages the change whose row has the
  // focus, Delete asks to discard it, Right goes to its diff; false for any other key, or with
  // the focus on no row.
  bool pressed(guint key);
  // The row widget showing the change at `path`, when it is on screen.
  ChangeRow* rowOf(const std::string& path);
  // Gives the focus back to the row of the change whose diff shows, brought into view; false
  // without one. The selection stays as it is.
  bool backToShownChange();

 private:
  // One stop of Tab, entered at the change the focus last had there; the arrows, Home, End
  // and the Page keys go from change to change, and the next Tab leaves it (`ListFocus`).
  class FileGrid : public Gtk::GridView {
   public:
    FileGrid();
  };

  ChangeRow* focusedRow();
  // The stage-all box keeps what it was set to until its operation has ended and the status
  // says what came of it: set back at once, it would tell a screen reader "unchecked" and then
  // "checked" again after the one press.
  Task<void> stageAll(bool stage, std::stop_token alive);
  void syncStatus();
  void syncStageAll();
  void syncSelection();
  void picked();
  void showDiff();

  std::shared_ptr<GitModel> git_;
  std::function<void(const FileChange&)> askDiscard_;
  Glib::RefPtr<ValueListModel<FileChange>> model_;
  Glib::RefPtr<Gtk::SingleSelection> selection_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
  CheckBox stageAll_;
  Gtk::Label count_;
  Gtk::ScrolledWindow files_;
  FileGrid list_;
  CommitBox commitBox_;
  DiffView diff_;
  WrapRow sides_;
  sigc::connection stageAllToggled_;
  int stagingAll_ = 0;
  std::stop_source alive_;
  sigc::connection selectionChanged_;
};

}  // namespace quor
