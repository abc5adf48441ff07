#include "QuorUI/design/accessibility/AccessibleName.hpp"

#include <gdk/gdkkeysyms.h>
#include <gdkmm/surface.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/togglebutton.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/OwnClass.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"

namespace quor::AccessibleName {
namespace {

constexpr const char* pressableKey = "quor-pressable";
constexpr const char* childOrderKey = "quor-focus-in-child-order";
constexpr const char* stopsKey = "quor-focus-stops";
constexpr const char* givenNameKey = "quor-accessible-name";
constexpr const char* nameSourceKey = "quor-accessible-name-source";
constexpr const char* actionsKey = "quor-accessible-actions";
constexpr const char* clickAction = "click";

// What each accessible action of one widget runs, by name.
using Actions = std::map<std::string, std::function<void()>>;

// GTK moves the focus into a container's children but never onto the container itself; a
// pressable container takes it before its controls going forward, and after them going back.
gboolean pressableStep(GtkWidget* widget, GtkDirectionType direction) {
  if (!g_object_get_data(G_OBJECT(widget), pressableKey)) return OwnClass::inheritedFocusStep(widget, direction);
  const bool focused = gtk_widget_is_focus(widget);
  if (direction == GTK_DIR_TAB_FORWARD) {
    if (!focused && !gtk_widget_get_focus_child(widget)) return gtk_widget_grab_focus(widget);
    return OwnClass::inheritedFocusStep(widget, direction);
  }
  if (direction == GTK_DIR_TAB_BACKWARD) {
    if (focused) return FALSE;
    return OwnClass::inheritedFocusStep(widget, direction) || gtk_widget_grab_focus(widget);
  }
  return OwnClass::inheritedFocusStep(widget, direction);
}

// The stops of a container's Tab order: those given to `focusInOrder`, else its children as
// they were added.
std::vector<GtkWidget*> focusStops(GtkWidget* widget) {
  if (const auto* given = static_cast<const std::vector<GtkWidget*>*>(g_object_get_data(G_OBJECT(widget), stopsKey)))
    return *given;
  std::vector<GtkWidget*> children;
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    children.push_back(child);
  return children;
}

// GTK sorts Tab's way through a container's children by where they are drawn; this container
// goes through its stops in their order.
gboolean childOrderStep(GtkWidget* widget, GtkDirectionType direction) {
  const bool forward = direction == GTK_DIR_TAB_FORWARD;
  if (!g_object_get_data(G_OBJECT(widget), childOrderKey) || (!forward && direction != GTK_DIR_TAB_BACKWARD))
    return pressableStep(widget, direction);
  std::vector<GtkWidget*> stops = focusStops(widget);
  if (!forward) std::reverse(stops.begin(), stops.end());
  GtkRoot* root = gtk_widget_get_root(widget);
  GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
  auto from = std::find_if(stops.begin(), stops.end(), [focus](GtkWidget* stop) {
    return focus && (focus == stop || gtk_widget_is_ancestor(focus, stop));
  });
  for (auto stop = from == stops.end() ? stops.begin() : from; stop != stops.end(); ++stop)
    if (gtk_widget_child_focus(*stop, direction)) return TRUE;
  return FALSE;
}

// One step for every patched class; each widget's own marks say which way it goes.
void takeFocusStep(Gtk::Widget& container) {
  OwnClass::setFocusStep(container, childOrderStep);
}

Actions& actionsOf(Gtk::Widget& widget) {
  auto* actions = static_cast<Actions*>(g_object_get_data(G_OBJECT(widget.gobj()), actionsKey));
  if (!actions) {
    actions = new Actions;
    g_object_set_data_full(G_OBJECT(widget.gobj()), actionsKey, actions,
                           [](gpointer data) { delete static_cast<Actions*>(data); });
  }
  return *actions;
}

void runStoredAction(GtkWidget* widget, const char* name, GVariant*) {
  const auto* actions = static_cast<const Actions*>(g_object_get_data(G_OBJECT(widget), actionsKey));
  if (!actions) return;
  const auto found = actions->find(name);
  if (found == actions->end()) return;
  // A copy: what the action does may drop the widget, and its actions with it.
  const std::function<void()> run = found->second;
  run();
}

void activateWidget(GtkWidget* widget, const char*, GVariant*) { gtk_widget_activate(widget); }

// GTK 4.8 offers assistive technologies the actions of a widget's class (besides its action
// groups), in the order of a hash table: "click" lands first as long as no other name of the
// class falls into its bucket, which the end-to-end walk checks.
void installAction(Gtk::Widget& widget, const char* name, GtkWidgetActionActivateFunc run) {
  static std::set<std::pair<GType, std::string>> installed;
  if (!installed.emplace(G_OBJECT_TYPE(widget.gobj()), name).second) return;
  gtk_widget_class_install_action(GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(widget.gobj())), name, nullptr, run);
}

// Moves the popover, in its parent's coordinates, to where its surface shows it.
void carrySurfaceOffset(GtkWidget* popover) {
  GtkWidget* parent = gtk_widget_get_parent(popover);
  GtkNative* parentNative = parent ? gtk_widget_get_native(parent) : nullptr;
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(popover));
  if (!parentNative || !surface || !GDK_IS_POPUP(surface)) return;
  double parentX = 0, parentY = 0, nativeX = 0, nativeY = 0, ownX = 0, ownY = 0;
  if (!gtk_widget_translate_coordinates(parent, GTK_WIDGET(parentNative), 0, 0, &parentX, &parentY)) return;
  gtk_native_get_surface_transform(parentNative, &nativeX, &nativeY);
  gtk_native_get_surface_transform(GTK_NATIVE(popover), &ownX, &ownY);
  const graphene_point_t offset =
      GRAPHENE_POINT_INIT(float(gdk_popup_get_position_x(GDK_POPUP(surface)) + ownX - nativeX - parentX),
                          float(gdk_popup_get_position_y(GDK_POPUP(surface)) + ownY - nativeY - parentY));
  gtk_widget_allocate(popover, gtk_widget_get_width(popover), gtk_widget_get_height(popover), -1,
                      gsk_transform_translate(nullptr, &offset));
}

// Each change of a widget's state flags, its insensitivity among them, whether it comes from
// the widget or from a container above it, or from being put into an insensitive container.
gboolean reportSensitivity(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  const auto before = static_cast<GtkStateFlags>(g_value_get_flags(&values[1]));
  const bool wasInert = (before & GTK_STATE_FLAG_INSENSITIVE) != 0;
  const bool inert = !gtk_widget_is_sensitive(widget);
  if (inert != wasInert) gtk_accessible_update_state(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_STATE_DISABLED, inert, -1);
  return TRUE;
}

// The label or tooltip a control's name follows, if any: its text's changes, kept so that a
// name set later, or another label, takes its place.
sigc::connection& nameSourceOf(Gtk::Widget& control) {
  auto* source = static_cast<sigc::connection*>(g_object_get_data(G_OBJECT(control.gobj()), nameSourceKey));
  if (!source) {
    source = new sigc::connection;
    g_object_set_data_full(G_OBJECT(control.gobj()), nameSourceKey, source,
                           [](gpointer data) { delete static_cast<sigc::connection*>(data); });
  }
  return *source;
}

// The name as a property of the control itself, never computed from its children or a label:
// GTK 4.8 tells assistive technologies of a change of name only when this property changes, so
// a screen reader that has read the name once would keep the old one.
void giveName(Gtk::Widget& control, const Glib::ustring& name) {
  // Names often carry a project's, a file's or a branch's name: read as they are drawn.
  const std::string shown = shownOnOneLine(name.raw());
  g_object_set_data_full(G_OBJECT(control.gobj()), givenNameKey, g_strdup(shown.c_str()), g_free);
  auto* toggle = GTK_IS_MENU_BUTTON(control.gobj()) ? control.get_first_child() : nullptr;
  // A menu button's toggle is what assistive technologies meet; it is described by the menu
  // button, which keeps the tooltip.
  if (toggle) {
    giveName(*toggle, shown);
  } else {
    // A fixed name replaces one taken from a label: GTK would read out both.
    gtk_accessible_reset_relation(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
    gtk_accessible_update_property(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, shown.c_str(), -1);
  }
  Spoken::nameChanged(control);
}

// The text of a drop-down's option, "" for anything but a string.
Glib::ustring optionTitle(gpointer option) {
  return option && GTK_IS_STRING_OBJECT(option) ? gtk_string_object_get_string(GTK_STRING_OBJECT(option)) : "";
}

// Runs after the drop-down's own factory has filled a row: the row (the widget around the
// factory's content, which takes the focus in the open list) is named after its option.
void nameOptionRow(GtkSignalListItemFactory*, GtkListItem* item, gpointer) {
  GtkWidget* content = gtk_list_item_get_child(item);
  GtkWidget* row = content ? gtk_widget_get_parent(content) : nullptr;
  if (row) giveName(*Glib::wrap(row), optionTitle(gtk_list_item_get_item(item)));
}

// What a label is called: the name given to it (a label shown in capitals), else its text.
Glib::ustring nameOf(Gtk::Label& label) {
  const std::string given = AccessibleName::given(label);
  return given.empty() ? label.get_text() : Glib::ustring(given);
}

}  // namespace

void set(Gtk::Widget& control, const Glib::ustring& name) {
  nameSourceOf(control).disconnect();
  giveName(control, name);
}

std::string given(Gtk::Widget& control) {
  const auto* name = static_cast<const char*>(g_object_get_data(G_OBJECT(control.gobj()), givenNameKey));
  return name ? name : "";
}

void nameCell(Gtk::Widget& content, const Glib::ustring& name) {
  if (auto* cell = content.get_parent()) set(*cell, name);
}

void from(Gtk::Widget& control, Gtk::Label& label) {
  auto follow = [&control, &label] { giveName(control, nameOf(label)); };
  follow();
  nameSourceOf(control).disconnect();
  nameSourceOf(control) = label.property_label().signal_changed().connect(sigc::track_object(follow, control, label));
}

void decorative(Gtk::Widget& image) {
  // A role, not the hidden state, which GTK resets whenever the image is shown again.
  g_object_set(image.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr);
}

void makeOption(Gtk::Widget& option) {
  g_object_set(option.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_RADIO, nullptr);
}

void makeCheckable(Gtk::Widget& control) {
  g_object_set(control.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_CHECKBOX, nullptr);
}

void setChosen(Gtk::Widget& option, bool chosen) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(option.gobj()), GTK_ACCESSIBLE_STATE_CHECKED,
                              chosen ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
}

void makeMenuButton(Gtk::Widget& menuButton) {
  g_object_set(menuButton.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr);
  auto follow = [&menuButton] {
    if (auto* toggle = menuButton.get_first_child()) toggle->set_sensitive(menuButton.get_sensitive());
  };
  follow();
  menuButton.property_sensitive().signal_changed().connect(follow);
  auto* toggle = dynamic_cast<Gtk::ToggleButton*>(menuButton.get_first_child());
  if (!toggle) return;
  // A button that opens a menu says whether the menu is open: expanded or not, on itself. GTK
  // 4.8 has the toggle say "pressed" and puts "expanded" on the menu button around it, which
  // assistive technologies pass by. Set after GTK's own updates, which come first. "Pressed" is
  // set off rather than taken away: GTK tells assistive technologies a pressed state taken away
  // as "indeterminate", which a screen reader then keeps.
  g_object_set(toggle->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_BUTTON, nullptr);
  auto expanded = [&menuButton, toggle] {
    gtk_accessible_update_state(GTK_ACCESSIBLE(toggle->gobj()), GTK_ACCESSIBLE_STATE_PRESSED,
                                GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
    gtk_accessible_update_state(GTK_ACCESSIBLE(toggle->gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, toggle->get_active(),
                                -1);
    gtk_accessible_reset_state(GTK_ACCESSIBLE(menuButton.gobj()), GTK_ACCESSIBLE_STATE_EXPANDED);
  };
  expanded();
  toggle->property_active().signal_changed().connect(sigc::track_object(expanded, *toggle));
}

void setSelected(Gtk::Widget& place, bool selected) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(place.gobj()), GTK_ACCESSIBLE_STATE_SELECTED, selected, -1);
}

void nameDropDown(Gtk::DropDown& dropDown, const Glib::ustring& label) {
  const auto follow = [&dropDown, label] {
    const Glib::ustring chosen = optionTitle(gtk_drop_down_get_selected_item(dropDown.gobj()));
    const Glib::ustring name = chosen.empty() ? label : label + ": " + chosen;
    set(dropDown, name);
    for (auto* child = dropDown.get_first_child(); child; child = child->get_next_sibling())
      if (GTK_IS_BUTTON(child->gobj())) set(*child, name);
  };
  follow();
  dropDown.property_selected_item().signal_changed().connect(sigc::track_object(follow, dropDown));
  if (GtkListItemFactory* factory = gtk_drop_down_get_factory(dropDown.gobj());
      factory && GTK_IS_SIGNAL_LIST_ITEM_FACTORY(factory))
    g_signal_connect_after(factory, "bind", G_CALLBACK(nameOptionRow), nullptr);
}

void fromTooltip(Gtk::Widget& control) {
  auto follow = [&control] { giveName(control, control.get_tooltip_text()); };
  follow();
  nameSourceOf(control).disconnect();
  nameSourceOf(control) = control.property_tooltip_text().signal_changed().connect(sigc::track_object(follow, control));
}

void makePressable(Gtk::Widget& container, std::function<void()> activate) {
  g_object_set(container.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_BUTTON, nullptr);
  g_object_set_data(G_OBJECT(container.gobj()), pressableKey, GINT_TO_POINTER(1));
  takeFocusStep(container);
  addAction(container, clickAction, activate);
  container.set_focusable(true);
  container.add_css_class("quor-pressable");
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [&container, activate = std::move(activate)](guint key, guint, Gdk::ModifierType) {
            // A key for a control inside (a button of the card) is that control's.
            if (!container.has_focus()) return false;
            if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter && key != GDK_KEY_space) return false;
            activate();
            return true;
          },
          container),
      false);
  container.add_controller(keys);
}

void focusInChildOrder(Gtk::Widget& container) {
  g_object_set_data(G_OBJECT(container.gobj()), childOrderKey, GINT_TO_POINTER(1));
  takeFocusStep(container);
}

void focusInOrder(Gtk::Widget& container, const std::vector<Gtk::Widget*>& stops) {
  auto* given = new std::vector<GtkWidget*>;
  for (Gtk::Widget* stop : stops) given->push_back(stop->gobj());
  g_object_set_data_full(G_OBJECT(container.gobj()), stopsKey, given,
                         [](gpointer data) { delete static_cast<std::vector<GtkWidget*>*>(data); });
  focusInChildOrder(container);
}

void addAction(Gtk::Widget& container, const char* name, std::function<void()> run) {
  if (!OwnClass::isOwn(container)) return;
  actionsOf(container)[name] = std::move(run);
  installAction(container, name, runStoredAction);
}

void offerClick(Gtk::Widget& control) { installAction(control, clickAction, activateWidget); }

void placePopover(Gtk::Popover& popover) {
  popover.signal_realize().connect(sigc::track_object(
      [&popover] {
        // After the popover's own handler, which lays it out without the offset.
        popover.get_surface()->signal_layout().connect(
            sigc::track_object([&popover](int, int) { carrySurfaceOffset(GTK_WIDGET(popover.gobj())); }, popover),
            true);
      },
      popover));
}

void followInsensitiveContainers() {
  static bool following = false;
  if (std::exchange(following, true)) return;
  // The signal exists once the class does.
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("state-flags-changed", GTK_TYPE_WIDGET), 0, reportSensitivity, nullptr,
                             nullptr);
}

void showInCapitals(Gtk::Label& label, const Glib::ustring& text) {
  // GTK names a label after its text whenever the text changes: named after it.
  label.set_text(text.uppercase());
  set(label, text);
  // A control named after the label took the name it had while the text changed: it is told
  // again now that the new name is there.
  g_object_notify(G_OBJECT(label.gobj()), "label");
}

}  // namespace quor::AccessibleName
