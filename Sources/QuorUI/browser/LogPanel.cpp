#include "QuorUI/browser/LogPanel.hpp"

#include <gtkmm/eventcontrollerlegacy.h>

#include <algorithm>
#include <string>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/LogLineText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor {
namespace {

// How close to the end counts as "at the end": a fraction of a line, so the user's own scroll
// to the bottom resumes following.
constexpr double endSlack = 4;

// Each appended line is laid out in the frame that shows it, so a flood goes in at most this many
// lines a frame and the rest follows over the next frames: a frame's work stays bounded, and a
// slow frame does not hand the next one more lines and make it slower in turn. Well above a
// chatty service's 10,000 lines a second at 60 frames a second.
constexpr std::size_t linesPerFrame = 250;
// An empty view takes only about a screenful in its first frame: that frame also pays for the
// first drawing of the lines.
constexpr std::size_t linesInFirstFrame = 50;
// Long lines cost layout by their length, not their count, and a line that wraps many times
// costs more than its length: a frame also takes in at most this much text and this many long
// lines (and always at least one line).
constexpr std::size_t bytesPerFrame = 16 * 1024;
constexpr std::size_t longLineBytes = 1024;
constexpr std::size_t longLinesPerFrame = 2;
// Old lines cut from the head change where the caret stands in the text, which a screen reader
// takes for a move of the caret and reads out: the focused log lets this many more lines gather
// before it cuts them, all at once.
constexpr std::size_t linesCutTogetherWhileFocused = 1000;

}  // namespace

LogPanel::LogPanel(ProcessManager& processes, Project project)
    : Gtk::Box(Gtk::Orientation::VERTICAL), processes_(processes), project_(std::move(project)) {
  BrowserStyle::install();
  add_css_class("quor-log-panel");
  append(placeholder_);
  append(content_);

  picker_.set_size_request(-1, -1);
  picker_.signalPicked().connect(sigc::mem_fun(*this, &LogPanel::picked));
  content_.append(picker_);

  text_.set_editable(false);
  // A caret to read by: a screen reader reads the line it moves to.
  text_.set_cursor_visible(true);
  text_.set_monospace(true);
  text_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(text_);
  text_.set_left_margin(12);
  text_.set_right_margin(12);
  text_.set_top_margin(12);
  text_.set_bottom_margin(12);
  text_.set_pixels_below_lines(1);
  text_.add_css_class("quor-log-text");
  AccessibleName::set(text_, "Logs of " + project_.name);
  scroller_.set_child(text_);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_vexpand(true);
  scroller_.set_overflow(Gtk::Overflow::HIDDEN);
  scroller_.add_css_class("quor-log-view");
  content_.append(scroller_);
  content_.set_vexpand(true);

  watchUserScrolls();
  text_.get_buffer()->signal_mark_set().connect(sigc::mem_fun(*this, &LogPanel::caretMoved));
  // Left while it follows the end, the log is entered again at its newest line.
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_leave().connect(sigc::track_object(
      [this] {
        if (following_) placeCaret(endRest());
      },
      *this));
  text_.add_controller(focus);
  const auto adjustment = scroller_.get_vadjustment();
  adjustment->signal_value_changed().connect(sigc::mem_fun(*this, &LogPanel::scrolled));
  // The end moves when new text is laid out, after the insert: follow it there too, once the
  // view is done. The text view also lays out lines while it draws, and a scroll from then would
  // move the scroll bar after the bar was laid out (GTK draws it without an allocation) and make
  // the view lay out the newly shown lines again, all inside the same drawing.
  adjustment->signal_changed().connect(sigc::track_object(
      [this] {
        if (following_) pinOnceLaidOut();
      },
      *this));

  processes_.signalLogsChanged().connect(sigc::mem_fun(*this, &LogPanel::logsChanged));
  logsChanged();
}

// The text view moves its own scroll position while it lays out new lines and when old ones
// are cut, so only the user's own scrolling (wheel, scroll bar) may stop the following. Keys
// move the caret, which decides for itself. A wheel notch scrolls as it is turned; the scroll
// bar's thumb is dragged for as long as it is held, while the log goes on growing.
void LogPanel::watchUserScrolls() {
  auto wheel = Gtk::EventControllerScroll::create();
  wheel->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL);
  wheel->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  wheel->signal_scroll().connect(sigc::track_object(
                                     [this](double, double) {
                                       wheelTurned_ = true;
                                       return false;
                                     },
                                     *this),
                                 false);
  scroller_.add_controller(wheel);
  // Not a gesture: the scroll bar's own drag claims the press, which would cancel a gesture
  // here before the button is let go.
  auto bar = Gtk::EventControllerLegacy::create();
  bar->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  bar->signal_event().connect(sigc::track_object(
                                  [this](const Glib::RefPtr<const Gdk::Event>& event) {
                                    switch (event->get_event_type()) {
                                      case Gdk::Event::Type::BUTTON_PRESS:
                                      case Gdk::Event::Type::TOUCH_BEGIN: barHeld_ = true; break;
                                      case Gdk::Event::Type::BUTTON_RELEASE:
                                      case Gdk::Event::Type::TOUCH_END:
                                      case Gdk::Event::Type::TOUCH_CANCEL: barHeld_ = false; break;
                                      default: break;
                                    }
                                    return false;
                                  },
                                  *this),
                              false);
  scroller_.get_vscrollbar()->add_controller(bar);
}

LogPanel* LogPanel::in(Gtk::Widget& widget) {
  if (auto* panel = dynamic_cast<LogPanel*>(&widget)) return panel;
  for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling())
    if (auto* panel = in(*child)) return panel;
  return nullptr;
}

bool LogPanel::grab_focus_vfunc() {
  if (!content_.get_visible()) return false;
  stopShowingOnFrames();
  while (current_ && show(*current_)) {
  }
  following_ = true;
  placeCaret(endRest());
  pinOnceLaidOut();
  return text_.grab_focus();
}

void LogPanel::logsChanged() {
  const ProcessManager::Logs& logs = processes_.logs();
  LogSources sources = LogSources::of(project_.id, logs);
  if (!(sources == sources_)) {
    sources_ = std::move(sources);
    std::vector<std::string> titles;
    for (const ServiceID& id : sources_.ids()) titles.push_back(oneLine(sources_.label(id)));
    picker_.setTitles(titles);
  }
  placeholder_.set_visible(sources_.empty());
  content_.set_visible(!sources_.empty());
  current_ = sources_.current(selected_);
  if (!current_) return;
  const auto& ids = sources_.ids();
  picker_.setSelected(static_cast<std::size_t>(std::find(ids.begin(), ids.end(), *current_) - ids.begin()));
  showOnNextFrames();
}

// Batches arrive far more often than frames: the lines go in once per frame, and not at all
// while the panel is off screen (the cursor catches up when it shows again). They go in after
// the frame that asked for them, ahead of the next one: the text view then lays out the lines it
// shows from its own first validation, before that frame, and moves its scroll bar there. Lines
// put in from a frame are laid out inside that frame, and the scroll bar that moves then (and
// comes or goes) asks for a new layout of the boxes around the log while GTK 4.8 is laying out
// inside them, which it loses: it draws them without a current allocation, and a panel just
// shown stays unlaid out.
void LogPanel::showOnNextFrames() {
  if (frameUpdate_ != 0) return;
  frameUpdate_ = text_.add_tick_callback(sigc::track_object(
      [this](const Glib::RefPtr<Gdk::FrameClock>&) {
        showAfterFrame();
        return true;
      },
      *this));
}

void LogPanel::showAfterFrame() {
  if (afterFrame_) return;
  afterFrame_ = Glib::signal_idle().connect(sigc::track_object(
                                              [this] {
                                                afterFrame_ = {};
                                                if (!current_ || !show(*current_)) stopShowingOnFrames();
                                                return false;
                                              },
                                              *this),
                                          Glib::PRIORITY_HIGH_IDLE);
}

void LogPanel::stopShowingOnFrames() {
  afterFrame_.disconnect();
  if (frameUpdate_ == 0) return;
  text_.remove_tick_callback(frameUpdate_);
  frameUpdate_ = 0;
}

void LogPanel::picked(std::size_t index) {
  if (index >= sources_.ids().size()) return;
  selected_ = sources_.ids()[index];
  logsChanged();
  show(*current_);  // the user's choice starts showing at once, the rest on the next frames
}

bool LogPanel::show(const ServiceID& id) {
  const auto found = processes_.logs().find(id);
  static const ServiceLog none;
  const ServiceLog& log = found == processes_.logs().end() ? none : found->second;
  const LogCursor::Step step = cursor_.next(id, log);
  if (step.restart) {
    text_.get_buffer()->set_text("");
    shownLines_ = 0;
    following_ = true;
  }
  const std::size_t upTo = appendLines(log, step.from, shownLines_ == 0 ? linesInFirstFrame : linesPerFrame);
  cursor_.advance(id, log, upTo);
  return upTo < log.size();
}

std::size_t LogPanel::appendLines(const ServiceLog& log, std::size_t from, std::size_t share) {
  const std::size_t end = std::min(log.size(), from + share);
  if (from >= end) return from;
  wheelTurned_ = false;  // the user's wheel has been seen by now
  const bool follow = following_;
  const auto buffer = text_.get_buffer();
  // A caret at the very end would ride along with the lines inserted there, each move read out.
  if (text_.is_focus() && buffer->get_iter_at_mark(buffer->get_insert()).is_end()) placeCaret(endRest());
  std::string text;
  std::size_t index = from, longLines = 0;
  for (; index < end && (index == from || (text.size() < bytesPerFrame && longLines < longLinesPerFrame)); ++index) {
    if (shownLines_ > 0 || index > from) text += '\n';
    const std::string line = LogLineText::shown(log[index]);
    if (line.size() > longLineBytes) ++longLines;
    text += line;
  }
  shownLines_ += index - from;
  buffer->insert(buffer->end(), text);
  trimHead();
  following_ = follow;
  if (following_) {
    // Where the keyboard enters the log, its newest line is read; in the focused log the caret
    // stays where the reader left it.
    if (!text_.is_focus()) placeCaret(endRest());
    pinToEnd();
  }
  return index;
}

void LogPanel::trimHead() {
  if (shownLines_ <= ServiceLog::maxLines + (text_.is_focus() ? linesCutTogetherWhileFocused : 0)) return;
  const auto buffer = text_.get_buffer();
  const int excess = static_cast<int>(shownLines_ - ServiceLog::maxLines);
  buffer->erase(buffer->begin(), buffer->get_iter_at_line(excess));
  shownLines_ = ServiceLog::maxLines;
}

// The view counts lines it has not laid out yet as no height and lays them out in the
// background, below the frames' priority; at once it lays out only the lines it shows. A pin on
// every frame would show one more line at the bottom each time, move the end again, ask for
// another frame, and on a busy machine creep to the end a line a frame while the background
// never ran. So the pin waits for the background, then for the next frame, before its layout.
void LogPanel::pinOnceLaidOut() {
  if (laidOutPin_ || framePin_ != 0) return;
  laidOutPin_ = Glib::signal_idle().connect(sigc::track_object(
                                              [this] {
                                                laidOutPin_ = {};
                                                pinOnNextFrame();
                                                return false;
                                              },
                                              *this),
                                          Glib::PRIORITY_DEFAULT_IDLE);
}

void LogPanel::pinOnNextFrame() {
  framePin_ = text_.add_tick_callback(sigc::track_object(
      [this](const Glib::RefPtr<Gdk::FrameClock>&) {
        framePin_ = 0;
        if (following_) pinToEnd();
        return false;
      },
      *this));
}

void LogPanel::pinToEnd() {
  const auto adjustment = scroller_.get_vadjustment();
  // Before the view has its size there is no end to go to: a value set then stays in the text
  // view's offset though the adjustment is clamped later, and the text shows scrolled past.
  if (adjustment->get_page_size() <= 0) return;
  const double end = adjustment->get_upper() - adjustment->get_page_size();
  if (adjustment->get_value() != end) adjustment->set_value(end);
}

void LogPanel::scrolled() {
  const auto adjustment = scroller_.get_vadjustment();
  const bool atEnd = adjustment->get_value() >= adjustment->get_upper() - adjustment->get_page_size() - endSlack;
  if (userScrolls()) {
    following_ = atEnd;
    return;
  }
  // A move of the view's own never stops the following; at the end, it resumes it for a caret
  // that is there too.
  if (atEnd && caretAtEnd()) following_ = true;
}

// Keys and clicks move the caret (the text view moves a mark of its own as it scrolls): moved off
// the end, the view stays with it as lines arrive; back at the end, it follows the end again.
void LogPanel::caretMoved(const Gtk::TextBuffer::iterator&, const Glib::RefPtr<Gtk::TextBuffer::Mark>& mark) {
  if (mark != text_.get_buffer()->get_insert() || placingCaret_) return;
  wheelTurned_ = false;  // the caret's move comes after any scrolling, and decides
  following_ = caretAtEnd();
  if (following_) pinOnceLaidOut();
}

Gtk::TextBuffer::iterator LogPanel::endRest() {
  auto rest = text_.get_buffer()->end();
  rest.set_line_offset(0);
  if (rest.is_end() && !rest.is_start()) rest.backward_char();
  return rest;
}

bool LogPanel::caretAtEnd() {
  const auto buffer = text_.get_buffer();
  return buffer->get_iter_at_mark(buffer->get_insert()).compare(endRest()) >= 0;
}

void LogPanel::placeCaret(const Gtk::TextBuffer::iterator& where) {
  const auto buffer = text_.get_buffer();
  if (buffer->get_iter_at_mark(buffer->get_insert()) == where) return;
  placingCaret_ = true;
  buffer->place_cursor(where);
  placingCaret_ = false;
}

}  // namespace quor
