/*
 * Gives SIGXFSZ an empty handler for the whole process; an exec resets handlers but keeps ignored
 * signals ignored.
 */
#include "QuorKit/FileSizeLimit.hpp"

#include <csignal>

namespace quor {
namespace {

void letTheWriteFail(int) {}

}  // namespace

void failWritesPastFileSizeLimit() {
  struct sigaction action {};
  action.sa_handler = &letTheWriteFail;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace quor
