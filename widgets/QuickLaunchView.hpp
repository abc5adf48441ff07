#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <cstddef>
#include <string>
#include <vector>

#include "QuorUI/design/ThemeFollower.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {

class IllustrationView;

// Quick Launch: the pinned projects as a grid of cells; a click opens the project's run link,
// which starts Brantic when needed and runs the project there. "No pins yet" without pins.
class QuickLaunchView : public WidgetView {
 public:
  struct Grid {
    int columns;
    std::size_t cells;
  };

  QuickLaunchView(WidgetFamily family, LinkOpener openLink);

  void show(const SnapshotEntry& entry) override;

  static Grid grid(WidgetFamily family);
  // brantic://run?project=<id>, the id percent-encoded as a query value.
  static std::string url(const std::string& projectID);

  // The cells shown, in grid order (tests click them).
  const std::vector<Gtk::Button*>& cells() const { return cells_; }

 private:
  Gtk::Widget* launchGrid(const std::vector<WidgetSnapshot::PinnedProject>& pinned);
  Gtk::Button* cell(const WidgetSnapshot::PinnedProject& pin);
  Gtk::Widget* emptyState();

  LinkOpener openLink_;
  std::vector<Gtk::Button*> cells_;
  IllustrationView* pin_ = nullptr;
  ThemeFollower follower_;
};

}  // namespace quor
