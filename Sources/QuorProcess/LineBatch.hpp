#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// The complete lines of one or more reads as one text, each line ended by a line feed, and how
// many there are: lines are handed on without a string or a recorded place of their own, so
// the reader touches each byte only to count line feeds, and a consumer that keeps only the
// newest few finds and copies only those.
class LineBatch {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Every line, each followed by its line feed.
  std::string_view text() const { return text_; }
  std::size_t bytes() const { return text_.size(); }
  std::vector<std::string> strings() const;

  // Calls `visit` with each line from the `first`-th on, oldest first. Finding the first costs
  // a search over the lines before it or after it, whichever are fewer.
  template <class Visit>
  void forEachFrom(std::size_t first, Visit&& visit) const {
    std::string_view rest = std::string_view(text_).substr(offsetOf(first));
    for (std::size_t index = first; index < count_; ++index) {
      const std::size_t feed = rest.find('\n');
      visit(rest.substr(0, feed));
      rest.remove_prefix(feed + 1);
    }
  }
  template <class Visit>
  void forEach(Visit&& visit) const {
    forEachFrom(0, visit);
  }

  // No lines; the storage stays for the next batch.
  void clear();
  // Appends the lines of `other` after these.
  void append(const LineBatch& other);
  // Room for this many bytes of text without growing.
  void reserve(std::size_t textBytes) { text_.reserve(textBytes); }

 private:
  friend class LineSplitter;

  // Where the `index`-th line starts in the text.
  std::size_t offsetOf(std::size_t index) const;
  // Appends a line of its own (already decoded) after the text.
  void addLine(std::string_view line);
  // Replaces every line by its UTF-8 decoding, invalid sequences replaced, unless the whole
  // text is valid already.
  void decode();

  std::string text_;
  std::size_t count_ = 0;
};

}  // namespace quor
