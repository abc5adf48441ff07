#include "QuorUI/browser/CardRows.hpp"

#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/noselection.h>
#include <gtkmm/root.h>
#include <gtkmm/signallistitemfactory.h>

#include <algorithm>
#include <map>
#include <optional>

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/GridKeys.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/CardFocus.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/OwnClass.hpp"

namespace quor {
namespace {

// The cards' corner radius, which shapes the lifted card's shadow.
constexpr double cardRadius = 22;
// Cards past the first dozen appear at once.
constexpr std::size_t staggeredCells = 12;
// Rows beyond the screen that get their cards ahead of being scrolled to, and that keep them.
constexpr std::size_t rowsAhead = 2;
constexpr std::size_t rowsKept = 6;

// What in `widget` takes the focus, in the order Tab visits it: a card before its controls.
void collectFocusable(Gtk::Widget& widget, std::vector<Gtk::Widget*>& found) {
  if (!widget.get_visible() || !widget.get_can_focus()) return;
  if (widget.get_focusable()) found.push_back(&widget);
  for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
    collectFocusable(*child, found);
}

// Gives the focus to a card, or going backwards to its last control. A row past the screen is
// hidden by GTK 4.8 until the list scrolls to it, and GTK's own step passes over what is hidden:
// there the control takes the focus straight away, and the list scrolls to it.
Gtk::DirectionType tab(bool forward) {
  return forward ? Gtk::DirectionType::TAB_FORWARD : Gtk::DirectionType::TAB_BACKWARD;
}

bool enterCard(Gtk::Widget& card, bool forward) {
  if (card.get_mapped()) return card.child_focus(tab(forward));
  std::vector<Gtk::Widget*> controls;
  collectFocusable(card, controls);
  if (!forward) std::reverse(controls.begin(), controls.end());
  return std::ranges::any_of(controls, [](Gtk::Widget* control) { return control->grab_focus(); });
}

}  // namespace

// One row of the list: only its position, which the grid's plan reads. It announces that the
// row's content changed, so a row on screen refills itself without the list rebinding it.
class CardRows::RowObject : public Glib::Object {
 public:
  static Glib::RefPtr<RowObject> create(std::size_t index) {
    return Glib::make_refptr_for_instance(new RowObject(index));
  }
  std::size_t index() const { return index_; }
  sigc::signal<void()>& changed() { return changed_; }

 private:
  explicit RowObject(std::size_t index) : Glib::ObjectBase(typeid(RowObject)), index_(index) {}
  std::size_t index_;
  sigc::signal<void()> changed_;
};

// The widget of one list row: a page widget across the row, or cards side by side in columns
// of the row's width, all as high as the tallest; `gapAbove` and `gapBelow` of empty space
// around them. A hidden page widget makes the row take no space. A row of cards is planned
// first and gets its cards only once it comes near the screen; until then it stands as high as
// its cards were, or as a typical row.
class CardRows::RowSlot : public Gtk::Widget {
 public:
  RowSlot(CardRows& rows, int side) : Glib::ObjectBase("QuorCardRow"), rows_(rows), side_(side) {
    signal_destroy().connect(sigc::track_object([this] { clear(); }, *this));
    // GTK's own step, leaving the row backwards, asks the row itself for the focus, which it
    // hands to its first card going forward: Shift+Tab would turn back into the row. Tab and
    // Shift+Tab go through the cards only, which a row far from the screen makes as Tab comes.
    OwnClass::setFocusStep(*this, &RowSlot::step);
  }
  ~RowSlot() override {
    if (gobj()) clear();
  }

  void showWidget(Gtk::Widget& widget) {
    if (cells_.empty() && get_first_child() == &widget) return;
    clear();
    // The list may bind a row to a new slot before it unbinds the old one.
    if (auto* other = dynamic_cast<RowSlot*>(widget.get_parent())) other->clear();
    widget.set_parent(*this);
  }

  // The position of the row the slot shows.
  std::size_t index() const { return index_; }
  // The same, while the slot shows a row: the list keeps slots it has let go of, empty.
  std::optional<std::size_t> shownIndex() {
    if (cells_.empty() && !get_first_child()) return std::nullopt;
    return index_;
  }
  void setIndex(std::size_t index) { index_ = index; }

  // The cells from `first`; cards already made for the same cells stay unless `fresh`.
  void planCells(std::size_t first, std::vector<std::string> ids, bool fresh) {
    if (!fresh && first == first_ && ids == cells_) return;
    clear();
    first_ = first;
    cells_ = std::move(ids);
    queue_resize();
  }

  bool wantsCards() const { return !cells_.empty() && !get_first_child(); }
  // A leading row with nothing to show takes no room: it counts as no row on the way to others.
  bool takesRoom() const { return showsAnything(); }
  bool hasCards() const { return !cells_.empty() && get_first_child(); }
  bool holdsFocus() {
    auto* root = get_root();
    Gtk::Widget* focus = root ? root->get_focus() : nullptr;
    return focus && focus->is_ancestor(*this);
  }

  // The cell that holds `widget`, or none when it is not in a card of the row.
  std::optional<FocusedCell> cellOf(Gtk::Widget& widget) {
    std::size_t cell = first_;
    for (Gtk::Widget* card = get_first_child(); card; card = card->get_next_sibling(), ++cell)
      if (card == &widget || widget.is_ancestor(*card)) return FocusedCell{cell, card, &widget};
    return std::nullopt;
  }

  // Gives the focus to the card of `cell`, made now if the row has no cards yet.
  bool focusCell(std::size_t cell) {
    makeWantedCards();
    if (cell < first_ || cell >= first_ + cells_.size()) return false;
    Gtk::Widget* card = get_first_child();
    for (std::size_t at = first_; card && at < cell; ++at) card = card->get_next_sibling();
    return card && enterCard(*card, true);
  }

  void makeWantedCards() {
    if (wantsCards()) makeCards();
  }

  void makeCards() {
    // A slot the list has not rebound yet may still plan cells of a list since replaced: it
    // gives them up rather than ask for cards that are no longer there.
    for (std::size_t cell = 0; cell < cells_.size(); ++cell)
      if (!rows_.showsCell(first_ + cell, cells_[cell])) return clear();
    for (std::size_t cell = first_; cell < first_ + cells_.size(); ++cell) rows_.makeCell(cell)->set_parent(*this);
  }

  // Keeps the row's height, so that nothing moves on screen.
  void dropCards() {
    while (Gtk::Widget* child = get_first_child()) child->unparent();
  }

  void setGaps(int above, int below) {
    if (above == gapAbove_ && below == gapBelow_) return;
    gapAbove_ = above;
    gapBelow_ = below;
    queue_resize();
  }

  void clear() {
    cells_.clear();
    heldHeight_ = {};
    dropCards();
  }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    if (!showsAnything()) return;
    if (orientation == Gtk::Orientation::HORIZONTAL) return measureWidth(minimum, natural);
    const int inner = forSize < 0 ? -1 : std::max(forSize - 2 * side_, 0);
    measureHeight(inner, minimum, natural);
    minimum += gapAbove_ + gapBelow_;
    natural += gapAbove_ + gapBelow_;
  }

  // The list's arrow keys ask a row for the focus; its first control takes it, in a row of
  // cards made now if it has none yet.
  bool grab_focus_vfunc() override {
    makeWantedCards();
    for (Gtk::Widget* card = get_first_child(); card; card = card->get_next_sibling())
      if (enterCard(*card, true)) return true;
    return false;
  }

  void size_allocate_vfunc(int width, int height, int) override {
    if (!showsAnything() || !get_first_child()) return;
    const int inner = std::max(width - 2 * side_, 0);
    const int shown = std::max(height - gapAbove_ - gapBelow_, 0);
    if (cells_.empty()) {
      get_first_child()->size_allocate(Gtk::Allocation(side_, gapAbove_, inner, shown), -1);
      return;
    }
    const CardColumns::Layout layout = CardColumns::of(inner);
    int column = 0;
    for (Gtk::Widget* card = get_first_child(); card; card = card->get_next_sibling(), ++column)
      card->size_allocate(Gtk::Allocation(side_ + layout.cellX(column), gapAbove_, layout.cellWidth, shown), -1);
  }

 private:
  static gboolean step(GtkWidget* widget, GtkDirectionType direction) {
    auto* slot = dynamic_cast<RowSlot*>(Glib::wrap(widget));
    const bool forward = direction == GTK_DIR_TAB_FORWARD;
    if (!slot || (!forward && direction != GTK_DIR_TAB_BACKWARD))
      return OwnClass::inheritedFocusStep(widget, direction);
    return slot->tabThrough(forward);
  }

  // From the card that holds the focus, or into the row, through its cards in their order.
  bool tabThrough(bool forward) {
    makeWantedCards();
    std::vector<Gtk::Widget*> cards;
    for (Gtk::Widget* card = get_first_child(); card; card = card->get_next_sibling()) cards.push_back(card);
    if (!forward) std::reverse(cards.begin(), cards.end());
    auto next = std::ranges::find(cards, get_focus_child());
    if (next != cards.end() && (*next)->child_focus(tab(forward))) return true;
    next = next == cards.end() ? cards.begin() : next + 1;
    return std::any_of(next, cards.end(), [forward](Gtk::Widget* card) { return enterCard(*card, forward); });
  }

  bool showsAnything() const {
    const Gtk::Widget* child = get_first_child();
    return !cells_.empty() || (child && child->get_visible());
  }

  void measureWidth(int& minimum, int& natural) const {
    if (!cells_.empty()) {
      minimum = natural = CardColumns::minimumWidth + 2 * side_;
      return;
    }
    int ignored = 0;
    get_first_child()->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
    minimum += 2 * side_;
    natural += 2 * side_;
  }

  void measureHeight(int inner, int& minimum, int& natural) const {
    if (wantsCards()) {
      minimum = natural = heldHeight_.value_or(rows_.typicalHeight_);
      return;
    }
    const int width = cells_.empty() || inner < 0 ? inner : CardColumns::of(inner).cellWidth;
    for (const Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling()) {
      int childMinimum = 0, childNatural = 0, ignored = 0;
      child->measure(Gtk::Orientation::VERTICAL, width, childMinimum, childNatural, ignored, ignored);
      minimum = std::max(minimum, childMinimum);
      natural = std::max(natural, childNatural);
    }
    if (cells_.empty() || inner < 0) return;
    heldHeight_ = natural;
    rows_.typicalHeight_ = natural;
  }

  CardRows& rows_;
  int side_;
  int gapAbove_ = 0;
  int gapBelow_ = 0;
  std::size_t index_ = 0;
  std::size_t first_ = 0;
  std::vector<std::string> cells_;
  mutable std::optional<int> heldHeight_;
};

// The list tells the grid its width before it lays its rows out, so a width that changes the
// column count regroups the cards in the same layout pass; and where its rows ended up after
// (and where it was scrolled to before), so that the rows near the screen get their cards.
class CardRows::WidthList : public Gtk::ListView {
 public:
  WidthList(const Glib::RefPtr<Gtk::SelectionModel>& model, const Glib::RefPtr<Gtk::ListItemFactory>& factory,
            std::function<void(int)> onWidth, std::function<void(double)> onLaidOut)
      : Glib::ObjectBase("QuorCardList"),
        Gtk::ListView(model, factory),
        onWidth_(std::move(onWidth)),
        onLaidOut_(std::move(onLaidOut)) {
    AccessibleName::set(*this, "Projects");
    // Tab goes on into the rows past the screen, which make their cards as it comes.
    ListFocus::install(*this, [](Gtk::Widget& row) {
      auto* slot = dynamic_cast<RowSlot*>(row.get_first_child());
      return slot ? slot->shownIndex() : std::nullopt;
    });
  }

 protected:
  void size_allocate_vfunc(int width, int height, int baseline) override {
    onWidth_(width);
    const double scrolledTo = get_vadjustment()->get_value();
    Gtk::ListView::size_allocate_vfunc(width, height, baseline);
    onLaidOut_(scrolledTo);
  }

 private:
  std::function<void(int)> onWidth_;
  std::function<void(double)> onLaidOut_;
};

CardRows::CardRows(Insets insets, int cardsGap) : insets_(insets), cardsGap_(cardsGap) {
  BrowserStyle::install();
  store_ = Gio::ListStore<RowObject>::create();
  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->set_activatable(false);
        item->set_selectable(false);
        item->set_child(*Gtk::make_managed<RowSlot>(*this, insets_.side));
      },
      *this));
  factory->signal_bind().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto row = std::dynamic_pointer_cast<RowObject>(item->get_item());
        auto* slot = dynamic_cast<RowSlot*>(item->get_child());
        if (!row || !slot) return;
        const std::size_t index = row->index();
        // The connection ends with the slot; unbind ends it earlier.
        row->changed().connect(sigc::track_object([this, slot, index] { fill(*slot, index); }, *slot));
        fill(*slot, index);
      },
      *this));
  factory->signal_unbind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    auto row = std::dynamic_pointer_cast<RowObject>(item->get_item());
    if (row) row->changed().clear();
    if (auto* slot = dynamic_cast<RowSlot*>(item->get_child())) slot->clear();
  });
  list_ = Gtk::make_managed<WidthList>(
      Gtk::NoSelection::create(store_), factory, [this](int width) { onWidth(width); },
      [this](double scrolledTo) {
        keepContentInPlace(scrolledTo);
        laidOutAt_ = get_vadjustment()->get_value();
        scheduleCards();
      });
  list_->add_css_class("quor-card-rows");
  // Ahead of the list's own keys, which go from row to row of the list and would take the
  // focus to a row's first card.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object([this](guint key, guint, Gdk::ModifierType state) { return moveFocus(key, state); }, *this),
      false);
  list_->add_controller(keys);
  set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  set_vexpand(true);
  set_child(*list_);
}

void CardRows::setLeading(std::vector<LeadingRow> rows) {
  for (auto& watch : leadingShown_) watch.disconnect();
  leadingShown_.clear();
  leading_ = std::move(rows);
  for (const LeadingRow& row : leading_)
    leadingShown_.push_back(row.widget->property_visible().signal_changed().connect(
        sigc::track_object([this] { showLeadingRows(); }, *this)));
  replan();
}

void CardRows::showCards(std::vector<std::string> ids, MakeCard make, NameCard name, CardMotion motion,
                         const std::set<std::string>& stale) {
  const bool same = !content_ && ids == ids_ && stale.empty() && motion == motion_;
  make_ = std::move(make);
  name_ = std::move(name);
  if (same) return;
  // Rows whose cells keep their ids keep their cards, unless an item in them changed.
  stale_ = stale;
  if (motion != motion_) stale_.insert(ids_.begin(), ids_.end());
  motion_ = motion;
  content_ = nullptr;
  ids_ = std::move(ids);
  replan();
  stale_.clear();
}

void CardRows::renameLeading(const Gtk::Widget& widget, std::string name) {
  const auto row = std::ranges::find(leading_, &widget, &LeadingRow::widget);
  if (row == leading_.end() || row->name == name) return;
  row->name = std::move(name);
  renameRows();
}

void CardRows::showContent(Gtk::Widget& content, std::string name) {
  const bool renamed = name != contentName_;
  contentName_ = std::move(name);
  if (content_ == &content) {
    if (renamed) renameRows();
    return;
  }
  content_ = &content;
  ids_.clear();
  replan();
}

void CardRows::onWidth(int width) {
  const int columns = CardColumns::of(width - 2 * insets_.side).columns;
  if (columns == columns_) return;
  columns_ = columns;
  replan();
}

std::vector<CardRows::RowPlan> CardRows::plannedRows() const {
  std::vector<RowPlan> rows;
  for (std::size_t index = 0; index < leading_.size(); ++index)
    rows.push_back({RowPlan::Kind::leading, index, 0, index == 0 ? insets_.top : leading_[index].gapAbove, 0});
  if (content_) {
    rows.push_back({RowPlan::Kind::content, 0, 0, cardsGap_, 0});
  } else if (columns_ > 0) {
    const auto perRow = static_cast<std::size_t>(columns_);
    for (std::size_t first = 0; first < ids_.size(); first += perRow)
      rows.push_back({RowPlan::Kind::cards, first, std::min(perRow, ids_.size() - first),
                      first == 0 ? cardsGap_ : CardColumns::spacing, 0});
  }
  if (!rows.empty()) rows.back().gapBelow = insets_.bottom;
  return rows;
}

void CardRows::replan() {
  plan_ = plannedRows();
  // Slots of rows the new plan no longer has are emptied now, before any of them is asked for
  // cards; the list unbinds them only later.
  bool bindsDroppedRows = false;
  for (Gtk::Widget* row = list_->get_first_child(); row; row = row->get_next_sibling())
    if (auto* slot = dynamic_cast<RowSlot*>(row->get_first_child()); slot && slot->index() >= plan_.size()) {
      slot->clear();
      bindsDroppedRows = bindsDroppedRows || row->get_child_visible();
    }
  // When the rows on screen go away, a GTK 4.8 list keeps their widgets on screen unbound
  // rather than binding the rows that take their place: it is given every row anew instead.
  if (bindsDroppedRows) {
    std::vector<Glib::RefPtr<RowObject>> rows;
    for (std::size_t index = 0; index < plan_.size(); ++index) rows.push_back(RowObject::create(index));
    store_->splice(0, store_->get_n_items(), rows);
    return;
  }
  const auto shown = static_cast<std::size_t>(store_->get_n_items());
  // Rows already in the list refill in place; only the tail is added or taken away, since a
  // change in the middle of a list makes it rebind every row after it.
  for (std::size_t index = 0; index < std::min(shown, plan_.size()); ++index) store_->get_item(index)->changed().emit();
  if (plan_.size() == shown) return;
  std::vector<Glib::RefPtr<RowObject>> added;
  for (std::size_t index = shown; index < plan_.size(); ++index) added.push_back(RowObject::create(index));
  const auto common = static_cast<guint>(std::min(shown, plan_.size()));
  store_->splice(common, static_cast<guint>(shown - common), added);
}

std::string CardRows::rowName(const std::vector<std::string>& cardNames) {
  std::vector<std::string> names;
  for (const auto& name : cardNames)
    if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(name);
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

std::string CardRows::nameOf(const RowPlan& row) const {
  switch (row.kind) {
    case RowPlan::Kind::leading: return leading_[row.first].name;
    case RowPlan::Kind::content: return contentName_;
    case RowPlan::Kind::cards: break;
  }
  std::vector<std::string> names;
  for (std::size_t cell = row.first; cell < row.first + row.count; ++cell) names.push_back(name_ ? name_(cell) : "");
  return rowName(names);
}

bool CardRows::showsRow(const RowPlan& row) const {
  return row.kind != RowPlan::Kind::leading || leading_[row.first].widget->get_visible();
}

void CardRows::showLeadingRows() {
  for (Gtk::Widget* row = list_->get_first_child(); row; row = row->get_next_sibling())
    if (auto* slot = dynamic_cast<RowSlot*>(row->get_first_child()); slot && slot->index() < plan_.size())
      row->set_visible(showsRow(plan_[slot->index()]));
}

// Names the rows on screen anew, without refilling them.
void CardRows::renameRows() {
  for (Gtk::Widget* row = list_->get_first_child(); row; row = row->get_next_sibling())
    if (auto* slot = dynamic_cast<RowSlot*>(row->get_first_child()); slot && slot->index() < plan_.size())
      AccessibleName::set(*row, nameOf(plan_[slot->index()]));
}

void CardRows::fill(RowSlot& slot, std::size_t index) {
  slot.setIndex(index);
  if (index >= plan_.size()) return slot.clear();
  const RowPlan& row = plan_[index];
  // The list's own row around the slot is what a screen reader meets; it meets none for a page
  // widget that is hidden (the scanning banner once the scan has ended).
  if (auto* listRow = slot.get_parent()) {
    AccessibleName::set(*listRow, nameOf(row));
    listRow->set_visible(showsRow(row));
  }
  switch (row.kind) {
    case RowPlan::Kind::leading: slot.showWidget(*leading_[row.first].widget); break;
    case RowPlan::Kind::content: slot.showWidget(*content_); break;
    case RowPlan::Kind::cards: {
      const auto begin = ids_.begin() + static_cast<std::ptrdiff_t>(row.first);
      std::vector<std::string> ids(begin, begin + static_cast<std::ptrdiff_t>(row.count));
      const bool fresh = std::ranges::any_of(ids, [this](const std::string& id) { return stale_.contains(id); });
      slot.planCells(row.first, std::move(ids), fresh);
      if (slot.wantsCards()) scheduleCards();
      break;
    }
  }
  slot.setGaps(row.gapAbove, row.gapBelow);
}

void CardRows::scheduleCards() {
  if (cardsPending_.connected()) return;
  // Cards come and go between frames: never while the list lays its rows out or draws them,
  // and before the next frame, however busy animations keep the frame clock.
  cardsPending_ = Glib::signal_idle().connect(sigc::track_object(
                                                  [this] {
                                                    placeCards();
                                                    takeFocusToCard();
                                                    return false;
                                                  },
                                                  *this),
                                              Glib::PRIORITY_HIGH_IDLE);
}

void CardRows::placeCards() {
  // Scrolled since the list last laid its rows out, the rows still stand where they were (a
  // jump far down leaves the top rows on screen and every row in between): the layout that
  // follows places the cards.
  if (laidOutAt_ != get_vadjustment()->get_value()) return;
  // The list keeps rows beyond the screen too, hidden at their old place: the rows on screen
  // are the ones it shows. Rows a little above and below them get their cards ahead of being
  // scrolled to; rows further away give them up, with some slack, so that scrolling to and fro
  // does not make them again and again. Rows are counted in the order they stand, leading rows
  // that take no room left out (the shelves with nothing to show).
  std::vector<RowSlot*> slots;
  for (Gtk::Widget* row = list_->get_first_child(); row; row = row->get_next_sibling())
    if (auto* slot = dynamic_cast<RowSlot*>(row->get_first_child())) slots.push_back(slot);
  std::ranges::sort(slots, {}, &RowSlot::index);
  std::map<const RowSlot*, std::size_t> place;
  std::optional<std::size_t> first, last;
  std::size_t standing = 0;
  for (RowSlot* slot : slots) {
    place[slot] = slot->takesRoom() ? standing++ : standing;
    const Gtk::Widget* row = slot->get_parent();
    if (!row->get_child_visible() || row->get_height() <= 0) continue;
    first = std::min(first.value_or(place[slot]), place[slot]);
    last = std::max(last.value_or(place[slot]), place[slot]);
  }
  if (!first || !list_->get_mapped()) return;
  const auto within = [&](const RowSlot* slot, std::size_t rows) {
    return place[slot] + rows >= *first && place[slot] <= *last + rows;
  };
  for (RowSlot* slot : slots) {
    if (slot->wantsCards() && within(slot, rowsAhead)) slot->makeCards();
    // A row scrolled away with the focus in it keeps its cards, and the focus.
    if (slot->hasCards() && !within(slot, rowsKept) && !slot->holdsFocus()) slot->dropCards();
  }
}

bool CardRows::moveFocus(unsigned key, Gdk::ModifierType state) {
  const auto sideways = GridKeys::sidewaysOf(key);
  const auto move = sideways ? sideways : GridKeys::moveOf(key);
  if (!move || !GridKeys::pressedAlone(state) || columns_ <= 0) return false;
  const auto from = focusedCell();
  if (!from || CardFocus::inPopover(*from->focus, *from->card)) return false;
  if (sideways && CardFocus::stepWithin(*from->card, *move == GridKeys::Move::next)) return true;
  const auto to = GridKeys::target(*move, from->cell, ids_.size(), static_cast<std::size_t>(columns_), rowsOnScreen());
  if (!to) return enterAbove_ && enterAbove_();
  if (*to != from->cell) focusCell(*to);
  return true;
}

std::optional<CardRows::FocusedCell> CardRows::focusedCell() const {
  auto* root = list_->get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  for (Gtk::Widget* widget = focus; widget && widget != list_; widget = widget->get_parent())
    if (auto* slot = dynamic_cast<RowSlot*>(widget); slot && slot->hasCards()) return slot->cellOf(*focus);
  return std::nullopt;
}

// GTK's list keeps the row at the middle of the screen where it is as rows change height,
// by its end when that point lies in the row's lower half. The one content widget (the folder
// outline) is one tall row: a folder opening in it would push everything on screen up by as much
// as it adds, the folder moving from under the pointer. So a content that changed height keeps
// the scroll position the list had before, which keeps what is on screen in place. It is set
// back once the list's layout is over, in the same frame: a scroll the list is told of while it
// lays out is lost with the layout it asks for.
void CardRows::keepContentInPlace(double scrolledTo) {
  const ContentHeight now{content_, content_ ? content_->get_height() : 0};
  const ContentHeight before = std::exchange(contentHeight_, now);
  auto clock = get_frame_clock();
  if (!content_ || before.content != content_ || before.height == now.height ||
      list_->get_vadjustment()->get_value() == scrolledTo || !clock)
    return;
  scrollBack_.disconnect();
  scrollBack_ = clock->signal_layout().connect(sigc::track_object(
      [this, scrolledTo] {
        scrollBack_.disconnect();
        list_->get_vadjustment()->set_value(scrolledTo);
      },
      *this));
  clock->request_phase(Gdk::FrameClock::Phase::LAYOUT);
}

bool CardRows::focusCell(std::size_t cell) {
  const auto row = std::ranges::find_if(plan_, [cell](const RowPlan& plan) {
    return plan.kind == RowPlan::Kind::cards && cell >= plan.first && cell < plan.first + plan.count;
  });
  if (row == plan_.end()) return false;
  const auto index = static_cast<std::size_t>(row - plan_.begin());
  // Scrolled to, a row far from the screen gets its list row at once.
  list_->activate_action("list.scroll-to-item", Glib::Variant<guint32>::create(static_cast<guint32>(index)));
  for (Gtk::Widget* listRow = list_->get_first_child(); listRow; listRow = listRow->get_next_sibling())
    if (auto* slot = dynamic_cast<RowSlot*>(listRow->get_first_child());
        slot && slot->index() == index && (slot->wantsCards() || slot->hasCards()))
      return slot->focusCell(cell);
  return false;
}

bool CardRows::enter() {
  if (content_) return content_->child_focus(Gtk::DirectionType::TAB_FORWARD);
  return !ids_.empty() && focusCell(0);
}

void CardRows::focusCardOnceShown(std::vector<std::string> ids) {
  auto* root = get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  cardToFocus_ = std::move(ids);
  focusAtAsking_.reset(new GWeakRef, [](GWeakRef* ref) {
    g_weak_ref_clear(ref);
    delete ref;
  });
  g_weak_ref_init(focusAtAsking_.get(), focus ? focus->gobj() : nullptr);
  if (list_->get_width() > 0) scheduleCards();
}

// The rows are planned by the width the list was given, so the card's row is known only once the
// list has been laid out.
void CardRows::takeFocusToCard() {
  if (cardToFocus_.empty() || columns_ <= 0 || !focusAtAsking_) return;
  const auto ids = std::exchange(cardToFocus_, {});
  GObject* asked = G_OBJECT(g_weak_ref_get(focusAtAsking_.get()));
  focusAtAsking_.reset();
  if (!asked) return;
  g_object_unref(asked);
  auto* root = get_root();
  if (!root || !root->get_focus() || G_OBJECT(root->get_focus()->gobj()) != asked) return;
  for (const std::string& id : ids)
    if (const auto at = std::ranges::find(ids_, id); at != ids_.end()) {
      focusCell(static_cast<std::size_t>(at - ids_.begin()));
      return;
    }
}

std::size_t CardRows::rowsOnScreen() const {
  const double page = get_vadjustment()->get_page_size();
  return std::max<std::size_t>(1, static_cast<std::size_t>(page / (typicalHeight_ + CardColumns::spacing)));
}

bool CardRows::showsCell(std::size_t index, const std::string& id) const {
  return !content_ && index < ids_.size() && ids_[index] == id;
}

Gtk::Widget* CardRows::makeCell(std::size_t index) {
  Gtk::Widget* card = make_(index);
  ++cardsMade_;
  if (motion_ == CardMotion::none) return card;
  auto* bin = Gtk::make_managed<MotionBin>(*card);
  bin->hoverLift(cardRadius);
  if (index < staggeredCells && appeared_.insert(ids_[index]).second) bin->appearAnimation(static_cast<int>(index));
  return bin;
}

}  // namespace quor
