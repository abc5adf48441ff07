#pragma once
#include <sigc++/sigc++.h>

#include <utility>

namespace quor {

// A piece of long-lived observable state, touched on the main thread only. Assigning a value
// equal to the current one notifies nobody; a change made in place through `modify` always
// notifies, since nothing is compared there.
template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }

  void set(T value) {
    if (value_ == value) return;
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
