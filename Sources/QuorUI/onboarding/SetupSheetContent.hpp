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
  // A step's title; where the steps run in more than one folder of the project, with the folder
  // the step runs in: "Install packages with npm · /result"; where it runs outside the project
  // (in the workspace the project belongs to), with that folder in full: "Install packages with
  // pnpm in /home/robin/Projects".
  static std::string stepTitle(const SetupSession& session, const SetupStep& step);
  // The symbol of a step's status; none while it runs (a spinner shows instead).
  static std::optional<std::string> statusSymbol(SetupStep::Status status);
  // What a screen reader says of that mark.
  static std::string statusName(SetupStep::Status status);
};

}  // namespace quor
