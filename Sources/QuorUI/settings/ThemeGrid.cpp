#include "QuorUI/settings/ThemeGrid.hpp"

#include "QuorUI/design/OwnClass.hpp"

namespace quor {
namespace {

// Moves the focus as any container does: into the child that takes it, or on. A flow box's own
// step moves from cell to cell and says it moved even when the next cell's card refused.
gboolean asPlainContainer(GtkWidget* grid, GtkDirectionType direction) {
  return GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_WIDGET))->focus(grid, direction);
}

}  // namespace

ThemeGrid::ThemeGrid(std::function<void(std::size_t)> choose)
    : Glib::ObjectBase("QuorThemeGrid"), keys_(*this, std::move(choose)) {
  OwnClass::setFocusStep(*this, asPlainContainer);
  set_focusable(false);
  set_selection_mode(Gtk::SelectionMode::NONE);
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_RADIO_GROUP, nullptr);
}

void ThemeGrid::appendCard(Gtk::Widget& card) {
  append(card);
  auto* cell = get_child_at_index(static_cast<int>(cards_.size()));
  cell->set_focusable(false);
  g_object_set(cell->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr);
  cards_.push_back(&card);
  keys_.setOptions(cards_);
}

void ThemeGrid::setChosen(std::optional<std::size_t> chosen) { keys_.setChosen(chosen); }

}  // namespace quor
