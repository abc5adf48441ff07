/*
 * Builds the NAME=value list for a terminal's shell. `current` copies the process environment and
 * picks a language by probing the system's locales, then `make` filters the entries and appends
 * its own. Later steps erase a name before adding it, so the appended value is the only one left.
 */
#include "QuorTerminal/TerminalEnvironment.hpp"

#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "QuorKit/ProcessMark.hpp"

namespace quor::TerminalEnvironment {
namespace {

// Without an equals sign `find` gives npos, and the whole entry counts as the name.
std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::string_view valueOf(std::string_view entry) {
  const auto equals = entry.find('=');
  return equals == std::string_view::npos ? std::string_view{} : entry.substr(equals + 1);
}

bool localeExists(const char* name) {
  // Creating a locale object tests the name without changing the process's own locale.
  locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (probe == static_cast<locale_t>(nullptr)) return false;
  freelocale(probe);
  return true;
}

}  // namespace

std::vector<std::string> make(const std::vector<std::string>& inherited, const std::string& language,
                              const Variables& extra) {
  std::vector<std::string> result;
  bool hasLanguage = false;
  for (const auto& entry : inherited) {
    const auto name = nameOf(entry);
    if (name == "TERM" || name == "COLORTERM" || name == ProcessMark::variable) continue;
    // An empty LANG counts as unset, yet is still copied here; the erase below removes it before
    // the default is added.
    if (name == "LANG" && !valueOf(entry).empty()) hasLanguage = true;
    result.push_back(entry);
  }
  result.push_back(std::string("TERM=") + term);
  result.push_back(std::string("COLORTERM=") + colorTerm);
  if (!hasLanguage) {
    std::erase_if(result, [](const std::string& entry) { return nameOf(entry) == "LANG"; });
    result.push_back("LANG=" + language);
  }
  // Runs last, so an extra variable can override even TERM or LANG; of two extras with one name,
  // the later wins.
  for (const auto& [name, value] : extra) {
    std::erase_if(result, [&](const std::string& entry) { return nameOf(entry) == name; });
    result.push_back(name + "=" + value);
  }
  return result;
}

std::vector<std::string> current(const Variables& extra) {
  std::vector<std::string> inherited;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) inherited.emplace_back(*entry);
  return make(inherited, localeExists(preferredLanguage) ? preferredLanguage : fallbackLanguage, extra);
}

}  // namespace quor::TerminalEnvironment
