/*
 * Forks a child that exits in the middle of repeated work, and judges it by how it ended.
 */
#include "ExitWhileWorking.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace quor::test {

bool exitsCleanlyWhileWorking(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    static std::atomic<bool> workedOnce{false};
    std::thread([&work] {
      for (;;) {
        if (!work()) _exit(EXIT_FAILURE);
        workedOnce = true;
      }
    }).detach();
    while (!workedOnce) std::this_thread::yield();
    // Unlike _exit(), this runs the static destructors while the detached thread is still working.
    std::exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quor::test
