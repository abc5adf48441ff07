/*
 * Resolves a setting by asking its sources in turn; the first that has the key wins, even with an
 * empty value. Launch arguments sit in a map shared under a mutex, so they must be taken before
 * any lookup that should see them. The environment and the key file are read anew whenever a
 * lookup gets that far.
 */
#include "QuorKit/UserDefaults.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/HomeFolder.hpp"

namespace quor::UserDefaults {
namespace {

constexpr std::array<std::string_view, 4> knownKeys{"QuorSupportDir", "QuorStartPage",
                                                    "QuorExportIllustrations", "QuorFullScreen"};

std::mutex launchMutex;
std::map<std::string, std::string, std::less<>> launchArguments;

// Returns a copy, so the value stays good after the lock is released and the map is cleared.
std::optional<std::string> fromLaunchArguments(std::string_view key) {
  std::lock_guard lock(launchMutex);
  auto found = launchArguments.find(key);
  if (found == launchArguments.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> fromEnvironment(std::string_view key) {
  const char* value = std::getenv(std::string(key).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// A file that can't be read or parsed, or that lacks the group or the key, gives no value rather
// than an error.
std::optional<std::string> fromKeyFile(std::string_view key) {
  const auto read = BoundedFile::read(keyFile(), BoundedFile::keyFileCap);
  if (!read.wasRead()) return std::nullopt;
  GKeyFile* file = g_key_file_new();
  std::optional<std::string> value;
  if (g_key_file_load_from_data(file, read.bytes.data(), read.bytes.size(), G_KEY_FILE_NONE, nullptr)) {
    gchar* text = g_key_file_get_string(file, "Defaults", std::string(key).c_str(), nullptr);
    if (text != nullptr) value = text;
    g_free(text);
  }
  g_key_file_free(file);
  return value;
}

}  // namespace

// Compacts argv in place, `kept` being the next free slot: {app, -QuorStartPage, x, file} becomes
// {app, file} with argc 2.
void takeLaunchArguments(int& argc, char** argv) {
  std::lock_guard lock(launchMutex);
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    const bool known = argument.size() > 1 && argument[0] == '-' &&
                       std::ranges::find(knownKeys, argument.substr(1)) != knownKeys.end();
    // A known key in last place has no value and stays in argv. Otherwise the next argument is the
    // value, even if it starts with a hyphen; a repeated key keeps its last value.
    if (known && i + 1 < argc) {
      launchArguments[std::string(argument.substr(1))] = argv[i + 1];
      ++i;
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
}

std::optional<std::string> string(std::string_view key) {
  if (auto value = fromLaunchArguments(key)) return value;
  if (auto value = fromEnvironment(key)) return value;
  return fromKeyFile(key);
}

// Only case is folded, nothing is trimmed: "YES" is true, " yes" is false.
bool boolean(std::string_view key) {
  auto value = string(key);
  if (!value) return false;
  std::string lower = *value;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
  return lower == "true" || lower == "yes" || lower == "1";
}

std::filesystem::path keyFile() { return configFolder() / "Brantic" / "defaults.ini"; }

void resetLaunchArguments() {
  std::lock_guard lock(launchMutex);
  launchArguments.clear();
}

}  // namespace quor::UserDefaults
