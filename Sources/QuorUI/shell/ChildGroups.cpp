/*
 * Finds and ends the process groups led by this process's direct children, reading them from
 * /proc. `live` takes a snapshot of group ids; `endNow` sends that one list SIGTERM, polls it, and
 * sends SIGKILL if something remains, while a second thread ends the marked processes. `end` runs
 * the same blocking sequence on a worker, so that a coroutine can await it.
 */
#include "QuorUI/shell/ChildGroups.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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
  // The last ')' closes the name: in "7 (a) b) S 1 7" the fields are read from " S 1 7", giving
  // state S, parent 1 and group 7.
  const auto close = text.rfind(')');
  // A process that ended since it was listed leaves the text empty, and so gives no value.
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text.substr(close + 1));
  StatLine line;
  if (!(rest >> line.state >> line.parent >> line.group)) return std::nullopt;
  return line;
}

using Clock = std::chrono::steady_clock;

bool anyAlive(const std::vector<pid_t>& groups) {
  return std::ranges::any_of(groups, [](pid_t group) { return groupIsAlive(group); });
}

void waitWhileAlive(const std::vector<pid_t>& groups, std::chrono::milliseconds longest) {
  const auto deadline = Clock::now() + longest;
  while (anyAlive(groups) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void signalEach(const std::vector<pid_t>& groups, int signal) {
  for (pid_t group : groups) signalGroup(group, signal);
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
    // A leader's group id equals its own pid: a child 50 in group 40 is passed over.
    if (stat && stat->parent == self && stat->group == pid && stat->state != 'Z' && stat->state != 'X')
      leaders.push_back(pid);
  }
  return leaders;
}

bool anyLeft() { return !live().empty() || ProcessMark::signalMarked(ProcessMark::application(), 0) > 0; }

void endNow(std::chrono::milliseconds grace) {
  const auto groups = live();
  // Beside the groups, on a thread of its own, what a run of ours started outside its group.
  std::thread marked([grace] { ProcessMark::endMarkedNow(ProcessMark::application(), grace); });
  signalEach(groups, SIGTERM);
  waitWhileAlive(groups, grace);
  // The wait also ends at its deadline, so only a second look tells whether SIGKILL is needed.
  if (anyAlive(groups)) {
    signalEach(groups, SIGKILL);
    // A busy machine may take a moment to deliver the kill; done means gone.
    waitWhileAlive(groups, std::chrono::milliseconds(2000));
  }
  // Destroying a thread that was not joined would terminate the process.
  marked.join();
}

Task<void> end(std::chrono::milliseconds grace) {
  auto ending = onWorker([grace] { endNow(grace); });
  co_await ending;
}

}  // namespace quor::ChildGroups
