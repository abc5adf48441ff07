#pragma once
#include <giomm/liststore.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>

#include "QuorProcess/AgentRun.hpp"

namespace quor {

// Every step of a run, for an expanded card: a list that makes rows only for the steps on
// screen, in a scrolled area of its own that grows up to a limit, so thousands of steps cost
// a screenful of rows. It follows the run by position: new steps are appended and the oldest,
// once the run drops them, removed from the front; no row is rebuilt for a step it shows.
class StepList : public Gtk::ScrolledWindow {
 public:
  static constexpr int maximumHeight = 520;

  explicit StepList(std::shared_ptr<AgentRun> run);
  ~StepList() override;

  // Brings the list level with the run's steps.
  void sync();
  std::size_t size() const;
  Gtk::ListView& list() { return *list_; }

 private:
  class StepItem;

  std::shared_ptr<AgentRun> run_;
  Glib::RefPtr<Gio::ListStore<StepItem>> store_;
  Gtk::ListView* list_ = nullptr;
  // The position of the store's first item among every step the run reported.
  std::size_t first_ = 0;
};

}  // namespace quor
