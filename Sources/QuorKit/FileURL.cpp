/*
 * Converts between paths and file URLs, leaving the percent-escaping to GLib. Both directions pass
 * through withoutTrailingSlash, so a folder has one form in memory however it was written.
 */
#include "QuorKit/FileURL.hpp"

#include <glib.h>

namespace quor {

std::string fileURLString(const std::filesystem::path& path, bool isFolder) {
  // g_filename_to_uri refuses a relative path, so one is resolved against the working directory
  // first.
  std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path);
  gchar* uri = g_filename_to_uri(withoutTrailingSlash(absolute).c_str(), nullptr, nullptr);
  if (uri == nullptr) return {};
  std::string text = uri;
  g_free(uri);
  if (isFolder && !text.ends_with('/')) text += '/';
  return text;
}

std::optional<std::filesystem::path> pathFromURLString(std::string_view text) {
  std::string owned(text);
  if (owned.starts_with("file:")) {
    gchar* filename = g_filename_from_uri(owned.c_str(), nullptr, nullptr);
    if (filename == nullptr) return std::nullopt;
    std::filesystem::path path = filename;
    g_free(filename);
    return withoutTrailingSlash(path);
  }
  if (owned.starts_with('/')) return withoutTrailingSlash(owned);
  return std::nullopt;
}

std::filesystem::path withoutTrailingSlash(std::filesystem::path path) {
  // The first character always stays: "/" remains "/" and "///" becomes "/".
  std::string text = path.string();
  while (text.size() > 1 && text.ends_with('/')) text.pop_back();
  return text;
}

std::string joinedPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  // An empty folder adds no slash, which would turn a relative "b" into "/b".
  if (!folder.empty() && !folder.ends_with('/')) path += '/';
  path += name;
  return path;
}

}  // namespace quor
