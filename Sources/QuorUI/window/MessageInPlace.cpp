/*
 * Keeps the id of the last message that arrived while the view was mapped, and hands out the
 * current message only while its id is that one.
 */
#include "QuorUI/window/MessageInPlace.hpp"

namespace quor {

MessageInPlace::MessageInPlace(Gtk::Widget& view, Observable<std::optional<StatusMessage>>& messages,
                               std::function<void()> changed)
    : view_(view), messages_(messages), changed_(std::move(changed)) {
  messages_.signalChanged().connect(sigc::mem_fun(*this, &MessageInPlace::take));
}

void MessageInPlace::take() {
  const auto& message = messages_.get();
  // An unmapped view keeps its older id, so a message with another id stays hidden in it.
  if (message && view_.get_mapped()) raisedHere_ = message->id;
  changed_();
}

std::optional<StatusMessage> MessageInPlace::shown() const {
  const auto& message = messages_.get();
  if (message && message->id == raisedHere_) return message;
  return std::nullopt;
}

}  // namespace quor
