#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// One runnable service found in a folder. `run` and `install` are written to run with that
// folder as the working folder (the caller adds the change of directory); `installMarker` is a
// path relative to the folder whose existence means the dependencies are installed. A stack
// without an install command has no marker either.
struct DetectedStack {
  ServiceKind kind;
  std::string framework;
  std::string run;
  std::optional<std::string> install;
  std::optional<std::string> installMarker;

  bool operator==(const DetectedStack&) const = default;
};

// Says which development services live in one folder, one rule per ecosystem in a fixed order.
// It only reads the file system (listings, existence tests, manifest texts), runs nothing and
// keeps no state of its own between calls: every read goes through a `Memo`, which the caller
// either hands in (one per scan, so each file is read and each folder listed at most once) or
// which a call without one creates afresh. Safe on any thread as long as a memo is used by one
// thread at a time.
struct StackDetector {
  // The file-system reads of one scan. Answers are kept for the memo's lifetime, so a memo
  // must not outlive the scan that made it (later changes on disk would go unseen).
  class Memo {
   public:
    Memo() = default;
    // `projectsFolder`: the folder the user keeps projects in (a scan's root); a lockfile alone
    // makes a JavaScript workspace root only below it. Empty: anywhere the search looks.
    explicit Memo(std::filesystem::path projectsFolder);

    // One entry of a folder listing; hidden entries included.
    struct Entry {
      std::string name;
      bool isDirectory = false;     // following symbolic links
      bool isSymbolicLink = false;  // the entry itself
    };

    // How often the file system itself was asked, for tests and benchmarks of the memo.
    struct Counts {
      std::size_t fileReads = 0;
      std::size_t folderListings = 0;
      std::size_t existenceTests = 0;
    };

    // The folder's entries sorted by name (byte order, i.e. code point order); empty when the
    // folder cannot be listed. Every question takes the path or its text, which is the key.
    const std::vector<Entry>& entries(const std::filesystem::path& folder);
    // The entry names of `entries`, in the same order.
    const std::vector<std::string>& names(const std::filesystem::path& folder);
    // The whole file as bytes; none when it is missing, a folder, or cannot be read.
    const std::optional<std::string>& contents(const std::filesystem::path& file);
    const std::optional<std::string>& contents(const std::string& file);
    // Something (file or folder) is at the path, symbolic links followed.
    bool exists(const std::filesystem::path& path);
    bool exists(const std::string& path);
    // The user's real home folder, read from the password database once per memo: every
    // JavaScript project asks for it, and each read opens the database.
    const std::filesystem::path& homeFolder();
    const std::filesystem::path& projectsFolder() const { return projectsFolder_; }
    // For a scan's memo, made before the scan knows its root.
    void setProjectsFolder(std::filesystem::path folder) { projectsFolder_ = std::move(folder); }

    const Counts& counts() const { return counts_; }

    struct Listing {
      std::vector<Entry> entries;
      std::vector<std::string> names;
      bool complete = false;  // the folder could be read to its end
      // Bit `b % 64` is set for each byte `b` a name begins with: a name whose first byte has
      // no bit is not there, which most names a rule probes are not.
      std::uint64_t firstBytes = 0;
    };
    // The folder's entries with their names, listed once.
    const Listing& listing(const std::filesystem::path& folder);
    const Listing& listing(const std::string& folder);
    // The listing when the folder was listed already; never lists.
    const Listing* knownListing(const std::filesystem::path& folder) const;
    const Listing* knownListing(const std::string& folder) const;

   private:
    std::unordered_map<std::string, Listing> listings_;
    std::unordered_map<std::string, std::optional<std::string>> files_;
    std::unordered_map<std::string, bool> existing_;
    std::optional<std::filesystem::path> home_;
    std::filesystem::path projectsFolder_;
    Counts counts_;
  };

  // One folder as the rules see it: probes by name relative to the folder, served by the memo.
  class Files {
   public:
    Files(std::filesystem::path dir, Memo& memo);

    const std::filesystem::path& dir() const;
    Memo& memo() const { return memo_; }

    // `name` may hold slashes; it is always taken below the folder, even with a leading slash.
    std::filesystem::path path(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The whole file as UTF-8 text; none when it cannot be read or is not valid UTF-8.
    std::optional<std::string> text(std::string_view name) const;
    // The file parsed as JSON; none when it cannot be read, does not parse or is not an object.
    std::optional<nlohmann::json> json(std::string_view name) const;
    // Entry names of the folder (hidden ones included) in code point order; empty when the
    // folder cannot be listed.
    const std::vector<std::string>& names() const;

   private:
    friend struct StackDetector;
    // The folder as its path's text, listed already: most folders a scan looks at hold no
    // stack, and their path is never made.
    Files(std::string dir, Memo& memo, const Memo::Listing& listing);

    // What the folder's listing, when it was listed already, answers about a name: its first
    // component is not there (which spares the rules one failed open or stat per name they
    // probe), or the name, without a slash, is there and no symbolic link (which only a stat
    // would answer otherwise); or neither.
    enum class Listed { absent, present, unknown };
    Listed listed(std::string_view name) const;
    bool certainlyAbsent(std::string_view name) const { return listed(name) == Listed::absent; }
    const Memo::Listing* listing() const;
    // `path` as text, which is what the memo keeps it by.
    std::string pathText(std::string_view name) const;

    std::string text_;
    mutable std::optional<std::filesystem::path> dir_;
    Memo& memo_;
    mutable const Memo::Listing* listing_ = nullptr;
  };

  // Every stack found in `dir`, in rule order; the fallback rule runs only when allowed and
  // nothing else was found; the Docker rule always runs last. Never fails.
  static std::vector<DetectedStack> detect(const std::filesystem::path& dir, bool allowFallbacks);
  static std::vector<DetectedStack> detect(const std::filesystem::path& dir, bool allowFallbacks,
                                           Memo& memo);
  // The same for the folder's path as text, which a scan keeps its folders as.
  static std::vector<DetectedStack> detect(const std::string& dir, bool allowFallbacks, Memo& memo);

  // The script of `dir`'s package.json that the Node rule runs ("dev", "start" or "serve"), with
  // the scripts of that package.json; none when it runs no script there.
  struct NodeScript {
    std::string name;
    nlohmann::json scripts;
  };
  static std::optional<NodeScript> nodeScript(const std::filesystem::path& dir, Memo& memo);

  // Whether the folder's build only gathers modules in folders of its own, which are its
  // services (a Maven POM of packaging "pom", a Gradle build that includes subprojects and has
  // no sources of its own): the folder is one project with its modules, never a service.
  static bool buildsOnlyModules(const std::string& dir, Memo& memo);
  // Whether `dir` holds a package.json in which the Node rule finds nothing to run: no "dev",
  // "start" or "serve" script, and no entry file that runs as a program.
  static bool holdsPackageWithNothingToRun(const std::filesystem::path& dir);

  // "bun", "pnpm", "yarn" or "npm", from the lockfile in the folder.
  static std::string packageManager(const Files& files);
  // The folder above `dir` (at most three levels, never above "/" or the real home folder)
  // that holds the JavaScript workspace `dir` belongs to. One that declares a workspace (a
  // pnpm-workspace.yaml, "workspaces" in its package.json) is one anywhere; one that only
  // holds a lockfile is one only below the memo's projects folder: a package.json and its
  // lockfile left in the home folder by one `npm install` there, or in the projects folder, make
  // no workspace of the projects below.
  static std::optional<std::filesystem::path> nodeWorkspaceRoot(const std::filesystem::path& dir,
                                                                Memo& memo);
  // "..", "../.." ...: the climb from `from` to the folder `to` above it; "" when `to` is not
  // above.
  static std::string relativeUp(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace quor
