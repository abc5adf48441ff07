#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitRunner.hpp"
#include "QuorKit/ChildProcess.hpp"

namespace quor::bench {

inline void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A repository folder ("repo") in a temporary folder of its own, for one benchmark program;
// the user's git configuration is kept out of the figures (and out of reach). Removed when the
// program ends.
class BenchRepository {
 public:
  explicit BenchRepository(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    writeFile(root_ / "gitconfig", "[user]\n\tname = Bench\n\temail = bench@example.com\n");
    setenv("GIT_CONFIG_GLOBAL", (root_ / "gitconfig").c_str(), 1);
    setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
    std::filesystem::create_directory(path());
  }
  ~BenchRepository() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchRepository(const BenchRepository&) = delete;
  BenchRepository& operator=(const BenchRepository&) = delete;

  std::filesystem::path path() const { return root_ / "repo"; }

  // Runs git with `arguments` (a shell line after "git") in the repository; a failure ends the
  // program, whose figures would mean nothing.
  void git(const std::string& arguments) const {
    const auto line = "cd " + CommandBuilder::quote(path().string()) + " && git " + arguments + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) std::abort();
  }

  // The bare command, spawned as the git layer spawns git, with the environment its runner sets.
  SpawnRequest bareGit(std::vector<std::string> arguments) const {
    SpawnRequest request;
    request.arguments = {GitRunner::defaultExecutable().string()};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.directory = path();
    request.environment = {{"GIT_TERMINAL_PROMPT", "0"}, {"GIT_EDITOR", "true"}, {"LC_ALL", "C"},
                           {"GIT_LITERAL_PATHSPECS", "1"}};
    return request;
  }

 private:
  std::filesystem::path root_;
};

// A benchmark program's main: `prepare` builds what is measured, then every benchmark runs.
inline int runBenchmarks(int argc, char** argv, void (*prepare)()) {
  prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace quor::bench
