/*
 * Builds the panel's header, composer and run list and keeps them in step with state_ and the
 * model. User input changes state_ first, then sync() or the lighter syncButtons() writes it out
 * to the widgets. Opening, closing and drafts arrive as model signals: the buttons only set model
 * values, and panelChanged() and applyDraft() react to them. Requests to start an agent go to the
 * model, and its refusal is copied into state_ straight after the call.
 */
#include "QuorUI/ai/ProjectAIPanel.hpp"

#include <gtkmm/shortcutcontroller.h>

#include "QuorKit/RawValue.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int panelEditorHeight = 90, panelEditorLimit = 260;
constexpr int robotHeight = 110;

void plainIconButton(Gtk::Button& button, const char* symbol, const char* help) {
  button.add_css_class("quor-ai-plain");
  button.set_icon_name(Symbols::iconName(symbol));
  Tooltip::set(button, help);
  button.set_valign(Gtk::Align::CENTER);
  AccessibleName::fromTooltip(button);
}

}  // namespace

// Members are built in the order the header declares them, which this list relies on: runs_ reads
// project_.id because the parameter has been moved from by then, and theme_ comes last because its
// callback uses robot_.
ProjectAIPanel::ProjectAIPanel(AppModel& model, Project project)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      project_(std::move(project)),
      editor_("Task", TaskEditor::Look{panelEditorHeight, panelEditorLimit, true}),
      terminal_("Terminal", PillStyle::quiet, "terminal", [this] { runInTerminal(); }),
      start_("Start", PillStyle::prominent, "sparkles", [this] { start(); }),
      robot_(IllustrationKind::robot),
      runs_(model, project_.id, 16),
      theme_(*this, [this](const Theme& theme) { robot_.setPalette(theme.palette); }) {
  AIStyle::install();
  start_.oncePerDoubleClick();
  add_css_class("quor-ai-panel");
  // A width request of 0 asks for no minimum of its own and -1 leaves the height to the content;
  // with the overflow hidden, whatever is drawn past the panel's edge is clipped.
  set_size_request(0, -1);
  set_overflow(Gtk::Overflow::HIDDEN);
  buildHeader();
  buildComposer();
  buildEmptyState();
  content_.set_margin(16);
  content_.append(composer_);
  content_.append(empty_);
  AccessibleName::showInCapitals(runsHeading_, "Runs in this project");
  runsHeading_.add_css_class("quor-ai-runs-heading");
  runsHeading_.set_xalign(0);
  content_.append(runsHeading_);
  content_.append(runs_);
  // With no sideways scrolling, the content's minimum width becomes the scroller's own, so a child
  // that cannot shrink would widen the whole panel.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_vexpand(true);
  scroller_.set_child(content_);
  // The header stays outside the scroller, so the close button remains in view however long the
  // run list grows.
  append(header_);
  append(scroller_);

  // Typing refreshes only what depends on the text. A full sync() would write the text back into
  // the editor on each change.
  editor_.signalChanged().connect(sigc::track_object(
      [this] {
        state_.text = editor_.text();
        syncButtons();
      },
      *this));
  agentMenu_.signalChosen().connect(sigc::track_object(
      [this](std::size_t index) {
        // The index is a position in allCases<AgentKind>(), the same order in which sync() builds
        // the items; the two must change together.
        state_.agent = allCases<AgentKind>()[index];
        sync();
      },
      *this));
  picker_.signalChosen().connect(sigc::track_object(
      [this](AgentAutonomy autonomy) {
        state_.autonomy = autonomy;
        sync();
      },
      *this));
  model_.agentDraft.signalChanged().connect(sigc::mem_fun(*this, &ProjectAIPanel::applyDraft));
  model_.agentError.signalChanged().connect(sigc::track_object(
      [this] {
        // Only the message's disappearance is taken over here. A new message may answer another
        // composer's request, so it reaches state_ solely through answered(), after this panel's
        // own calls.
        if (!model_.agentError.get()) state_.messageCleared();
        syncButtons();
      },
      *this));
  model_.aiPanelProjectID.signalChanged().connect(sigc::mem_fun(*this, &ProjectAIPanel::panelChanged));
  model_.agents().statuses().signalChanged().connect(sigc::mem_fun(*this, &ProjectAIPanel::sync));
  model_.agents().isLoading().signalChanged().connect(sigc::mem_fun(*this, &ProjectAIPanel::sync));
  runs_.signalChanged().connect(sigc::mem_fun(*this, &ProjectAIPanel::syncRuns));
  // open_ starts as true, so a new panel counts as open and panelChanged() would see no change for
  // it; the first filling has to be done here.
  appear();
  // The list's signal tells of later changes only, so the empty state, heading and list get their
  // first visibility from this call.
  syncRuns();
}

bool ProjectAIPanel::grab_focus_vfunc() { return editor_.view().grab_focus(); }

void ProjectAIPanel::buildHeader() {
  auto* badge = AIStyle::symbolSquare("sparkles", "quor-ai-panel-badge");
  auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
  auto* title = Gtk::make_managed<Gtk::Label>("Ask AI");
  title->add_css_class("quor-ai-heading");
  auto* name = Gtk::make_managed<Gtk::Label>(oneLine(project_.name));
  name->add_css_class("quor-ai-caption");
  name->add_css_class("quor-ai-secondary");
  name->set_ellipsize(Pango::EllipsizeMode::END);
  for (Gtk::Label* label : {title, name}) {
    label->set_xalign(0);
    titles->append(*label);
  }
  titles->set_hexpand(true);
  titles->set_valign(Gtk::Align::CENTER);
  plainIconButton(openPage_, "arrow.up.right.square", "Open the AI page");
  openPage_.signal_clicked().connect(sigc::track_object([this] { model_.page.set(AppPage::ai()); }, *this));
  plainIconButton(close_, "xmark", "Close");
  // Beside the page's own controls, a bare "Close" would not say what it closes.
  AccessibleName::set(close_, "Close the AI panel");
  // Clearing the id is all that closing takes: panelChanged() hears of it and drops the typed
  // text.
  close_.signal_clicked().connect(sigc::track_object([this] { model_.aiPanelProjectID.set(std::nullopt); }, *this));
  // Escape anywhere in the panel closes it as its close button does; the page gives the focus
  // back to the pill that opens it. A menu of the panel's takes its own Escape first.
  auto keys = Gtk::ShortcutController::create();
  keys->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
                                           Gtk::CallbackAction::create(sigc::track_object(
                                               [this](Gtk::Widget&, const Glib::VariantBase&) {
                                                 model_.aiPanelProjectID.set(std::nullopt);
                                                 // True marks the key as handled, so Escape does not
                                                 // travel on to the widgets around the panel.
                                                 return true;
                                               },
                                               *this))));
  add_controller(keys);
  header_.set_margin_start(16);
  header_.set_margin_end(16);
  header_.set_margin_top(14);
  header_.set_margin_bottom(10);
  header_.append(*badge);
  header_.append(*titles);
  header_.append(openPage_);
  header_.append(close_);
}

// Stacks the composer's rows from top to bottom in the order they are appended. Tones and texts
// that stay the same are set once here, while sync() and syncButtons() decide which notes are
// visible.
void ProjectAIPanel::buildComposer() {
  composer_.append(agentMenu_);
  missingAgent_.add_css_class("quor-ai-caption");
  missingAgent_.setTone("quor-ai-warn");
  composer_.append(missingAgent_);
  composer_.append(editor_);
  picker_.set_homogeneous(true);
  picker_.set_halign(Gtk::Align::FILL);
  // Large text in the narrowest column: a title takes a second line rather than widen the panel
  // past its column.
  picker_.wrapTitles();
  composer_.append(picker_);
  explanation_.add_css_class("quor-ai-caption");
  composer_.append(explanation_);
  notice_.add_css_class("quor-ai-caption");
  notice_.setTone("quor-ai-warn");
  composer_.append(notice_);
  error_.add_css_class("quor-ai-callout");
  error_.add_css_class("quor-ai-bad");
  AIStyle::wrapping(error_);
  composer_.append(error_);
  linkNote_.add_css_class("quor-ai-caption");
  linkNote_.setTone("quor-ai-secondary");
  linkNote_.show(ComposerText::linkNote, "link");
  composer_.append(linkNote_);
  // The expanding spacer takes the row's spare width, which keeps the terminal pill at the start
  // and the start pill at the end.
  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  terminal_.nameAs(ComposerText::runInTerminal);
  buttonRow_.append(terminal_);
  buttonRow_.append(*spacer);
  buttonRow_.append(start_);
  composer_.append(buttonRow_);
}

void ProjectAIPanel::buildEmptyState() {
  robot_.set_size_request(-1, robotHeight);
  auto* text = Gtk::make_managed<Gtk::Label>("Runs you start here stay with this project.");
  text->add_css_class("quor-ai-callout");
  text->add_css_class("quor-ai-secondary");
  text->set_wrap(true);
  text->set_justify(Gtk::Justification::CENTER);
  empty_.append(robot_);
  empty_.append(*text);
  empty_.set_margin_top(12);
}

// The defaults go in first, since a draft replaces only text, project and link. applyDraft() syncs
// only when it takes a draft, hence the sync() after it. The refresh is not waited for; new
// statuses come back through the signals connected in the constructor.
void ProjectAIPanel::appear() {
  state_.appear(model_.currentSettings());
  applyDraft();
  sync();
  model_.agents().refresh().detach();
}

void ProjectAIPanel::applyDraft() {
  // The open check comes first, so a closed panel leaves the draft waiting in the model; appear()
  // tries again on opening.
  if (!open_ || !state_.takeDraft(model_.agentDraft.get(), project_.id)) return;
  // Clearing the draft changes the very value this method listens to. A call caused by that finds
  // no draft and returns at the first line.
  model_.agentDraft.set(std::nullopt);
  sync();
  // Heard where the task was handed over ("Ask AI" in the Tasks tab beside the panel), which
  // may be making the panel.
  Spoken::sayWhenShown(editor_, ComposerText::draftTaken(state_.text));
}

// The detail page keeps the panel while it is closed: closing drops what was typed, as a new
// panel would start empty, and opening again starts from the defaults.
void ProjectAIPanel::panelChanged() {
  const bool open = model_.aiPanelProjectID.get() == project_.id;
  // The id also changes when panels of other projects open or close. Without this check, such a
  // change would reset a panel whose own state stayed the same.
  if (open == open_) return;
  open_ = open;
  if (open) return appear();
  // Agent and autonomy keep their old values while the panel is closed; appear() replaces them at
  // the next opening.
  state_.started();
  sync();
}

// Writes the whole of state_ to the widgets and reads nothing back from them. It can be called
// after any change, including new agent statuses, which alter the "(not installed)" titles and the
// missing-agent note.
void ProjectAIPanel::sync() {
  editor_.setText(state_.text);
  editor_.setPlaceholder(ComposerText::panelPlaceholder(state_.agent, project_.name));
  std::vector<ChoiceMenu::Item> items;
  for (AgentKind kind : allCases<AgentKind>())
    items.push_back({ComposerText::agentMenuTitle(kind, model_.agents().status(kind).installed),
                     std::string(AgentLook::symbol(kind))});
  agentMenu_.setItems(items);
  agentMenu_.setLabel(std::string(displayName(state_.agent)), std::string(AgentLook::symbol(state_.agent)));
  picker_.show(state_.autonomy);
  showExplanation(explanation_, state_.autonomy);
  // An agent that is not installed would fail as it starts ("command not found"): said first.
  const auto missing = ComposerText::missingAgentNote(state_.agent, model_.agents().statuses().get());
  // The note's text is replaced only when there is one; a hidden note may still hold the previous
  // agent's text.
  missingAgent_.set_visible(missing.has_value());
  if (missing) missingAgent_.show(*missing, "exclamationmark.triangle.fill");
  // The qualifier is needed: inside the class a plain notice would find the accessor for the note
  // widget, not the free function.
  const auto agentNotice = quor::notice(state_.agent);
  notice_.set_visible(agentNotice.has_value());
  if (agentNotice) notice_.show(std::string(*agentNotice), "exclamationmark.circle");
  syncButtons();
}

// Updates the parts that depend on the error, the link, the agent's command line and whether a
// task is typed, without touching the editor or the agent menu.
void ProjectAIPanel::syncButtons() {
  const auto& agents = model_.agents();
  const auto& error = state_.error;
  error_.set_visible(error.has_value());
  error_.set_text(shownText(error.value_or("")));
  linkNote_.set_visible(state_.linkedTaskID.has_value());
  // An agent without a command line has nothing to run in a terminal, so the pill goes. For
  // Antigravity the same answer turns the start pill's title from "Start" to "Open".
  terminal_.set_visible(agents.hasCommandLine(state_.agent));
  start_.label().setTitle(
      ComposerText::panelStartTitle(ComposerText::opensApp(state_.agent, agents.hasCommandLine(AgentKind::antigravity))));
  start_.setDimmed(!state_.hasTask());
}

void ProjectAIPanel::syncRuns() {
  const bool any = runs_.size() > 0;
  empty_.set_visible(!any);
  runsHeading_.set_visible(any);
  runs_.set_visible(any);
}

void ProjectAIPanel::start() {
  // The same test that dims the pill, made again here so that a blank text never reaches the model
  // from this method.
  if (!state_.hasTask()) return;
  // The linked task is looked up at this moment: if it was deleted after the draft came, the run
  // starts without a link.
  const auto run = model_.startAgent(state_.agent, state_.text, project_, state_.linkedTask(model_.tasks.get()),
                                     state_.autonomy, nullptr);
  if (!run) {
    // The text and the link stay, to be mended and started again.
    state_.answered(model_.agentError.get());
    return syncButtons();
  }
  state_.started();
  // started() empties only state_; this call is what clears the editor and hides the link note.
  sync();
}

void ProjectAIPanel::runInTerminal() {
  // The text is passed on without a check for blank. Neither outcome calls started(), so the text
  // and link stay in the composer, and an earlier error goes once the model leaves no message.
  model_.startAgentInTerminal(state_.agent, editor_.text(), project_);
  state_.answered(model_.agentError.get());
  syncButtons();
}

}  // namespace quor
