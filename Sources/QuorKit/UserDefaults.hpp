#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The four development keys (QuorSupportDir, QuorStartPage, QuorExportIllustrations,
// QuorFullScreen). A key is looked up, in this order, among the `-Key value` launch arguments,
// in the environment, and in the `[Defaults]` group of $XDG_CONFIG_HOME/Brantic/defaults.ini.
// Lookups may run on any thread.
namespace UserDefaults {

// Takes the known `-Key value` pairs out of argv, before GTK parses its own options.
void takeLaunchArguments(int& argc, char** argv);

std::optional<std::string> string(std::string_view key);

// "true", "yes" and "1" (any case) are true; any other value, or none, is false.
bool boolean(std::string_view key);

std::filesystem::path keyFile();

// For tests: forget the launch arguments taken so far.
void resetLaunchArguments();

}  // namespace UserDefaults
}  // namespace quor
