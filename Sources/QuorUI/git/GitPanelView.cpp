/*
 * Searches the folder once, from the constructor, and turns the result into widgets.
 * findRepositories fills repos_ and searched_, while a pick in the drop-down stores selectedRepo_
 * through choose; both then call sync. sync works out the picker, the empty state and the
 * repository view from those three fields, so a change to them shows once sync has run after it.
 */
#include "QuorUI/git/GitPanelView.hpp"

#include "QuorKit/Async.hpp"
#include "QuorUI/browser/Placeholder.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"
#include "QuorUI/git/RepoView.hpp"

namespace quor {

GitPanelView::GitPanelView(AppModel& model, std::filesystem::path root, std::string title, RelativeDate::Clock clock)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      model_(model),
      root_(std::move(root)),
      title_(std::move(title)),
      clock_(std::move(clock)),
      pickerItems_(Gtk::StringList::create({})) {
  GitStyle::install();
  set_vexpand(true);
  pickerLabel_.add_css_class("quor-git-count");
  picker_.set_model(pickerItems_);
  AccessibleName::set(picker_, "Repository");
  picked_ = picker_.property_selected().signal_changed().connect(
      sigc::track_object([this] { choose(picker_.get_selected()); }, *this));
  pickerRow_.append(pickerLabel_);
  pickerRow_.append(picker_);
  pickerRow_.set_halign(Gtk::Align::START);
  picker_.set_size_request(pickerWidth - 100, -1);
  pickerRow_.set_visible(false);
  append(pickerRow_);
  // The coroutine holds its own copy of the token, so it can still ask it after the panel, alive_
  // included, is destroyed.
  findRepositories(alive_.get_token()).detach();
}

GitPanelView::~GitPanelView() { alive_.request_stop(); }

std::optional<std::filesystem::path> GitPanelView::shownRepo() const {
  if (selectedRepo_) return selectedRepo_;
  if (!repos_.empty()) return repos_.front();
  return std::nullopt;
}

// The folder walk can take long on a big tree or a slow disk: it runs on a worker, and its
// answer is dropped when the panel has gone meanwhile.
Task<void> GitPanelView::findRepositories(std::stop_token stop) {
  auto search = onWorker([root = root_] { return GitService::findRepos(root); });
  auto found = co_await search;
  // Members are touched from here on, so a stopped panel has to leave first.
  if (stop.stop_requested()) co_return;
  repos_ = std::move(found);
  searched_ = true;
  sync();
}

void GitPanelView::choose(std::size_t index) {
  // A drop-down with nothing selected reports the largest guint, which this bound turns away too.
  if (index >= repos_.size()) return;
  selectedRepo_ = repos_[index];
  sync();
}

void GitPanelView::sync() {
  std::vector<Glib::ustring> labels;
  for (const auto& repo : repos_) labels.emplace_back(GitText::repositoryLabel(repo, root_, title_));
  // Refilling the list and setting the selection both change the selected property; unblocked,
  // that would call choose and enter sync again from within itself.
  picked_.block();
  if (pickerItems_->get_n_items() != labels.size()) pickerItems_->splice(0, pickerItems_->get_n_items(), labels);
  const auto shown = shownRepo();
  for (std::size_t index = 0; index < repos_.size(); ++index)
    if (shown == repos_[index]) picker_.set_selected(static_cast<guint>(index));
  picked_.unblock();
  pickerRow_.set_visible(repos_.size() > 1);

  if (searched_ && !shown && !empty_) {
    empty_ = std::make_unique<Placeholder>("arrow.triangle.branch", "No git repository", GitText::noRepository(title_));
    append(*empty_);
  }
  // A view already on the shown repository is kept with its state; another is taken out of the box
  // before it is destroyed.
  if (repoView_ && (!shown || repoView_->git().repo != *shown)) {
    remove(*repoView_);
    repoView_.reset();
  }
  if (shown && !repoView_) {
    repoView_ = std::make_unique<RepoView>(model_, *shown, clock_);
    append(*repoView_);
  }
}

}  // namespace quor
