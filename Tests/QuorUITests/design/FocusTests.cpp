// Where the keyboard focus goes when the control that holds it goes (to the control nearest it,
// never to a scroll pane or to nothing), and how Tab enters a list: at its first row on every
// pass, going on past rows without controls.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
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

#include "DesignTestSupport.hpp"
#include "QuorUI/browser/CardRows.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusKeeper.hpp"
#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"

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
  explicit RowList(const std::vector<Glib::ustring>& rows)
      : Glib::ObjectBase("QuorFocusTestList"),
        Gtk::ListView(Gtk::NoSelection::create(Gtk::StringList::create(rows)), makeFactory()) {
    ListFocus::install(*this);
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

Glib::ustring focusedLabel(Gtk::Window& window) {
  auto* button = dynamic_cast<Gtk::Button*>(window.get_focus());
  return button ? button->get_label() : "(not a button)";
}

TEST_F(DesignTest, TabEntersAListAtItsFirstRowOnEveryPassAndPassesRowsWithoutControls) {
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Gtk::Button before("before");
  Gtk::Button after("after");
  RowList list({"text heading", "one", "text note", "two", "three"});
  column.append(before);
  column.append(list);
  column.append(after);
  ThemedWindow shown(column, 480, 600);
  test::waitFrames(shown.window());
  Gtk::Window& window = shown.window();
  const auto tab = [&](GtkDirectionType direction) {
    EXPECT_TRUE(holdTheKeyboard(window));
    g_signal_emit_by_name(window.gobj(), "move-focus", direction);
    return focusedLabel(window);
  };

  ASSERT_TRUE(before.grab_focus());
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "one");
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "two");
  EXPECT_EQ(tab(GTK_DIR_TAB_BACKWARD), "one");
  EXPECT_EQ(tab(GTK_DIR_TAB_BACKWARD), "before");
  // In again from before it: at the first row, not at the last one visited.
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "one");
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "two");
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "three");
  EXPECT_EQ(tab(GTK_DIR_TAB_FORWARD), "after");
  // From after it, Shift+Tab enters at the last row.
  EXPECT_EQ(tab(GTK_DIR_TAB_BACKWARD), "three");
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

}  // namespace
}  // namespace quor
