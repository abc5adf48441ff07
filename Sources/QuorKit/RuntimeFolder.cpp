#include "QuorKit/RuntimeFolder.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "QuorKit/Uuid.hpp"

namespace quor::RuntimeFolder {
namespace {

constexpr const char* ownName = "brantic";

// A descriptor closed with its holder; -1 holds none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool isOwnFolder(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

// The folder `name` in `parent`, made when missing, opened without following a link, and kept
// only when it is the user's own, which it then makes private.
Descriptor privateFolder(int parent, const char* name) {
  if (mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return Descriptor();
  Descriptor folder(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder || !isOwnFolder(folder.get()) || fchmod(folder.get(), 0700) != 0) return Descriptor();
  return folder;
}

// A folder made for this process alone, where the runtime folder cannot be trusted; it goes
// with the process.
const std::filesystem::path& standIn() {
  static const auto& made = *new std::filesystem::path([] {
    gchar* path = g_dir_make_tmp("brantic-XXXXXX", nullptr);
    if (path == nullptr) return std::filesystem::path();
    std::filesystem::path folder(path);
    g_free(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(standIn(), ignored);
    });
    return folder;
  }());
  return made;
}

// The application's own folder under `runtime`, or the stand-in, with its path.
std::pair<Descriptor, std::filesystem::path> ownFolder(const std::filesystem::path& runtime) {
  Descriptor base(open(runtime.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (base && isOwnFolder(base.get())) {
    if (auto folder = privateFolder(base.get(), ownName)) return {std::move(folder), runtime / ownName};
  }
  const auto& folder = standIn();
  if (folder.empty()) return {Descriptor(), std::filesystem::path()};
  Descriptor made(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!made || !isOwnFolder(made.get())) return {Descriptor(), std::filesystem::path()};
  return {std::move(made), folder};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside `name`, renamed over it: whatever stood there (a link included) is
// replaced, never written through.
bool replaceFile(int folder, const std::string& name, std::string_view bytes, mode_t mode) {
  const std::string temporary = "." + name + "." + Uuid::random();
  Descriptor file(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file) return false;
  const bool written = writeAll(file.get(), bytes);
  file = Descriptor();
  if (written && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) return true;
  unlinkat(folder, temporary.c_str(), 0);
  return false;
}

}  // namespace

std::filesystem::path user() { return g_get_user_runtime_dir(); }

std::optional<std::filesystem::path> write(const std::filesystem::path& runtime, const std::filesystem::path& relative,
                                           std::string_view bytes, mode_t mode) {
  auto [folder, path] = ownFolder(runtime);
  if (!folder || relative.empty() || !relative.is_relative()) return std::nullopt;
  for (const auto& part : relative.parent_path()) {
    if (part == "." || part == "..") return std::nullopt;
    folder = privateFolder(folder.get(), part.c_str());
    if (!folder) return std::nullopt;
  }
  const auto name = relative.filename().string();
  if (name.empty() || name == "." || name == ".." || !replaceFile(folder.get(), name, bytes, mode)) return std::nullopt;
  return path;
}

}  // namespace quor::RuntimeFolder
