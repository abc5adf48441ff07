/*
 * Puts copies of the fake tools in place and talks to them through plain files in one state
 * folder: the add methods and `hang` write there, and `runs` and `launched` read back from it. The
 * folder reaches the tools through the process environment, so two of these alive at once would
 * share the later one's folder.
 */
#include "FakeDeviceTools.hpp"

#include <stdlib.h>

#include <fstream>

#include "QuorProcess/SystemDeviceShell.hpp"

namespace quor::test {
namespace {

const std::filesystem::path tools = QUOR_FAKE_DEVICE_TOOLS;

void appendLine(const std::filesystem::path& file, const std::string& line) { std::ofstream(file, std::ios::app) << line << '\n'; }

// A file not yet written reads as "", so a test can ask before any tool ran.
std::string readIfThere(const std::filesystem::path& file) { return std::filesystem::exists(file) ? readFile(file) : ""; }

}  // namespace

FakeDeviceTools::FakeDeviceTools() {
  for (const char* tool : {"flutter", "adb"}) path_.add(tool, readFile(tools / tool));
  sdk_ = state_.makeFolder("sdk");
  state_.writeScript("sdk/emulator/emulator", readFile(tools / "emulator"));
  setenv("FAKE_DEVICE_STATE", state_.path().c_str(), 1);
}

FakeDeviceTools::~FakeDeviceTools() { unsetenv("FAKE_DEVICE_STATE"); }

void FakeDeviceTools::addAVD(const std::string& name) const { appendLine(state_ / "avds", name); }

void FakeDeviceTools::addPhone(const std::string& id, const std::string& name) const {
  appendLine(state_ / "phones", id + " " + name);
}

// The file is empty, so its presence alone is the signal; nothing here removes it again.
void FakeDeviceTools::hang() const { state_.write("hang", ""); }

std::string FakeDeviceTools::runs() const { return readIfThere(state_ / "runs"); }

std::string FakeDeviceTools::launched() const { return readIfThere(state_ / "launched"); }

std::unique_ptr<DevicesModel> FakeDeviceTools::model(std::chrono::milliseconds deadline) const {
  return std::make_unique<DevicesModel>(std::make_shared<SystemDeviceShell>(deadline), sdk_, std::nullopt);
}

}  // namespace quor::test
