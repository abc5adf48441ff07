/*
 * Builds a section's title row and, when both an action title and a callable action are given, a
 * button after it. The action is kept in the header and called through it on each click.
 */
#include "QuorUI/design/SectionHeader.hpp"

#include <gtkmm/button.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"

namespace quor {

SectionHeader::SectionHeader(const std::string& title, std::optional<std::string> actionTitle,
                             std::function<void()> action)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8), title_(title), action_(std::move(action)) {
  set_baseline_position(Gtk::BaselinePosition::TOP);
  title_.add_css_class("quor-section-title");
  title_.set_xalign(0);
  // A long title (a project's name) gives way in its middle rather than widening the page.
  title_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  title_.set_hexpand(true);
  title_.set_valign(Gtk::Align::BASELINE);
  append(title_);
  // From here on actionTitle holds a value. Without a button actionButton_ stays null, which
  // nameAction and showsAction() rely on.
  if (!showsAction(actionTitle, action_)) return;
  actionButton_ = Gtk::make_managed<Gtk::Button>(*actionTitle);
  actionButton_->add_css_class("quor-section-action");
  actionButton_->set_valign(Gtk::Align::BASELINE);
  // The handler reads action_ from this header, so tracking the header disconnects it when the
  // header is destroyed.
  actionButton_->signal_clicked().connect(sigc::track_object([this] { action_(); }, *this));
  append(*actionButton_);
}

void SectionHeader::nameAction(const std::string& name) {
  if (actionButton_) AccessibleName::set(*actionButton_, name);
}

}  // namespace quor
