/*
 * Builds the card from top to bottom: the title, the surface around the content box, and a footer
 * label if one was given.
 */
#include "QuorUI/settings/SettingsCard.hpp"

#include "QuorUI/settings/SettingsStyle.hpp"

namespace quor {

SettingsCard::SettingsCard(const std::string& title, std::optional<std::string> footer)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), title_(title) {
  SettingsStyle::install();
  add_css_class("quor-settings-card");
  title_.add_css_class("quor-settings-card-title");
  title_.set_xalign(0);
  title_.set_wrap(true);
  content_.add_css_class("quor-settings-card-content");
  content_.set_hexpand(true);
  surface_.append(content_);
  // The base class is named because the card's own `append` puts a widget into `content_`, inside
  // the surface.
  Gtk::Box::append(title_);
  Gtk::Box::append(surface_);
  if (footer) {
    footer_ = Gtk::make_managed<Gtk::Label>(*footer);
    footer_->add_css_class("quor-settings-footer");
    footer_->set_xalign(0);
    footer_->set_wrap(true);
    footer_->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    Gtk::Box::append(*footer_);
  }
}

// A card built without a footer takes the title and drops the footer text.
void SettingsCard::setWords(const std::string& title, const std::string& footer) {
  title_.set_text(title);
  if (footer_) footer_->set_text(footer);
}

}  // namespace quor
