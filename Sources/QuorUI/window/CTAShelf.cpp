/*
 * Builds the home page's cards and makes them anew when the visible ids or their context change.
 * Model and settings signals only request a deferred sync, which compares against what was last
 * shown, notes which button holds the focus, replaces the row's children and puts the focus back.
 * A card's button records in `acted_` what is to be said before it calls the model, and
 * `keepFocus` says it once that card has gone. `shown_` and the row's children run in the same
 * order, so an index into one serves for the other.
 */
#include "QuorUI/window/CTAShelf.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include <algorithm>

#include "QuorUI/browser/GridKeys.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/AnimatedIllustration.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/layout/AsideRow.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* ctaShelfCss = R"css(
.quor-cta {
  border-radius: 26px;
  background-image: linear-gradient(to bottom left, @quor_accent_soft, @quor_surface);
  box-shadow: 0 4px 12px @quor_card_shadow, inset 0 0 0 1px @quor_hero_border;
}
.quor-cta-headline { font-size: 20px; font-weight: 700; color: @quor_fg; }
.quor-cta-body { color: @quor_fg2; }
)css";

// Taken off twice when the card's width limit is turned into the inner row's: 400 - 2 * 20 = 360.
constexpr int cardPadding = 20;
// How far the dismiss button reaches into the card's text column from its trailing edge.
constexpr int dismissRoom = 16;

}  // namespace

CTACardView::CTACardView(const CTACard& card, std::function<void()> onAction, std::function<void()> onDismiss) {
  ViewStyle::install(ctaShelfCss);
  layers_.add_css_class("quor-cta");
  layers_.set_size_request(narrowest, 190);
  headline_.set_text(card.headline);
  headline_.add_css_class("quor-cta-headline");
  body_.set_text(card.body);
  body_.add_css_class("quor-cta-body");
  for (auto* label : {&headline_, &body_}) {
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label->set_max_width_chars(24);
    column_.append(*label);
  }
  // The headline keeps clear of the dismiss button in the corner, over which a card without its
  // drawing would run it.
  headline_.set_margin_end(dismissRoom);
  // Takes the spare height, so the pill sits at the card's bottom however short the texts are;
  // with none to spare, 6 pixels remain.
  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_vexpand(true);
  spacer->set_size_request(-1, 6);
  column_.append(*spacer);
  auto* pill = Gtk::make_managed<Pill>(card.button, PillStyle::prominent, std::nullopt, std::move(onAction));
  pill->set_halign(Gtk::Align::START);
  pill->nameAs(card.buttonName());
  // Borrowed from the managed pill, so the pointer holds as long as the pill stays in the column.
  action_ = &pill->button();
  column_.append(*pill);
  column_.set_hexpand(true);
  auto* drawing = Gtk::make_managed<AnimatedIllustration>(card.illustration, 3);
  drawing->set_size_request(130, 130);
  drawing->set_valign(Gtk::Align::CENTER);
  // The row inside the card's padding: the drawing shows from the card's width that has room for it.
  auto* row = Gtk::make_managed<AsideRow>(column_, *drawing, withDrawingFrom - 2 * cardPadding, 8);
  row->set_margin(cardPadding);
  layers_.set_child(*row);
  auto* dismiss = Gtk::make_managed<IconButton>("xmark", "Dismiss", std::move(onDismiss));
  AccessibleName::set(*dismiss, "Dismiss \u201C" + card.headline + "\u201D");
  AccessibleName::focusInChildOrder(layers_);
  dismiss->set_halign(Gtk::Align::END);
  dismiss->set_valign(Gtk::Align::START);
  dismiss->set_margin(10);
  dismiss_ = dismiss;
  layers_.add_overlay(*dismiss);
  setChild(layers_);
  hoverLift(26);
}

Gtk::Button& CTACardView::actionButton() { return *action_; }

CTAShelf::CTAShelf(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL), model_(model), deferred_([this] { sync(); }) {
  row_.set_margin_top(6);
  row_.set_margin_bottom(18);
  append(row_);
  model_.signalDerivedChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  model_.settings().settings().signalChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  // Ahead of the window's own arrows, which would go on through the cards' buttons whichever way
  // they point.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object([this](guint key, guint, Gdk::ModifierType state) { return onKey(key, state); }, *this),
      false);
  add_controller(keys);
  // The first build runs directly, not through the main loop, so the cards are there as soon as
  // the shelf is constructed.
  sync();
}

std::vector<CTACardView*> CTAShelf::cards() {
  std::vector<CTACardView*> result;
  // The unchecked cast relies on the row holding nothing but the views that `sync` appends.
  for (auto* child = row_.get_first_child(); child; child = child->get_next_sibling())
    result.push_back(static_cast<CTACardView*>(child));
  return result;
}

void CTAShelf::sync() {
  auto visible = model_.visibleCTAs();
  const auto& context = model_.ctaContext();
  // A change that alters no card ends here, which keeps the widgets and their focus. On the first
  // call `shownContext_` is still empty, so the test fails even with no visible card and the shelf
  // gets hidden below.
  if (visible == shown_ && shownContext_ == context) return;
  // Has to come before `shown_` is overwritten and the old cards are removed, as it pairs the old
  // widgets with the old ids.
  const auto focused = focusPlace();
  shown_ = std::move(visible);
  shownContext_ = context;
  while (auto* child = row_.get_first_child()) row_.remove(*child);
  for (const auto id : shown_) {
    const CTACard card = CTACard::of(id, context);
    auto* view = Gtk::make_managed<CTACardView>(
        card,
        [this, id, done = card.done] {
          // Recorded before the model is called, so the words are ready whenever the card's
          // removal gets synced.
          acted_ = Acted{id, done};
          model_.perform(id).detach();
        },
        [this, id, headline = card.headline] {
          acted_ = Acted{id, "Dismissed \u201C" + headline + "\u201D."};
          model_.dismiss(id);
        });
    row_.append(*view);
  }
  // An empty row would still take up its margins, 6 above and 18 below.
  set_visible(!shown_.empty());
  if (focused) keepFocus(*focused);
}

// True ends the key's journey before the focused button sees it, since the controller works in the
// capture phase; false lets the key travel on.
bool CTAShelf::onKey(unsigned key, Gdk::ModifierType state) {
  if (!GridKeys::pressedAlone(state)) return false;
  std::vector<Gtk::Widget*> controls;
  // Two controls a card, in the order the arrows walk them: with two cards, index 2 is the second
  // card's action button.
  for (CTACardView* card : cards())
    if (card->get_visible()) controls.insert(controls.end(), {&card->actionButton(), &card->dismissButton()});
  const auto focused = std::ranges::find_if(controls, [](Gtk::Widget* control) { return control->has_focus(); });
  if (focused == controls.end()) return false;
  if (const auto move = GridKeys::sidewaysOf(key)) {
    GridKeys::focusAlongRow(*move, controls, static_cast<std::size_t>(focused - controls.begin()));
    // Handled whatever the move did, so an arrow at either end of the row doesn't go on to the
    // window.
    return true;
  }
  const auto move = GridKeys::moveOf(key);
  if (move != GridKeys::Move::up && move != GridKeys::Move::down) return false;
  // Going up, the control before the shelf is the fallback when `leave_` is unset or took nothing;
  // going down there is none, and the focus stays where it is.
  const bool down = move == GridKeys::Move::down;
  // Above the shelf stands no row of cards, but the page's own controls.
  if (!(leave_ && leave_(down)) && !down) FocusSuccession::toControlBefore(*this);
  return true;
}

// None when the focus is outside the cards. A focus inside a card but not on its dismiss button
// counts as being on its action button.
std::optional<CTAShelf::FocusPlace> CTAShelf::focusPlace() {
  const auto shownCards = cards();
  for (std::size_t index = 0; index < shownCards.size(); ++index)
    if (FocusSuccession::holds(*shownCards[index]))
      return FocusPlace{shown_.at(index), index, FocusSuccession::holds(shownCards[index]->dismissButton())};
  return std::nullopt;
}

// Made anew in a frame, the cards take the focus before GTK would let it fall from the card that
// went to the top of the window.
void CTAShelf::keepFocus(const FocusPlace& place) {
  const auto shownCards = cards();
  const auto focusOn = [&place](CTACardView& card) {
    (place.onDismiss ? card.dismissButton() : card.actionButton()).grab_focus();
  };
  // The card is still there, perhaps at another index or with new words: its new widget takes the
  // focus and nothing is said.
  if (const auto same = std::ranges::find(shown_, place.id); same != shown_.end())
    return focusOn(*shownCards.at(static_cast<std::size_t>(same - shown_.begin())));
  // With the card gone, its old index picks the neighbour. Losing the last of three leaves two, so
  // min(2, 1) gives index 1; losing the first gives index 0, the card that moved up.
  if (!shownCards.empty()) focusOn(*shownCards[std::min(place.card, shownCards.size() - 1)]);
  else FocusSuccession::toNeighbour(*this);
  // Said only when the card that went is the one last acted on and it has words for it; a card
  // that leaves for another reason goes silently.
  if (acted_ && acted_->id == place.id && !acted_->done.empty()) Spoken::say(*this, acted_->done);
}

}  // namespace quor
