/*
 * Finds the user's home, the application's data folder and the documents folder, each from its
 * preferred source with a fallback behind it.
 */
#include "QuorCore/HomeFolder.hpp"

#include <glib.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "QuorCore/UserDefaults.hpp"

namespace quor {

std::filesystem::path realHomeFolder() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no size, hence the fixed fallback.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0')
    return found->pw_dir;
  // GLib looks at HOME, so it is asked only when the password database has no usable directory.
  return g_get_home_dir();
}

std::filesystem::path supportFolder() {
  if (auto configured = UserDefaults::string("QuorSupportDir"); configured && !configured->empty())
    return std::filesystem::path(*configured);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; otherwise the folder would depend
  // on the working directory.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "Brantic";
  return realHomeFolder() / ".local" / "share" / "Brantic";
}

std::filesystem::path documentsFolder() {
  // GLib caches the XDG folders for the life of the process; that is fine for the app.
  if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
      documents != nullptr && documents[0] != '\0')
    return documents;
  return realHomeFolder() / "Documents";
}

}  // namespace quor
