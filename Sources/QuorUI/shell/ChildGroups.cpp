#include "QuorUI/shell/ChildGroups.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/ProcessMark.hpp"

namespace quor::ChildGroups {
namespace {

struct StatLine {
  char state = 0;
  pid_t parent = 0;
  pid_t group = 0;
};

// /proc/<pid>/stat: "pid (name) state ppid pgrp ..."; the name may hold spaces and parentheses.
std::optional<StatLine> readStat(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text.substr(close + 1));
  StatLine line;
  if (!(rest >> line.state >> line.parent >> line.group)) return std::nullopt;
  return line;
}

bool anyAlive(const std::vector<pid_t>& groups) {
  for (pid_t group : groups)
    if (groupIsAlive(group)) return true;
  return false;
}

Task<void> waitWhileAlive(std::vector<pid_t> groups, std::chrono::milliseconds longest) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  while (anyAlive(groups) && std::chrono::steady_clock::now() < deadline) {
    auto pause = sleepFor(std::chrono::milliseconds(20));
    co_await pause;
  }
}

}  // namespace

std::vector<pid_t> live() {
  std::vector<pid_t> leaders;
  const pid_t self = getpid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const auto stat = readStat(pid);
    if (stat && stat->parent == self && stat->group == pid && stat->state != 'Z' && stat->state != 'X')
      leaders.push_back(pid);
  }
  return leaders;
}

bool anyLeft() { return !live().empty() || ProcessMark::signalMarked(ProcessMark::application(), 0) > 0; }

Task<void> end(std::chrono::milliseconds grace) {
  const auto groups = live();
  for (pid_t group : groups) signalGroup(group, SIGTERM);
  // What a run of ours started outside its group, ended beside the groups.
  auto marked = ProcessMark::endMarked(ProcessMark::application(), grace);
  auto polite = waitWhileAlive(groups, grace);
  co_await polite;
  if (anyAlive(groups)) {
    for (pid_t group : groups) signalGroup(group, SIGKILL);
    // A busy machine may take a moment to deliver the kill; done means gone.
    auto forced = waitWhileAlive(groups, std::chrono::milliseconds(2000));
    co_await forced;
  }
  co_await marked;
}

}  // namespace quor::ChildGroups
