/*
 * Copies a chosen photo into the support folder: store() asks destination() for the target, copies
 * to a partial file, then renames that onto the target.
 */
#include "QuorUI/settings/AvatarPhotoCopy.hpp"

#include <glibmm/ustring.h>

#include "QuorKit/Uuid.hpp"

namespace quor::AvatarPhotoCopy {
namespace fs = std::filesystem;

fs::path destination(const fs::path& chosen, const fs::path& supportFolder) {
  std::string extension = chosen.extension().string();
  // extension() keeps its dot: "Me.JPG" gives ".JPG", which ends up as "avatar.jpg".
  if (!extension.empty()) extension.erase(0, 1);
  return supportFolder / ("avatar." + Glib::ustring(extension).lowercase().raw());
}

std::optional<fs::path> store(const fs::path& chosen, const fs::path& supportFolder, std::string* failure) {
  const fs::path target = destination(chosen, supportFolder);
  std::error_code error;
  if (fs::equivalent(chosen, target, error)) return target;
  fs::create_directories(supportFolder, error);
  // The partial file sits in the target's own folder because a rename cannot cross file systems;
  // the random part keeps two runs apart.
  const fs::path partial = supportFolder / (".avatar-" + Uuid::random() + ".partial");
  if (fs::copy_file(chosen, partial, fs::copy_options::overwrite_existing, error)) {
    fs::rename(partial, target, error);
    if (!error) return target;
  }
  if (failure) *failure = error.message();
  std::error_code ignored;
  fs::remove(partial, ignored);
  return std::nullopt;
}

}  // namespace quor::AvatarPhotoCopy
