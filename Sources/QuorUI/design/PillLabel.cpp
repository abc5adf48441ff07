/*
 * Lays out a symbol and title, and keeps the accessible name and tooltip of the control around
 * them in step. The label's visibility is itself the compact state, which setTitle and nameControl
 * read back. The control is a bare pointer supplied through names(); until then only the label
 * itself changes.
 */
#include "QuorUI/design/PillLabel.hpp"

#include <glibmm/ustring.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {

PillLabel::PillLabel(std::string_view title, PillStyle style, std::optional<std::string> systemImage)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 5), style_(style) {
  add_css_class("quor-pill");
  add_css_class(cssClass(style));
  set_valign(Gtk::Align::CENTER);
  if (systemImage) {
    image_ = Gtk::make_managed<Gtk::Image>();
    image_->set_from_icon_name(Symbols::iconName(*systemImage));
    append(*image_);
  }
  setTitle(title);
  append(label_);
}

void PillLabel::names(Gtk::Widget& control) {
  control_ = &control;
  nameControl();
}

void PillLabel::nameAs(std::string name) {
  name_ = std::move(name);
  nameControl();
}

void PillLabel::nameControl() {
  // A name given before the control is kept in name_ and applied once names() runs.
  if (!control_) return;
  // The same name in both forms: a hidden label may not name its button any more.
  if (!name_.empty()) AccessibleName::set(*control_, name_);
  else if (isCompact()) AccessibleName::set(*control_, title_);
  else AccessibleName::from(*control_, label_);
}

void PillLabel::setTitle(std::string_view title) {
  title_ = title;
  AccessibleName::showInCapitals(label_, title_);
  // Runs the compact form again so that the tooltip and name take the new title.
  if (isCompact()) setCompact(true);
}

void PillLabel::setCompact(bool compact) {
  // Without a symbol the label stays, or the pill would be empty; isCompact() then remains false.
  label_.set_visible(!compact || !image_);
  if (compact && image_) add_css_class("compact");
  else remove_css_class("compact");
  if (!control_) return;
  // The flag marks a tooltip set here: one the control already had is neither replaced nor removed
  // on expanding.
  if (compact && (tooltipIsTitle_ || !control_->get_has_tooltip())) {
    Tooltip::set(*control_, title_);
    tooltipIsTitle_ = true;
  } else if (!compact && tooltipIsTitle_) {
    control_->set_has_tooltip(false);
    tooltipIsTitle_ = false;
  }
  nameControl();
}

void PillLabel::setDimmed(bool dimmed) {
  if (dimmed) add_css_class("dimmed");
  else remove_css_class("dimmed");
}

void PillLabel::setStyle(PillStyle style) {
  // The old class goes first, while style_ still tells which one it is.
  remove_css_class(cssClass(style_));
  style_ = style;
  add_css_class(cssClass(style_));
}

std::string PillLabel::displayTitle(std::string_view title) {
  return Glib::ustring(std::string(title)).uppercase();
}

const char* PillLabel::cssClass(PillStyle style) {
  switch (style) {
    case PillStyle::quiet: return "quiet";
    case PillStyle::destructive: return "destructive";
    case PillStyle::prominent: break;
  }
  return "prominent";
}

}  // namespace quor
