/*
 * Keeps an exported dbusmenu tree in step with a list of lines supplied by a callback. `rebuild`
 * fetches the lines, and when they differ from `shown_` it replaces the children of the root item.
 * Each clickable item carries its index into `shown_`, which is how a click finds its line again,
 * so the items and `shown_` must change together.
 */
#include "QuorUI/shell/TrayMenu.hpp"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>

namespace quor {
namespace {

// dbusmenu reads "_" as a mnemonic mark; project names keep theirs.
std::string withoutMnemonics(const std::string& label) {
  // "my_app" becomes "my__app", which is displayed with a single underscore.
  std::string escaped;
  for (char c : label) escaped += c == '_' ? std::string("__") : std::string(1, c);
  return escaped;
}

constexpr const char* lineIndexKey = "quor-line-index";

}  // namespace

TrayMenu::TrayMenu(Content content, Choose onChoose) : content_(std::move(content)), onChoose_(std::move(onChoose)) {
  server_ = dbusmenu_server_new(path);
  root_ = dbusmenu_menuitem_new();
  g_signal_connect(root_, DBUSMENU_MENUITEM_SIGNAL_ABOUT_TO_SHOW,
                   G_CALLBACK(+[](DbusmenuMenuitem*, gpointer self) {
                     static_cast<TrayMenu*>(self)->rebuild();
                     return gboolean(TRUE);
                   }),
                   this);
  dbusmenu_server_set_root(server_, root_);
  // `content_` is called before the constructor returns, so whatever it reads must already exist.
  rebuild();
}

TrayMenu::~TrayMenu() {
  // Handlers are disconnected before the references are dropped: an item held elsewhere could
  // outlive this object and call into it.
  g_signal_handlers_disconnect_by_data(root_, this);
  for (GList* child = dbusmenu_menuitem_get_children(root_); child; child = child->next)
    g_signal_handlers_disconnect_by_data(child->data, this);
  g_object_unref(server_);
  g_object_unref(root_);
}

void TrayMenu::rebuild() {
  auto lines = content_();
  // Equal lines leave the existing items in place, so frequent calls do not disturb a menu the
  // host is showing.
  if (lines == shown_) return;
  // Deleting a child changes the root's own list, so the loop walks a copy.
  GList* old = g_list_copy(dbusmenu_menuitem_get_children(root_));
  for (GList* child = old; child; child = child->next) {
    g_signal_handlers_disconnect_by_data(child->data, this);
    dbusmenu_menuitem_child_delete(root_, DBUSMENU_MENUITEM(child->data));
  }
  g_list_free(old);
  shown_ = std::move(lines);
  for (std::size_t index = 0; index < shown_.size(); ++index) {
    DbusmenuMenuitem* item = makeItem(shown_[index], index);
    dbusmenu_menuitem_child_append(root_, item);
    // The root holds its own reference after the append; this drops the one from creation.
    g_object_unref(item);
  }
}

// Separators and hints return before the click handler is connected, so only the remaining kinds
// reach `onChoose_`.
DbusmenuMenuitem* TrayMenu::makeItem(const TrayMenuItem& line, std::size_t index) {
  DbusmenuMenuitem* item = dbusmenu_menuitem_new();
  if (line.kind == TrayMenuItem::Kind::separator) {
    dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_TYPE, "separator");
    return item;
  }
  dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, withoutMnemonics(line.label).c_str());
  if (!line.iconName.empty())
    dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_ICON_NAME, line.iconName.c_str());
  if (line.kind == TrayMenuItem::Kind::hint) {
    dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_ENABLED, FALSE);
    return item;
  }
  // The index counts every line, separators and hints included: in project, separator, quit, the
  // last item carries 2.
  g_object_set_data(G_OBJECT(item), lineIndexKey, GSIZE_TO_POINTER(index));
  g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                   G_CALLBACK(+[](DbusmenuMenuitem* clicked, guint, gpointer self) {
                     auto* menu = static_cast<TrayMenu*>(self);
                     const auto at = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(clicked), lineIndexKey));
                     // Copied: the choice may rebuild the menu.
                     if (at < menu->shown_.size()) menu->onChoose_(TrayMenuItem(menu->shown_[at]));
                   }),
                   this);
  return item;
}

}  // namespace quor
