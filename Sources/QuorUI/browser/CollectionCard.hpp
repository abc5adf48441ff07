#pragma once
#include <gtkmm.h>

#include <memory>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconTile.hpp"

namespace quor {

// A collection folder as a card: its name, how many projects lie below it and the glyphs of
// the first five, overlapping. A click opens the collection's page.
class CollectionCard : public CardSurface {
 public:
  static constexpr std::size_t shownGlyphs = 5;

  CollectionCard(AppModel& model, ProjectNode node);

  std::string countLine() const { return count_.get_text(); }
  std::size_t glyphCount() const { return glyphs_.size(); }
  void open();

 private:
  AppModel& model_;
  ProjectNode node_;
  // Laid out as a project card's top is, so the names of neighbouring cards stand level.
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box top_{Gtk::Orientation::HORIZONTAL, 14};
  IconTile tile_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Label name_;
  Gtk::Label count_;
  Gtk::Fixed glyphRow_;  // the chips overlap: a box would squeeze each below its size
  std::vector<std::unique_ptr<IconTile>> glyphs_;
  Gtk::Image chevron_;
};

// The card of any node: a collection card for a collection, a project card for an app with a
// project, nothing for an app node without one.
namespace NodeCard {

Gtk::Widget* make(AppModel& model, const ProjectNode& node);

}  // namespace NodeCard
}  // namespace quor
