#pragma once
#include <glib-object.h>
#include <gtkmm/widget.h>

namespace quor {

// A widget remembered without keeping it alive: `get()` answers none once GTK has let it go,
// whether or not it had a C++ side of ours.
class WeakWidget {
 public:
  WeakWidget();
  explicit WeakWidget(Gtk::Widget* widget);
  ~WeakWidget();
  WeakWidget(const WeakWidget&) = delete;
  WeakWidget& operator=(const WeakWidget&) = delete;

  void set(Gtk::Widget* widget);
  Gtk::Widget* get() const;

 private:
  mutable GWeakRef ref_;
};

}  // namespace quor
