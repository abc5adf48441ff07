/*
 * Queues items from any thread and hands them to the callbacks on the main thread. Each push posts
 * one drain, and a drain empties the whole queue, so a later one may find nothing.
 */
#include "QuorUI/app/AgentPipe.hpp"

#include "QuorKit/MainThread.hpp"

namespace quor {

AgentPipe::AgentPipe(LinesHandler onLines, ExitHandler onExit)
    : onLines_(std::move(onLines)), onExit_(std::move(onExit)) {}

std::shared_ptr<AgentPipe> AgentPipe::make(LinesHandler onLines, ExitHandler onExit) {
  return std::shared_ptr<AgentPipe>(new AgentPipe(std::move(onLines), std::move(onExit)));
}

void AgentPipe::pushLines(std::vector<std::string> lines) { push(std::move(lines)); }

void AgentPipe::pushExit(std::optional<int> code) { push(Exit{code}); }

void AgentPipe::push(Item item) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  // The closure shares ownership, so the pipe lives until its drain has run.
  MainThread::post([self = shared_from_this()] { self->drain(); });
}

void AgentPipe::drain() {
  while (true) {
    Item item;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    // The lock is released here, so pushes can go on while a handler runs.
    if (auto* lines = std::get_if<std::vector<std::string>>(&item)) onLines_(*lines);
    else onExit_(std::get<Exit>(item).code);
  }
}

}  // namespace quor
