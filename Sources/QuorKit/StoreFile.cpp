#include "QuorKit/StoreFile.hpp"

#include <glib.h>

#include <cstdio>
#include <ctime>
#include <system_error>

namespace quor {
namespace {

std::string utcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// The system's own words at the end of GLib's message ("Failed to rename file “…” to “…”:
// g_rename() failed: Is a directory"), short enough for the window; the whole is printed.
std::string systemReason(const std::string& message) {
  const auto colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* failure) {
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  GError* error = nullptr;
  if (g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), &error))
    return true;
  // GLib names the temporary file it failed on ("brantic.desktop.EBFM03"), which the user never
  // sees: the message names the file being written instead.
  if (failure != nullptr) {
    gchar* shown = g_filename_display_name(path.c_str());
    *failure = std::string("Could not write “") + shown + "”: " + systemReason(error->message);
    g_free(shown);
  }
  g_clear_error(&error);
  return false;
}

StoreFile::StoreFile(std::filesystem::path path, std::size_t cap) : path_(std::move(path)), cap_(cap) {}

std::optional<std::string> StoreFile::read() {
  auto file = BoundedFile::read(path_, cap_);
  if (file.wasRead()) return std::move(file.bytes);
  if (file.outcome != BoundedFile::Outcome::missing) unreadable_ = true;
  return std::nullopt;
}

bool StoreFile::moveAside() {
  std::error_code error;
  // The name itself is moved, whatever it points to (a link to a device, a link loop).
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return true;
  const std::string base = path_.string() + ".unreadable-" + utcTimestamp();
  std::filesystem::path target = base;
  for (int n = 2; std::filesystem::exists(target, error); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(path_, target, error);
  if (error) {
    std::fprintf(stderr, "Brantic: could not move the unreadable %s aside: %s\n", path_.c_str(),
                 error.message().c_str());
    writeFailed_.emit(error.message());
    return false;
  }
  aside_ = target;
  return true;
}

bool StoreFile::write(std::string_view bytes) {
  // Keeping the user's file matters more than this write: without the copy, nothing is written.
  if (unreadable_) {
    if (!moveAside()) return false;
    unreadable_ = false;
  }
  std::string failure;
  if (writeAtomically(path_, bytes, &failure)) return true;
  std::fprintf(stderr, "Brantic: could not write %s: %s\n", path_.c_str(), systemReason(failure).c_str());
  writeFailed_.emit(systemReason(failure));
  return false;
}

}  // namespace quor
