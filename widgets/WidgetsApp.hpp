#pragma once
#include <gtkmm/application.h>

#include <memory>

#include "QuorUI/design/ThemeRoot.hpp"
#include "widgets/WidgetOptions.hpp"
#include "widgets/WidgetWindow.hpp"

namespace quor {

// The widgets program: one process per placed widget, each its own application (any number
// may run), in the ember theme, light or dark as the desktop is.
class WidgetsApp : public Gtk::Application {
 public:
  static Glib::RefPtr<WidgetsApp> create(const WidgetOptions& options);

  // "dev.brantic.Widgets.<kind>": a desktop entry of that name describes the widget's windows.
  static std::string applicationID(WidgetKind kind);

  WidgetWindow* window() { return window_.get(); }

 protected:
  explicit WidgetsApp(const WidgetOptions& options);
  void on_activate() override;

 private:
  WidgetOptions options_;
  std::unique_ptr<ThemeRoot> themeRoot_;
  std::unique_ptr<WidgetWindow> window_;
};

}  // namespace quor
