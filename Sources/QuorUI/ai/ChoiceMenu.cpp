/*
 * Runs a menu button whose popover lists one flat button per item. setLabel() sets the face,
 * setItems() rebuilds the list, and a click closes the popover and emits the item's index through
 * chosen_. A click leaves the face as it was, so a listener that wants the choice shown there has
 * to call setLabel().
 */
#include "QuorUI/ai/ChoiceMenu.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {

ChoiceMenu::ChoiceMenu(std::string accessibleName) : accessibleName_(std::move(accessibleName)) {
  AIStyle::install();
  add_css_class("quor-ai-menu");
  face_.append(symbol_);
  face_.append(title_);
  set_child(face_);
  list_.add_css_class("quor-ai-menu-items");
  popover_.set_child(list_);
  set_popover(popover_);
  AccessibleName::makeMenuButton(*this);
  set_halign(Gtk::Align::START);
  set_valign(Gtk::Align::CENTER);
  set_hexpand(false);
}

void ChoiceMenu::setLabel(const std::string& title, const std::string& symbol) {
  title_.set_text(oneLine(title));
  symbol_.set_from_icon_name(Symbols::iconName(symbol));
  AccessibleName::set(*this, accessibleName_ + ": " + title);
}

void ChoiceMenu::setItems(const std::vector<Item>& items) {
  // An unchanged list keeps its buttons, and with them any keyboard focus inside.
  if (items == items_ && !buttons_.empty()) return;
  items_ = items;
  while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
  // These pointers do not own the buttons, which went with the rows removed above.
  buttons_.clear();
  for (std::size_t index = 0; index < items_.size(); ++index) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    if (!items_[index].symbol.empty())
      row->append(*AIStyle::symbolImage(items_[index].symbol));
    auto* title = Gtk::make_managed<Gtk::Label>(oneLine(items_[index].title));
    title->set_xalign(0);
    row->append(*title);
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_has_frame(false);
    button->set_child(*row);
    AccessibleName::from(*button, *title);
    // The index is captured by value and stays right because a changed list gets new buttons.
    button->signal_clicked().connect(sigc::track_object(
        [this, index] {
          popover_.popdown();
          chosen_.emit(index);
        },
        *this));
    list_.append(*button);
    buttons_.push_back(button);
  }
}

}  // namespace quor
