#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/ServiceID.hpp"

namespace quor {

// One install command to run before a project's first start. It runs as a service under the
// key of the target it prepares, so its state and output are found under `id`.
struct SetupStep {
  enum class Status { pending, running, done, failed };

  ServiceID id;
  std::string title;    // describe(command)
  std::string command;  // the install command, without the change of folder
  Status status = Status::pending;
  // Where the command runs: a workspace's root for a member of one; empty for the folder of
  // the target the step prepares (`id.directory`).
  std::filesystem::path folder{};

  // The readable title of an install command: "Install packages with npm", "Get Flutter
  // packages", ... and "Run <command>" for any other.
  static std::string describe(std::string_view command);

  bool operator==(const SetupStep&) const = default;
};

// The dependency setup of one project: its steps in target order and where the whole is.
// Plain data, changed on the main thread by the application model as the steps run.
struct SetupSession {
  // confirm: waiting for the user; running: the steps are being installed; failed: a step
  // failed, with its service's failure text.
  struct Phase {
    enum class Kind { confirm, running, failed };
    Kind kind = Kind::confirm;
    std::string failure;

    static Phase confirm() { return {Kind::confirm, {}}; }
    static Phase running() { return {Kind::running, {}}; }
    static Phase failed(std::string text) { return {Kind::failed, std::move(text)}; }
    bool operator==(const Phase&) const = default;
  };

  Project project;
  std::vector<SetupStep> steps;
  Phase phase;

  SetupSession(Project project, std::vector<SetupStep> steps);

  const std::string& id() const { return project.id; }

  // Sets the status of the first step with exactly this id; nothing when none has it.
  void mark(const ServiceID& id, SetupStep::Status status);

  bool operator==(const SetupSession&) const = default;
};

}  // namespace quor
