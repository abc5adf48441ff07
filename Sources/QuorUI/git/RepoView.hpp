#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/stack.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "QuorKit/RelativeDate.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/git/ChangesList.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "QuorUI/git/HistoryList.hpp"
#include "QuorUI/git/RepoToolbar.hpp"

namespace quor {

// The git view of one repository: it takes the repository's `GitModel` from the application
// model (a busy one outlives the view and comes back with the next), loads it when first shown,
// and lays out the toolbar, the line that says what git is in the middle of (a rebase, a
// merge), the error banner (with Merge and Rebase after a refused fast-forward, "Commit anyway"
// after a commit refused for the conflict markers left in files, "Set up" where git had no
// name and email to commit with, in place of a Merge and Rebase that would fail the same way,
// and git's own words under "Details" where the message says what they mean), the identity
// prompt, the Changes/History switch and the chosen tab. A repository whose settings put its
// work tree outside its folder shows only where that is, and nothing to act on; one whose
// status git cannot read shows git's words and a way to read it again, and nothing to act on
// until it can be read. The banner stays while a pull or a commit chosen in it runs, with the
// focus on the button that chose it; once that went through, it goes and gives the focus to
// Pull, or to the commit button (the summary, when nothing is left to commit). Its
// dialogs (new branch, discard, identity) are the window's modal; closing one however it
// closes clears the state that asked for it.
class RepoView : public Gtk::Box {
 public:
  RepoView(AppModel& model, std::filesystem::path repo, RelativeDate::Clock clock = RelativeDate::systemClock());
  ~RepoView() override;

  GitModel& git() { return *git_; }
  const std::shared_ptr<GitModel>& gitModel() const { return git_; }

  void showIdentityForm();
  void showNewBranchAlert();
  void askDiscard(const FileChange& change);

  int tab() const { return tab_; }
  bool showsNewBranch() const { return showNewBranch_; }
  const std::optional<FileChange>& discardTarget() const { return discardTarget_; }

  RepoToolbar& toolbar() { return toolbar_; }
  Gtk::Box& operationLine() { return operation_; }
  Gtk::Label& operationText() { return operationText_; }
  Gtk::Box& workTreeNotice() { return elsewhere_; }
  Gtk::Label& workTreeText() { return elsewhereText_; }
  Gtk::Box& unreadableNotice() { return unreadable_; }
  Gtk::Label& unreadableText() { return unreadableText_; }
  Gtk::Button& readAgainButton() { return readAgain_; }
  Gtk::Box& errorBanner() { return banner_; }
  Gtk::Label& errorText() { return bannerText_; }
  Gtk::Button& errorDetailsButton() { return details_; }
  Gtk::Label& errorDetailsText() { return detailsText_; }
  Gtk::Button& mergeButton() { return merge_; }
  Gtk::Button& rebaseButton() { return rebase_; }
  Gtk::Button& commitAnywayButton() { return commitAnyway_; }
  Gtk::Button& bannerSetUpButton() { return bannerSetUp_; }
  Gtk::Button& dismissButton() { return dismiss_; }
  Gtk::Box& identityPrompt() { return prompt_; }
  Gtk::Button& setUpButton() { return setUp_; }
  SegmentedPicker& tabSwitch() { return tabs_; }
  ChangesList& changes() { return changes_; }
  HistoryList& historyList() { return history_; }

 private:
  void buildBanner();
  void buildDetails();
  void buildPrompt();
  void syncOperation();
  void syncNotices();
  void syncBanner();
  void syncDetails();
  void showDetails(bool shown);
  void syncChoices();
  // What a button of the banner started: the work it chose runs, and where the focus goes after.
  enum class Chosen { pull, commit };
  void choose(Chosen chosen, const std::function<Task<void>()>& work);
  Task<void> readAgain(std::stop_token alive);
  void busyChanged();
  void syncPrompt();
  void setTab(int tab);
  void present(std::function<Gtk::Widget*()> view);
  void modalChanged();

  AppModel& model_;
  std::shared_ptr<GitModel> git_;
  int tab_ = 0;
  bool showNewBranch_ = false;
  std::optional<FileChange> discardTarget_;
  std::optional<std::string> modalID_;  // the dialog this view has on the window's modal
  bool loaded_ = false;
  // A pull or a commit chosen in the banner runs.
  std::optional<Chosen> chosen_;
  std::stop_source alive_;

  RepoToolbar toolbar_;
  Gtk::Box operation_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image operationIcon_;
  Gtk::Label operationText_;
  Gtk::Box elsewhere_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image elsewhereIcon_;
  Gtk::Label elsewhereText_;
  Gtk::Box unreadable_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image unreadableIcon_;
  Gtk::Label unreadableText_;
  Gtk::Button readAgain_{"Try again"};
  Gtk::Box banner_{Gtk::Orientation::VERTICAL, 6};
  Gtk::Box bannerLine_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image bannerIcon_;
  Gtk::Label bannerText_;
  // Shows or hides git's words, and says which (expanded or collapsed).
  Gtk::Box bannerDetails_{Gtk::Orientation::VERTICAL, 4};
  Gtk::Button details_;
  Gtk::Image detailsArrow_;
  Gtk::Label detailsText_;
  Gtk::Button merge_{"Merge"};
  Gtk::Button rebase_{"Rebase"};
  Gtk::Button commitAnyway_{"Commit anyway"};
  Gtk::Button bannerSetUp_{"Set up"};
  Gtk::Button dismiss_;
  Gtk::Box prompt_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image promptIcon_;
  Gtk::Label promptText_;
  Gtk::Button setUp_{"Set up"};
  SegmentedPicker tabs_;
  Gtk::Stack content_;
  ChangesList changes_;
  HistoryList history_;
};

}  // namespace quor
