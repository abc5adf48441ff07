/*
 * Keeps a context as data on the window's GObject, and finds it from a widget by way of the
 * widget's root. The window owns it through the destroy function.
 */
#include "QuorUI/design/WindowContext.hpp"

#include <gtkmm/root.h>

#include "QuorUI/design/ThemeRoot.hpp"

namespace quor {
namespace {

constexpr const char* dataKey = "quor-window-context";

void destroyContext(gpointer context) { delete static_cast<WindowContext*>(context); }

}  // namespace

WindowContext& WindowContext::attach(Gtk::Window& window, ThemeRoot& themeRoot) {
  auto* context = new WindowContext(window, themeRoot);
  // Deletes the context with the window, or at once if another is attached under the same key.
  g_object_set_data_full(G_OBJECT(window.gobj()), dataKey, context, &destroyContext);
  window.add_css_class("quor-window");
  return *context;
}

WindowContext* WindowContext::of(const Gtk::Widget& widget) {
  GtkRoot* root = gtk_widget_get_root(const_cast<GtkWidget*>(widget.gobj()));
  if (!root) return nullptr;
  return static_cast<WindowContext*>(g_object_get_data(G_OBJECT(root), dataKey));
}

Theme WindowContext::themeOf(const Gtk::Widget& widget) {
  if (auto* context = of(widget)) return context->themeRoot().theme();
  return Theme::standard();
}

}  // namespace quor
