#pragma once
// What the model verbs share: a notifier that records instead of posting, and a desktop
// without windows.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "QuorUI/app/AppModel.hpp"

namespace quor::probe {

class RecordingNotifier final : public Notifying {
 public:
  std::vector<NotificationRequest> posted;
  Task<NotificationAuthorization> authorizationStatus() override { co_return NotificationAuthorization::authorized; }
  Task<bool> requestAuthorization() override { co_return true; }
  Task<void> post(NotificationRequest request) override {
    posted.push_back(std::move(request));
    co_return;
  }
};

inline DesktopActions headlessDesktop() {
  return {[] { return false; }, [] { return false; }, [](bool) {}, [](const std::string&) {},
          [](const std::filesystem::path&, const std::filesystem::path&) {},
          [](const std::string&) -> std::optional<std::string> { return std::nullopt; }};
}

// The real model over the support folder of the environment, scanning `scanRoot` with these
// pins; notifications are recorded by `notifier`.
inline std::unique_ptr<AppModel> makeProbeModel(const std::string& scanRoot, const std::vector<std::string>& pins,
                                                std::shared_ptr<Notifying> notifier) {
  AppModel::Parts parts;
  parts.notifier = std::move(notifier);
  parts.desktop = headlessDesktop();
  auto model = std::make_unique<AppModel>(GitService(), std::move(parts));
  model->settings().settings().modify([&](AppSettings& settings) {
    settings.scanRoot = scanRoot;
    settings.pinnedProjectIDs = pins;
  });
  return model;
}

}  // namespace quor::probe
