#pragma once
#include <gtkmm/flowbox.h>

#include <functional>
#include <optional>

#include "QuorUI/design/accessibility/RadioGroupKeys.hpp"

namespace quor {

// The theme cards, wrapped into as many columns as fit, as one radio group: one stop of Tab, on
// the chosen card, whose arrows choose. A plain flow box would take each card as a stop, and
// would claim Tab at a cell whose card takes no focus, trapping the focus on the chosen card.
class ThemeGrid : public Gtk::FlowBox {
 public:
  // `choose` chooses the card at an index, as a click on it does.
  explicit ThemeGrid(std::function<void(std::size_t)> choose);

  // Adds a card, after the others; the cell around it takes no focus and says nothing.
  void appendCard(Gtk::Widget& card);
  // The card chosen now, however it was: only it takes Tab.
  void setChosen(std::optional<std::size_t> chosen);

 private:
  RadioGroupKeys keys_;
  std::vector<Gtk::Widget*> cards_;
};

}  // namespace quor
