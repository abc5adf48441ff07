#pragma once
// Small folder trees for stack detection tests: a table of cases, each a list of entries
// written into a folder of its own, and the stacks expected there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/StackDetector.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {

inline void PrintTo(const DetectedStack& stack, std::ostream* out) {
  *out << "{" << rawValue(stack.kind) << ", \"" << stack.framework << "\", \"" << stack.run
       << "\", \"" << stack.install.value_or("<none>") << "\", \""
       << stack.installMarker.value_or("<none>") << "\"}";
}

namespace test {

// A relative path and its text; a path ending in "/" is made as a folder.
using FixtureEntry = std::pair<std::string, std::string>;

struct StackCase {
  std::string name;
  std::vector<FixtureEntry> entries;
  std::vector<DetectedStack> expected;
  // The folder looked at, relative to the case's folder.
  std::string detectIn = ".";
  bool allowFallbacks = true;
};

inline DetectedStack stack(ServiceKind kind, std::string framework, std::string run,
                           std::optional<std::string> install = std::nullopt,
                           std::optional<std::string> marker = std::nullopt) {
  return {kind, std::move(framework), std::move(run), std::move(install), std::move(marker)};
}

inline void writeEntries(const TempDir& dir, const std::filesystem::path& base,
                         const std::vector<FixtureEntry>& entries) {
  dir.makeFolder(base);
  for (const auto& [path, text] : entries) {
    if (path.ends_with('/')) dir.makeFolder(base / path);
    else dir.write(base / path, text);
  }
}

// `{case}` in an expected command stands for the quoted path of the case's folder.
inline std::string expand(std::string text, const std::filesystem::path& caseFolder) {
  const std::string quoted = CommandBuilder::quote(caseFolder.string());
  for (auto at = text.find("{case}"); at != std::string::npos; at = text.find("{case}", at))
    text.replace(at, 6, quoted), at += quoted.size();
  return text;
}

// Each case gets a folder three levels below the temporary folder, so the workspace search
// above it meets only folders of the test.
inline void checkCases(const std::vector<StackCase>& cases) {
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto caseFolder = dir.path() / "a" / "b" / "c" / c.name;
    writeEntries(dir, caseFolder, c.entries);
    auto expected = c.expected;
    for (auto& s : expected) {
      s.run = expand(s.run, caseFolder);
      if (s.install) s.install = expand(*s.install, caseFolder);
    }
    EXPECT_EQ(StackDetector::detect((caseFolder / c.detectIn).lexically_normal(), c.allowFallbacks),
              expected);
  }
}

}  // namespace test
}  // namespace quor
