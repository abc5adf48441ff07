#pragma once
#include <gtkmm.h>

#include <optional>

#include "QuorCore/projects/Project.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/browser/LogCursor.hpp"
#include "QuorUI/browser/LogSources.hpp"
#include "QuorUI/browser/Placeholder.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"

namespace quor {

// The Logs tab of a project: a picker of the project's services that have output and the
// chosen service's lines, cleaned of escape codes, in a selectable monospaced view. Each batch
// of output appends only its new lines (the view is never rebuilt per batch) and the view
// follows the end while the user is at the end, also once the log is full. The user's scroll
// (the wheel, the scroll bar's thumb taken) away from the end stops the following, back at the
// end it resumes. A caret moves by line, page and to either end, so a screen reader reads the
// line it reaches: moved off the end, the view stays with it as lines arrive; moved back to the
// end, the view follows again. New lines never move a caret in the focused log, so a screen
// reader does not read out each of them; outside it the caret goes along with the end, where the
// log is entered.
class LogPanel : public Gtk::Box {
 public:
  LogPanel(ProcessManager& processes, Project project);

  // The first log panel inside `widget`, nullptr where there is none.
  static LogPanel* in(Gtk::Widget& widget);

  // For tests and benchmarks: the panel's parts and what it shows.
  SegmentedPicker& picker() { return picker_; }
  Gtk::TextView& textView() { return text_; }
  Gtk::ScrolledWindow& scroller() { return scroller_; }
  bool showsPlaceholder() const { return placeholder_.get_visible(); }
  std::size_t shownLines() const { return shownLines_; }
  std::optional<ServiceID> current() const { return current_; }
  bool followsEnd() const { return following_; }

 protected:
  // Shows every line the log holds, then puts the keyboard in the log on its last line and
  // follows the end: the log asked for ("Show logs") is read from its newest line.
  bool grab_focus_vfunc() override;

 private:
  void logsChanged();
  void picked(std::size_t index);
  void showOnNextFrames();
  // Right after the frame, ahead of the text view's own first layout of what it shows.
  void showAfterFrame();
  void stopShowingOnFrames();
  // Appends the service's next lines, at most a frame's worth; true while more are waiting.
  bool show(const ServiceID& id);
  // Appends lines from `from`, at most `share` of them and about a frame's worth of text;
  // returns where it stopped.
  std::size_t appendLines(const ServiceLog& log, std::size_t from, std::size_t share);
  void trimHead();
  void pinToEnd();
  // Pins to the end once the view has laid out its new lines: a pin each frame keeps the view
  // from laying out the rest.
  void pinOnceLaidOut();
  // Before the next frame's layout: from a frame's drawing, a scroll comes too late.
  void pinOnNextFrame();
  void scrolled();
  void watchUserScrolls();
  bool userScrolls() const { return wheelTurned_ || barHeld_; }
  void caretMoved(const Gtk::TextBuffer::iterator& where, const Glib::RefPtr<Gtk::TextBuffer::Mark>& mark);
  // Where the caret stays at the end as lines arrive: the last line's start, or, on an empty
  // last line (which starts where the text ends, and would take the new lines in), the end of
  // the line before.
  Gtk::TextBuffer::iterator endRest();
  bool caretAtEnd();
  // A move of the caret of the panel's own, which decides nothing about the following.
  void placeCaret(const Gtk::TextBuffer::iterator& where);

  ProcessManager& processes_;
  Project project_;
  LogSources sources_{{}};
  std::optional<ServiceID> selected_;
  std::optional<ServiceID> current_;
  LogCursor cursor_;
  std::size_t shownLines_ = 0;
  bool following_ = true;
  // The wheel turned since the last lines went in, the scroll bar's thumb (or trough) held.
  bool wheelTurned_ = false;
  bool barHeld_ = false;
  bool placingCaret_ = false;
  guint frameUpdate_ = 0;
  sigc::connection afterFrame_;
  sigc::connection laidOutPin_;
  guint framePin_ = 0;

  Placeholder placeholder_{"text.alignleft", "No output yet", "Start a service to see its logs here."};
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 10};
  SegmentedPicker picker_;
  Gtk::ScrolledWindow scroller_;
  Gtk::TextView text_;
};

}  // namespace quor
