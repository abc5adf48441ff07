#pragma once
#include <string>
#include <utility>
#include <vector>

namespace quor {

// The environment a terminal's shell starts with: the application's own environment (a desktop
// session's bus address, agent sockets and XDG folders must reach the shell), then the
// terminal's own TERM and COLORTERM, and LANG only where the environment names none. It carries
// no process mark, not even one the application inherited (a Brantic run as another's service):
// what a terminal starts is the user's, never a run's.
namespace TerminalEnvironment {

inline constexpr const char* term = "xterm-256color";
inline constexpr const char* colorTerm = "truecolor";
inline constexpr const char* preferredLanguage = "en_US.UTF-8";
// Always present on Debian-family systems, unlike the preferred one.
inline constexpr const char* fallbackLanguage = "C.UTF-8";

// Variables one terminal's shell gets besides (a task handed to it as data, never typed).
using Variables = std::vector<std::pair<std::string, std::string>>;

// `inherited` as NAME=value entries in order; `language` is the LANG to add when none is set;
// `extra` last, each replacing a variable of its name.
std::vector<std::string> make(const std::vector<std::string>& inherited, const std::string& language,
                              const Variables& extra = {});

// The same for this process's environment, with the preferred language when the system has it.
std::vector<std::string> current(const Variables& extra = {});

}  // namespace TerminalEnvironment
}  // namespace quor
