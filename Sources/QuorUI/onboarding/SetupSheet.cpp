/*
 * Builds the install sheet's widgets once, then redraws them from the model's session. A change of
 * the model's setup runs sync, which refreshes the kept copy, passes the session to the header,
 * the buttons and the step rows, and then updates the last output line. New log output updates
 * that line alone, through a short timer. The buttons act on the model, and which of them show
 * changes only with the session's phase. Once the model holds no session, current() falls back on
 * the kept copy, so the sheet still has something to draw while it leaves.
 */
#include "QuorUI/onboarding/SetupSheet.hpp"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/image.h>
#include <gtkmm/root.h>
#include <gtkmm/spinner.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/onboarding/OnboardingStyle.hpp"
#include "QuorUI/onboarding/SetupSheetContent.hpp"
#include "QuorUI/onboarding/SheetKeys.hpp"
#include "QuorUI/onboarding/ViewParts.hpp"

namespace quor {
namespace {

// A chatty installer updates the last line at most this often.
constexpr unsigned lastLineIntervalMs = 50;

}  // namespace

// One step: its status mark beside its title (with its folder, where the steps have several)
// and command.
struct SetupSheet::StepRow {
  // Matched against the session's steps in syncSteps, to tell whether the rows can stay.
  ServiceID id;
  // These widgets are managed by their parents: taking the row out of steps_ ends them, so the
  // pointers are good only while the row is in it.
  Gtk::Box* row;
  Gtk::Image* mark;
  Gtk::Spinner* spinner;
  std::string shownMark;

  StepRow(const SetupStep& step, const std::string& title) : id(step.id) {
    row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    // Mark and spinner share one 22 × 22 frame and only one shows at a time, so the texts beside
    // them do not shift when the status changes.
    auto* markFrame = Gtk::make_managed<Gtk::Box>();
    markFrame->set_size_request(22, 22);
    markFrame->set_valign(Gtk::Align::START);
    markFrame->set_hexpand(false);
    mark = Gtk::make_managed<Gtk::Image>();
    mark->set_pixel_size(16);
    spinner = Gtk::make_managed<Gtk::Spinner>();
    for (Gtk::Widget* shown : {static_cast<Gtk::Widget*>(mark), static_cast<Gtk::Widget*>(spinner)}) {
      shown->set_size_request(22, 22);
      shown->set_halign(Gtk::Align::CENTER);
      shown->set_valign(Gtk::Align::CENTER);
    }
    markFrame->append(*mark);
    markFrame->append(*spinner);
    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    texts->set_hexpand(true);
    auto& command = ViewParts::label(shownOnOneLine(step.command), "quor-setup-step-command", false);
    command.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    // The label keeps its full text when it is cut in the middle, so the hover shows the whole
    // command.
    Spoken::showWholeOnHover(command, command.get_text());
    texts->append(ViewParts::label(title, "quor-setup-step-title"));
    texts->append(command);
    row->append(*markFrame);
    row->append(*texts);
  }

  // Switches the row between spinner and mark. A status without a symbol is the running one: for
  // it the spinner turns and the mark hides, with its old icon and tone left as they are until the
  // next symbol replaces them.
  void show(SetupStep::Status status) {
    const auto symbol = SetupSheetContent::statusSymbol(status);
    shownMark = symbol.value_or("spinner");
    for (Gtk::Widget* shown : {static_cast<Gtk::Widget*>(mark), static_cast<Gtk::Widget*>(spinner)})
      AccessibleName::set(*shown, SetupSheetContent::statusName(status));
    spinner->set_visible(!symbol);
    spinner->set_spinning(!symbol);
    mark->set_visible(symbol.has_value());
    if (!symbol) return;
    mark->set_from_icon_name(Symbols::iconName(*symbol));
    // The row outlives its statuses, so the tone of the last one has to go first, or a step could
    // be styled as pending and done at once.
    for (const char* tone : {"pending", "done", "failed"}) mark->remove_css_class(tone);
    mark->add_css_class(status == SetupStep::Status::done     ? "done"
                        : status == SetupStep::Status::failed ? "failed"
                                                              : "pending");
  }
};

// Lays out the parts of every phase at once and leaves it to the closing sync() to hide those the
// session does not need. The model is held by reference and must outlive the sheet.
SetupSheet::SetupSheet(AppModel& model, SetupSession session)
    : FixedSizeBin(520, naturalHeight),
      model_(model),
      session_(std::move(session)),
      run_("Set up and run", PillStyle::prominent, "sparkles"),
      stop_("Stop", PillStyle::destructive),
      logs_("Open logs", PillStyle::quiet) {
  OnboardingStyle::install();
  column_.add_css_class("quor-sheet");
  column_.add_css_class("quor-setup-sheet");
  setChild(column_);
  // A box takes no focus by default, and dropFocus needs the column to accept it.
  column_.set_focusable(true);

  auto* headings = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
  headings->set_valign(Gtk::Align::CENTER);
  headings->set_hexpand(true);
  title_.add_css_class("quor-sheet-title");
  ModalTitle::mark(title_);
  subtitle_.add_css_class("quor-sheet-subtitle");
  for (auto* label : {&title_, &subtitle_}) {
    label->set_xalign(0);
    label->set_wrap(true);
    headings->append(*label);
  }
  header_.append(*headings);
  column_.append(header_);

  steps_.add_css_class("quor-setup-steps");
  column_.append(steps_);

  lastLine_.add_css_class("quor-setup-last-line");
  lastLine_.set_xalign(0);
  lastLine_.set_wrap(true);
  lastLine_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  // The limit of two lines works only together with wrapping and an ellipsis. Breaking inside
  // words as well keeps a long path from widening the sheet.
  lastLine_.set_lines(2);
  lastLine_.set_ellipsize(Pango::EllipsizeMode::END);
  lastLineRevealer_.set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
  lastLineRevealer_.set_transition_duration(200);
  lastLineRevealer_.set_child(lastLine_);
  lastLineRevealer_.set_visible(false);
  // Once faded out it leaves the column, so it keeps no gap open.
  lastLineRevealer_.property_child_revealed().signal_changed().connect(sigc::track_object(
      [this] {
        // Both are checked because a new line may have arrived during the fade: then the child is
        // meant to show again, and hiding the revealer would lose it.
        if (!lastLineRevealer_.get_child_revealed() && !lastLineRevealer_.get_reveal_child())
          lastLineRevealer_.set_visible(false);
      },
      *this));
  column_.append(lastLineRevealer_);

  failureRow_.add_css_class("quor-sheet-error");
  auto* warning = &ViewParts::symbolBeside("exclamationmark.triangle.fill");
  failureText_.set_xalign(0);
  failureText_.set_wrap(true);
  failureText_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  failureText_.set_hexpand(true);
  failureText_.set_selectable(true);
  failureRow_.append(*warning);
  failureRow_.append(failureText_);
  column_.append(failureRow_);

  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  buttons_.append(*spacer);
  // All five share one row, and syncHeader shows the set that fits the phase: Cancel with Set up
  // and run, Stop alone, or Close with Open logs.
  for (Gtk::Widget* button : {static_cast<Gtk::Widget*>(&cancel_), static_cast<Gtk::Widget*>(&run_),
                              static_cast<Gtk::Widget*>(&stop_), static_cast<Gtk::Widget*>(&close_),
                              static_cast<Gtk::Widget*>(&logs_)})
    buttons_.append(*button);
  column_.append(buttons_);

  Glass::quorGlassButton(cancel_);
  Glass::quorGlassButton(close_);
  cancel_.signal_clicked().connect(sigc::track_object([this] { model_.cancelInstall(); }, *this));
  close_.signal_clicked().connect(sigc::track_object([this] { model_.cancelInstall(); }, *this));
  run_.button().signal_clicked().connect(sigc::track_object([this] { model_.confirmInstall().detach(); }, *this));
  // The project is read when Stop is pressed, not when the sheet is built, so it is the one of the
  // session then shown.
  stop_.button().signal_clicked().connect(
      sigc::track_object([this] { model_.stop(current().project).detach(); }, *this));
  logs_.button().signal_clicked().connect(sigc::track_object([this] { openLogs(); }, *this));
  // The buttons are looked up by what is visible at that moment. While Stop shows, both lookups
  // give null, so neither key role can end a running install.
  SheetKeys::attach(
      *this,
      [this]() -> Gtk::Button* { return cancel_.get_visible() ? &cancel_ : close_.get_visible() ? &close_ : nullptr; },
      [this]() -> Gtk::Button* { return run_.get_visible() ? &run_.button() : nullptr; });

  SheetKeys::focusWhenShown(*this, [this]() -> Gtk::Widget* { return run_.get_visible() ? &run_.button() : nullptr; });
  model_.setup.signalChanged().connect(sigc::mem_fun(*this, &SetupSheet::sync));
  model_.processes().signalLogsChanged().connect(sigc::mem_fun(*this, &SetupSheet::lastLineSoon));
  sync();
}

// Defined here, where StepRow is complete, because destroying the unique pointers in rows_ needs
// its full type.
SetupSheet::~SetupSheet() = default;

// The reference may point into the model's setup, so it must not be used after setup has been
// changed.
const SetupSession& SetupSheet::current() const {
  const auto& live = model_.setup.get();
  return live ? *live : session_;
}

std::vector<std::string> SetupSheet::stepMarks() const {
  std::vector<std::string> marks;
  for (const auto& row : rows_) marks.push_back(row->shownMark);
  return marks;
}

void SetupSheet::sync() {
  // Once the model lets go, the sheet keeps showing the last session it saw while it leaves.
  if (const auto& live = model_.setup.get(); live && live->id() == session_.id()) session_ = *live;
  const SetupSession& session = current();
  syncHeader(session);
  syncSteps(session);
  showLastLine();
}

void SetupSheet::syncHeader(const SetupSession& session) {
  const auto content = SetupSheetContent::of(session);
  title_.set_text(content.title);
  subtitle_.set_text(content.subtitle);
  // The rocket is rebuilt only when its amplitude changes, so a step's progress does not restart
  // its motion. From confirm to running it goes from 3 to 6 and is replaced; between two steps it
  // stays at 6 and is kept. The initial 0 differs from both, so the first sync makes one.
  if (content.floatAmplitude != amplitude_) {
    amplitude_ = content.floatAmplitude;
    if (rocket_) header_.remove(*rocket_);
    rocket_ = Gtk::make_managed<AnimatedIllustration>(IllustrationKind::rocket, amplitude_);
    rocket_->set_size_request(96, 96);
    rocket_->set_valign(Gtk::Align::CENTER);
    header_.prepend(*rocket_);
  }
  failureRow_.set_visible(content.failure.has_value());
  failureText_.set_text(shownText(content.failure.value_or("")));
  using Buttons = SetupSheetContent::Buttons;
  // Runs before the visibility changes below, while the old buttons can still hold the focus.
  if (content.buttons != shownButtons_) {
    shownButtons_ = content.buttons;
    dropFocus();
  }
  cancel_.set_visible(content.buttons == Buttons::cancelAndRun);
  run_.set_visible(content.buttons == Buttons::cancelAndRun);
  stop_.set_visible(content.buttons == Buttons::stop);
  close_.set_visible(content.buttons == Buttons::closeAndLogs);
  logs_.set_visible(content.buttons == Buttons::closeAndLogs);
}

// When the buttons change, the focus must not pass from the hidden "Set up and run" to Stop,
// where a second Return would end the install just asked for: the sheet itself takes it, and
// Tab reaches the new buttons. It takes it while the old buttons still show, so the window
// does not read the move as a focus stranded on a button that went.
void SetupSheet::dropFocus() {
  // Asked first, so that a change of phase does not pull the focus in from elsewhere in the
  // window.
  if (SheetKeys::holdsFocus(*this)) column_.grab_focus();
}

// Keeps the rows while the same ids stand in the same order, and then updates only their marks.
// Any other list, such as three steps after two, rebuilds them all; titles are worked out only
// then.
void SetupSheet::syncSteps(const SetupSession& session) {
  bool sameSteps = rows_.size() == session.steps.size();
  for (std::size_t index = 0; sameSteps && index < rows_.size(); ++index)
    sameSteps = rows_[index]->id == session.steps[index].id;
  if (!sameSteps) {
    // The widgets leave the box before the rows are cleared, since the rows hold the pointers
    // needed to remove them.
    for (const auto& row : rows_) steps_.remove(*row->row);
    rows_.clear();
    for (const auto& step : session.steps) {
      rows_.push_back(std::make_unique<StepRow>(step, SetupSheetContent::stepTitle(session, step)));
      steps_.append(*rows_.back()->row);
    }
  }
  // Both lists have the same length by now, either matched or rebuilt, so one index serves both.
  for (std::size_t index = 0; index < rows_.size(); ++index) rows_[index]->show(session.steps[index].status);
  steps_.set_visible(!rows_.empty());
}

// The first change starts the timer and later ones are dropped until it fires. Changes at 0, 10
// and 40 ms give one update at about 50 ms, which reads the line the model has by then, so the
// newest is not missed.
void SetupSheet::lastLineSoon() {
  if (lastLineTimer_.connected()) return;
  lastLineTimer_ = Glib::signal_timeout().connect(
      sigc::track_object(
          [this] {
            showLastLine();
            // Ends the timeout, so the next change can start a new one.
            return false;
          },
          *this),
      lastLineIntervalMs);
}

// Without a line the old text stays in the label, so it fades out instead of going blank. The
// revealer is made visible before it reveals, as it may have left the column after an earlier
// fade.
void SetupSheet::showLastLine() {
  const auto line = model_.setupLastLine();
  if (line) {
    lastLine_.set_text(oneLine(*line));
    lastLineRevealer_.set_visible(true);
  }
  lastLineRevealer_.set_reveal_child(line.has_value());
}

void SetupSheet::openLogs() {
  // Copied first, because current() may refer to the very session that is cleared below.
  const std::string projectID = current().project.id;
  model_.pendingInstall.set(std::nullopt);
  model_.setup.set(std::nullopt);
  model_.page.set(AppPage::project(projectID));
  model_.detailTab.set(DetailTab::logs);
}

}  // namespace quor
