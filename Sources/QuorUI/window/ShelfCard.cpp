#include "QuorUI/window/ShelfCard.hpp"

#include <gtkmm/gestureclick.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* shelfCardCss = R"css(
.quor-shelf-name { font-weight: 600; color: @quor_fg; }
.quor-shelf-detail { font-size: 11px; color: @quor_fg2; }
button.quor-shelf-open { background: none; border: none; box-shadow: none; padding: 0; min-height: 0; color: @quor_accent; font-weight: 600; }
)css";

bool within(Gtk::Widget* widget, Gtk::Widget& container, Gtk::Widget& stop) {
  for (; widget && widget != &stop; widget = widget->get_parent())
    if (widget == &container) return true;
  return false;
}

}  // namespace

ShelfCard::ShelfCard(const Project& project, std::function<void()> onOpen)
    : Glib::ObjectBase("QuorShelfCard"), onOpen_(std::move(onOpen)),
      tile_(project.name, ProjectGlyph::symbol(project), 44) {
  ViewStyle::install(shelfCardCss);
  name_.set_text(oneLine(project.name));
  name_.add_css_class("quor-shelf-name");
  name_.set_xalign(0);
  name_.set_single_line_mode(true);
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  CutLabel::showWholeOnHover(name_);
  detail_.add_css_class("quor-shelf-detail");
  detail_.set_xalign(0);
  detail_.set_single_line_mode(true);
  detail_.set_ellipsize(Pango::EllipsizeMode::END);
  CutLabel::showWholeOnHover(detail_);
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::CENTER);
  texts_.append(name_);
  texts_.append(detail_);
  // The controls stand at the card's trailing end on every card alike. The name and the detail
  // (an address) win the room over their titles: they give way to their symbols first, then the
  // texts are cut.
  controls_.set_valign(Gtk::Align::CENTER);
  fitting_ = std::make_unique<FittingRow>(texts_, controls_, sigc::mem_fun(*this, &ShelfCard::setControlForm));
  fitting_->set_hexpand(true);
  row_.append(tile_);
  row_.append(*fitting_);
  row_.set_margin(14);
  row_.set_hexpand(true);
  card_.append(row_);
  setChild(card_);
  hoverLift(22);
  auto click = Gtk::GestureClick::create();
  click->signal_released().connect(sigc::mem_fun(*this, &ShelfCard::onReleased));
  add_controller(click);
  AccessibleName::makePressable(*this, [this] { onOpen_(); });
  AccessibleName::from(*this, name_);
}

void ShelfCard::addControl(Gtk::Widget& control) {
  controls_.append(control);
  if (auto* pill = dynamic_cast<Pill*>(&control)) {
    pills_.push_back(pill);
    pill->label().setCompact(fitting_->form() == ControlForm::compact);
  }
}

void ShelfCard::setControlForm(ControlForm form) {
  for (Pill* pill : pills_) pill->label().setCompact(form == ControlForm::compact);
}

void ShelfCard::onReleased(int, double x, double y) {
  if (within(pick(x, y, Gtk::PickFlags::DEFAULT), controls_, *this)) return;
  onOpen_();
}

ShelfRow::ShelfRow(const std::string& title) : Gtk::Box(Gtk::Orientation::VERTICAL, 12) {
  append(*Gtk::make_managed<SectionHeader>(title));
  cards_.set_margin_top(6);
  cards_.set_margin_bottom(18);
  cards_.set_margin_start(SidewaysScroller::cardRoom);
  cards_.set_margin_end(SidewaysScroller::cardRoom);
  scroller_.set_child(cards_);
  append(bleed_);
}

void ShelfRow::clear() {
  while (auto* card = cards_.get_first_child()) cards_.remove(*card);
}

}  // namespace quor
