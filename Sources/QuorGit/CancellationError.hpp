#pragma once
#include <exception>

namespace quor {

// The error of an operation whose caller asked it to stop (through its stop token) before it
// ended; it carries nothing, and callers tell it apart from real failures by its type.
struct CancellationError : std::exception {
  const char* what() const noexcept override { return "The operation was cancelled."; }
};

}  // namespace quor
