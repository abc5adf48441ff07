#pragma once
#include <gtkmm/box.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <memory>
#include <optional>
#include <string>

#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/settings/SettingsCard.hpp"

namespace quor {

// The git section: the global identity, the default branch of new repositories (in git and in
// the settings), what Pull does by default, the credential helper git uses, and bringing back
// dismissed tips. The fields are its own until saved; they are filled from git each time the
// section comes on screen, except a field the user has typed in since that read began. The
// two saves share one message line and never overlap: both pills wait while either runs, so a
// later failure is never hidden by an earlier "Saved.".
class GitSection : public Gtk::Box {
 public:
  explicit GitSection(AppModel& model);

  Task<void> load();
  Task<void> saveIdentity();
  Task<void> saveBranch();

  Gtk::Entry& nameField() { return name_; }
  Gtk::Entry& emailField() { return email_; }
  Gtk::Entry& branchField() { return branch_; }
  Pill& saveIdentityPill() { return *saveIdentity_; }
  Pill& saveBranchPill() { return *saveBranch_; }
  Gtk::DropDown& pullPicker() { return pull_; }
  // The result line; hidden while there is none.
  Gtk::Label& message() { return message_; }
  bool failed() const { return failed_; }
  Gtk::Label& helperLine() { return helper_; }
  Pill& resetTipsPill() { return *resetTips_; }
  bool isSaving() const { return saving_; }
  bool isLoading() const { return loads_ > 0; }

 private:
  // A field and how often the user has changed it.
  struct Field {
    Gtk::Entry* entry;
    int edits = 0;
  };

  void buildIdentity();
  void buildRepositories();
  void buildSignIn();
  void buildTips();
  // Runs one of the saves with both pills waiting, then shows its result on the message line
  // and says it where the focus is (`pressed` takes it when nothing has it).
  Task<void> save(Task<void> writing, std::string success, Gtk::Widget& pressed);
  void fieldChanged(Field& field);
  void fill(Field& field, int editsBefore, const std::string& text);
  void showResult(std::string text, bool failed);
  void syncPills();
  void syncPull();
  void showHelper(const std::optional<std::string>& helper);

  AppModel& model_;
  SettingsCard identity_{"Identity", "Stored in your global git configuration. Every repository uses it unless it has its own."};
  SettingsCard repositories_{"New repositories"};
  SettingsCard signIn_{"Sign-in", "Brantic never stores passwords or tokens. It uses the credentials git already has."};
  SettingsCard tips_{"Tips"};
  Gtk::Entry name_;
  Gtk::Entry email_;
  Gtk::Entry branch_;
  Field nameField_{&name_};
  Field emailField_{&email_};
  Field branchField_{&branch_};
  Pill* saveIdentity_ = nullptr;
  Pill* saveBranch_ = nullptr;
  Pill* resetTips_ = nullptr;
  Gtk::Label message_;
  Gtk::DropDown pull_;
  Gtk::Box helperRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Image helperIcon_;
  Gtk::Label helper_;
  bool failed_ = false;
  bool saving_ = false;
  bool filling_ = false;
  bool syncingPull_ = false;
  int loads_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
