/*
 * Builds the cards of a home shelf and the row that holds them, and keeps the keyboard focus in
 * place while the cards are replaced. A release on a card opens its project unless it lands on the
 * controls. The row catches keys before its cards do and moves the focus along them or hands it to
 * leave_. For a rebuild, clear stores the focus place in pending_, the owner adds the new cards,
 * and settleFocus consumes that place, so the three must run in this order.
 */
#include "QuorUI/window/ShelfCard.hpp"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/root.h>

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/GridKeys.hpp"
#include "QuorUI/design/Click.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/CardFocus.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* shelfCardCss = R"css(
/* The focus ring follows the card's corners, not its square box. */
.quor-shelf-card { border-radius: 22px; }
.quor-shelf-name { font-weight: 600; color: @quor_fg; }
.quor-shelf-detail { font-size: 11px; color: @quor_fg2; }
button.quor-shelf-open { background: none; border: none; box-shadow: none; padding: 0; min-height: 0; color: @quor_accent; font-weight: 600; }
)css";

// Climbs from the widget through its parents and gives up at `stop` or at the top; a null widget
// is within nothing.
bool within(Gtk::Widget* widget, Gtk::Widget& container, Gtk::Widget& stop) {
  for (; widget && widget != &stop; widget = widget->get_parent())
    if (widget == &container) return true;
  return false;
}

}  // namespace

ShelfCard::ShelfCard(const Project& project, std::function<void()> onOpen)
    : Glib::ObjectBase("QuorShelfCard"), projectID_(project.id), onOpen_(std::move(onOpen)),
      tile_(project.name, ProjectGlyph::symbol(project), 44) {
  ViewStyle::install(shelfCardCss);
  add_css_class("quor-shelf-card");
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
  // The row calls setControlForm when the room calls for another form, which reaches the pills
  // added so far.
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
  Click::onRelease(*this, *click, sigc::mem_fun(*this, &ShelfCard::onReleased));
  add_controller(click);
  AccessibleName::makePressable(*this, [this] { onOpen_(); });
  AccessibleName::from(*this, name_);
}

void ShelfCard::setDetail(const std::string& detail) {
  detail_.set_text(detail);
  Spoken::describe(*this, detail);
}

void ShelfCard::addControl(Gtk::Widget& control) {
  controls_.append(control);
  if (auto* pill = dynamic_cast<Pill*>(&control)) {
    pills_.push_back(pill);
    // A pill that comes later takes the form the row already has, rather than waiting for the next
    // change of form.
    pill->label().setCompact(fitting_->form() == ControlForm::compact);
  }
}

void ShelfCard::setControlForm(ControlForm form) {
  for (Pill* pill : pills_) pill->label().setCompact(form == ControlForm::compact);
}

void ShelfCard::onReleased(double x, double y) {
  // pick finds the innermost widget under the pointer. Without this test a click on Stop would
  // open the project as well.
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
  // Ahead of the window's own arrows, which would go into a card's controls whichever way
  // they point.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object([this](guint key, guint, Gdk::ModifierType state) { return onKey(key, state); }, *this),
      false);
  add_controller(keys);
}

std::vector<ShelfCard*> ShelfRow::shownCards() {
  std::vector<ShelfCard*> shown;
  for (auto* child = cards_.get_first_child(); child; child = child->get_next_sibling())
    if (auto* card = dynamic_cast<ShelfCard*>(child); card && card->get_visible()) shown.push_back(card);
  return shown;
}

bool ShelfRow::enter() {
  const auto shown = shownCards();
  return !shown.empty() && shown.front()->grab_focus();
}

bool ShelfRow::onKey(unsigned key, Gdk::ModifierType state) {
  // With a modifier held the key is left to others.
  if (!GridKeys::pressedAlone(state)) return false;
  const auto shown = shownCards();
  const auto holder = std::ranges::find_if(shown, [](ShelfCard* card) { return FocusSuccession::holds(*card); });
  if (holder == shown.end()) return false;
  auto* root = get_root();
  // Arrows in a popover opened from a card belong to the popover, not to the row.
  if (Gtk::Widget* focus = root ? root->get_focus() : nullptr; focus && CardFocus::inPopover(*focus, **holder))
    return false;
  // First the card's own controls, then the next card. The key is consumed even at the row's end,
  // so the focus cannot leave sideways.
  if (const auto move = GridKeys::sidewaysOf(key)) {
    const bool forward = *move == GridKeys::Move::next;
    if (CardFocus::stepWithin(**holder, forward)) return true;
    GridKeys::focusAlongRow(*move, shown, static_cast<std::size_t>(holder - shown.begin()));
    return true;
  }
  const auto move = GridKeys::moveOf(key);
  if (move != GridKeys::Move::up && move != GridKeys::Move::down) return false;
  // Consumed whether or not anything took the focus, or the arrow would go on to the window's own
  // handling.
  if (leave_) leave_(move == GridKeys::Move::down);
  return true;
}

void ShelfRow::clear() {
  // Read before the cards go, since the focus cannot be traced to a card afterwards. A second
  // clear before settleFocus would find an empty row and lose the place.
  pending_ = focusPlace();
  while (auto* card = cards_.get_first_child()) cards_.remove(*card);
}

std::optional<ShelfRow::FocusPlace> ShelfRow::focusPlace() {
  std::size_t index = 0;
  for (auto* child = cards_.get_first_child(); child; child = child->get_next_sibling(), ++index) {
    auto* card = dynamic_cast<ShelfCard*>(child);
    if (!card || !FocusSuccession::holds(*card)) continue;
    // fromEnd stays empty when the card itself has the focus. With Open and Stop on the card, Stop
    // is 0 and Open is 1.
    FocusPlace place{card->projectID(), index, std::nullopt};
    std::size_t fromEnd = 0;
    for (auto* control = card->controls().get_last_child(); control; control = control->get_prev_sibling(), ++fromEnd)
      if (FocusSuccession::holds(*control)) place.fromEnd = fromEnd;
    return place;
  }
  return std::nullopt;
}

// Made anew in a frame, the cards take the focus before GTK would let it fall from the card
// that went to the top of the window.
ShelfRow::Focus ShelfRow::settleFocus() {
  // Taken out, so that one clear is settled once; another call reports elsewhere.
  const auto place = std::exchange(pending_, std::nullopt);
  if (!place) return Focus::elsewhere;
  // Kept after pending_ is emptied, so a subclass can ask focusedProject once this returns. It is
  // not reset when the focus was elsewhere, so it holds only for stayed and movedOn.
  focused_ = *place;
  std::vector<ShelfCard*> shown;
  for (auto* child = cards_.get_first_child(); child; child = child->get_next_sibling())
    if (auto* card = dynamic_cast<ShelfCard*>(child)) shown.push_back(card);
  // The project's card is looked for by ID, so the focus follows it when the order changes.
  for (ShelfCard* card : shown)
    if (card->projectID() == place->project && focusOn(*card, place->fromEnd)) return Focus::stayed;
  // The old index is held to the new row: with the focus on the third card (2) and two cards left,
  // min(2, 1) picks the last.
  if (!shown.empty()) focusOn(*shown[std::min(place->card, shown.size() - 1)], place->fromEnd);
  else FocusSuccession::toNeighbour(*this);
  return Focus::movedOn;
}

// Counting from the end keeps Stop at 0 when an Open appears before it. If the place no longer
// exists, such as 1 with only Stop left, or its control takes no focus, the card itself is tried.
bool ShelfRow::focusOn(ShelfCard& card, std::optional<std::size_t> fromEnd) {
  if (fromEnd) {
    std::size_t counted = 0;
    for (auto* control = card.controls().get_last_child(); control; control = control->get_prev_sibling(), ++counted)
      if (counted == *fromEnd && control->child_focus(Gtk::DirectionType::TAB_FORWARD)) return true;
  }
  return card.grab_focus();
}

}  // namespace quor
