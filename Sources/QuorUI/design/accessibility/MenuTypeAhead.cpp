#include "QuorUI/design/accessibility/MenuTypeAhead.hpp"

#include <gtk/gtk.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quor::MenuTypeAhead {
namespace {

// Letters further apart than this start a new beginning.
constexpr guint32 spellingPause = 1000;  // ms

struct Typed {
  std::string beginning;
  // The first letter of the beginning, and whether every letter since was the same.
  std::string letter;
  bool sameLetter = true;
  guint32 at = 0;
};

std::string folded(const std::string& text) {
  gchar* fold = g_utf8_casefold(text.c_str(), -1);
  std::string result = fold;
  g_free(fold);
  return result;
}

// The title an item shows: its label, without the marks of its mnemonic.
std::string titleOf(Gtk::Widget& item) {
  for (Gtk::Widget* child = item.get_first_child(); child; child = child->get_next_sibling()) {
    if (auto* label = dynamic_cast<Gtk::Label*>(child)) return label->get_text();
    if (auto title = titleOf(*child); !title.empty()) return title;
  }
  return {};
}

// The menu's items a key can reach now, in their order.
void collectItems(Gtk::Widget& widget, std::vector<Gtk::Widget*>& items) {
  if (!widget.get_mapped()) return;
  if (std::string_view(G_OBJECT_TYPE_NAME(widget.gobj())) == "GtkModelButton") {
    if (widget.is_sensitive()) items.push_back(&widget);
    return;
  }
  for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
    collectItems(*child, items);
}

bool typeAhead(Gtk::Popover& menu, Typed& typed, guint32 time, gunichar letter) {
  gchar utf8[6] = {};
  const std::string typedLetter = folded(std::string(utf8, static_cast<std::size_t>(g_unichar_to_utf8(letter, utf8))));
  if (time - typed.at > spellingPause) typed = Typed{{}, typedLetter, true, 0};
  typed.at = time;
  typed.sameLetter = typed.sameLetter && typedLetter == typed.letter;
  typed.beginning += typedLetter;
  std::vector<Gtk::Widget*> items;
  collectItems(menu, items);
  if (items.empty()) return false;
  const auto focused = std::ranges::find_if(items, [](Gtk::Widget* item) { return item->has_focus(); });
  // The same letter again goes on past the focused item; a longer beginning may still fit it.
  const std::string& wanted = typed.sameLetter ? typed.letter : typed.beginning;
  const std::size_t start =
      focused == items.end() ? 0 : static_cast<std::size_t>(focused - items.begin()) + (typed.sameLetter ? 1 : 0);
  for (std::size_t step = 0; step < items.size(); ++step) {
    Gtk::Widget* item = items[(start + step) % items.size()];
    if (folded(titleOf(*item)).starts_with(wanted)) {
      item->grab_focus();
      break;
    }
  }
  return true;
}

}  // namespace

void install(Gtk::Popover& menu) {
  auto keys = Gtk::EventControllerKey::create();
  auto typed = std::make_shared<Typed>();
  GtkEventController* controller = GTK_EVENT_CONTROLLER(keys->gobj());
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [&menu, typed, controller](guint key, guint, Gdk::ModifierType state) {
            const auto held = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                              Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK;
            const gunichar letter = gdk_keyval_to_unicode(key);
            if ((state & held) != Gdk::ModifierType{} || !g_unichar_isgraph(letter)) return false;
            return typeAhead(menu, *typed, gtk_event_controller_get_current_event_time(controller), letter);
          },
          menu),
      false);
  menu.add_controller(keys);
}

}  // namespace quor::MenuTypeAhead
