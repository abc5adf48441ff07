/*
 * Mirrors a terminal session's recent rows into a text view and patches that view as the session
 * changes. Starting to read clears the previous session, subscribes to the new one and fills the
 * view at once; after that each change signal only arms a timer, and the timer does the patching.
 * The patch relies on the remembered rows matching the buffer line for line, so the two are always
 * changed together. Escape is handed to the callback given at construction.
 */
#include "QuorUI/terminal/TerminalReader.hpp"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/terminal/TerminalPanelRules.hpp"

namespace quor {
namespace {

// A terminal that prints without pause changes many times a second; its reader reads it again
// at most this often.
constexpr unsigned refreshMs = 250;

// Puts breaks between lines but none after the last, so the buffer's last line is the last row of
// text and not an empty one.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t index = 0; index < lines.size(); ++index) text += (index > 0 ? "\n" : "") + lines[index];
  return text;
}

// Where the first `kept` lines end: before the line break that follows them.
Gtk::TextIter endOfLines(const Glib::RefPtr<Gtk::TextBuffer>& buffer, std::size_t kept) {
  if (kept == 0) return buffer->begin();
  auto next = buffer->get_iter_at_line(static_cast<int>(kept));
  if (next.get_line() == static_cast<int>(kept)) next.backward_char();
  return next;
}

}  // namespace

TerminalReader::TerminalReader(std::function<void()> onLeave)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), onLeave_(std::move(onLeave)) {
  BrowserStyle::install();
  add_css_class("quor-terminal-reader");
  hint_.set_text(TerminalPanelRules::readerHelp());
  hint_.set_xalign(0);
  hint_.add_css_class("quor-terminal-invitation");
  view_.set_editable(false);
  // A caret to read by: a screen reader reads the line it moves to.
  view_.set_cursor_visible(true);
  view_.set_monospace(true);
  view_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(view_);
  view_.set_left_margin(12);
  view_.set_right_margin(12);
  view_.set_top_margin(12);
  view_.set_bottom_margin(12);
  view_.add_css_class("quor-log-text");
  Spoken::describe(view_, TerminalPanelRules::readerHelp());
  scroller_.set_child(view_);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_vexpand(true);
  scroller_.set_overflow(Gtk::Overflow::HIDDEN);
  scroller_.add_css_class("quor-log-view");
  append(hint_);
  append(scroller_);
  // Ahead of the text view, which would take Escape for its selection.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &TerminalReader::keyPressed), false);
  add_controller(keys);
}

void TerminalReader::read(std::shared_ptr<TerminalSession> session, const std::string& name) {
  // Stopping first drops the old session's connections and empties both the buffer and the
  // remembered rows, so the refresh below inserts the new text whole.
  stop();
  session_ = std::move(session);
  AccessibleName::set(view_, TerminalPanelRules::readerName(name));
  changed_ = session_->signalContentsChanged().connect(sigc::mem_fun(*this, &TerminalReader::refreshSoon));
  refresh();
  auto buffer = view_.get_buffer();
  // The caret can be placed only once the refresh has filled the buffer. Later refreshes don't
  // move it deliberately.
  buffer->place_cursor(buffer->get_iter_at_line(buffer->get_line_count() - 1));
  view_.scroll_to(buffer->get_insert());
}

void TerminalReader::stop() {
  changed_.disconnect();
  pending_.disconnect();
  session_.reset();
  shown_ = {};
  view_.get_buffer()->set_text("");
}

void TerminalReader::refreshSoon() {
  // A timer already waiting covers this change too, since the rows are read when it fires, not
  // when it is armed.
  if (pending_.connected()) return;
  // Returning false makes the timer fire once; the next change arms a new one.
  pending_ = Glib::signal_timeout().connect(sigc::bind_return(sigc::mem_fun(*this, &TerminalReader::refresh), false),
                                            refreshMs);
}

void TerminalReader::refresh() {
  pending_.disconnect();
  if (!session_) return;
  RecentText now = session_->recentText(rows);
  const RecentText::Change change = shown_.changeTo(now);
  auto buffer = view_.get_buffer();
  // Lines gone from the top are erased first, because `kept` counts from the new top. Going from
  // a, b, c to b, c, d with 1 dropped, 2 kept and d added: "a" and its break go, nothing is cut
  // after "c", and a break plus "d" is appended. Text that stays is never replaced, so a caret or
  // selection in it holds.
  if (change.dropped > 0) buffer->erase(buffer->begin(), buffer->get_iter_at_line(static_cast<int>(change.dropped)));
  buffer->erase(endOfLines(buffer, change.kept), buffer->end());
  if (!change.added.empty()) buffer->insert(buffer->end(), (change.kept > 0 ? "\n" : "") + joined(change.added));
  shown_ = std::move(now);
}

bool TerminalReader::keyPressed(guint keyval, guint, Gdk::ModifierType state) {
  const auto modifiers = Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK;
  // Escape together with Shift, Control or Alt is passed on unhandled.
  if (keyval != GDK_KEY_Escape || (state & modifiers) != Gdk::ModifierType{}) return false;
  onLeave_();
  return true;
}

}  // namespace quor
