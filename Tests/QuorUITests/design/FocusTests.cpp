// Where the keyboard focus goes when the control that holds it goes (to the control nearest it,
// never to a scroll pane or to nothing), how Tab enters a list (at its first row on every pass,
// going on past rows without controls; or as one stop), where a list's own keys leave it, what
// the arrows do on a check box, and how a control rests while keeping the focus.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/gridview.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/noselection.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/settings.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/stringobject.h>
#include <gtkmm/switch.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DesignTestSupport.hpp"
#include "QuorUI/ai/AgentTile.hpp"
#include "QuorUI/browser/CardRows.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/CheckBox.hpp"
#include "QuorUI/design/accessibility/FocusKeeper.hpp"
#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/design/accessibility/Resting.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

// A card that opens on a click and holds controls of its own, as a project card does.
class PressableCard : public Gtk::Box {
 public:
  explicit PressableCard(const std::string& name)
      : Glib::ObjectBase("QuorFocusTestCard"), Gtk::Box(Gtk::Orientation::HORIZONTAL), run_(name + " run"), pin_(name + " pin") {
    append(run_);
    append(pin_);
    AccessibleName::makePressable(*this, [] {});
    AccessibleName::set(*this, name);
  }

 private:
  Gtk::Button run_;
  Gtk::Button pin_;
};

// Tab walks the focus only in the active window; the tests share one display, and another test's
// window may have taken the keyboard meanwhile.
bool holdTheKeyboard(Gtk::Window& window) {
  return test::waitFor([&] {
    if (window.is_active()) return true;
    window.present();
    return false;
  });
}

// What a screen reader would call the focused control: a button's label, else the name given.
std::string focusedName(Gtk::Window& window) {
  Gtk::Widget* focus = window.get_focus();
  if (!focus) return "(nothing)";
  if (auto* button = dynamic_cast<Gtk::Button*>(focus)) return button->get_label();
  const std::string given = AccessibleName::given(*focus);
  return given.empty() ? G_OBJECT_TYPE_NAME(focus->gobj()) : given;
}

// The focus moved as Tab (or Shift+Tab) moves it, in a window that holds the keyboard.
std::string step(Gtk::Window& window, GtkDirectionType direction) {
  EXPECT_TRUE(holdTheKeyboard(window));
  g_signal_emit_by_name(window.gobj(), "move-focus", direction);
  return focusedName(window);
}

// A page as the window shows one, in a scroll pane: a field, Stop and Run of which one shows,
// a last button, and a group of one button of its own.
struct Page {
  Gtk::ScrolledWindow scroller;
  Gtk::Box column{Gtk::Orientation::VERTICAL};
  Gtk::Entry summary;
  Gtk::Box pill{Gtk::Orientation::HORIZONTAL};
  Gtk::Button stop{"Stop"};
  Gtk::Button run{"Run"};
  Gtk::Button last{"Last"};
  Gtk::Box group{Gtk::Orientation::VERTICAL};
  Gtk::Button alone{"Alone"};

  Page() {
    stop.hide();
    pill.append(stop);
    pill.append(run);
    group.append(alone);
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&summary, &pill, &last, &group}) column.append(*part);
    scroller.set_child(column);
  }
};

bool focusIsIn(Gtk::Window& window, Gtk::Widget& widget) {
  Gtk::Widget* focus = window.get_focus();
  return focus && (focus == &widget || focus->is_ancestor(widget));
}

TEST_F(DesignTest, AControlThatGoesHandsTheFocusToTheControlNearestIt) {
  Page page;
  ThemedWindow shown(page.scroller);
  FocusKeeper keeper(shown.window(), [&] { return &page.column; });
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();

  // Run turns into Stop and back, in either order: the one shown in its place takes the focus.
  ASSERT_TRUE(page.run.grab_focus());
  page.stop.show();
  page.run.hide();
  EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == &page.stop; }));
  page.stop.hide();
  page.run.show();
  EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == &page.run; }));

  // Made insensitive: the next control, else the one before it.
  page.run.set_sensitive(false);
  EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == &page.last; }));
  page.group.hide();
  page.last.set_sensitive(false);
  EXPECT_TRUE(test::waitFor([&] { return focusIsIn(window, page.summary); }));

  // A group hidden with the focus in it: the control nearest the group.
  page.last.set_sensitive(true);
  page.group.show();
  ASSERT_TRUE(page.alone.grab_focus());
  page.group.hide();
  EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == &page.last; }));
}

// A popover attached to `attachedTo`, opened while `opener` has the focus, with one control.
struct OpenedPopover {
  OpenedPopover(Gtk::Widget& attachedTo, Gtk::Widget& opener) {
    popover.set_child(item);
    popover.set_parent(attachedTo);
    EXPECT_TRUE(opener.grab_focus());
    popover.popup();
    EXPECT_TRUE(test::waitFor([&] { return item.get_mapped(); }));
    EXPECT_TRUE(item.grab_focus());
  }
  ~OpenedPopover() { popover.unparent(); }
  Gtk::Popover popover;
  Gtk::Button item{"Only running"};
};

TEST_F(DesignTest, APopoverThatClosesGivesTheFocusBackToTheControlThatOpenedIt) {
  // A filter button whose popover hangs from it, then a card whose menu hangs from the card
  // while one of its controls opened it (with the menu key): each gets the focus back.
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Gtk::Button filter("Filter");
  Gtk::Button rescan("Rescan");
  PressableCard card("clients");
  Gtk::Button after("after");
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&filter, &rescan, &card, &after}) column.append(*part);
  ThemedWindow shown(column, 480, 400);
  FocusKeeper keeper(shown.window(), [&] { return &column; });
  Gtk::Window& window = shown.window();
  Gtk::Widget& cardRun = *card.get_first_child();
  struct Case {
    Gtk::Widget* attachedTo;
    Gtk::Widget* opener;
  };
  for (const Case& each : {Case{&filter, &filter}, Case{&card, &cardRun}, Case{&card, &card}}) {
    OpenedPopover opened(*each.attachedTo, *each.opener);
    ASSERT_EQ(window.get_focus(), &opened.item);
    opened.popover.popdown();
    EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == each.opener && test::waitFrames(window, 1); }))
        << "the focus went to " << focusedName(window) << " instead of " << AccessibleName::given(*each.opener);
  }
}

TEST_F(DesignTest, AScrollPaneThatTookTheFocusBeforeItHadControlsHandsItToTheFirstOne) {
  Gtk::ScrolledWindow pane;
  Gtk::Box rows(Gtk::Orientation::VERTICAL);
  pane.set_child(rows);
  ThemedWindow shown(pane);
  FocusKeeper keeper(shown.window(), [&] { return &pane; });
  Gtk::Window& window = shown.window();
  // What GTK does when a page whose rows are not made yet is asked for the focus.
  window.unset_focus();
  ASSERT_TRUE(pane.child_focus(Gtk::DirectionType::TAB_FORWARD));
  ASSERT_EQ(window.get_focus(), &pane);
  Gtk::Button first("first");
  rows.append(first);
  EXPECT_TRUE(test::waitFor([&] { return window.get_focus() == &first; }));
}

TEST_F(DesignTest, AControlRemovedWithItsGroupHandsTheFocusToTheFirstControlOfHome) {
  Page page;
  ThemedWindow shown(page.scroller);
  FocusKeeper keeper(shown.window(), [&] { return &page.column; });
  test::waitFrames(shown.window());
  ASSERT_TRUE(page.alone.grab_focus());
  page.column.remove(page.group);
  EXPECT_TRUE(test::waitFor([&] { return focusIsIn(shown.window(), page.summary); }));
}

// A list of our own kind whose rows are a line of text or a button: "text" rows have no
// control.
class RowList : public Gtk::ListView {
 public:
  explicit RowList(const std::vector<Glib::ustring>& rows, const char* typeName = "QuorFocusTestList",
                   void (*install)(Gtk::Widget&) = ListFocus::install)
      : Glib::ObjectBase(typeName),
        Gtk::ListView(Gtk::NoSelection::create(Gtk::StringList::create(rows)), makeFactory()) {
    install(*this);
  }

 private:
  static Glib::RefPtr<Gtk::ListItemFactory> makeFactory() {
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
      const auto text = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item())->get_string();
      if (text.find("text") == 0) item->set_child(*Gtk::make_managed<Gtk::Label>(text));
      else item->set_child(*Gtk::make_managed<Gtk::Button>(text));
    });
    return factory;
  }
};

// What the focused control says: a button's label, or the text of a row of lines.
Glib::ustring focusedLabel(Gtk::Window& window) {
  Gtk::Widget* focus = window.get_focus();
  if (auto* button = dynamic_cast<Gtk::Button*>(focus)) return button->get_label();
  if (auto* line = focus ? dynamic_cast<Gtk::Label*>(focus->get_first_child()) : nullptr) return line->get_text();
  return "(neither)";
}

// What Tab, Shift+Tab or an arrow key does in the window: the label of the button that has the
// focus then.
Glib::ustring moveFocus(Gtk::Window& window, GtkDirectionType direction) {
  EXPECT_TRUE(holdTheKeyboard(window));
  g_signal_emit_by_name(window.gobj(), "move-focus", direction);
  return focusedLabel(window);
}

// Keys pressed one after another, each with the label that should then have the focus.
using FocusWalk = std::vector<std::pair<GtkDirectionType, Glib::ustring>>;

void expectWalk(Gtk::Window& window, const FocusWalk& walk) {
  for (std::size_t step = 0; step < walk.size(); ++step)
    EXPECT_EQ(moveFocus(window, walk[step].first), walk[step].second) << "at key " << step + 1;
}

// A list between two buttons.
struct Between {
  Gtk::Box column{Gtk::Orientation::VERTICAL};
  Gtk::Button before{"before"};
  Gtk::Button after{"after"};
  explicit Between(Gtk::Widget& list) {
    column.append(before);
    column.append(list);
    column.append(after);
  }
};

TEST_F(DesignTest, TabEntersAListAtItsFirstRowOnEveryPassAndPassesRowsWithoutControls) {
  RowList list({"text heading", "one", "text note", "two", "three"});
  Between page(list);
  ThemedWindow shown(page.column, 480, 600);
  test::waitFrames(shown.window());

  ASSERT_TRUE(page.before.grab_focus());
  expectWalk(shown.window(), {{GTK_DIR_TAB_FORWARD, "one"},
                              {GTK_DIR_TAB_FORWARD, "two"},
                              {GTK_DIR_TAB_BACKWARD, "one"},
                              {GTK_DIR_TAB_BACKWARD, "before"},
                              // In again from before it: at the first row, not at the last one visited.
                              {GTK_DIR_TAB_FORWARD, "one"},
                              {GTK_DIR_TAB_FORWARD, "two"},
                              {GTK_DIR_TAB_FORWARD, "three"},
                              {GTK_DIR_TAB_FORWARD, "after"},
                              // From after it, Shift+Tab enters at the last row.
                              {GTK_DIR_TAB_BACKWARD, "three"}});
}

TEST_F(DesignTest, AListOfLinesIsOneStopEnteredAtItsFirstRowFromEitherSide) {
  // Lines to read (commits).
  RowList list({"text newest", "text older", "text oldest"}, "QuorFocusTestReadList", ListFocus::installOneStopAtFirstRow);
  Between page(list);
  ThemedWindow shown(page.column, 480, 600);
  test::waitFrames(shown.window());

  ASSERT_TRUE(page.before.grab_focus());
  expectWalk(shown.window(), {{GTK_DIR_TAB_FORWARD, "text newest"},
                              {GTK_DIR_DOWN, "text older"},
                              {GTK_DIR_TAB_FORWARD, "after"},
                              // Back in, at the first row, not at the one visited last; and so from before it.
                              {GTK_DIR_TAB_BACKWARD, "text newest"},
                              {GTK_DIR_DOWN, "text older"},
                              {GTK_DIR_TAB_BACKWARD, "before"},
                              {GTK_DIR_TAB_FORWARD, "text newest"}});
}

TEST_F(DesignTest, ShiftTabRetracesTabThroughACardGrid) {
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Gtk::Button before("before");
  Gtk::Button after("after");
  CardRows rows({0, 0, 0}, 0);
  const std::vector<std::string> names{"alpha", "clients", "gitdemo"};
  rows.showCards(
      {"a", "c", "g"}, [&](std::size_t index) { return Gtk::make_managed<PressableCard>(names[index]); },
      [&](std::size_t index) { return names[index]; }, CardRows::CardMotion::liftAndAppear);
  column.append(before);
  column.append(rows);
  column.append(after);
  ThemedWindow shown(column, 900, 700);
  Gtk::Window& window = shown.window();
  ASSERT_TRUE(test::waitFor([&] {
    test::waitFrames(window, 1);
    return rows.cardsMade() == names.size();
  }));
  ASSERT_GT(rows.columns(), 1);

  ASSERT_TRUE(before.grab_focus());
  std::vector<std::string> forward{"before"};
  while (forward.back() != "after" && forward.size() < 20) forward.push_back(step(window, GTK_DIR_TAB_FORWARD));
  EXPECT_EQ(forward, (std::vector<std::string>{"before", "alpha", "alpha run", "alpha pin", "clients", "clients run",
                                                "clients pin", "gitdemo", "gitdemo run", "gitdemo pin", "after"}));
  std::vector<std::string> backward{"after"};
  while (backward.back() != "before" && backward.size() < 20) backward.push_back(step(window, GTK_DIR_TAB_BACKWARD));
  EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

// A page whose side panel, drawn to the right of it, belongs in Tab's way between the page's
// header and what comes under it, as a project's AI panel does.
class PageWithPanel : public Gtk::Box {
 public:
  PageWithPanel() : Glib::ObjectBase("QuorFocusTestPageWithPanel"), Gtk::Box(Gtk::Orientation::HORIZONTAL) {
    header_.append(ask_);
    column_.append(header_);
    column_.append(tabs_);
    panel_.append(open_);
    panel_.append(start_);
    append(column_);
    append(panel_);
    AccessibleName::focusInOrder(*this, {&header_, &panel_, &tabs_});
  }

 private:
  Gtk::Box column_{Gtk::Orientation::VERTICAL};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL};
  Gtk::Box panel_{Gtk::Orientation::VERTICAL};
  Gtk::Button ask_{"Ask AI"};
  Gtk::Button tabs_{"Overview"};
  Gtk::Button open_{"Open the AI page"};
  Gtk::Button start_{"Start"};
};

TEST_F(DesignTest, TabGoesThroughTheStopsGivenInTheirOrderAndShiftTabRetracesIt) {
  PageWithPanel page;
  Between around(page);
  ThemedWindow shown(around.column, 700, 400);
  Gtk::Window& window = shown.window();
  test::waitFrames(window);

  ASSERT_TRUE(around.before.grab_focus());
  std::vector<std::string> forward{"before"};
  while (forward.back() != "after" && forward.size() < 10) forward.push_back(step(window, GTK_DIR_TAB_FORWARD));
  // GTK would go down the page's column first, and come to the panel after it.
  EXPECT_EQ(forward, (std::vector<std::string>{"before", "Ask AI", "Open the AI page", "Start", "Overview", "after"}));
  std::vector<std::string> backward{"after"};
  while (backward.back() != "before" && backward.size() < 10) backward.push_back(step(window, GTK_DIR_TAB_BACKWARD));
  EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

// A long grid in a short window, as the home page shows thirty projects: only the rows near the
// screen have their cards.
struct LongGrid {
  static constexpr std::size_t count = 30;
  Gtk::Box column{Gtk::Orientation::VERTICAL};
  Gtk::Button before{"before"};
  Gtk::Button after{"after"};
  CardRows rows{{0, 0, 0}, 0};
  std::vector<std::string> names;
  std::unique_ptr<ThemedWindow> shown;

  LongGrid() {
    for (std::size_t index = 0; index < count; ++index) names.push_back("card " + std::to_string(index));
    std::vector<std::string> ids(names);
    rows.showCards(
        ids, [this](std::size_t index) { return Gtk::make_managed<PressableCard>(names[index]); },
        [this](std::size_t index) { return names[index]; }, CardRows::CardMotion::none);
    column.append(before);
    column.append(rows);
    column.append(after);
  }

  // Shows the grid in a window of its own, once some of its rows have their cards.
  Gtk::Window* show() {
    shown = std::make_unique<ThemedWindow>(column, 900, 360);
    Gtk::Window& window = shown->window();
    const bool built = test::waitFor([&] {
      test::waitFrames(window, 1);
      return rows.cardsMade() > 0;
    });
    return built ? &window : nullptr;
  }

  // The card with the focus, by its name; empty elsewhere.
  std::string focusedCard(Gtk::Window& window) const {
    for (Gtk::Widget* widget = window.get_focus(); widget; widget = widget->get_parent())
      if (const std::string name = AccessibleName::given(*widget); name.starts_with("card ")) return name;
    return "";
  }

  // Whether the focused control shows inside the grid's scroller.
  bool focusShows(Gtk::Window& window) {
    graphene_rect_t bounds;
    Gtk::Widget* focus = window.get_focus();
    if (!focus || !gtk_widget_compute_bounds(focus->gobj(), GTK_WIDGET(rows.gobj()), &bounds)) return false;
    return bounds.origin.y >= 0 && bounds.origin.y + bounds.size.height <= rows.get_height();
  }
};

TEST_F(DesignTest, TabReachesEveryCardOfALongGridAndItsRowsAreMadeAsTheFocusComes) {
  LongGrid grid;
  Gtk::Window* shown = grid.show();
  ASSERT_NE(shown, nullptr);
  Gtk::Window& window = *shown;
  ASSERT_LT(grid.rows.cardsMade(), LongGrid::count) << "the grid is too short to leave rows without cards";

  ASSERT_TRUE(grid.before.grab_focus());
  std::vector<std::string> reached;
  for (int presses = 0; presses < 200 && window.get_focus() != &grid.after; ++presses) {
    step(window, GTK_DIR_TAB_FORWARD);
    const std::string card = grid.focusedCard(window);
    if (card.empty() || (!reached.empty() && reached.back() == card)) continue;
    reached.push_back(card);
    EXPECT_TRUE(test::waitFor([&] { return grid.focusShows(window); })) << "the grid did not scroll to " << card;
  }
  EXPECT_EQ(reached, grid.names);
  EXPECT_EQ(window.get_focus(), &grid.after);
}

TEST_F(DesignTest, TheGridsKeysReachEveryCardOfALongGridInItsColumn) {
  LongGrid grid;
  Gtk::Window* shown = grid.show();
  ASSERT_NE(shown, nullptr);
  Gtk::Window& window = *shown;
  const auto columns = static_cast<std::size_t>(grid.rows.columns());
  ASSERT_GT(columns, 1u);
  const auto cellIndex = [&] {
    const auto found = std::ranges::find(grid.names, grid.focusedCard(window));
    return found == grid.names.end() ? LongGrid::count : static_cast<std::size_t>(found - grid.names.begin());
  };
  const auto press = [&](const std::string& key, const std::function<bool(std::size_t)>& reaches) {
    EXPECT_TRUE(holdTheKeyboard(window));
    EXPECT_TRUE(test::pressKey(window, key));
    EXPECT_TRUE(test::waitFor([&] { return reaches(cellIndex()) && grid.focusShows(window); }))
        << key << " went to " << grid.focusedCard(window);
  };
  const auto to = [](std::size_t wanted) { return [wanted](std::size_t cell) { return cell == wanted; }; };

  // Down and Up keep to the column of the card they leave, to the last row and back.
  ASSERT_TRUE(grid.before.grab_focus());
  for (int stops = 0; stops < 4; ++stops) step(window, GTK_DIR_TAB_FORWARD);
  ASSERT_EQ(cellIndex(), 1u);
  std::size_t cell = 1;
  for (; cell + columns < LongGrid::count; cell += columns) press("Down", to(cell + columns));
  press("Up", to(cell - columns));
  // Home and End go to the grid's ends, the Page keys a screen's rows in the same column.
  press("End", to(LongGrid::count - 1));
  press("Home", to(0));
  press("Page_Down",
        [&](std::size_t reached) { return reached < LongGrid::count && reached >= columns && reached % columns == 0; });
  press("Page_Up", to(0));
}

// Presses Tab, one real key at a time, until `control` has the focus.
bool tabTo(Gtk::Window& window, Gtk::Widget& control) {
  for (int presses = 0; presses < 10; ++presses) {
    Gtk::Widget* before = window.get_focus();
    if (!test::pressKey(window, "Tab") || !test::waitFor([&] { return window.get_focus() != before; })) return false;
    if (window.get_focus() == &control) return true;
  }
  return false;
}

// GTK hides its own focus ring three seconds after the last key; the focus is still where it
// was, and a person reading the screen must still see it.
TEST_F(DesignTest, TheFocusRingStaysWhileTheKeyboardIsInUse) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL, 24);
  PressableCard card("clients");
  Gtk::Switch toggle;
  row.set_margin(24);
  row.append(card);
  row.append(toggle);
  // Without the theme's fades, each frame shows where the ring stands.
  auto settings = Gtk::Settings::get_default();
  settings->property_gtk_enable_animations() = false;
  ThemedWindow shown(row, 480, 160);
  FocusRing::keepWhileTyping(shown.window());
  Gtk::Window& window = shown.window();
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{&card, &toggle}) {
    // Just outside the control's left edge, where its ring runs, against the canvas further out.
    const auto ringShows = [control] {
      const test::Rendering rendering(*control);
      const int middle = control->get_height() / 2;
      return rendering.at(*control, -3, middle) != rendering.at(*control, -8, middle);
    };
    window.unset_focus();
    ASSERT_TRUE(tabTo(window, *control));
    // GTK shows its ring once the key is up.
    ASSERT_TRUE(test::waitFor([&] { return window.get_focus_visible() && ringShows(); }));
    ASSERT_TRUE(test::waitFor([&] { return !window.get_focus_visible(); }, 15000));
    test::waitFrames(window);
    EXPECT_TRUE(ringShows()) << "the ring went with GTK's own";
  }
  settings->property_gtk_enable_animations() = true;
}

// The selected agent's tile is chosen by a button that covers the tile's upper part: its ring
// runs round the whole tile, past the buttons below, and never across the tile above them.
TEST_F(DesignTest, TheRingOfAnAgentTileGoesRoundTheWholeTile) {
  AgentTile tile(AgentKind::claude, {});
  tile.show(AgentTileFacts{"Not installed", false, std::nullopt, false, true}, true);
  tile.set_margin(24);
  tile.set_valign(Gtk::Align::START);
  auto settings = Gtk::Settings::get_default();
  settings->property_gtk_enable_animations() = false;
  ThemedWindow shown(tile, 420, 360);
  shown.window().add_css_class(FocusRing::keyboardClass);
  Gtk::Widget& main = tile.chooseButton();
  graphene_rect_t mainBox{};
  ASSERT_TRUE(gtk_widget_compute_bounds(main.gobj(), GTK_WIDGET(tile.gobj()), &mainBox));
  const int mainBottom = static_cast<int>(mainBox.origin.y + mainBox.size.height);
  const int middle = tile.get_width() / 2;
  // Just below the main button, across the tile; and just outside the tile's bottom edge.
  const auto lines = [&] {
    const test::Rendering rendering(tile);
    std::vector<std::string> across;
    for (int at = 24; at < tile.get_width() - 24; at += 4) across.push_back(rendering.at(tile, at, mainBottom + 3));
    return std::pair{across, rendering.at(tile, middle, tile.get_height() + 3)};
  };
  // The window gives its first control the focus as it shows: drawn first without it.
  shown.window().unset_focus();
  test::waitFrames(shown.window());
  const auto [acrossBefore, belowBefore] = lines();
  // The keyboard's focus states, as the button has them in the active window: the tests share one
  // display, and another test's window may hold the keyboard.
  main.set_state_flags(Gtk::StateFlags::FOCUSED | Gtk::StateFlags::FOCUS_VISIBLE, false);
  EXPECT_TRUE(test::waitFor([&] {
    test::waitFrames(shown.window(), 1);
    return lines().second != belowBefore;
  })) << "no ring under the tile's bottom edge";
  EXPECT_EQ(lines().first, acrossBefore) << "a ring crosses the tile above its buttons";
  settings->property_gtk_enable_animations() = true;
}

// A row of our own kind with a label and a button, which takes the focus on its button.
class ControlRow : public Gtk::Box {
 public:
  explicit ControlRow(const Glib::ustring& text) : Glib::ObjectBase("QuorFocusTestRow") {
    ListFocus::installRow(*this);
    append(*Gtk::make_managed<Gtk::Label>("row"));
    append(*Gtk::make_managed<Gtk::Button>(text));
  }
};

// A grid of one column of our own kind, walked by Tab or one stop of it, whose rows are
// `ControlRow`s or plain buttons.
class StopList : public Gtk::GridView {
 public:
  StopList(const std::vector<Glib::ustring>& rows, bool oneStop)
      : Glib::ObjectBase(oneStop ? "QuorFocusTestOneStop" : "QuorFocusTestRows"),
        Gtk::GridView(Gtk::NoSelection::create(Gtk::StringList::create(rows)), makeFactory(oneStop)) {
    set_max_columns(1);
    if (oneStop) ListFocus::installOneStop(*this);
    else ListFocus::install(*this);
  }

 private:
  static Glib::RefPtr<Gtk::ListItemFactory> makeFactory(bool plain) {
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_bind().connect([plain](const Glib::RefPtr<Gtk::ListItem>& item) {
      const auto text = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item())->get_string();
      if (plain) item->set_child(*Gtk::make_managed<Gtk::Button>(text));
      else item->set_child(*Gtk::make_managed<ControlRow>(text));
    });
    return factory;
  }
};

TEST_F(DesignTest, AListOfOneStopIsEnteredAndLeftWithOneTab) {
  StopList list({"one", "two", "three"}, true);
  Between page(list);
  ThemedWindow shown(page.column, 480, 600);
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  const auto move = [&](GtkDirectionType direction) { return moveFocus(window, direction); };

  ASSERT_TRUE(page.before.grab_focus());
  EXPECT_EQ(move(GTK_DIR_TAB_FORWARD), "one");
  EXPECT_EQ(move(GTK_DIR_TAB_FORWARD), "after");
  EXPECT_EQ(move(GTK_DIR_TAB_BACKWARD), "one");
  list.child_focus(Gtk::DirectionType::DOWN);
  list.child_focus(Gtk::DirectionType::DOWN);
  EXPECT_EQ(focusedLabel(window), "three");
  EXPECT_EQ(move(GTK_DIR_TAB_BACKWARD), "before");
  // In again, at the row it left.
  EXPECT_EQ(move(GTK_DIR_TAB_FORWARD), "three");
}

// Real keys: the list's own keys are bindings of its class, which only a key press reaches.
TEST_F(DesignTest, AListsOwnKeysTakeTheFocusToTheControlOfTheRowTheyReach) {
  StopList list({"one", "two", "three"}, false);
  ThemedWindow shown(list, 480, 600);
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  const auto buttonOf = [&](int position) {
    Gtk::Widget* cell = list.get_first_child();
    for (int at = 0; cell && at < position; ++at) cell = cell->get_next_sibling();
    Gtk::Widget* row = cell ? cell->get_first_child() : nullptr;
    return row ? dynamic_cast<Gtk::Button*>(row->get_last_child()) : nullptr;
  };
  const auto press = [&](const std::string& key) {
    EXPECT_TRUE(holdTheKeyboard(window));
    EXPECT_TRUE(test::pressKey(window, key));
  };
  ASSERT_NE(buttonOf(1), nullptr);
  ASSERT_TRUE(buttonOf(1)->grab_focus());
  press("Up");
  EXPECT_TRUE(test::waitFor([&] { return focusedLabel(window) == "one"; })) << focusedLabel(window);
  press("End");
  EXPECT_TRUE(test::waitFor([&] { return focusedLabel(window) == "three"; })) << focusedLabel(window);
  press("Home");
  EXPECT_TRUE(test::waitFor([&] { return focusedLabel(window) == "one"; })) << focusedLabel(window);
}

// GTK 4.8's own check box ticks itself on an arrow key: ours moves the focus on.
TEST_F(DesignTest, TheArrowsMoveOnFromACheckBoxAndNeverTickIt) {
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  CheckBox box;
  Gtk::CheckButton platforms;
  Gtk::Button below("below");
  column.append(box);
  column.append(platforms);
  column.append(below);
  ThemedWindow shown(column, 480, 360);
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  ASSERT_TRUE(holdTheKeyboard(window));
  for (const auto arrow : {GTK_DIR_DOWN, GTK_DIR_RIGHT, GTK_DIR_UP, GTK_DIR_LEFT}) {
    ASSERT_TRUE(box.grab_focus());
    g_signal_emit_by_name(window.gobj(), "move-focus", arrow);
    EXPECT_FALSE(box.get_active()) << arrow;
  }
  ASSERT_TRUE(box.grab_focus());
  g_signal_emit_by_name(window.gobj(), "move-focus", GTK_DIR_DOWN);
  EXPECT_NE(window.get_focus(), &box) << "Down stayed on the box";
  ASSERT_TRUE(platforms.grab_focus());
  g_signal_emit_by_name(window.gobj(), "move-focus", GTK_DIR_DOWN);
  EXPECT_TRUE(platforms.get_active()) << "the platform's box no longer ticks itself: CheckBox may go";
}

// Run hidden as its service starts and shown again as it exits at once, before the window draws a
// frame: it keeps the focus, and with it what it says (the failure), where GTK would move the
// focus off the control it saw hidden to the card around it once the frame is drawn.
TEST_F(DesignTest, AControlHiddenAndShownAgainWithinAFrameKeepsTheFocus) {
  Page page;
  // The card around the run control takes the focus itself.
  page.pill.set_focusable(true);
  ThemedWindow shown(page.scroller);
  FocusKeeper keeper(shown.window(), [&] { return &page.column; });
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  ASSERT_TRUE(page.run.grab_focus());
  page.stop.show();
  page.run.hide();
  page.stop.hide();
  page.run.show();
  test::waitFrames(window);
  EXPECT_EQ(focusedName(window), "Run");
}

// A control that rests keeps the focus it has and takes no pointer; Tab goes on from it, and then
// it is insensitive as a resting control without the focus is. (What it says, that it is
// disabled, is read in the end-to-end tests: without the accessibility bus GTK keeps no states.)
TEST_F(DesignTest, ARestingControlKeepsTheFocusUntilItLeaves) {
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Gtk::Button push("Push");
  Gtk::Button fetch("Fetch");
  Gtk::Button after("after");
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{&push, &fetch, &after}) column.append(*control);
  ThemedWindow shown(column, 480, 360);
  FocusKeeper keeper(shown.window(), [&] { return &column; });
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  ASSERT_TRUE(holdTheKeyboard(window));
  ASSERT_TRUE(push.grab_focus());
  for (Gtk::Widget* control : {static_cast<Gtk::Widget*>(&push), static_cast<Gtk::Widget*>(&fetch)})
    Resting::set(*control, true);
  EXPECT_FALSE(fetch.get_sensitive());
  test::waitFrames(window);
  EXPECT_EQ(window.get_focus(), &push);
  EXPECT_TRUE(push.get_sensitive());
  EXPECT_FALSE(push.get_can_target());
  EXPECT_TRUE(Resting::rests(push));

  // Back in use, it is as it was.
  Resting::set(push, false);
  EXPECT_TRUE(push.get_can_target());
  EXPECT_FALSE(Resting::rests(push));
  Resting::set(push, true);
  g_signal_emit_by_name(window.gobj(), "move-focus", GTK_DIR_TAB_FORWARD);
  EXPECT_EQ(window.get_focus(), &after);
  EXPECT_FALSE(push.get_sensitive());
  for (Gtk::Widget* control : {static_cast<Gtk::Widget*>(&push), static_cast<Gtk::Widget*>(&fetch)}) {
    Resting::set(*control, false);
    EXPECT_TRUE(control->get_sensitive());
  }
}

}  // namespace
}  // namespace quor
