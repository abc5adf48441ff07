#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <cstddef>
#include <string>
#include <vector>

#include "QuorUI/design/ThemeFollower.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {

class IllustrationView;

// Quick Launch: the pinned projects as a grid of cells; a click opens the project's run link,
// which starts Brantic when needed and runs the project there. A project that runs shows the
// running dot instead of the play sign. "No pins yet" without pins.
class QuickLaunchView : public WidgetView {
 public:
  struct Grid {
    int columns;
    std::size_t cells;
  };

  QuickLaunchView(WidgetFamily family, LinkOpener openLink);
  ~QuickLaunchView() override;

  void show(const SnapshotEntry& entry) override;

  static Grid grid(WidgetFamily family);
  // brantic://run?project=<id>, the id percent-encoded as a query value.
  static std::string url(const std::string& projectID);
  // What a screen reader calls a cell: the name, and that it runs.
  static std::string cellName(const WidgetSnapshot::PinnedProject& pin);

  // The cells shown, in grid order (tests click them).
  const std::vector<Gtk::Button*>& cells() const { return cells_; }
  // Says, at the cell clicked, why its link went nowhere.
  Gtk::Popover& problem() { return problem_; }

 private:
  Gtk::Widget* launchGrid(const std::vector<WidgetSnapshot::PinnedProject>& pinned);
  Gtk::Button* cell(const WidgetSnapshot::PinnedProject& pin);
  static Gtk::Widget* badge(bool isRunning);
  Gtk::Widget* emptyState();
  void tell(Gtk::Widget& cell, const std::string& text);
  void letGoOfProblem();

  LinkOpener openLink_;
  std::vector<Gtk::Button*> cells_;
  IllustrationView* pin_ = nullptr;
  Gtk::Popover problem_;
  Gtk::Label notice_;
  ThemeFollower follower_;
};

}  // namespace quor
