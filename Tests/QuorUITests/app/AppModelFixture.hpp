#pragma once
// A real application model over a private projects folder and support folder: real scans, real
// services through the login shell, real files. Only the notifier and the desktop are stand-ins
// that record what the model asked of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/widgets/SharedContainer.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "Support/MainLoopWait.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

class RecordingNotifier final : public Notifying {
 public:
  NotificationAuthorization status = NotificationAuthorization::authorized;
  NotificationAuthorization statusAfterRequest = NotificationAuthorization::authorized;
  int requests = 0;
  std::vector<NotificationRequest> posted;

  Task<NotificationAuthorization> authorizationStatus() override { co_return status; }
  Task<bool> requestAuthorization() override {
    ++requests;
    status = statusAfterRequest;
    co_return status == NotificationAuthorization::authorized;
  }
  Task<void> post(NotificationRequest request) override {
    posted.push_back(std::move(request));
    co_return;
  }
};

// What the model asked of the desktop.
struct DesktopRecord {
  bool active = false;
  bool hasWindow = false;
  int raises = 0;
  std::vector<std::string> copied;
  std::vector<std::filesystem::path> opened;
  std::vector<std::string> addresses;
};

inline DesktopActions recordingDesktop(std::shared_ptr<DesktopRecord> record) {
  return {[record] { return record->active; },
          [record] {
            ++record->raises;
            return record->hasWindow;
          },
          [](bool) {},
          [record](const std::string& text) { record->copied.push_back(text); },
          [record](const std::filesystem::path& folder, const std::filesystem::path&) {
            record->opened.push_back(folder);
          },
          [record](const std::string& address) -> std::optional<std::string> {
            record->addresses.push_back(address);
            return std::nullopt;
          }};
}

class AppModelFixture : public ::testing::Test {
 protected:
  TempDir root;     // the projects folder
  TempDir support;  // settings, overrides, tasks, snapshot
  std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
  std::shared_ptr<DesktopRecord> desktop = std::make_shared<DesktopRecord>();
  // What the model's hooks saw; kept here so hooks still called while the model stops its
  // services at the end find it.
  std::vector<std::string> events;
  // The devices model `makeModel` hands over, when a test sets one.
  std::unique_ptr<DevicesModel> devices;
  std::unique_ptr<AppModel> model;

  ~AppModelFixture() override {
    if (model) blockOn(model->stopAllServices());
  }

  std::shared_ptr<OverrideStore> overrides() {
    if (!overrides_) overrides_ = std::make_shared<OverrideStore>(support / "overrides.json");
    return overrides_;
  }

  AppModel& makeModel(std::unique_ptr<ProcessManager> processes = nullptr) {
    AppModel::Parts parts;
    parts.settings = std::make_unique<SettingsStore>(support / "settings.json");
    parts.overrides = overrides();
    parts.processes = processes ? std::move(processes)
                                : std::make_unique<ProcessManager>(ProcessManager::Seconds(0.5));
    parts.notifier = notifier;
    parts.desktop = recordingDesktop(desktop);
    parts.tasksFile = support / "tasks.json";
    parts.snapshotDirectory = support.path();
    parts.devices = std::move(devices);
    model = std::make_unique<AppModel>(GitService(), std::move(parts));
    model->settings().settings().modify([&](AppSettings& settings) { settings.scanRoot = root.path(); });
    return *model;
  }

  // A Next.js frontend in `name`, installed unless asked otherwise, whose start command is
  // replaced by `command` (when given) through the per-folder override.
  std::filesystem::path addFrontend(const std::string& name, const std::string& command = {}, bool installed = true) {
    root.write(name + "/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
    if (installed) root.write(name + "/node_modules/.keep", "");
    auto folder = root / name;
    if (!command.empty()) overrideCommand(folder, ServiceKind::frontend, command);
    return folder;
  }

  void overrideCommand(const std::filesystem::path& folder, ServiceKind kind, const std::string& command) {
    overrides()->set(Override{std::nullopt, command, std::nullopt}, OverrideStore::key(folder, kind));
  }

  // A service line that announces a port and stays up.
  static std::string serverCommand(int port) {
    return "echo 'Local: http://localhost:" + std::to_string(port) + "/'; exec sleep 30";
  }

  void scan() { blockOn(model->refresh()); }

  Project projectNamed(const std::string& name) {
    for (const auto& project : model->projects.get())
      if (project.name == name) return project;
    ADD_FAILURE() << "no project " << name;
    return {};
  }

  WidgetSnapshot writtenSnapshot() { return SharedContainer::read(support.path()); }

  bool serviceIs(const Project& project, ServiceState::Phase phase) {
    for (const auto& [id, state] : model->processes().states())
      if (id.projectID == project.id && state.phase() == phase) return true;
    return false;
  }

 private:
  std::shared_ptr<OverrideStore> overrides_;
};

}  // namespace quor::test
