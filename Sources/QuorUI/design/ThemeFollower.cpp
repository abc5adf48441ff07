/*
 * Ties a widget's time on screen to the theme root's change signal; each map also delivers the
 * current theme, so changes missed while unmapped are caught up.
 */
#include "QuorUI/design/ThemeFollower.hpp"

#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor {

ThemeFollower::ThemeFollower(Gtk::Widget& widget, std::function<void(const Theme&)> apply)
    : widget_(widget), apply_(std::move(apply)) {
  widget_.signal_map().connect(sigc::mem_fun(*this, &ThemeFollower::onMap));
  widget_.signal_unmap().connect(sigc::mem_fun(*this, &ThemeFollower::onUnmap));
  if (widget_.get_mapped()) onMap();
}

void ThemeFollower::onMap() {
  // Without this, a second map with no unmap between would leave two connections and apply each
  // change twice.
  themeChanged_.disconnect();
  if (auto* context = WindowContext::of(widget_))
    themeChanged_ = context->themeRoot().signalChanged().connect(sigc::mem_fun(*this, &ThemeFollower::deliver));
  deliver();
}

void ThemeFollower::onUnmap() { themeChanged_.disconnect(); }

void ThemeFollower::deliver() { apply_(WindowContext::themeOf(widget_)); }

}  // namespace quor
