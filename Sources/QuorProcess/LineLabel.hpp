#pragma once
#include <string_view>

namespace quor {

// How a tool that runs several commands at once marks the lines each of them prints, and how a
// watcher marks its own: concurrently's "[0] " or "[client] ", npm-run-all's "[client] ",
// nodemon's "[nodemon] ". A line may carry several ("[0] [nodemon] app crashed …"). The text
// after them is what the command itself printed.
namespace LineLabel {

// The label at the start of `line` with the space after it ("[0] "); empty when it has none.
std::string_view leading(std::string_view line);
// `line` past every label at its start.
std::string_view past(std::string_view line);

}  // namespace LineLabel
}  // namespace quor
