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
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/stringobject.h>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/accessibility/CheckBox.hpp"
#include "QuorUI/design/accessibility/FocusKeeper.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/design/accessibility/Resting.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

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

// Tab walks the focus only in the active window; the tests share one display, and another test's
// window may have taken the keyboard meanwhile.
bool holdTheKeyboard(Gtk::Window& window) {
  return test::waitFor([&] {
    if (window.is_active()) return true;
    window.present();
    return false;
  });
}

Glib::ustring focusedLabel(Gtk::Window& window) {
  auto* button = dynamic_cast<Gtk::Button*>(window.get_focus());
  return button ? button->get_label() : "(not a button)";
}

// What Tab, Shift+Tab or an arrow key does in the window: the label of the button that has the
// focus then.
Glib::ustring moveFocus(Gtk::Window& window, GtkDirectionType direction) {
  EXPECT_TRUE(holdTheKeyboard(window));
  g_signal_emit_by_name(window.gobj(), "move-focus", direction);
  return focusedLabel(window);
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
  const auto tab = [&](GtkDirectionType direction) { return moveFocus(shown.window(), direction); };

  ASSERT_TRUE(page.before.grab_focus());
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
