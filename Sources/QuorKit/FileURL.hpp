#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// Folders and files are paths in memory; in JSON they are file URLs, folders with a trailing
// slash. Reading accepts a file URL or a plain absolute path, with or without the slash.
std::string fileURLString(const std::filesystem::path& path, bool isFolder = true);
std::optional<std::filesystem::path> pathFromURLString(std::string_view text);

// "/a/b/" and "/a/b" name one folder; ids and keys always use the form without the slash.
std::filesystem::path withoutTrailingSlash(std::filesystem::path path);

// `name` (no leading slash) below `folder`, written as `folder / name` writes it, for code
// that keeps paths as text: making a path splits it into its names, each time.
std::string joinedPath(std::string_view folder, std::string_view name);

}  // namespace quor
