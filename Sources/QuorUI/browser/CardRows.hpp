#pragma once
#include <giomm/liststore.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuorUI/browser/CardColumns.hpp"

namespace quor {

// The scrolling card grid of the home and collection pages, built lazily: the scroller's child
// is one list of rows, and only the rows on screen, and a couple beyond, have cards (the list
// keeps many more rows than it shows, so a row makes its cards only once it is placed near the
// screen, between frames, and gives them up again far from it). The page's own widgets come
// first as leading rows (the page owns them and they keep their state while scrolled away),
// then either rows of cards, as many per row as `CardColumns` fits in the width, or one content
// widget in their place (an empty state, an outline). Rows are updated in place: a row makes
// its cards anew only when the cells in it change, so a card's own state changes (running,
// git) never touch the grid. The keyboard reaches every card: Tab goes on into the next row
// and the grid's keys (`GridKeys`) to any card, a row far from the screen making its cards as
// the focus comes, and the list scrolling to it.
class CardRows : public Gtk::ScrolledWindow {
 public:
  struct Insets {
    int top = 32;
    int side = 32;
    int bottom = 32;
  };
  // A page widget shown as a row, `gapAbove` below the row before it. A hidden widget takes no
  // space, its gap included. `name` is what a screen reader calls the row.
  struct LeadingRow {
    Gtk::Widget* widget = nullptr;
    int gapAbove = 0;
    std::string name;
  };
  // The card of the cell at this position, and what a screen reader calls it; a row of cards is
  // read by the names of its cards.
  using MakeCard = std::function<Gtk::Widget*(std::size_t index)>;
  using NameCard = std::function<std::string(std::size_t index)>;
  enum class CardMotion {
    none,
    // Each card lifts under the pointer; the first dozen rise into place one after another the
    // first time they are shown, while cards made later (by scrolling) appear at once.
    liftAndAppear,
  };

  // `cardsGap`: the space between the last leading row and the cards or the content.
  CardRows(Insets insets, int cardsGap);

  void setLeading(std::vector<LeadingRow> rows);
  // What a screen reader calls the leading row of `widget` (a title that follows the search).
  void renameLeading(const Gtk::Widget& widget, std::string name);
  // Cells by id, in order. Rows whose cells are the same keep their cards, unless one of them
  // is in `stale` (its item changed).
  void showCards(std::vector<std::string> ids, MakeCard make, NameCard name, CardMotion motion,
                 const std::set<std::string>& stale = {});
  // One widget below the leading rows instead of cards, the row named `name`; the caller owns it.
  void showContent(Gtk::Widget& content, std::string name);

  // A row of cards, as a screen reader reads it: the names of its cards, each once.
  static std::string rowName(const std::vector<std::string>& cardNames);

  // Up and Page Up from the first row of cards give the focus to what stands above the grid
  // (a shelf), through `enterAbove`; without it, or when it gives the focus to nothing, the
  // list's own keys take them.
  void setEnterAbove(std::function<bool()> enterAbove) { enterAbove_ = std::move(enterAbove); }
  // Gives the focus to the first card, or to the first control of the content shown in the
  // cards' place, as a way in from above; false when nothing took it.
  bool enter();
  // Gives the focus to the card of the first of `ids` the grid shows, scrolled to, as soon as
  // its rows are laid out, when the control that has the focus now (the page's title) still has
  // it then: the way back to the card of a page left.
  void focusCardOnceShown(std::vector<std::string> ids);

  Gtk::ListView& list() { return *list_; }
  std::size_t cellCount() const { return content_ ? 0 : ids_.size(); }
  Gtk::Widget* content() const { return content_; }
  // Columns of the current width, 0 until the grid has been given one.
  int columns() const { return columns_; }
  std::size_t rowCount() const { return plan_.size(); }
  // Cards made since the grid was built, for tests and the benchmark.
  std::size_t cardsMade() const { return cardsMade_; }

 private:
  class RowObject;
  class RowSlot;
  class WidthList;
  // What one row shows: a leading widget, the content, or `count` cells from `first`.
  struct RowPlan {
    enum class Kind { leading, content, cards } kind = Kind::cards;
    std::size_t first = 0;
    std::size_t count = 0;
    int gapAbove = 0;
    int gapBelow = 0;
    bool operator==(const RowPlan&) const = default;
  };

  void onWidth(int width);
  void replan();
  std::vector<RowPlan> plannedRows() const;
  void fill(RowSlot& slot, std::size_t index);
  std::string nameOf(const RowPlan& row) const;
  void renameRows();
  bool showsRow(const RowPlan& row) const;
  void showLeadingRows();
  void scheduleCards();
  void placeCards();
  bool showsCell(std::size_t index, const std::string& id) const;
  Gtk::Widget* makeCell(std::size_t index);
  // The cell whose card holds the keyboard focus, its card and the focused widget in it.
  struct FocusedCell {
    std::size_t cell = 0;
    Gtk::Widget* card = nullptr;
    Gtk::Widget* focus = nullptr;
  };
  bool moveFocus(unsigned key, Gdk::ModifierType state);
  void takeFocusToCard();
  std::optional<FocusedCell> focusedCell() const;
  bool focusCell(std::size_t cell);
  std::size_t rowsOnScreen() const;
  void keepContentInPlace(double scrolledTo);

  Insets insets_;
  int cardsGap_;
  Glib::RefPtr<Gio::ListStore<RowObject>> store_;
  Gtk::ListView* list_ = nullptr;
  std::vector<LeadingRow> leading_;
  std::vector<sigc::connection> leadingShown_;
  Gtk::Widget* content_ = nullptr;
  std::vector<std::string> ids_;
  std::set<std::string> stale_;
  MakeCard make_;
  NameCard name_;
  std::string contentName_;
  CardMotion motion_ = CardMotion::none;
  std::set<std::string> appeared_;
  std::vector<RowPlan> plan_;
  int columns_ = 0;
  std::size_t cardsMade_ = 0;
  // The height of the last row of cards measured: what a row stands as before it has cards.
  mutable int typicalHeight_ = 180;
  std::function<bool()> enterAbove_;
  // The cards `focusCardOnceShown` looks for, and the control that had the focus as it was asked.
  std::vector<std::string> cardToFocus_;
  std::shared_ptr<GWeakRef> focusAtAsking_;
  sigc::connection cardsPending_;
  // The scroll position at the list's last layout, where its rows' places hold.
  std::optional<double> laidOutAt_;
  // The content and its height at the last layout.
  struct ContentHeight {
    const Gtk::Widget* content = nullptr;
    int height = 0;
  };
  ContentHeight contentHeight_;
  sigc::connection scrollBack_;
};

}  // namespace quor
