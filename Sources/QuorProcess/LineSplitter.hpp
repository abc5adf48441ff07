#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorKit/EscapeSequences.hpp"
#include "QuorProcess/LineBatch.hpp"

namespace quor {

// How long one line may grow, and what happens to a longer one: broken at the cap and
// continued as the next line, or cut there (with the cut notice) and the rest of it dropped.
struct LineCap {
  std::size_t bytes;
  bool cutsOverlongLines;
};

// Turns the byte stream of a service or agent into text lines: split at line feeds only, each
// line decoded as UTF-8 with invalid bytes replaced. Bytes wait for their line feed, so a
// character split across reads is decoded whole; output that never sends a line feed (binary
// dumps) is broken at the cap so the waiting bytes stay bounded. In a service's output a
// carriage return that no line feed follows takes its line back to the start, as on a terminal:
// what the line held before it goes, so a progress bar redrawn a hundred thousand times without
// a line feed is one line, its last state, and waits in no more than that state's bytes (a CR
// LF line end keeps its carriage return). A service's line longer than the cap is read as text
// alone from its start to its line feed: its escape sequences go whole, however many pieces one
// spans, so a piece never starts or ends inside one and the text after a huge one is kept.
class LineSplitter {
 public:
  // A service's log line; no one reads more of one line.
  static constexpr std::size_t serviceLineBytes = 64 * 1024;
  // An agent's JSON event, which can carry a file the agent read: it must arrive whole, up to
  // a size no real event reaches. A longer one is cut, so what one line holds stays bounded.
  static constexpr std::size_t agentLineBytes = 16 * 1024 * 1024;
  static constexpr LineCap serviceCap{serviceLineBytes, false};
  static constexpr LineCap agentCap{agentLineBytes, true};

  explicit LineSplitter(std::size_t maxLineBytes = serviceLineBytes) : LineSplitter(LineCap{maxLineBytes, false}) {}
  explicit LineSplitter(LineCap cap) : maxLineBytes_(cap.bytes), cutsOverlongLines_(cap.cutsOverlongLines) {}

  // The lines these bytes complete, in order (empty lines included), as one batch: the bytes
  // are copied once and the lines are found in place.
  LineBatch split(std::string_view bytes);
  // The same into `batch`, whose storage is reused: a reader that recycles its batches
  // touches no fresh memory per read.
  void split(std::string_view bytes, LineBatch& batch);
  // The same lines, each a string of its own.
  std::vector<std::string> feed(std::string_view bytes) { return split(bytes).strings(); }

  // At the end of the stream: the bytes still waiting as a last line, if any.
  LineBatch finishBatch();
  std::optional<std::string> finish();

 private:
  // The lines of an agent's stream, where a line over the cap is cut and the rest of it dropped.
  std::vector<std::string> cutLines(std::string_view bytes);
  // Lines of up to the cap, as places in the batch's text; answers the bytes from the start of
  // a longer line on, once it has taken that line's waiting bytes as its start.
  std::string_view readLines(std::string_view bytes, LineBatch& batch);
  // Where the lines of `text` (a line's `waiting` bytes, then a read) end after the last line
  // feed, when none of them and none of the bytes after it is longer than the cap.
  std::optional<std::size_t> endOfShortLines(std::string_view text, std::size_t waiting) const;
  // The rest of a line longer than the cap, up to its line feed, without escape sequences, in
  // pieces of the cap; answers the bytes after that line feed.
  std::string_view readOverlong(std::string_view bytes, LineBatch& batch);
  // Hands on the first piece of the waiting text of a line longer than the cap.
  void breakPiece(LineBatch& batch);
  // `bytes` as a terminal leaves their lines, carriage returns that no line feed follows done;
  // either `bytes` or a view of `redrawn_`. A redraw of the line still waiting drops it.
  std::string_view redraw(std::string_view bytes);
  // Forgets what waits of the line not yet ended.
  void dropWaitingLine();

  std::size_t maxLineBytes_;
  bool cutsOverlongLines_;
  // The rest of a cut line is being skipped, up to its line feed.
  bool skipping_ = false;
  // Bytes of the line not yet ended: never a line feed, never more than the cap; the text of a
  // line longer than the cap, its escape sequences taken out.
  std::string pending_;
  // A line longer than the cap is being read, and where its escape sequences stand.
  bool overlong_ = false;
  EscapeSequenceFilter escapes_;
  // The last read ended in a carriage return: whether a line feed follows it is not yet known.
  bool returnAtEnd_ = false;
  // A read with its redraws done, in storage reused from read to read.
  std::string redrawn_;
};

}  // namespace quor
