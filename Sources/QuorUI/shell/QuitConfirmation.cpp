/*
 * Words the quit question from the facts about running work, and gives each answer its button
 * title and id. The dialog is built with the ids from responseID, and the one it reports comes
 * back through choiceOf. The functions keep no state.
 */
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
  // Matters when the terminal part leads ("a program" becomes "A program"); a leading count such
  // as "2 services" stays as it is. The cast is needed because toupper is undefined for negative
  // char values.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string_view explanation(bool trayShown) { return trayShown ? informativeText : informativeTextWithoutTray; }

std::string_view title(QuitChoice choice, bool trayShown) {
  switch (choice) {
    case QuitChoice::stopAndQuit: return stopAndQuitTitle;
    case QuitChoice::keepRunning: return trayShown ? keepRunningTitle : keepRunningInBackgroundTitle;
    case QuitChoice::cancel: return cancelTitle;
  }
  return cancelTitle;
}

std::string_view responseID(QuitChoice choice) {
  switch (choice) {
    case QuitChoice::stopAndQuit: return "stop-and-quit";
    case QuitChoice::keepRunning: return "keep-running";
    case QuitChoice::cancel: return "cancel";
  }
  return "cancel";
}

QuitChoice choiceOf(std::string_view id) {
  // Comparing against responseID keeps the id strings in one place, so a renamed id still finds
  // its answer.
  for (const QuitChoice choice : answers)
    if (responseID(choice) == id) return choice;
  return QuitChoice::cancel;
}

}  // namespace quor::QuitConfirmation
