#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/spinner.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/onboarding/FixedSizeBin.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "QuorUI/onboarding/AddProjectForms.hpp"

namespace quor {

// The sheet in which the user adds a project: a new folder (optionally a fresh repository) or a
// clone, inside a parent folder that starts as the projects folder. The model does the work;
// the sheet collects the entries, shows progress and failures, and closes itself once the
// model has opened the new project. Its state is its own and goes when it closes. Closing it
// meanwhile does not stop the operation, and a late success never closes another sheet.
class AddProjectSheet : public FixedSizeBin {
 public:
  AddProjectSheet(AppModel& model, AddProjectMode initialMode);

  void chooseParent();
  void setParent(const std::filesystem::path& parent);
  void submit();
  void setMode(AddProjectMode mode);

  AddProjectMode mode() const { return mode_; }
  bool busy() const { return busy_; }
  const std::filesystem::path& parent() const { return parent_; }
  const NewFolderForm& folderForm() const { return folderForm_; }
  const CloneForm& cloneForm() const { return cloneForm_; }
  AddProjectContent content() const;

  Gtk::Entry& nameEntry() { return nameEntry_; }
  Gtk::CheckButton& initGitToggle() { return initGit_; }
  Gtk::Entry& urlEntry() { return urlEntry_; }
  Gtk::Entry& cloneNameEntry() { return cloneNameEntry_; }
  Gtk::Label& message() { return messageText_; }
  bool showsMessage() const { return messageRow_.get_visible(); }
  Gtk::Label& progress() { return progressText_; }
  bool showsProgress() const { return progressRow_.get_visible(); }
  Gtk::Button& cancelButton() { return cancel_; }
  Pill& submitPill() { return submit_; }
  SegmentedPicker& modePicker() { return modePicker_; }

 private:
  // Where the clone's runner thread leaves its newest output line for the next frame.
  struct LineSlot {
    std::mutex mutex;
    std::string line;
    bool fresh = false;
  };

  Task<void> operate(AddProjectMode mode, NewFolderForm folder, CloneForm clone, std::filesystem::path parent,
                     std::stop_token stop);
  void cancel();
  void entryChanged();
  void sync();
  void showNewestLine();
  void describeProblem(const std::string& problem);
  void setBusy(bool busy);
  Gtk::Widget& field(Gtk::Entry& entry, const char* placeholder);

  AppModel& model_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  AddProjectMode mode_;
  NewFolderForm folderForm_;
  CloneForm cloneForm_;
  std::filesystem::path parent_;
  bool busy_ = false;
  std::optional<std::string> errorText_;
  std::shared_ptr<std::stop_source> stop_;
  std::shared_ptr<LineSlot> lines_ = std::make_shared<LineSlot>();
  guint lineTick_ = 0;
  bool syncing_ = false;
  // What the fields say is wrong, and its change still waiting for the typing to settle.
  std::string describedProblem_;
  sigc::connection describing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  IllustrationView rocket_{IllustrationKind::rocket};
  IllustrationView branches_{IllustrationKind::branchGraph};
  SegmentedPicker modePicker_;
  Gtk::Box folderFields_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Entry nameEntry_;
  Gtk::CheckButton initGit_;
  Gtk::Box cloneFields_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Entry urlEntry_;
  Gtk::Entry cloneNameEntry_;
  Gtk::Label parentPath_;
  Gtk::Button chooseParent_{"Choose\u2026"};
  Gtk::Box messageRow_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label messageText_;
  Gtk::Box progressRow_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Spinner spinner_;
  Gtk::Label progressText_;
  Gtk::Button cancel_{"Cancel"};
  Pill submit_;
  ThemeFollower theme_;
};

}  // namespace quor
