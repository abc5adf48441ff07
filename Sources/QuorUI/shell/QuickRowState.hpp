#pragma once
#include <optional>
#include <string>

namespace quor {

// What one project line of the quick panel shows: whether it runs (a pulsing dot, Stop instead
// of Run), its second line, and the local address Open offers (the project's `openPort`).
struct QuickRowState {
  bool running = false;
  std::string subtitle;
  bool subtitleIsLive = false;  // green: "Running · localhost:…" or "Starting…"
  // In the error colour, cut at its end and whole on hover: what a part that crashed while the
  // project runs on printed of its failure.
  bool subtitleIsFailure = false;
  // What the second line shows where the whole of it does not fit: the address alone, never
  // cut ahead of it ("localhost:…"); empty for a line without an address.
  std::string shortSubtitle;
  std::optional<std::string> openAddress;
  std::string openName;  // what a screen reader calls Open: "Open shop at localhost:…"

  // `port`: the port the project's Open opens (`openPort`), none while none runs with one;
  // `crash`: what a service of it that crashed while it runs on says (`RunningPorts::crash`).
  static QuickRowState make(const std::string& projectName, bool isRunning, std::optional<int> port,
                            const std::string& stackSubtitle, const std::optional<std::string>& crash = std::nullopt);

  bool operator==(const QuickRowState&) const = default;
};

}  // namespace quor
