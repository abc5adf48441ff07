// settings FILE   (what the settings store would save after loading FILE)
// snapshot FILE   (FILE read as a widget snapshot, written back)
// color HEX       (the parsed colour as #rrggbb)
#include <cstdio>

#include "Probe.hpp"
#include "QuorCore/settings/HexColor.hpp"
#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorCore/widgets/SharedContainer.hpp"

namespace {

int printLine(const std::string& text) {
  std::printf("%s\n", text.c_str());
  return 0;
}

int settings(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("settings FILE");
  quor::SettingsStore store(arguments[0]);
  return printLine(store.settings().get().encoded());
}

int snapshot(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("snapshot FILE");
  return printLine(quor::SharedContainer::readFile(arguments[0]).encoded());
}

int color(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("color HEX");
  return printLine(quor::HexColor(arguments[0]).hexString());
}

quor::probe::Registration settingsVerb{"settings", "FILE", settings};
quor::probe::Registration snapshotVerb{"snapshot", "FILE", snapshot};
quor::probe::Registration colorVerb{"color", "HEX", color};

}  // namespace
