/*
 * Waits for a pause in the changes before speaking: each change restarts one timer, and when it
 * fires, tell says the result or withdraws the last one.
 */
#include "QuorUI/window/SearchResultVoice.hpp"

#include "QuorUI/design/accessibility/Spoken.hpp"

namespace quor {

SearchResultVoice::SearchResultVoice(Gtk::Widget& near, std::function<std::string()> result)
    : near_(near), result_(std::move(result)) {}

void SearchResultVoice::narrowingChanged(bool narrows) {
  narrows_ = narrows;
  // Changes at 0, 200 and 400 ms thus lead to one tell, at about 1000 ms; the bound false keeps
  // the timer from repeating.
  pending_.disconnect();
  pending_ = Glib::signal_timeout().connect(sigc::bind_return(sigc::mem_fun(*this, &SearchResultVoice::tell), false),
                                            static_cast<unsigned>(settle.count()));
}

void SearchResultVoice::tell() {
  if (!narrows_) return Spoken::withdraw(near_, said_);
  const std::string result = result_();
  if (Spoken::stillSays(near_, result)) return;
  said_ = result;
  Spoken::say(near_, result);
}

}  // namespace quor
