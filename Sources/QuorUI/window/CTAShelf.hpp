#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/layout/EvenRow.hpp"
#include "QuorUI/window/CTACard.hpp"
#include "QuorUI/window/DeferredSync.hpp"

namespace quor {

// One call-to-action card: drawing, headline, one sentence, an action pill and a dismiss
// button in the corner, named after the card and reached after its pill. At least 300 by 190;
// narrower than 400, it leaves out its drawing and gives the words its room.
class CTACardView : public MotionBin {
 public:
  // The card's width in the row, as the row shares the room (`EvenRow`).
  static constexpr int narrowest = 300;
  static constexpr int withDrawingFrom = 400;
  static constexpr int widest = 2 * withDrawingFrom;

  CTACardView(const CTACard& card, std::function<void()> onAction, std::function<void()> onDismiss);
  Gtk::Button& actionButton();
  Gtk::Button& dismissButton() { return *dismiss_; }

 private:
  // A type of its own, so that Tab reaches the dismiss button drawn in the corner after the
  // card it dismisses.
  struct Layers : Gtk::Overlay {
    Layers() : Glib::ObjectBase("QuorCTALayers") {}
  };

  Layers layers_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 8};
  Gtk::Label headline_;
  Gtk::Label body_;
  Gtk::Button* action_ = nullptr;
  Gtk::Button* dismiss_ = nullptr;
};

// The row of up to three cards under the greeting, which share its width, going on in a line
// under it where they would be narrower than a card can be, so each shows whole; absent when no
// card is left. The cards are made anew whenever what they say changes; the keyboard focus on one
// stays on its button, and with the card gone goes to the same button of its nearest neighbour
// (with no card left, to the control after the row), where what the card's button did is said.
//
// The arrows are those of the other home shelves: Left and Right go along the row, through each
// card's button and dismiss button in turn (the cards themselves take no focus), never out of
// it; Up and Down leave it, for the row of cards below it or the control above it.
class CTAShelf : public Gtk::Box {
 public:
  // Gives the focus to what stands below the shelf (`down`) or above it; false when nothing took it.
  using Leave = std::function<bool(bool down)>;

  explicit CTAShelf(AppModel& model);
  void setLeave(Leave leave) { leave_ = std::move(leave); }
  const std::vector<CTAID>& shown() const { return shown_; }
  std::vector<CTACardView*> cards();

 private:
  // The card that had the focus, its place in the row, and whether its dismiss button had it.
  struct FocusPlace {
    CTAID id;
    std::size_t card;
    bool onDismiss;
  };
  // What a card's button did, said once the card has gone.
  struct Acted {
    CTAID id;
    std::string done;
  };

  void sync();
  std::optional<FocusPlace> focusPlace();
  void keepFocus(const FocusPlace& place);
  bool onKey(unsigned key, Gdk::ModifierType state);

  AppModel& model_;
  Leave leave_;
  std::optional<Acted> acted_;
  EvenRow row_{CTACardView::narrowest, CTACardView::widest, 18, EvenRow::Overflow::wrap};
  std::vector<CTAID> shown_;
  std::optional<CTAContext> shownContext_;
  DeferredSync deferred_;
};

}  // namespace quor
