#pragma once
#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/spinner.h>

#include <functional>
#include <memory>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/git/BranchMenu.hpp"
#include "QuorUI/git/GitModel.hpp"

namespace quor {

// The top row of a repository: the branch menu (switch to a local branch, or start a new one),
// how far the branch is ahead of and behind its upstream (said in words by Push and Pull too),
// a spinner while an operation runs,
// and Fetch, Pull, Push and the identity button, which move under the branch where the page is
// too narrow for both, and onto further lines where even their own line is too narrow. The whole row rests while the model is busy (`Resting`: the control
// that has the keyboard focus keeps it), and its controls refuse what they are asked then.
class RepoToolbar : public Gtk::Box {
 public:
  struct Actions {
    std::function<PullPreference()> pullPreference;  // read at each press of Pull
    std::function<void()> newBranch;
    std::function<void()> editIdentity;
  };

  RepoToolbar(std::shared_ptr<GitModel> git, Actions actions);

  Gtk::MenuButton& branchMenu() { return branchMenu_; }
  BranchMenu& branches() { return branches_; }
  Gtk::Label& branchTitle() { return branchTitle_; }
  Badge& aheadBadge() { return ahead_; }
  Badge& behindBadge() { return behind_; }
  Gtk::Spinner& spinner() { return spinner_; }
  Gtk::Button& fetchButton() { return *fetch_; }
  Gtk::Button& pullButton() { return *pull_; }
  Gtk::Button& pushButton() { return *push_; }
  Gtk::Button& identityButton() { return identity_; }
  Glib::RefPtr<Gio::SimpleActionGroup> actions() const { return group_; }

 private:
  void syncStatus();
  void syncBranches();
  void syncBusy();
  // Runs `action` unless the row rests.
  void unlessBusy(const std::function<void()>& action);

  std::shared_ptr<GitModel> git_;
  Actions actions_;
  Glib::RefPtr<Gio::SimpleActionGroup> group_;
  Glib::RefPtr<Gio::SimpleAction> switchBranch_;
  Gtk::MenuButton branchMenu_;
  BranchMenu branches_;
  Gtk::Label branchTitle_;
  Badge ahead_;
  Badge behind_;
  Gtk::Spinner spinner_;
  Gtk::Button* fetch_;
  Gtk::Button* pull_;
  Gtk::Button* push_;
  Gtk::Button identity_;
};

}  // namespace quor
