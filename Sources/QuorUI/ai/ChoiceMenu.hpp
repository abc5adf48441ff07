#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>

#include <functional>
#include <string>
#include <vector>

namespace quor {

// A menu button that shows the current choice with its symbol and offers one item per choice
// in a popover (the composers' project and agent menus). Choosing an item closes the popover
// and reports its position.
class ChoiceMenu : public Gtk::MenuButton {
 public:
  struct Item {
    std::string title;
    std::string symbol;  // none when empty
    bool operator==(const Item&) const = default;
  };

  explicit ChoiceMenu(std::string accessibleName);

  void setLabel(const std::string& title, const std::string& symbol);
  // Rebuilds the items only when they differ from the shown ones.
  void setItems(const std::vector<Item>& items);
  sigc::signal<void(std::size_t)>& signalChosen() { return chosen_; }

  std::string shownTitle() const { return title_.get_text(); }
  std::size_t itemCount() const { return buttons_.size(); }
  Gtk::Button& item(std::size_t index) { return *buttons_.at(index); }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::string accessibleName_;
  Gtk::Box face_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Image symbol_;
  Gtk::Label title_;
  Gtk::Popover popover_;
  Gtk::Box list_{Gtk::Orientation::VERTICAL, 2};
  std::vector<Item> items_;
  std::vector<Gtk::Button*> buttons_;
  sigc::signal<void(std::size_t)> chosen_;
};

}  // namespace quor
