#include "QuorUI/settings/SettingsControls.hpp"

#include <glibmm/main.h>
#include <gtkmm/gestureclick.h>

#include "QuorUI/design/Click.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"

namespace quor {

namespace SettingsControls {

Gtk::Label& label(const std::string& text, const char* cssClass) {
  auto* label = Gtk::make_managed<Gtk::Label>(text);
  label->add_css_class(cssClass);
  label->set_xalign(0);
  label->set_wrap(true);
  label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(*label);
  return *label;
}

void errorLine(Gtk::Label& label) {
  label.add_css_class("quor-settings-error");
  label.set_xalign(0);
  label.set_wrap(true);
  WrappingText::breakWithoutHyphens(label);
  label.set_visible(false);
}

Pill& pill(const std::string& title, PillStyle style, std::function<void()> action,
           const std::optional<std::string>& spoken) {
  auto* made = Gtk::make_managed<Pill>(title, style, std::nullopt, std::move(action));
  if (spoken) {
    // Said in full instead of the capitals the pill shows.
    gtk_accessible_reset_relation(GTK_ACCESSIBLE(made->button().gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
    AccessibleName::set(made->button(), *spoken);
  }
  return *made;
}

Gtk::Widget& spreadRow(Gtk::Widget& leading, Gtk::Widget& trailing, int room) {
  leading.set_halign(Gtk::Align::FILL);
  leading.set_valign(Gtk::Align::CENTER);
  trailing.set_valign(Gtk::Align::CENTER);
  return *Gtk::make_managed<WrapRow>(leading, trailing, WrapRow::Fill::leading, room, 12);
}

}  // namespace SettingsControls

SwitchRow::SwitchRow(const std::string& title, std::function<bool()> read, std::function<void(bool)> write)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12), title_(title), read_(std::move(read)), write_(std::move(write)) {
  title_.add_css_class("quor-settings-label");
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_wrap(true);
  title_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  switch_.set_valign(Gtk::Align::CENTER);
  AccessibleName::set(switch_, title);
  append(title_);
  append(switch_);
  switch_.signal_state_set().connect(sigc::mem_fun(*this, &SwitchRow::onStateSet), false);
  // The title is part of the control, as a switch's row is on this desktop: a click on it flips
  // the switch (a disabled row takes no click).
  auto click = Gtk::GestureClick::create();
  Click::onRelease(title_, *click, sigc::track_object([this](double, double) { switch_.activate(); }, *this));
  title_.add_controller(click);
  sync();
}

SwitchRow& SwitchRow::nameAs(const std::string& name) {
  AccessibleName::set(switch_, name);
  return *this;
}

void SwitchRow::sync() {
  syncing_ = true;
  const bool on = read_();
  switch_.set_active(on);
  switch_.set_state(on);
  syncing_ = false;
}

bool SwitchRow::onStateSet(bool on) {
  if (syncing_) return false;
  write_(on);
  sync();
  // GTK 4.8 reports the flip it was asked for once this handler returns, even when `sync` has
  // turned the switch back: screen readers hear what it shows from the next turn of the loop.
  Glib::signal_idle().connect_once(sigc::track_object(
      [this] {
        gtk_accessible_update_state(GTK_ACCESSIBLE(switch_.gobj()), GTK_ACCESSIBLE_STATE_CHECKED,
                                    switch_.get_active(), -1);
      },
      *this));
  return true;
}

}  // namespace quor
