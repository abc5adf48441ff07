#include "QuorUI/design/WeakWidget.hpp"

namespace quor {

WeakWidget::WeakWidget() { g_weak_ref_init(&ref_, nullptr); }

WeakWidget::WeakWidget(Gtk::Widget* widget) : WeakWidget() { set(widget); }

WeakWidget::~WeakWidget() { g_weak_ref_clear(&ref_); }

void WeakWidget::set(Gtk::Widget* widget) { g_weak_ref_set(&ref_, widget ? widget->gobj() : nullptr); }

Gtk::Widget* WeakWidget::get() const {
  GObject* object = static_cast<GObject*>(g_weak_ref_get(&ref_));
  if (!object) return nullptr;
  // Still held by its parent or its window; ours is only a look. A widget whose C++ side is
  // gone is on its way out with its page, though a cross-fade or the focus still holds it.
  auto* widget = dynamic_cast<Gtk::Widget*>(Glib::ObjectBase::_get_current_wrapper(object));
  g_object_unref(object);
  return widget;
}

}  // namespace quor
