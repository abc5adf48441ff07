/*
 * Builds the composer card once, then keeps it in step with two sources: the `ComposerState` it
 * shares with the page by reference, and the model. A user's edit is written to the state first,
 * and a sync method then redraws from there, so the widgets never hold the truth themselves. Start
 * and the terminal pill hand the state's agent, text and project to the model, and what the model
 * answers comes back through the state to the message labels.
 */
#include "QuorUI/ai/AIComposerCard.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AIStyle.hpp"

namespace quor {
namespace {

constexpr int composerEditorHeight = 110, composerEditorLimit = 320;

// The error and status labels share size and wrapping and differ by tone class alone.
void messageLabel(Gtk::Label& label, const char* toneClass) {
  label.add_css_class("quor-ai-callout");
  label.add_css_class(toneClass);
  AIStyle::wrapping(label);
}

}  // namespace

AIComposerCard::AIComposerCard(AppModel& model, ComposerState& state)
    : model_(model),
      state_(state),
      editor_("Task", TaskEditor::Look{composerEditorHeight, composerEditorLimit, false}),
      terminal_(ComposerText::runInTerminal, PillStyle::quiet, "terminal", [this] { runInTerminal(); }),
      start_("Start", PillStyle::prominent, "sparkles", [this] { start(); }) {
  start_.oncePerDoubleClick();
  AIStyle::install();
  add_css_class("quor-ai-composer");
  column_.set_margin(20);
  append(column_);

  heading_.set_text("New task");
  heading_.add_css_class("quor-ai-heading");
  heading_.set_hexpand(true);
  heading_.set_xalign(0);
  titleRow_.append(heading_);
  titleRow_.append(projectMenu_);
  column_.append(titleRow_);

  editor_.setPlaceholder(ComposerText::pagePlaceholder);
  column_.append(editor_);

  autonomyLabel_.set_text("Autonomy");
  autonomyLabel_.add_css_class("quor-ai-label");
  picker_.set_homogeneous(true);
  autonomyRow_.append(autonomyLabel_);
  autonomyRow_.append(picker_);
  column_.append(autonomyRow_);

  explanation_.add_css_class("quor-ai-caption");
  column_.append(explanation_);
  messageLabel(error_, "quor-ai-bad");
  messageLabel(status_, "quor-ai-secondary");
  column_.append(error_);
  column_.append(status_);

  linkNote_.add_css_class("quor-ai-caption");
  linkNote_.setTone("quor-ai-secondary");
  linkNote_.show(ComposerText::linkNote, "link");
  linkNote_.set_valign(Gtk::Align::CENTER);
  buttonRow_.append(linkNote_);
  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  buttonRow_.append(*spacer);
  buttonRow_.append(terminal_);
  buttonRow_.append(start_);
  column_.append(buttonRow_);

  // Typing refreshes the buttons alone: a full sync() would call setText on the very editor being
  // typed in. The lambdas go through track_object because the model can outlive this card; the
  // connection ends with the card instead of calling into a destroyed one.
  editor_.signalChanged().connect(sigc::track_object(
      [this] {
        state_.text = editor_.text();
        syncButtons();
      },
      *this));
  projectMenu_.signalChosen().connect(sigc::track_object(
      [this](std::size_t index) {
        const auto& projects = model_.projects.get();
        // The index counts into the list the menu was last filled from. If the model now holds
        // three projects, an index of 3 is passed over and the state keeps its project; sync()
        // then shows what was really kept.
        if (index < projects.size()) state_.projectID = projects[index].id;
        sync();
      },
      *this));
  picker_.signalChosen().connect(sigc::track_object(
      [this](AgentAutonomy autonomy) {
        state_.autonomy = autonomy;
        sync();
      },
      *this));
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &AIComposerCard::sync));
  model_.agentError.signalChanged().connect(sigc::track_object(
      [this] {
        // Only the clearing of an error is taken from this signal. A new error reaches the state
        // through answered(), in start() and runInTerminal(), right after the call that caused it.
        if (!model_.agentError.get()) state_.messageCleared();
        syncMessages();
      },
      *this));
  // Which command lines exist decides the terminal pill and Start's title, so syncButtons() is
  // enough here.
  model_.agents().statuses().signalChanged().connect(sigc::mem_fun(*this, &AIComposerCard::syncButtons));
  model_.agents().isLoading().signalChanged().connect(sigc::mem_fun(*this, &AIComposerCard::syncButtons));
  sync();
}

void AIComposerCard::sync() {
  editor_.setText(state_.text);
  picker_.show(state_.autonomy);
  showExplanation(explanation_, state_.autonomy);
  syncProjects();
  syncMessages();
  syncButtons();
}

void AIComposerCard::syncProjects() {
  std::vector<ChoiceMenu::Item> items;
  // One item per project, in the model's order: the chosen handler uses the menu's index to look
  // into the same list, so sorting or filtering here would select the wrong project.
  for (const auto& project : model_.projects.get()) items.push_back({project.name, ""});
  projectMenu_.setItems(items);
  projectMenu_.setLabel(ComposerText::projectMenuTitle(state_.project(model_.projects.get())), "folder");
}

// The two labels are independent: the error comes from the shared state, the status from
// `messages_`, which also calls this when the model's status message changes. A label without a
// message is hidden, so it takes no room in the column.
void AIComposerCard::syncMessages() {
  const auto& error = state_.error;
  error_.set_visible(error.has_value());
  error_.set_text(shownText(error.value_or("")));
  const auto status = messages_.shown();
  status_.set_visible(status.has_value());
  status_.set_text(shownText(status ? status->text : ""));
}

void AIComposerCard::syncButtons() {
  const auto project = state_.project(model_.projects.get());
  const auto& agents = model_.agents();
  linkNote_.set_visible(state_.linkedTaskID.has_value());
  terminal_.set_visible(agents.hasCommandLine(state_.agent) && project.has_value());
  // Antigravity's command line is asked about whichever agent is chosen, since opensApp() weighs
  // it together with the agent.
  start_.label().setTitle(
      ComposerText::pageStartTitle(ComposerText::opensApp(state_.agent, agents.hasCommandLine(AgentKind::antigravity))));
  start_.setDimmed(!(state_.hasTask() && project.has_value()));
}

void AIComposerCard::start() {
  // Looked up at the press, not remembered from the last sync, since the project may have left the
  // model in between.
  const auto project = state_.project(model_.projects.get());
  if (!project) return;
  const auto run = model_.startAgent(state_.agent, state_.text, *project, state_.linkedTask(model_.tasks.get()),
                                     state_.autonomy, nullptr);
  if (!run) {
    // The text and the link stay, to be mended and started again.
    state_.answered(model_.agentError.get());
    return syncMessages();
  }
  // The state moves on first, then sync() brings every widget to it, the editor's text included.
  state_.started();
  sync();
}

void AIComposerCard::runInTerminal() {
  const auto project = state_.project(model_.projects.get());
  if (!project) return;
  model_.startAgentInTerminal(state_.agent, state_.text, *project);
  // No run comes back from the terminal, so the model's error, or its absence, is read as the
  // answer each time.
  state_.answered(model_.agentError.get());
  syncMessages();
}

}  // namespace quor
