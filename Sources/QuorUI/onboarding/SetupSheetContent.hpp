#pragma once
#include <optional>
#include <string>

#include "QuorCore/setup/SetupSession.hpp"

namespace quor {

// What the setup sheet shows for a session, decided without a window. Everything follows the
// session's phase: the title, the subtitle, how far the rocket floats, the buttons, the failure.
struct SetupSheetContent {
  enum class Buttons { cancelAndRun, stop, closeAndLogs };

  std::string title;
  std::string subtitle;
  double floatAmplitude;
  Buttons buttons;
  std::optional<std::string> failure;

  static SetupSheetContent of(const SetupSession& session);
  // A step's title; where the steps are for more than one folder of the project, with the folder
  // the step is for: "Install packages with npm · /result".
  static std::string stepTitle(const SetupSession& session, const SetupStep& step);
  // The symbol of a step's status; none while it runs (a spinner shows instead).
  static std::optional<std::string> statusSymbol(SetupStep::Status status);
  // What a screen reader says of that mark.
  static std::string statusName(SetupStep::Status status);
};

}  // namespace quor
