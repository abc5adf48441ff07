/*
 * Builds a device card as one column of title, spinner, idle block, rows with a note, and a
 * spacer, set on a surface that the card holds as its child. The parts exist from the start, and
 * the setters only change their text and visibility. The getters read that visibility back, so the
 * widgets themselves hold the card's state.
 */
#include "QuorUI/devices/DeviceCard.hpp"

#include <gtkmm/image.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/devices/DeviceStyle.hpp"

namespace quor {
namespace {

constexpr int deviceCardPadding = 18;
constexpr int cardMinimumHeight = 200;
constexpr int cornerRadius = 22;
constexpr int footerGap = 8;

}  // namespace

DeviceCard::DeviceCard(const std::string& title, const std::string& symbol) {
  DeviceStyle::install();
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(symbol));
  AccessibleName::decorative(*image);
  auto* label = Gtk::make_managed<Gtk::Label>(title);
  label->add_css_class("quor-device-headline");
  title_.add_css_class("quor-device-card-title");
  title_.append(*image);
  title_.append(*label);

  spinner_.set_halign(Gtk::Align::START);
  idleTitle_.add_css_class("quor-device-callout");
  idleTitle_.add_css_class("secondary");
  idleTitle_.add_css_class("quor-device-medium");
  idleTitle_.set_xalign(0);
  idleDetail_.add_css_class("quor-device-caption");
  idleDetail_.set_xalign(0);
  idleDetail_.set_wrap(true);
  // Breaks between words where it can, and inside a word only when that word is too long for the
  // line.
  idleDetail_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(idleDetail_);
  idle_.append(idleTitle_);
  idle_.append(idleDetail_);

  note_.add_css_class("quor-device-caption");
  note_.set_xalign(0);
  listed_.append(rows_);
  listed_.append(note_);

  // Takes the spare height of a stretched card, and keeps at least footerGap above the footer when
  // there is none to spare.
  spacer_.set_vexpand(true);
  spacer_.set_size_request(-1, footerGap);

  column_.set_margin(deviceCardPadding);
  // The margins lie outside the requested size: 200 - 2 * 18 = 164 for the column makes 200 with
  // them.
  column_.set_size_request(-1, cardMinimumHeight - 2 * deviceCardPadding);
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&title_, &spinner_, &idle_, &listed_, &spacer_})
    column_.append(*part);
  surface_.append(column_);
  surface_.set_hexpand(true);
  setChild(surface_);
  set_hexpand(true);
  hoverLift(cornerRadius);
  setLoading(false);
  setNote(std::nullopt);
}

// The animation stops along with the hiding, so a hidden spinner does no work.
void DeviceCard::setLoading(bool loading) {
  spinner_.set_visible(loading);
  spinner_.set_spinning(loading);
}

void DeviceCard::setIdle(const std::optional<std::string>& title, const std::string& detail) {
  idle_.set_visible(title.has_value());
  idleTitle_.set_text(title.value_or(""));
  idleDetail_.set_text(detail);
}

void DeviceCard::setNote(const std::optional<std::string>& note) {
  note_.set_visible(note.has_value());
  note_.set_text(note.value_or(""));
}

// Lands below the spacer, which the constructor appends last, and so at the bottom of the card. A
// further call adds another footer and does not replace the first.
void DeviceCard::setFooter(Gtk::Widget& footer) { column_.append(footer); }

// The label keeps its text while the block is hidden, so visibility decides whether there is a
// detail. It is the block's own flag that is read, which does not depend on the card being on
// screen.
std::optional<std::string> DeviceCard::idleDetail() const {
  if (!idle_.get_visible()) return std::nullopt;
  return idleDetail_.get_text();
}

std::optional<std::string> DeviceCard::note() const {
  if (!note_.get_visible()) return std::nullopt;
  return note_.get_text();
}

}  // namespace quor
