#include "QuorUI/shell/QuitConfirmation.hpp"

#include <cctype>
#include <vector>

namespace quor::QuitConfirmation {

std::string messageText(const QuitFacts& facts) {
  std::vector<std::string> parts;
  if (facts.runningServices > 0)
    parts.push_back(std::to_string(facts.runningServices) + " service" + (facts.runningServices == 1 ? "" : "s") +
                    " still running");
  if (facts.terminalProgram) parts.push_back("a program is still running in a terminal");
  if (facts.workingAgents > 0)
    parts.push_back(std::to_string(facts.workingAgents) + " AI agent" + (facts.workingAgents == 1 ? " is" : "s are") +
                    " still working");
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : " and ") + part;
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace quor::QuitConfirmation
