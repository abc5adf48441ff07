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
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/stringobject.h>

#include <optional>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/accessibility/FocusKeeper.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"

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

// A list of a kind of its own (`typeName`), given its way of taking the focus (`install`), whose
// rows are a line of text or a button: "text" rows have no control.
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

// Tab walks the focus only in the active window; the tests share one display, and another test's
// window may have taken the keyboard meanwhile.
bool holdTheKeyboard(Gtk::Window& window) {
  return test::waitFor([&] {
    if (window.is_active()) return true;
    window.present();
    return false;
  });
}

// What the focused control says: a button's label, or the text of a row of lines.
Glib::ustring focusedText(Gtk::Window& window) {
  Gtk::Widget* focus = window.get_focus();
  if (auto* button = dynamic_cast<Gtk::Button*>(focus)) return button->get_label();
  if (auto* line = focus ? dynamic_cast<Gtk::Label*>(focus->get_first_child()) : nullptr) return line->get_text();
  return "(neither)";
}

// A list between two buttons, "before" and "after", in a shown window, the focus on "before".
struct ListBetweenButtons {
  Gtk::Button before{"before"};
  Gtk::Button after{"after"};
  Gtk::Box column{Gtk::Orientation::VERTICAL};
  std::optional<ThemedWindow> shown;

  explicit ListBetweenButtons(Gtk::Widget& list) {
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&before, &list, &after}) column.append(*part);
    shown.emplace(column, 480, 600);
    test::waitFrames(shown->window());
    EXPECT_TRUE(before.grab_focus());
  }

  // Moves the focus as a key does; says where it went.
  Glib::ustring move(GtkDirectionType direction) {
    EXPECT_TRUE(holdTheKeyboard(shown->window()));
    g_signal_emit_by_name(shown->window().gobj(), "move-focus", direction);
    return focusedText(shown->window());
  }
};

TEST_F(DesignTest, TabEntersAListAtItsFirstRowOnEveryPassAndPassesRowsWithoutControls) {
  RowList list({"text heading", "one", "text note", "two", "three"});
  ListBetweenButtons around(list);
  const auto tab = [&](GtkDirectionType direction) { return around.move(direction); };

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

TEST_F(DesignTest, AListOfLinesIsOneStopEnteredAtItsFirstRowFromEitherSide) {
  // Lines to read (commits).
  RowList list({"text newest", "text older", "text oldest"}, "QuorFocusTestReadList", ListFocus::installOneStop);
  ListBetweenButtons around(list);

  EXPECT_EQ(around.move(GTK_DIR_TAB_FORWARD), "text newest");
  EXPECT_EQ(around.move(GTK_DIR_DOWN), "text older");
  EXPECT_EQ(around.move(GTK_DIR_TAB_FORWARD), "after");
  // Back in, at the first row, not at the one visited last; and so from before it.
  EXPECT_EQ(around.move(GTK_DIR_TAB_BACKWARD), "text newest");
  EXPECT_EQ(around.move(GTK_DIR_DOWN), "text older");
  EXPECT_EQ(around.move(GTK_DIR_TAB_BACKWARD), "before");
  EXPECT_EQ(around.move(GTK_DIR_TAB_FORWARD), "text newest");
}

}  // namespace
}  // namespace quor
