#pragma once
#include <functional>

namespace quor::test {

// Whether a process that exits while a thread of its own goes on doing `work` over and over
// (as a worker the program left running does) ends well: in a child process, `work` runs on a
// thread, and once it has run whole the process exits. What the exit destroys under the thread
// shows in a sanitizer build, as a report and an exit status other than 0.
bool exitsCleanlyWhileWorking(const std::function<void()>& work);

}  // namespace quor::test
