#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace quor {

// The user's avatar photo is kept as a copy in the support folder, "avatar." and the chosen
// file's extension in lower case, so it survives the original being moved. The copy goes to a
// temporary name beside it first and is renamed over the old copy only once it is whole: a
// failed copy leaves the old photo as it was. Choosing the copy itself copies nothing.
// Blocking file work: run it off the main thread.
namespace AvatarPhotoCopy {

// Where a chosen file's copy goes.
std::filesystem::path destination(const std::filesystem::path& chosen, const std::filesystem::path& supportFolder);

// The copy's path, or none when the copy failed, with the system's reason in `failure`.
std::optional<std::filesystem::path> store(const std::filesystem::path& chosen,
                                           const std::filesystem::path& supportFolder,
                                           std::string* failure = nullptr);

}  // namespace AvatarPhotoCopy
}  // namespace quor
