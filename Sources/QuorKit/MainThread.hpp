#pragma once
#include <functional>

namespace quor {

// The one way back to the main thread: the GLib default main context that the application
// (or a test, or the probe) iterates. Work posted here always runs later, from the loop, never
// inline, so a caller on the main thread is not re-entered.
namespace MainThread {

void post(std::function<void()> work);
// The same below the priority of input and drawing, level with the loop's other idle work: for
// work that can wait, such as a flood of output.
void postWhenIdle(std::function<void()> work);

// Runs the default main context until `done` answers true or `timeoutMs` has passed on the
// monotonic clock. For code that has no running loop of its own: the probe and tests.
bool iterateUntil(const std::function<bool()>& done, int timeoutMs = -1);

}  // namespace MainThread
}  // namespace quor
