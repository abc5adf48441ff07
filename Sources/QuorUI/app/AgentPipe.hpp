#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quor {

// Carries an agent process's output batches and its exit from the spawner's two threads to the
// main thread in the order they were read: the reader and the waiter both queue here under one
// lock, and the main thread applies the queue front to back. Without it an exit posted by the
// waiter could overtake the reader's last lines.
class AgentPipe : public std::enable_shared_from_this<AgentPipe> {
 public:
  using LinesHandler = std::function<void(const std::vector<std::string>& lines)>;
  using ExitHandler = std::function<void(std::optional<int> code)>;

  static std::shared_ptr<AgentPipe> make(LinesHandler onLines, ExitHandler onExit);

  // Any thread.
  void pushLines(std::vector<std::string> lines);
  void pushExit(std::optional<int> code);

 private:
  struct Exit {
    std::optional<int> code;
  };
  using Item = std::variant<std::vector<std::string>, Exit>;

  AgentPipe(LinesHandler onLines, ExitHandler onExit);
  void push(Item item);
  // Main thread.
  void drain();

  LinesHandler onLines_;
  ExitHandler onExit_;
  std::mutex mutex_;
  std::deque<Item> queue_;
};

}  // namespace quor
