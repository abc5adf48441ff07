#pragma once
#include <string>
#include <utility>

#include "QuorKit/Uuid.hpp"

namespace quor {

// A transient message shown inline on the AI page and in the general settings section. Each
// message gets a fresh id, so two messages with the same text are told apart.
struct StatusMessage {
  std::string id;
  std::string text;
  bool isError = false;

  static StatusMessage make(std::string text, bool isError) { return {Uuid::random(), std::move(text), isError}; }
  bool operator==(const StatusMessage&) const = default;
};

}  // namespace quor
