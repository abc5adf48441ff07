#include "QuorUI/browser/CardGrid.hpp"

#include <adwaita.h>

#include "QuorUI/browser/CollectionCard.hpp"

namespace quor {

CardGrid::CardGrid(AppModel& model) : model_(model) {
  set_selection_mode(Gtk::SelectionMode::NONE);
  set_homogeneous(true);
  set_row_spacing(spacing);
  set_column_spacing(spacing);
  set_min_children_per_line(1);
  set_max_children_per_line(64);
  set_valign(Gtk::Align::START);
  add_css_class("quor-card-grid");
}

void CardGrid::setNodes(const std::vector<ProjectNode>& nodes) {
  if (built_ && nodes == nodes_) return;
  built_ = true;
  nodes_ = nodes;
  while (Gtk::Widget* child = get_first_child()) remove(*child);
  cards_ = 0;
  for (const ProjectNode& node : nodes_) {
    Gtk::Widget* card = NodeCard::make(model_, node);
    if (!card) continue;
    card->set_size_request(minimumColumn, -1);
    // A column stops growing at its maximum; the rest of its width stays around the card.
    GtkWidget* clamp = adw_clamp_new();
    adw_clamp_set_maximum_size(ADW_CLAMP(clamp), maximumColumn);
    adw_clamp_set_tightening_threshold(ADW_CLAMP(clamp), maximumColumn);
    adw_clamp_set_child(ADW_CLAMP(clamp), card->gobj());
    gtk_flow_box_append(gobj(), clamp);
    ++cards_;
  }
}

}  // namespace quor
