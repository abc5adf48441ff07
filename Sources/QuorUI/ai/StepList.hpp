#pragma once
#include <gtkmm/scrolledwindow.h>

#include <memory>

#include "QuorProcess/AgentRun.hpp"
#include "QuorUI/design/layout/KeyedColumn.hpp"

namespace quor {

// Every step of a run, for an expanded card: a column that makes rows only for the steps on
// screen and near it, in a scrolled area of its own that is as tall as the steps up to a limit,
// so thousands of steps, or steps of many kilobytes, cost a screenful of short rows. The wheel
// over it goes on to the page where it cannot scroll further. It follows the run by position:
// new steps join the end and the oldest, once the run drops them, leave the front; no row is
// rebuilt for a step it shows.
class StepList : public Gtk::ScrolledWindow {
 public:
  static constexpr int maximumHeight = 520;

  explicit StepList(std::shared_ptr<AgentRun> run);
  ~StepList() override;

  // Brings the list level with the run's steps.
  void sync();
  // The steps listed, made or not.
  std::size_t size() const { return column_.size(); }
  KeyedColumn& column() { return column_; }

 protected:
  // A page that scrolls allots each part its least height: the list's is its steps' height at
  // its width, up to its limit, where a scrolled area's would be a few lines.
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;

 private:
  Gtk::Widget* makeRow(const std::string& key);
  int estimatedHeight(const std::string& key) const;

  std::shared_ptr<AgentRun> run_;
  KeyedColumn column_;
  // The steps listed, by their place among every step the run reported.
  std::size_t first_ = 0;
  std::size_t end_ = 0;
};

}  // namespace quor
