/*
 * Assembles the AI page and ties its parts to one `ComposerState`: the tiles show its agent, and
 * the composer edits the rest. Pressing a tile changes the state, then redraws both tiles and
 * composer. Changes in agent statuses, loading or settings redraw the tiles, and a draft left in
 * the model is moved into the state. The constructor connects the signals first and then runs each
 * sync once by hand, because signals report later changes only.
 */
#include "QuorUI/ai/AIPage.hpp"

#include "QuorKit/RawValue.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/window/PageHeading.hpp"

namespace quor {
namespace {

constexpr int aiPageInset = 32;

std::vector<Crumb> crumbs() { return {{"Projects", AppPage::home()}, {"AI Assistant", std::nullopt}}; }

}  // namespace

AIPage::AIPage(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      hero_("AI mode", "Your AI assistant",
            "Give Claude Code, Codex, Antigravity or Gemini a task in any project. They work in the project folder "
            "and report back here.",
            IllustrationKind::robot, {}),
      composer_(model, state_),
      runs_(model, std::nullopt, 12) {
  AIStyle::install();
  add_css_class("quor-ai-page");
  for (AgentKind kind : allCases<AgentKind>()) {
    // Each tile is held by pointer, so its address stays put while the vector grows; the grid
    // keeps referring to the same widget. The actions copy `kind`, as the loop variable is gone
    // when a button is pressed.
    tiles_.push_back(std::make_unique<AgentTile>(
        kind, AgentTile::Actions{[this, kind] { choose(kind); }, [this, kind] { model_.signIn(kind); },
                                 [this, kind] { copyInstallCommand(kind); }}));
    grid_.append(*tiles_.back());
  }
  runsSection_.append(runsTitle_);
  runsSection_.append(runs_);
  content_.set_margin(aiPageInset);
  // Must follow set_margin, which sets all four sides and would undo it. The extra bar height lets
  // the hero start clear of the header.
  content_.set_margin_top(aiPageInset + PageHeader::barHeight);
  content_.append(hero_);
  content_.append(grid_);
  content_.append(composer_);
  content_.append(runsSection_);
  // No sideways scrolling: the content has to fit the width, and only its height may overflow.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_child(content_);
  header_ = std::make_unique<PageHeader>(
      scroller_, crumbs(), [this](const AppPage& page) { model_.page.set(page); },
      [this] { model_.page.set(AppPage::home()); });
  header_->followScrolling(scroller_.get_vadjustment());
  header_->set_vexpand(true);
  append(*header_);

  model_.agentDraft.signalChanged().connect(sigc::mem_fun(*this, &AIPage::applyDraft));
  model_.agents().statuses().signalChanged().connect(sigc::mem_fun(*this, &AIPage::syncTiles));
  model_.agents().isLoading().signalChanged().connect(sigc::mem_fun(*this, &AIPage::syncTiles));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &AIPage::syncTiles));
  runs_.signalChanged().connect(sigc::mem_fun(*this, &AIPage::syncRuns));

  // The settings' defaults go in before the draft, so that a handed-over task is laid on top of
  // them and not overwritten. The composer is synced separately because applyDraft() returns early
  // when there is no draft.
  state_.appear(model_.currentSettings());
  applyDraft();
  composer_.sync();
  syncTiles();
  syncRuns();
  // The page does not wait for the search; its findings arrive through the status and loading
  // signals connected above.
  model_.agents().refresh().detach();
}

AgentTile& AIPage::tile(AgentKind kind) {
  for (auto& tile : tiles_)
    if (tile->kind() == kind) return *tile;
  // Reached only for a kind without a tile. It relies on the constructor having made at least one.
  return *tiles_.front();
}

void AIPage::choose(AgentKind kind) {
  state_.agent = kind;
  syncTiles();
  composer_.sync();
}

void AIPage::copyInstallCommand(AgentKind kind) {
  // The desktop's copy function may be unset; the press then does nothing.
  if (const auto& copy = model_.desktop().copyText) copy(std::string(installHint(kind)));
}

void AIPage::applyDraft() {
  if (!state_.takeDraft(model_.agentDraft.get())) return;
  // A draft is taken once. Left in the model, it would be applied again by the next page's
  // constructor.
  model_.agentDraft.set(std::nullopt);
  composer_.sync();
  // The page a task was handed to comes in with it, to be started: the keys go to the task
  // field, which says what came in.
  PageHeading::enterAt(*this, composer_.editor().view());
  Spoken::sayWhenShown(*this, ComposerText::draftTaken(state_.text));
}

void AIPage::syncTiles() {
  const auto& agents = model_.agents();
  const bool antigravityCommandLine = agents.hasCommandLine(AgentKind::antigravity);
  const auto& customCommand = model_.currentSettings().customAgentCommand;
  for (auto& tile : tiles_)
    tile->show(AgentTileFacts::of(tile->kind(), agents.status(tile->kind()), antigravityCommandLine, customCommand),
               tile->kind() == state_.agent);
}

// Hides the title along with the empty list, so "Runs" never stands over nothing.
void AIPage::syncRuns() { runsSection_.set_visible(runs_.size() > 0); }

}  // namespace quor
