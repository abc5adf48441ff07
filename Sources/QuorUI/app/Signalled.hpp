#pragma once
#include <utility>

#include "QuorKit/Observable.hpp"

namespace quor {

// Observable state whose type has no equality (callbacks, dialog content, lists of run
// objects): every assignment notifies, since nothing can be compared. Main thread only.
template <class T>
class Signalled : public Observable<T> {
 public:
  using Observable<T>::Observable;

  void set(T value) {
    this->modify([&](T& current) { current = std::move(value); });
  }
};

}  // namespace quor
