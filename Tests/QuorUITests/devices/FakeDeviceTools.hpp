#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorProcessTests/FakeAgents.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

// The fake `flutter`, `emulator` and `adb` of tools/ (shared with the end-to-end tests), first
// on the login shell's search path, with an Android SDK whose emulator is the fake one. They
// keep what they know in a folder of their own, named by $FAKE_DEVICE_STATE while this lives.
class FakeDeviceTools {
 public:
  FakeDeviceTools();
  ~FakeDeviceTools();
  FakeDeviceTools(const FakeDeviceTools&) = delete;
  FakeDeviceTools& operator=(const FakeDeviceTools&) = delete;

  const std::filesystem::path& sdk() const { return sdk_; }
  void addAVD(const std::string& name) const;
  // A connected device that is no emulator.
  void addPhone(const std::string& id, const std::string& name) const;
  // `flutter devices` never answers from now on.
  void hang() const;
  // The arguments of each `flutter run`, and the AVD names the emulator was started with.
  std::string runs() const;
  std::string launched() const;

  // A devices model over the real device shell, with the given time limit for a tool.
  std::unique_ptr<DevicesModel> model(std::chrono::milliseconds deadline = std::chrono::seconds(60)) const;

 private:
  FakeAgents path_;
  TempDir state_;
  std::filesystem::path sdk_;
};

}  // namespace quor::test
