#include "QuorUI/design/MenuTooltips.hpp"

#include <gtk/gtk.h>

#include <utility>
#include <vector>

namespace quor::MenuTooltips {
namespace {

constexpr const char* quietedKey = "quor-quieted-tooltips";

// The widgets a popover quieted, held until it gives their tooltips back.
struct Quieted {
  std::vector<GtkWidget*> widgets;
  ~Quieted() {
    for (GtkWidget* widget : widgets) g_object_unref(widget);
  }
};

void quiet(GtkWidget* popover) {
  auto* quieted = new Quieted;
  for (GtkWidget* widget = gtk_widget_get_parent(popover); widget; widget = gtk_widget_get_parent(widget)) {
    if (!gtk_widget_get_has_tooltip(widget)) continue;
    gtk_widget_set_has_tooltip(widget, FALSE);
    quieted->widgets.push_back(GTK_WIDGET(g_object_ref(widget)));
  }
  g_object_set_data_full(G_OBJECT(popover), quietedKey, quieted,
                         [](gpointer data) { delete static_cast<Quieted*>(data); });
}

void giveBack(GtkWidget* popover) {
  auto* quieted = static_cast<Quieted*>(g_object_get_data(G_OBJECT(popover), quietedKey));
  if (!quieted) return;
  for (GtkWidget* widget : quieted->widgets) gtk_widget_set_has_tooltip(widget, TRUE);
  g_object_set_data(G_OBJECT(popover), quietedKey, nullptr);
}

gboolean onMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0])); GTK_IS_POPOVER(widget)) quiet(widget);
  return TRUE;
}

gboolean onUnmapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0])); GTK_IS_POPOVER(widget)) giveBack(widget);
  return TRUE;
}

}  // namespace

void quietWhileOpen() {
  static bool quieting = false;
  if (std::exchange(quieting, true)) return;
  // The signals exist once the class does.
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, onMapped, nullptr, nullptr);
  g_signal_add_emission_hook(g_signal_lookup("unmap", GTK_TYPE_WIDGET), 0, onUnmapped, nullptr, nullptr);
}

}  // namespace quor::MenuTooltips
