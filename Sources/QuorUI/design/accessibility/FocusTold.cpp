#include "QuorUI/design/accessibility/FocusTold.hpp"

#include <gtk/gtk.h>

#include <utility>

namespace quor::FocusTold {
namespace {

// GTK marks the control that takes the focus as focused before it tells assistive technologies
// of the focus (its window first hands the focus along the widgets above the control, then
// gives it to the control), so a control realized here is told as it should be. Realizing
// changes nothing drawn: the control is still drawn only once what holds it is shown. A
// control whose window is not realized yet is told when the window shows.
gboolean realizeOnFocus(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  const auto before = static_cast<GtkStateFlags>(g_value_get_flags(&values[1]));
  const bool focused = (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_FOCUSED) != 0;
  if (!focused || (before & GTK_STATE_FLAG_FOCUSED) != 0 || gtk_widget_get_realized(widget)) return TRUE;
  GtkNative* native = gtk_widget_get_native(widget);
  if (native && gtk_widget_get_realized(GTK_WIDGET(native))) gtk_widget_realize(widget);
  return TRUE;
}

}  // namespace

void realizeWhatTakesTheFocus() {
  static bool realizing = false;
  if (std::exchange(realizing, true)) return;
  // The signal exists once the class does.
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("state-flags-changed", GTK_TYPE_WIDGET), 0, realizeOnFocus, nullptr,
                             nullptr);
}

}  // namespace quor::FocusTold
