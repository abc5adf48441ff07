#include "QuorCore/settings/XdgAutostartLoginItem.hpp"

#include <glib.h>

#include <memory>
#include <string>
#include <system_error>

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/StoreFile.hpp"

namespace quor {
namespace {

constexpr const char* group = "Desktop Entry";

struct KeyFileDeleter {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// The running program's own file, as the kernel names it.
std::filesystem::path runningProgram(std::error_code& error) {
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

// One argument of an Exec line: bare when it holds only safe characters, else in double quotes
// with the four characters that stay special there escaped; "%" is doubled as field codes need.
std::string execArgument(const std::string& text) {
  std::string quoted = "\"";
  bool bare = !text.empty();
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
    const bool safe = g_ascii_isalnum(c) || std::string_view("/._+-:@=,").find(c) != std::string_view::npos;
    bare = bare && safe;
  }
  return bare ? text : quoted + "\"";
}

// The program an Exec line starts, with quoting and "%%" undone; empty when it does not parse.
std::string execProgram(const char* exec) {
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(exec, nullptr, &argv, nullptr)) return {};
  std::string program = argv[0];
  g_strfreev(argv);
  for (std::size_t at = program.find("%%"); at != std::string::npos; at = program.find("%%", at + 1))
    program.erase(at, 1);
  return program;
}

bool booleanKey(GKeyFile* file, const char* key, bool fallback) {
  GError* error = nullptr;
  const gboolean value = g_key_file_get_boolean(file, group, key, &error);
  if (error != nullptr) {
    g_error_free(error);
    return fallback;
  }
  return value;
}

std::string entryText() {
  std::error_code error;
  const auto program = runningProgram(error);
  if (error) throw LoginItemError(error.message());
  KeyFile file(g_key_file_new());
  g_key_file_set_string(file.get(), group, "Type", "Application");
  g_key_file_set_string(file.get(), group, "Name", "Brantic");
  g_key_file_set_string(file.get(), group, "Exec", execArgument(program.string()).c_str());
  g_key_file_set_boolean(file.get(), group, "X-GNOME-Autostart-enabled", TRUE);
  gchar* data = g_key_file_to_data(file.get(), nullptr, nullptr);
  std::string text = data;
  g_free(data);
  return text;
}

void writeEntry(const std::filesystem::path& path) {
  // The system's own refusal text is what the user is shown.
  std::string failure;
  if (!writeAtomically(path, entryText(), &failure)) throw LoginItemError(failure);
}

}  // namespace

std::filesystem::path XdgAutostartLoginItem::entryPath() { return configFolder() / "autostart" / "brantic.desktop"; }

bool XdgAutostartLoginItem::isEnabled() const {
  const auto entry = BoundedFile::read(entryPath(), BoundedFile::keyFileCap);
  if (!entry.wasRead()) return false;
  KeyFile file(g_key_file_new());
  if (!g_key_file_load_from_data(file.get(), entry.bytes.data(), entry.bytes.size(), G_KEY_FILE_NONE, nullptr))
    return false;
  gchar* exec = g_key_file_get_string(file.get(), group, "Exec", nullptr);
  if (exec == nullptr) return false;
  const std::string program = execProgram(exec);
  g_free(exec);
  std::error_code error;
  const auto ours = runningProgram(error);
  if (error || program != ours.string()) return false;
  return !booleanKey(file.get(), "Hidden", false) && booleanKey(file.get(), "X-GNOME-Autostart-enabled", true);
}

void XdgAutostartLoginItem::setEnabled(bool enabled) {
  const auto path = entryPath();
  if (enabled) return writeEntry(path);
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) throw LoginItemError(error.message());
}

}  // namespace quor
