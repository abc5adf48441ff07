#pragma once
#include <functional>

namespace quor::test {

// Whether a process that exits while a thread of its own goes on doing `work` over and over
// (as a worker the program left running does) ends well: in a child process, `work` runs on a
// thread, and once it has run whole the process exits. `work` says whether it got the answer
// it should (the child ends as failed as soon as it did not); what the exit destroyed under
// the thread shows as a wrong answer, or in a sanitizer build as a report.
bool exitsCleanlyWhileWorking(const std::function<bool()>& work);

}  // namespace quor::test
