#pragma once
#include <string>
#include <string_view>

namespace quor {

// What is still running when the user asks to quit.
struct QuitFacts {
  int runningServices = 0;  // starting or running
  bool terminalProgram = false;
  int workingAgents = 0;

  bool anythingRunning() const { return runningServices > 0 || terminalProgram || workingAgents > 0; }
};

enum class QuitChoice { stopAndQuit, keepRunning, cancel };

// The words of the question asked before quitting stops work in progress.
namespace QuitConfirmation {

inline constexpr std::string_view informativeText = "Quit and stop everything, or keep running from the tray.";
inline constexpr std::string_view stopAndQuitTitle = "Stop and Quit";
inline constexpr std::string_view keepRunningTitle = "Keep Running in Tray";
inline constexpr std::string_view cancelTitle = "Cancel";
// Without a tray to keep running in, what keeping running means there.
inline constexpr std::string_view informativeTextWithoutTray =
    "Quit and stop everything, or keep it all running in the background. Opening Brantic again brings its window "
    "back.";
inline constexpr std::string_view keepRunningInBackgroundTitle = "Keep Running in Background";

// The question's explanation, where a tray shows Brantic's icon or where none does.
std::string_view explanation(bool trayShown);

// The question's answers in the order they stand, left to right: the one that stops work last.
inline constexpr QuitChoice answers[] = {QuitChoice::cancel, QuitChoice::keepRunning, QuitChoice::stopAndQuit};

// Each answer's button text (keeping running says where), and the id the dialog knows it by.
std::string_view title(QuitChoice choice, bool trayShown = true);
std::string_view responseID(QuitChoice choice);
// The answer of a response id; an id of no answer (the dialog closed some other way) cancels.
QuitChoice choiceOf(std::string_view responseID);

// "3 services still running and a program is still running in a terminal": the running parts
// joined by " and ", the first letter upper-cased.
std::string messageText(const QuitFacts& facts);

}  // namespace QuitConfirmation
}  // namespace quor
