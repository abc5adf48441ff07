#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Cuts git's streamed output into lines at line feeds and carriage returns (progress output
// rewrites its line with CR), dropping empty lines. Bytes are decoded as UTF-8 with invalid
// sequences replaced. Passive: the reader hands it each chunk, then asks for the rest at the
// end, so a last line without a break is delivered too.
class GitLineSplitter {
 public:
  std::vector<std::string> split(std::string_view bytes);
  // The unfinished last line, if any, once the output has ended.
  std::optional<std::string> rest();

 private:
  std::string pending_;
};

}  // namespace quor
