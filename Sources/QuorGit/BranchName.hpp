#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// What a new branch may be called, by git's own rules for reference names (those of
// `git check-ref-format --branch`) and beside the branches already there, told in words before
// git is asked: git's refusal names no rule a person can act on.
namespace BranchName {

// Why `name`, as typed, can't be a new branch next to `existing` (the local branches' names): a
// sentence; none when git takes it. A name that is a branch already, or that would put a branch
// under one ("main/x" beside "main") or over others ("fix" beside "fix/login"), is taken: git
// keeps each branch as a file, and a file can't also be a folder.
std::optional<std::string> problem(std::string_view name, const std::vector<std::string>& existing = {});

}  // namespace BranchName
}  // namespace quor
