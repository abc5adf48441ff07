/*
 * Works out the base folders, settings first and the real home last. The last resort of the other
 * three is realHomeFolder, so a changed $HOME does not move them while the password entry names a
 * home.
 */
#include "QuorKit/HomeFolder.hpp"

#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "QuorKit/PasswordEntry.hpp"
#include "QuorKit/UserDefaults.hpp"

namespace quor {

std::filesystem::path realHomeFolder() {
  if (auto entry = PasswordEntry::current(); entry && !entry->home.empty()) return entry->home;
  return g_get_home_dir();
}

std::filesystem::path supportFolder() {
  if (auto configured = UserDefaults::string("QuorSupportDir"); configured && !configured->empty())
    return std::filesystem::path(*configured);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative value is skipped, as the XDG specification asks; an empty one fails the same test,
  // its first character being the NUL.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "Brantic";
  return realHomeFolder() / ".local" / "share" / "Brantic";
}

std::filesystem::path configFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') return configHome;
  return realHomeFolder() / ".config";
}

std::filesystem::path documentsFolder() {
  // GLib caches the XDG folders for the life of the process; that is fine for the app.
  if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
      documents != nullptr && documents[0] != '\0')
    return documents;
  return realHomeFolder() / "Documents";
}

}  // namespace quor
