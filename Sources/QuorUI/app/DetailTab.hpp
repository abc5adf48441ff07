#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The tabs of a project or folder page; the raw value is the tab's label.
enum class DetailTab { overview, tasks, terminal, logs, git, files };

template <>
struct RawValues<DetailTab> {
  static constexpr std::array<std::pair<DetailTab, std::string_view>, 6> table{{
      {DetailTab::overview, "Overview"},
      {DetailTab::tasks, "Tasks"},
      {DetailTab::terminal, "Terminal"},
      {DetailTab::logs, "Logs"},
      {DetailTab::git, "Git"},
      {DetailTab::files, "Files"},
  }};
};

}  // namespace quor
