#pragma once
#include <gtkmm/widget.h>

#include <functional>
#include <optional>
#include <string>

#include "QuorKit/Observable.hpp"
#include "QuorUI/app/StatusMessage.hpp"

namespace quor {

// Which status message a view that shows messages in place (the AI page's composer, the
// general settings) shows: only one raised while the view was on screen. A message raised
// elsewhere rose as a toast over that page and was done once the toast went; the model still
// holds it until the next, but no view that opens later shows it.
class MessageInPlace : public sigc::trackable {
 public:
  // `changed` runs after each change of `messages`, once this has taken it in.
  MessageInPlace(Gtk::Widget& view, Observable<std::optional<StatusMessage>>& messages, std::function<void()> changed);

  std::optional<StatusMessage> shown() const;

 private:
  void take();

  Gtk::Widget& view_;
  Observable<std::optional<StatusMessage>>& messages_;
  std::function<void()> changed_;
  std::optional<std::string> raisedHere_;
};

}  // namespace quor
