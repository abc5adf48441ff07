#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// The complete lines of one read as one text and the place of each line in it: lines are
// handed on without a string of their own, so a consumer that keeps only the newest few copies
// only those.
class LineBatch {
 public:
  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t index) const {
    return std::string_view(text_).substr(spans_[index].start, spans_[index].length);
  }
  // Every line and what lies between them (line feeds); for tests over all lines at once.
  std::string_view text() const { return text_; }
  std::vector<std::string> strings() const;

  // No lines; the storage stays for the next batch.
  void clear();

 private:
  friend class LineSplitter;

  // Appends a line that lies at `start` in the text, `length` bytes long.
  void addSpan(std::size_t start, std::size_t length);
  // Appends a line of its own (already decoded) after the text.
  void addLine(std::string_view line);
  // Replaces every line by its UTF-8 decoding, invalid sequences replaced, unless the whole
  // text is valid already.
  void decode();

  struct Span {
    std::uint32_t start;
    std::uint32_t length;
  };

  std::string text_;
  std::vector<Span> spans_;
};

}  // namespace quor
