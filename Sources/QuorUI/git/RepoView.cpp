#include "QuorUI/git/RepoView.hpp"

#include <utility>

#include "QuorKit/TextCut.hpp"
#include "QuorGit/BranchName.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/git/GitAlert.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"
#include "QuorUI/git/IdentitySheet.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr double bannerTintOpacity = 0.25;

// Text that often holds git's words: it wraps anywhere, without hyphens, from the left, and can
// be selected and copied.
void makeCopyableText(Gtk::Label& text, const char* cssClass) {
  text.add_css_class(cssClass);
  text.set_selectable(true);
  text.set_wrap(true);
  text.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(text);
  text.set_xalign(0);
}

// A line of text on the untinted glass, after a symbol that only adorns it.
void buildNotice(Gtk::Box& line, Gtk::Image& icon, Gtk::Label& text, const char* symbol) {
  icon.set_from_icon_name(Symbols::iconName(symbol));
  AccessibleName::decorative(icon);
  makeCopyableText(text, "quor-git-prompt-text");
  text.set_hexpand(true);
  for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&icon, &text}) {
    child->set_valign(Gtk::Align::CENTER);
    line.append(*child);
  }
  line.add_css_class("quor-git-prompt");
  Glass::quorGlass(line, QuorGlassStyle::regular(), GlassShape::roundedRectangle);
}

}  // namespace

RepoView::RepoView(AppModel& model, std::filesystem::path repo, RelativeDate::Clock clock)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      model_(model),
      git_(model.gitModel(repo)),
      toolbar_(git_, {[this] { return model_.currentSettings().defaultPullStrategy; },
                      [this] { showNewBranchAlert(); }, [this] { showIdentityForm(); }}),
      changes_(git_, [this](const FileChange& change) { askDiscard(change); }),
      history_(git_, std::move(clock)) {
  GitStyle::install();
  buildNotice(elsewhere_, elsewhereIcon_, elsewhereText_, "exclamationmark.triangle");
  append(elsewhere_);
  buildNotice(unreadable_, unreadableIcon_, unreadableText_, "exclamationmark.triangle");
  readAgain_.set_valign(Gtk::Align::CENTER);
  readAgain_.signal_clicked().connect(sigc::track_object([this] { readAgain(alive_.get_token()).detach(); }, *this));
  Glass::quorGlassButton(readAgain_);
  unreadable_.append(readAgain_);
  append(unreadable_);
  append(toolbar_);
  buildNotice(operation_, operationIcon_, operationText_, "arrow.triangle.branch");
  append(operation_);
  buildBanner();
  append(banner_);
  buildPrompt();
  append(prompt_);

  tabs_.setTitles({"Changes", "History"});
  tabs_.setNested();
  tabs_.setSelected(0);
  tabs_.signalPicked().connect(
      sigc::track_object([this](std::size_t index) { setTab(static_cast<int>(index)); }, *this));
  append(tabs_);
  content_.add(changes_);
  content_.add(history_);
  content_.set_vexpand(true);
  content_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  append(content_);
  set_vexpand(true);

  git_->errorDetails.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncDetails));
  git_->errorMessage.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncBanner));
  git_->status.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncChoices));
  git_->pendingPullChoice.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncBanner));
  git_->identity.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncPrompt));
  git_->status.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncPrompt));
  git_->status.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncOperation));
  git_->foreignWorkTree.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncNotices));
  git_->unreadable.signalChanged().connect(sigc::mem_fun(*this, &RepoView::syncNotices));
  // After the toolbar's own: Pull takes the focus from the banner once it can.
  git_->isBusy.signalChanged().connect(sigc::mem_fun(*this, &RepoView::busyChanged));
  model_.modal.signalChanged().connect(sigc::mem_fun(*this, &RepoView::modalChanged));
  // A commit, a switch, a fetch, a pull or a push that went through shows only in what changed:
  // it is read on the control the person used, as a failure is.
  git_->signalDone().connect(
      sigc::track_object([this](const std::string& done) { Spoken::say(*this, GitText::sentence(done)); }, *this));
  syncOperation();
  syncNotices();
  syncDetails();
  syncChoices();
  syncBanner();
  syncPrompt();
  // The load happens when the view is first shown, not when it is made.
  signal_map().connect(sigc::track_object(
      [this] {
        if (loaded_) return;
        loaded_ = true;
        git_->reload().detach();
      },
      *this));
}

// A dialog of this view does not outlive it; its model may, while an operation runs.
RepoView::~RepoView() {
  alive_.request_stop();
  if (modalID_ && model_.modal.get() && model_.modal.get()->id == *modalID_) {
    modalID_.reset();
    model_.modal.set(std::nullopt);
  }
  model_.releaseGitModel(git_->repo);
}

void RepoView::buildBanner() {
  bannerIcon_.set_from_icon_name(Symbols::iconName("exclamationmark.triangle.fill"));
  bannerIcon_.add_css_class("quor-git-banner-icon");
  makeCopyableText(bannerText_, "quor-git-banner-text");
  bannerText_.set_hexpand(true);
  merge_.signal_clicked().connect(sigc::track_object(
      [this] { choose(Chosen::pull, [this] { return git_->pull(PullStrategy::merge); }); }, *this));
  rebase_.signal_clicked().connect(sigc::track_object(
      [this] { choose(Chosen::pull, [this] { return git_->pull(PullStrategy::rebase); }); }, *this));
  commitAnyway_.signal_clicked().connect(sigc::track_object(
      [this] { choose(Chosen::commit, [this] { return git_->commit(LeftMarkers::keep); }); }, *this));
  bannerSetUp_.signal_clicked().connect(sigc::track_object([this] { showIdentityForm(); }, *this));
  for (Gtk::Button* button : {&merge_, &rebase_, &commitAnyway_, &bannerSetUp_}) Glass::quorGlassButton(*button);
  dismiss_.set_icon_name(Symbols::iconName("xmark"));
  dismiss_.add_css_class("quor-git-dismiss");
  Tooltip::set(dismiss_, "Dismiss");
  AccessibleName::set(dismiss_, "Dismiss");
  dismiss_.signal_clicked().connect(sigc::track_object([this] { git_->dismissPullChoice(); }, *this));
  // Centred, as the other notices are: a message of one line sits level with the buttons, and
  // a longer one leaves them their own height (aligned on a baseline, GTK 4.8 gives them the
  // banner's whole height).
  for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&bannerIcon_, &bannerText_, &merge_, &rebase_,
                                                                 &commitAnyway_, &bannerSetUp_, &dismiss_}) {
    child->set_valign(Gtk::Align::CENTER);
    bannerLine_.append(*child);
  }
  banner_.append(bannerLine_);
  buildDetails();
  banner_.add_css_class("quor-git-banner");
  Gdk::RGBA tint(GitStyle::orange);
  tint.set_alpha(bannerTintOpacity);
  Glass::quorGlass(banner_, QuorGlassStyle::tinted(tint), GlassShape::roundedRectangle);
}

// Under the message, in line with its text: git's own words, shown when asked for.
void RepoView::buildDetails() {
  auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
  AccessibleName::decorative(detailsArrow_);
  face->append(detailsArrow_);
  auto* title = Gtk::make_managed<Gtk::Label>("Details");
  face->append(*title);
  details_.set_child(*face);
  AccessibleName::from(details_, *title);
  details_.add_css_class("flat");
  details_.add_css_class("quor-git-details-button");
  details_.set_halign(Gtk::Align::START);
  details_.signal_clicked().connect(sigc::track_object([this] { showDetails(!detailsText_.get_visible()); }, *this));
  makeCopyableText(detailsText_, "quor-git-details");
  bannerDetails_.append(details_);
  bannerDetails_.append(detailsText_);
  bannerDetails_.add_css_class("quor-git-banner-details");
  banner_.append(bannerDetails_);
}

void RepoView::buildPrompt() {
  promptIcon_.set_from_icon_name(Symbols::iconName("person.crop.circle.badge.exclamationmark"));
  AccessibleName::decorative(promptIcon_);
  promptText_.set_text("Set your name and email before committing.");
  promptText_.add_css_class("quor-git-prompt-text");
  promptText_.set_xalign(0);
  promptText_.set_hexpand(true);
  promptText_.set_wrap(true);
  setUp_.signal_clicked().connect(sigc::track_object([this] { showIdentityForm(); }, *this));
  Glass::quorGlassProminentButton(setUp_);
  for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&promptIcon_, &promptText_, &setUp_}) {
    child->set_valign(Gtk::Align::CENTER);
    prompt_.append(*child);
  }
  prompt_.add_css_class("quor-git-prompt");
  Glass::quorGlass(prompt_, QuorGlassStyle::regular(), GlassShape::roundedRectangle);
}

// While a pull or a commit chosen here runs, the banner keeps what it said: hidden, it would
// take the focus from the button that was pressed. Each failure offers its own next step; a
// merge or a rebase that failed for want of a name and email is not offered again until they
// are set, and its button hands the focus to the one that sets them.
void RepoView::syncBanner() {
  const auto& message = git_->errorMessage.get();
  const auto kind = message ? git_->errorKind.get() : std::nullopt;
  const bool needsIdentity = kind == GitError::Case::identityUnknown;
  banner_.set_visible(message.has_value() || chosen_);
  bannerSetUp_.set_visible(needsIdentity);
  commitAnyway_.set_visible(kind == GitError::Case::markersLeft);
  const bool choice = git_->pendingPullChoice.get() && !needsIdentity;
  for (Gtk::Button* button : {&merge_, &rebase_}) {
    if (!choice) FocusSuccession::handOver(*button, bannerSetUp_);
    button->set_visible(choice);
  }
  if (message) {
    const auto text = GitText::errorBannerText(*message, kind);
    WrappingText::setOutsideText(bannerText_, text);
    // A failure shows where the person is not looking: it is read on the control they used.
    Spoken::say(*this, GitText::sentence(text));
  }
  syncPrompt();
}

// Set before the message, which is said with the banner: they are there to be read when it is.
void RepoView::syncDetails() {
  const auto& details = git_->errorDetails.get();
  bannerDetails_.set_visible(details.has_value());
  showDetails(false);
  WrappingText::setOutsideText(detailsText_, details.value_or(""));
}

void RepoView::showDetails(bool shown) {
  detailsText_.set_visible(shown);
  detailsArrow_.set_from_icon_name(shown ? "pan-down-symbolic" : "pan-end-symbolic");
  gtk_accessible_update_state(GTK_ACCESSIBLE(details_.gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, shown, -1);
}

// What the choices merge or rebase, by the branch and its upstream as the status names them.
void RepoView::syncChoices() {
  const auto merge = GitText::mergeChoice(git_->status.get()), rebase = GitText::rebaseChoice(git_->status.get());
  AccessibleName::set(merge_, merge);
  Tooltip::set(merge_, merge);
  AccessibleName::set(rebase_, rebase);
  Tooltip::set(rebase_, rebase);
}

void RepoView::choose(Chosen chosen, const std::function<Task<void>()>& work) {
  chosen_ = chosen;
  work().detach();
}

// The chosen work has ended. Gone through, the banner has nothing more to say: the control of
// the same work takes the focus before the banner goes, and hears what was done.
void RepoView::busyChanged() {
  if (git_->isBusy.get() || !chosen_) return;
  const auto chosen = *std::exchange(chosen_, std::nullopt);
  if (!git_->errorMessage.get()) {
    if (chosen == Chosen::pull) FocusSuccession::handOver(banner_, toolbar_.pullButton());
    else if (!FocusSuccession::handOver(banner_, changes_.commitBox().commitButton()))
      FocusSuccession::handOver(banner_, changes_.commitBox().summaryField());
  }
  syncBanner();
}

void RepoView::syncOperation() {
  const auto line = GitText::operationLine(git_->status.get());
  operation_.set_visible(line.has_value());
  operationText_.set_text(line.value_or(""));
}

// Nothing to act on. With the work tree elsewhere every write would fail, and the status would
// list the files of a folder that is not the project's; with a status git cannot read, an empty
// list would read as a clean repository, and a write would act on what nobody has seen. The
// focus goes from what hides to what shows.
void RepoView::syncNotices() {
  const auto& where = git_->foreignWorkTree.get();
  elsewhere_.set_visible(where.has_value());
  elsewhereText_.set_text(where ? GitError::workTreeElsewhere(*where).errorDescription() : "");
  const auto& why = git_->unreadable.get();
  const bool wasUnreadable = unreadable_.get_visible();
  WrappingText::setOutsideText(unreadableText_, why ? GitText::unreadableStatus(*why) : "");
  if (why) unreadable_.set_visible(true);
  const bool usable = !where && !why;
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&toolbar_, &tabs_, &content_}) {
    if (why) FocusSuccession::handOver(*part, readAgain_);
    part->set_visible(usable);
  }
  if (!why) {
    if (usable) FocusSuccession::handOver(unreadable_, toolbar_);
    unreadable_.set_visible(false);
  }
  if (why && !wasUnreadable) Spoken::say(*this, GitText::sentence(GitText::unreadableStatus(*why)));
}

// Read again and still unreadable, the notice is said again where the person asked.
Task<void> RepoView::readAgain(std::stop_token alive) {
  const auto git = git_;
  auto reading = git->reload();
  co_await reading;
  if (alive.stop_requested()) co_return;
  if (const auto& why = git->unreadable.get()) Spoken::say(readAgain_, GitText::sentence(GitText::unreadableStatus(*why)));
}

// The banner that says a name and email are missing offers to set them itself.
void RepoView::syncPrompt() {
  prompt_.set_visible(git_->needsIdentity() && git_->status.get().has_value() && !bannerSetUp_.get_visible());
}

void RepoView::setTab(int tab) {
  tab_ = tab;
  tabs_.setSelected(static_cast<std::size_t>(tab));
  content_.set_visible_child(tab == 0 ? static_cast<Gtk::Widget&>(changes_) : history_);
}

void RepoView::present(std::function<Gtk::Widget*()> view) {
  ModalContent content(std::move(view));
  modalID_ = content.id;
  showNewBranch_ = false;
  discardTarget_.reset();
  model_.modal.set(std::move(content));
}

// Whatever closed our dialog (a button, Escape, another dialog), what asked for it is over.
void RepoView::modalChanged() {
  if (!modalID_) return;
  if (model_.modal.get() && model_.modal.get()->id == *modalID_) return;
  modalID_.reset();
  showNewBranch_ = false;
  discardTarget_.reset();
}

void RepoView::showIdentityForm() {
  // The save holds the model: it completes even when this view has gone meanwhile.
  present([current = git_->identity.get(), git = git_] {
    return Gtk::make_managed<IdentitySheet>(current, [git](const GitIdentity& identity, GitScope scope) {
      git->saveIdentity(identity, scope).detach();
    });
  });
}

void RepoView::showNewBranchAlert() {
  present([git = std::weak_ptr<GitModel>(git_)] {
    GitAlert::Content content{"New branch", "", "Branch name", "Create", GitAlert::Style::prominent};
    // git's own refusal would come after the dialog had gone with the name, and in git's words.
    content.check = [git](const std::string& name) {
      const auto model = git.lock();
      return BranchName::problem(name, model ? model->branches.get() : std::vector<std::string>());
    };
    return Gtk::make_managed<GitAlert>(content, [git](const std::string& name) {
      if (const auto model = git.lock()) model->createBranch(name).detach();
    });
  });
  showNewBranch_ = true;
}

void RepoView::askDiscard(const FileChange& change) {
  present([change, git = std::weak_ptr<GitModel>(git_)] {
    GitAlert::Content content{GitText::discardQuestion(change), "This can't be undone.", std::nullopt,
                              "Discard changes", GitAlert::Style::destructive};
    return Gtk::make_managed<GitAlert>(content, [change, git](const std::string&) {
      if (const auto model = git.lock()) model->discard(change).detach();
    });
  });
  discardTarget_ = change;
}

}  // namespace quor
