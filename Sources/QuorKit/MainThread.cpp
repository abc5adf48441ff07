#include "QuorKit/MainThread.hpp"

#include <glib.h>

#include <chrono>

namespace quor::MainThread {

namespace {

void postAt(int priority, std::function<void()> work) {
  auto* boxed = new std::function<void()>(std::move(work));
  g_idle_add_full(
      priority,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace

void post(std::function<void()> work) { postAt(G_PRIORITY_DEFAULT, std::move(work)); }

void postWhenIdle(std::function<void()> work) { postAt(G_PRIORITY_DEFAULT_IDLE, std::move(work)); }

bool iterateUntil(const std::function<bool()>& done, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // A wake-up every 10 ms lets the deadline be seen while nothing else is pending.
  const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  // The answer is the condition as last seen: asked again it might already have moved on.
  bool satisfied = done();
  while (!satisfied && (timeoutMs < 0 || Clock::now() < deadline)) {
    g_main_context_iteration(nullptr, TRUE);
    satisfied = done();
  }
  g_source_remove(tick);
  return satisfied;
}

}  // namespace quor::MainThread
