#include "QuorUI/ai/AgentRunCard.hpp"

#include <glibmm/main.h>

#include <utility>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/ai/RunCardText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor {
namespace {

constexpr int taskLines = 3, answerLines = 8;
constexpr unsigned revealMs = 250;
// The reply field grows from one line to four.
constexpr int replyLineHeight = 20;
constexpr int replySpacing = 8;

void limitLines(Gtk::Label& label, int lines, bool expanded) {
  label.set_lines(expanded ? -1 : lines);
  label.set_ellipsize(expanded ? Pango::EllipsizeMode::NONE : Pango::EllipsizeMode::END);
}

// A revealer that has closed leaves the column, so no spacing is kept for it.
void revealInColumn(Gtk::Revealer& revealer, bool shown) {
  if (shown) revealer.set_visible(true);
  revealer.set_reveal_child(shown);
}

void leaveWhenClosed(Gtk::Revealer& revealer) {
  revealer.set_visible(false);
  revealer.property_child_revealed().signal_changed().connect(sigc::track_object(
      [&revealer] {
        if (!revealer.get_child_revealed() && !revealer.get_reveal_child()) revealer.set_visible(false);
      },
      revealer));
}

}  // namespace

AgentRunCard::AgentRunCard(AppModel& model, std::shared_ptr<AgentRun> run)
    : model_(model),
      run_(std::move(run)),
      stop_("Stop", PillStyle::destructive, std::nullopt, [this] { model_.stopAgent(run_).detach(); }),
      review_("Review changes", PillStyle::quiet, "arrow.triangle.branch",
              [this] {
                model_.page.set(AppPage::project(run_->projectID));
                model_.detailTab.set(DetailTab::git);
              }),
      reply_("Reply", TaskEditor::Look{replyLineHeight, 4 * replyLineHeight, false}),
      send_("Send", PillStyle::prominent, "paperplane.fill", [this] { send(); }),
      theme_(*this, [this](const Theme& theme) { applyTheme(theme); }) {
  AIStyle::install();
  add_css_class("quor-run-card");
  column_.set_margin(18);
  append(column_);
  buildHeader();
  buildTask();
  steps_.add_css_class("quor-run-steps");
  column_.append(steps_);
  buildSilence();
  buildFailure();
  buildAnswer();
  buildFooter();
  buildReply();

  stop_.nameAs(RunCardText::stopName(run_->agent, run_->projectName));
  run_->status.signalChanged().connect(sigc::mem_fun(*this, &AgentRunCard::syncStatus));
  run_->events.signalChanged().connect(sigc::mem_fun(*this, &AgentRunCard::stepsChanged));
  run_->costUSD.signalChanged().connect(sigc::mem_fun(*this, &AgentRunCard::syncCost));
  run_->summary.signalChanged().connect(sigc::mem_fun(*this, &AgentRunCard::syncAnswer));
  signal_map().connect(sigc::track_object(
      [this] {
        renderSteps();
        tick();
        startTicking();
      },
      *this));
  signal_unmap().connect(sigc::track_object([this] { ticker_.disconnect(); }, *this));
  syncStatus();
  syncCost();
  toldSteps_ = run_->appendedEvents();
  renderSteps();
}

void AgentRunCard::tellStarted() { Spoken::say(*this, RunCardText::state(run_->agent, run_->projectName, run_->status.get())); }

// A running card's new steps are heard where the focus is, the newest of each frame's batch: its
// progress shows where a person using the keyboard has not looked.
void AgentRunCard::tellNewSteps() {
  const auto& events = run_->events.get();
  if (!run_->isRunning() || events.empty() || run_->appendedEvents() == toldSteps_) return;
  toldSteps_ = run_->appendedEvents();
  Spoken::say(*this, oneLine(RunCardText::stepText(events.back())));
}

void AgentRunCard::buildHeader() {
  auto* glyph = AIStyle::symbolSquare(AgentLook::symbol(run_->agent), "quor-run-glyph");
  title_.set_text(RunCardText::title(run_->agent, run_->projectName));
  title_.add_css_class("quor-run-title");
  elapsed_.add_css_class("quor-ai-caption");
  elapsed_.add_css_class("quor-ai-faint");
  for (Gtk::Label* label : {&title_, &elapsed_}) {
    label->set_xalign(0);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    titles_.append(*label);
  }
  titles_.set_valign(Gtk::Align::CENTER);
  titles_.set_hexpand(true);
  working_.add_css_class("quor-run-working");
  working_.append(spinner_);
  working_.append(*Gtk::make_managed<Gtk::Label>("Working"));
  working_.set_valign(Gtk::Align::CENTER);
  header_.append(*glyph);
  header_.append(titles_);
  header_.append(working_);
  header_.append(badge_);
  column_.append(header_);
}

void AgentRunCard::buildTask() {
  replyArrow_.set_from_icon_name(Symbols::iconName("arrowshape.turn.up.left.fill"));
  replyArrow_.add_css_class("quor-ai-faint");
  replyArrow_.set_valign(Gtk::Align::START);
  replyArrow_.set_margin_top(8);
  replyArrow_.set_visible(run_->parentID.has_value());
  task_.add_css_class("quor-run-task");
  AIStyle::wrapping(task_);
  WrappingText::setText(task_, cutToBytes(RunCardText::taskText(run_->task), StepRow::shownTextBytes));
  limitLines(task_, taskLines, false);
  // The task, said as the run began, is read again with Tab.
  task_.set_selectable(true);
  taskRow_.set_halign(Gtk::Align::END);
  taskRow_.set_column_spacing(8);
  taskRow_.attach(replyArrow_, 0, 0);
  taskRow_.attach(task_, 1, 0);
  column_.append(taskRow_);
}

void AgentRunCard::buildSilence() {
  silence_.add_css_class("quor-ai-faint");
  AIStyle::wrapping(silence_);
  silence_.set_visible(false);
  column_.append(silence_);
}

void AgentRunCard::buildFailure() {
  auto* symbol = Gtk::make_managed<Gtk::Image>();
  symbol->set_from_icon_name(Symbols::iconName("xmark.octagon.fill"));
  symbol->set_valign(Gtk::Align::START);
  symbol->set_margin_top(2);
  AIStyle::wrapping(failure_);
  failure_.set_selectable(true);
  failure_.set_hexpand(true);
  failureRow_.add_css_class("quor-run-failure");
  failureRow_.add_css_class("quor-ai-bad");
  failureRow_.set_column_spacing(8);
  failureRow_.attach(*symbol, 0, 0);
  failureRow_.attach(failure_, 1, 0);
  failureRow_.set_visible(false);
  column_.append(failureRow_);
}

void AgentRunCard::buildAnswer() {
  auto* symbol = AIStyle::symbolImage(AgentLook::symbol(run_->agent));
  AIStyle::leadText(*symbol, 18);
  AIStyle::wrapping(answer_);
  answer_.set_selectable(true);
  answer_.set_hexpand(true);
  limitLines(answer_, answerLines, false);
  answerRow_.add_css_class("quor-run-answer");
  answerRow_.set_column_spacing(8);
  answerRow_.attach(*symbol, 0, 0);
  answerRow_.attach(answer_, 1, 0);
  answerReveal_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_UP);
  answerReveal_.set_transition_duration(revealMs);
  answerReveal_.set_child(answerRow_);
  leaveWhenClosed(answerReveal_);
  column_.append(answerReveal_);
}

void AgentRunCard::buildFooter() {
  toggle_.add_css_class("quor-ai-text-button");
  toggle_.set_cursor("pointer");  // drawn as a link
  // The toggle and the cost show whole: in a narrow panel the pills move under them. Only a
  // line too narrow for them alone cuts them.
  toggleTitle_.set_ellipsize(Pango::EllipsizeMode::END);
  toggle_.set_child(toggleTitle_);
  AccessibleName::from(toggle_, toggleTitle_);
  toggle_.signal_clicked().connect(sigc::track_object([this] { setExpanded(!expanded_); }, *this));
  cost_.add_css_class("quor-ai-caption");
  cost_.add_css_class("quor-ai-faint");
  cost_.set_ellipsize(Pango::EllipsizeMode::END);
  footerText_.append(toggle_);
  footerText_.append(cost_);
  footerActions_.append(stop_);
  footerActions_.append(review_);
  footerActions_.set_valign(Gtk::Align::CENTER);
  footer_ = std::make_unique<WrapRow>(footerText_, footerActions_, WrapRow::Fill::leading);
  column_.append(*footer_);
}

void AgentRunCard::buildReply() {
  reply_.setPlaceholder(RunCardText::replyPlaceholder(run_->agent));
  reply_.setSubmit([this] { send(); });
  reply_.set_hexpand(true);
  reply_.set_valign(Gtk::Align::CENTER);
  reply_.signalChanged().connect(
      sigc::track_object([this] { send_.setDimmed(trimmingWhitespace(reply_.text()).empty()); }, *this));
  send_.setDimmed(true);
  send_.set_valign(Gtk::Align::CENTER);
  // The placeholder stays on one line in a narrow panel: Send gives way to its symbol first.
  replyRow_ = std::make_unique<FittingRow>(
      reply_, send_, [this](ControlForm form) { send_.label().setCompact(form == ControlForm::compact); }, replySpacing);
  replyReveal_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_DOWN);
  replyReveal_.set_transition_duration(revealMs);
  replyReveal_.set_child(*replyRow_);
  leaveWhenClosed(replyReveal_);
  column_.append(replyReveal_);
}

std::string AgentRunCard::badgeText() const {
  if (run_->isRunning()) return RunCardText::badge(run_->status.get());
  return badge_.get_text();
}

void AgentRunCard::applyTheme(const Theme&) { syncStatus(); }

void AgentRunCard::syncStatus() {
  const auto& status = run_->status.get();
  const bool running = run_->isRunning();
  const bool ended = std::exchange(shownRunning_, running) && !running;
  working_.set_visible(running);
  spinner_.set_spinning(running);
  badge_.set_visible(!running);
  if (!running) {
    const Theme theme = WindowContext::themeOf(*this);
    badge_.set_text(RunCardText::badge(status));
    switch (status.kind) {
      case AgentRun::Status::Kind::succeeded: badge_.setTint(AIStyle::green(theme)); break;
      case AgentRun::Status::Kind::failed: badge_.setTint(AIStyle::red(theme)); break;
      default: badge_.setTint(theme.fg3());
    }
    ticker_.disconnect();
  }
  const auto failure = RunCardText::failure(status);
  failureRow_.set_visible(failure.has_value());
  WrappingText::setText(failure_, shownText(cutToBytes(failure.value_or(""), StepRow::shownTextBytes)));
  const bool followsUp = RunCardText::offersFollowUp(status);
  stop_.set_visible(running);
  review_.set_visible(followsUp);
  revealInColumn(replyReveal_, followsUp);
  // The last batch of steps shows together with the end, not a frame after it, and without the
  // step a failure repeats.
  if (!running) renderSteps();
  tick();
  syncAnswer();
  startTicking();
  // Said once the Stop that may have the focus has gone: the control that takes the focus from it
  // says it, with why the run failed or what it answered, which the card shows where the focus
  // is not.
  if (ended)
    Spoken::say(*this, cutToBytes(RunCardText::ending(run_->agent, run_->projectName, status, run_->answer()),
                                  StepRow::shownTextBytes));
}

void AgentRunCard::syncCost() {
  const auto& cost = run_->costUSD.get();
  cost_.set_visible(cost.has_value());
  if (cost) cost_.set_text(RunCardText::cost(*cost));
}

void AgentRunCard::syncAnswer() {
  const auto answer = run_->isRunning() ? std::nullopt : run_->answer();
  const bool shows = RunCardText::showsAnswer(run_->status.get(), answer);
  if (shows) WrappingText::setText(answer_, shownText(cutToBytes(*answer, StepRow::shownTextBytes)));
  revealInColumn(answerReveal_, shows);
  const auto silence = RunCardText::silence(run_->agent, run_->status.get(), run_->appendedEvents());
  silence_.set_visible(silence.has_value());
  if (silence) silence_.set_text(*silence);
}

void AgentRunCard::syncToggle() {
  const std::size_t count = run_->events.get().size();
  toggle_.set_visible(RunCardText::offersToggle(count));
  toggleTitle_.set_text(RunCardText::toggleTitle(expanded_, count));
}

void AgentRunCard::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  limitLines(task_, taskLines, expanded_);
  limitLines(answer_, answerLines, expanded_);
  // The steps shown go: a step's text that holds the focus gives it to the toggle first, or the
  // window would go on pointing at a label that no longer exists.
  FocusSuccession::handOver(steps_, toggle_);
  for (auto& row : rows_) steps_.remove(*row);
  rows_.clear();
  if (list_) steps_.remove(*list_);
  list_.reset();
  if (expanded_) {
    steps_.set_visible(true);
    list_ = std::make_unique<StepList>(run_);
    steps_.append(*list_);
  }
  renderSteps();
  syncAnswer();
}

// Batches can come many times a frame; the steps are shown once per frame, and not at all
// while the card is off screen (it catches up when it maps).
void AgentRunCard::stepsChanged() {
  if (!get_mapped() || stepsTick_ != 0) return;
  stepsTick_ = add_tick_callback(sigc::track_object(
      [this](const Glib::RefPtr<Gdk::FrameClock>&) {
        stepsTick_ = 0;
        renderSteps();
        return false;
      },
      *this));
}

void AgentRunCard::renderSteps() {
  if (stepsTick_ != 0) {
    remove_tick_callback(stepsTick_);
    stepsTick_ = 0;
  }
  if (list_) list_->sync();
  else renderCollapsed();
  tellNewSteps();
  syncToggle();
  if (!run_->isRunning()) syncAnswer();
}

void AgentRunCard::renderCollapsed() {
  const auto& events = run_->events.get();
  const std::size_t count = RunCardText::collapsedStepCount(events, run_->status.get());
  const std::size_t first = RunCardText::firstShownStep(count, false);
  const std::size_t shown = count - first;
  // A run that failed before it said anything has only its failure to show, one that succeeded
  // only that it said nothing.
  const auto& status = run_->status.get();
  steps_.set_visible(shown > 0 ||
                     (!RunCardText::failure(status) && !RunCardText::silence(run_->agent, status, run_->appendedEvents())));
  while (rows_.size() > shown) {
    steps_.remove(*rows_.back());
    rows_.pop_back();
  }
  while (rows_.size() < shown) {
    rows_.push_back(std::make_unique<StepRow>());
    steps_.append(*rows_.back());
  }
  const std::size_t dropped = run_->appendedEvents() - events.size();
  for (std::size_t row = 0; row < shown; ++row) rows_[row]->showStep(events[first + row], dropped + first + row, false);
}

void AgentRunCard::startTicking() {
  if (!run_->isRunning() || !get_mapped() || ticker_.connected()) return;
  ticker_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        tick();
        return true;
      },
      *this),
      1000);
}

void AgentRunCard::tick() {
  // Off screen the clock rests, once it has shown a first time.
  if (run_->isRunning() && !onScreen() && !elapsed_.get_text().empty()) return;
  elapsed_.set_text(
      RunCardText::elapsed(run_->startedAt, run_->endedAt.get(), AgentRun::Clock::now()));
}

// Mapped is not enough: a card scrolled out of its page is mapped too.
bool AgentRunCard::onScreen() const {
  if (!get_mapped()) return false;
  auto* self = const_cast<AgentRunCard*>(this);
  GtkWidget* scroller = gtk_widget_get_ancestor(self->Gtk::Widget::gobj(), GTK_TYPE_SCROLLED_WINDOW);
  if (!scroller) return true;
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(self->Gtk::Widget::gobj(), scroller, &bounds)) return true;
  return bounds.origin.y + bounds.size.height > 0 && bounds.origin.y < gtk_widget_get_height(scroller);
}

void AgentRunCard::send() {
  if (model_.continueAgent(run_, reply_.text())) reply_.setText("");
}

}  // namespace quor
