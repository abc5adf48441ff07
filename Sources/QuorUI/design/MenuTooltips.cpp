#include "QuorUI/design/MenuTooltips.hpp"

#include <gtk/gtk.h>

#include <utility>
#include <vector>

namespace quor::MenuTooltips {
namespace {

constexpr const char* quietKey = "quor-quiet-tooltips";

guint querySignal() {
  static const guint signal = g_signal_lookup("query-tooltip", GTK_TYPE_WIDGET);
  return signal;
}

// What a window keeps while popovers of its own are open: how many are, and the widgets whose
// tooltips it quieted, held until the last one closes.
struct QuietWindow {
  int openPopovers = 0;
  std::vector<GtkWidget*> quieted;

  QuietWindow() = default;
  QuietWindow(const QuietWindow&) = delete;
  QuietWindow& operator=(const QuietWindow&) = delete;
  ~QuietWindow() {
    for (GtkWidget* widget : quieted) g_object_unref(widget);
  }

  void quiet(GtkWidget* widget) {
    gtk_widget_set_has_tooltip(widget, FALSE);
    // A handler of the widget's own answers the query under way whatever has-tooltip says.
    g_signal_handlers_block_matched(widget, G_SIGNAL_MATCH_ID, querySignal(), 0, nullptr, nullptr, nullptr);
    quieted.push_back(GTK_WIDGET(g_object_ref(widget)));
  }

  void giveBack() {
    for (GtkWidget* widget : std::exchange(quieted, {})) {
      g_signal_handlers_unblock_matched(widget, G_SIGNAL_MATCH_ID, querySignal(), 0, nullptr, nullptr, nullptr);
      gtk_widget_set_has_tooltip(widget, TRUE);
      g_object_unref(widget);
    }
  }
};

QuietWindow* quietWindowOf(GtkWidget* widget) {
  GtkRoot* root = gtk_widget_get_root(widget);
  return root ? static_cast<QuietWindow*>(g_object_get_data(G_OBJECT(root), quietKey)) : nullptr;
}

bool insideOpenPopover(GtkWidget* widget) {
  for (; widget; widget = gtk_widget_get_parent(widget))
    if (GTK_IS_POPOVER(widget) && gtk_widget_get_mapped(widget)) return true;
  return false;
}

void popoverOpened(GtkWidget* popover) {
  GtkRoot* root = gtk_widget_get_root(popover);
  if (!root) return;
  auto* window = static_cast<QuietWindow*>(g_object_get_data(G_OBJECT(root), quietKey));
  if (!window) {
    window = new QuietWindow;
    g_object_set_data_full(G_OBJECT(root), quietKey, window,
                           [](gpointer data) { delete static_cast<QuietWindow*>(data); });
  }
  ++window->openPopovers;
}

void popoverClosed(GtkWidget* popover) {
  QuietWindow* window = quietWindowOf(popover);
  if (!window || --window->openPopovers > 0) return;
  window->giveBack();
  g_object_set_data(G_OBJECT(gtk_widget_get_root(popover)), quietKey, nullptr);
}

gboolean onMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0])); GTK_IS_POPOVER(widget)) popoverOpened(widget);
  return TRUE;
}

gboolean onUnmapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0])); GTK_IS_POPOVER(widget)) popoverClosed(widget);
  return TRUE;
}

// GTK asks each widget from the one under the pointer up to its window for a tooltip, and only
// those that say they have one. Asked while its window has a popover open, a widget outside it
// stops saying so until the last popover closes: this query and every later one pass it by. So
// only the widgets the pointer meets are touched, including those made while the menu is open.
gboolean onQueried(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  if (QuietWindow* window = quietWindowOf(widget); window && !insideOpenPopover(widget)) window->quiet(widget);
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
  g_signal_add_emission_hook(querySignal(), 0, onQueried, nullptr, nullptr);
}

}  // namespace quor::MenuTooltips
