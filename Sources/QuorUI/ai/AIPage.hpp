#pragma once
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>
#include <vector>

#include "QuorUI/ai/AIComposerCard.hpp"
#include "QuorUI/ai/AgentRunList.hpp"
#include "QuorUI/ai/AgentTile.hpp"
#include "QuorUI/ai/AgentTileGrid.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/window/PageHeader.hpp"

namespace quor {

// The AI Assistant page: a hero, one tile per agent with its install state (pressing one
// chooses it), the composer, and every run of this launch, newest first. The window makes it
// afresh each time the page is entered, so its composer starts from the settings' defaults;
// it takes over a task handed to the AI for any project, and asks the catalog to look for
// installed agents again.
class AIPage : public Gtk::Box {
 public:
  explicit AIPage(AppModel& model);

  const ComposerState& state() const { return state_; }
  PageHeader& header() { return *header_; }
  Gtk::ScrolledWindow& scroller() { return scroller_; }
  AgentTileGrid& tileGrid() { return grid_; }
  AgentTile& tile(AgentKind kind);
  AIComposerCard& composer() { return composer_; }
  Gtk::Widget& runsSection() { return runsSection_; }
  AgentRunList& runs() { return runs_; }

 private:
  void choose(AgentKind kind);
  void copyInstallCommand(AgentKind kind);
  void applyDraft();
  void syncTiles();
  void syncRuns();

  AppModel& model_;
  ComposerState state_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 28};
  HeroBanner hero_;
  AgentTileGrid grid_;
  std::vector<std::unique_ptr<AgentTile>> tiles_;
  AIComposerCard composer_;
  Gtk::Box runsSection_{Gtk::Orientation::VERTICAL, 12};
  SectionHeader runsTitle_{"Runs"};
  AgentRunList runs_;
  std::unique_ptr<PageHeader> header_;
};

}  // namespace quor
