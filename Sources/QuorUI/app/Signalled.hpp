#pragma once
#include <sigc++/sigc++.h>

#include <utility>

namespace quor {

// Observable state whose type has no equality (callbacks, dialog content, lists of run
// objects): every assignment notifies. Main thread only.
template <class T>
class Signalled {
 public:
  Signalled() = default;
  explicit Signalled(T initial) : value_(std::move(initial)) {}
  Signalled(const Signalled&) = delete;
  Signalled& operator=(const Signalled&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }

  void set(T value) {
    value_ = std::move(value);
    changed_.emit();
  }

  template <class Change>
  void modify(Change&& change) {
    std::forward<Change>(change)(value_);
    changed_.emit();
  }

  sigc::signal<void()>& signalChanged() { return changed_; }

 private:
  T value_{};
  sigc::signal<void()> changed_;
};

}  // namespace quor
