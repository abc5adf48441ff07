#pragma once
#include <glibmm/main.h>
#include <gtkmm/widget.h>
#include <sigc++/trackable.h>

#include <chrono>
#include <functional>
#include <string>

namespace quor {

// What a search or a filter found, heard where the focus is once the changes have settled: the
// search changes at every key, and a result said at each would be cut off by the next. The
// settled result is said once and not again while it is still heard; once nothing narrows the
// list any more (the search erased, the last filter off), what was said is taken back, since it
// no longer holds. Main thread only.
class SearchResultVoice : public sigc::trackable {
 public:
  static constexpr std::chrono::milliseconds settle{600};

  // `near` takes the focus to say it when nothing has it; `result` is what the search now finds.
  SearchResultVoice(Gtk::Widget& near, std::function<std::string()> result);
  SearchResultVoice(const SearchResultVoice&) = delete;
  SearchResultVoice& operator=(const SearchResultVoice&) = delete;

  // The search or the filters changed; `narrows` says whether they still narrow the list.
  void narrowingChanged(bool narrows);

 private:
  void tell();

  Gtk::Widget& near_;
  std::function<std::string()> result_;
  bool narrows_ = false;
  std::string said_;
  sigc::connection pending_;
};

}  // namespace quor
