// The log panel and the status list over real services: the picker, the cleaned lines, the
// incremental append with the follow rule, and the rows that follow the service states.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include "QuorProcessTests/ProcessTestSupport.hpp"
#include "QuorUI/browser/LogLineText.hpp"
#include "QuorUI/browser/LogPanel.hpp"
#include "QuorUI/browser/ServiceStatusList.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/design/DrawnBreaks.hpp"

namespace quor {
namespace {

class LogPanelTest : public test::ServiceFixture {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
    Gtk::init_gtkmm_internals();
  }

  void present(Gtk::Widget& content) {
    window.set_default_size(640, 400);
    window.set_child(content);
    window.present();
    ASSERT_TRUE(test::eventually([&] { return window.get_mapped(); }, 5000));
  }

  ~LogPanelTest() override {
    window.unset_child();
    window.hide();
  }

  std::string shownText() {
    const auto buffer = panel.textView().get_buffer();
    return buffer->get_text(buffer->begin(), buffer->end());
  }

  bool atEnd() {
    const auto adjustment = panel.scroller().get_vadjustment();
    return adjustment->get_upper() > adjustment->get_page_size() &&
           adjustment->get_value() >= adjustment->get_upper() - adjustment->get_page_size() - 1;
  }

  // Every line laid out: the view lays out the lines it does not show in the background, and
  // until then counts them as no height, so a caret moved among them finds its place only later.
  bool laidOut() {
    int y = 0, height = 0;
    panel.textView().get_line_yrange(panel.textView().get_buffer()->end(), y, height);
    return height > 0;
  }

  std::string caretLine() {
    const auto buffer = panel.textView().get_buffer();
    auto start = buffer->get_iter_at_mark(buffer->get_insert());
    start.set_line_offset(0);
    auto end = start;
    if (!end.ends_line()) end.forward_to_line_end();
    return buffer->get_text(start, end);
  }

  bool showsCaret() {
    Gdk::Rectangle shown, caret;
    panel.textView().get_visible_rect(shown);
    const auto buffer = panel.textView().get_buffer();
    panel.textView().get_iter_location(buffer->get_iter_at_mark(buffer->get_insert()), caret);
    return caret.get_y() >= shown.get_y() && caret.get_y() + caret.get_height() <= shown.get_y() + shown.get_height();
  }

  // A wheel turn seen by the scroller's controllers, then the move it makes.
  void scrollAsTheUser(double value) {
    const auto controllers = panel.scroller().observe_controllers();
    for (guint index = 0; index < controllers->get_n_items(); ++index) {
      auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers->gobj(), index));
      if (GTK_IS_EVENT_CONTROLLER_SCROLL(controller)) {
        gboolean handled = false;
        g_signal_emit_by_name(controller, "scroll", 0.0, -5.0, &handled);
      }
      g_object_unref(controller);
    }
    panel.scroller().get_vadjustment()->set_value(value);
  }

  Project project{"project", "project", root.path(), {}};
  Gtk::Window window;
  LogPanel panel{manager, project};
};

TEST_F(LogPanelTest, ShowsThePlaceholderUntilAServiceOfTheProjectHasOutput) {
  present(panel);
  EXPECT_TRUE(panel.showsPlaceholder());
  const ServiceID id = start("printf '\\033[32mready\\033[0m on port\\nsecond\\n'");
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 2; }));
  EXPECT_FALSE(panel.showsPlaceholder());
  EXPECT_EQ(panel.picker().size(), 1u);
  EXPECT_EQ(panel.picker().segment(0).get_label(), "App");
  EXPECT_EQ(shownText(), "ready on port\nsecond");  // escape codes gone, nothing else changed
  EXPECT_EQ(panel.current(), id);
}

// The log's scroll bar comes when the lines first outgrow the view, and goes when a restart
// empties it, both found as the view lays its lines out, while the panel's neighbours change
// size on every frame (a header's status, a toast beside the page): every frame is drawn from a
// finished layout (the complaint gate fails the test on "Trying to snapshot ... without a
// current allocation"), and the log ends laid out at its newest line.
TEST_F(LogPanelTest, ItsScrollBarComingAndGoingAsTheNeighboursChangeSizeLeavesNothingUnlaidOut) {
  Gtk::Box column(Gtk::Orientation::VERTICAL), holder(Gtk::Orientation::VERTICAL);
  Gtk::Label note;
  column.append(note);
  holder.append(panel);
  panel.set_vexpand(true);
  column.append(holder);
  present(column);
  const guint changing = note.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>& clock) {
    note.set_text(std::string(static_cast<std::size_t>(clock->get_frame_counter() % 5 + 1), '*'));
    return true;
  });
  const std::string script = "for n in $(seq 1 40); do echo \"line $n\"; sleep 0.02; done";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const ServiceID id = start(script);
    ASSERT_TRUE(test::eventually([&] { return ended(id) && panel.shownLines() == 40; }));
    EXPECT_TRUE(test::eventually([&] { return atEnd() && panel.textView().get_height() > 0; }, 5000));
  }
  note.remove_tick_callback(changing);
  holder.remove(panel);
}

// One long word of output wraps as a terminal wraps it: no drawn line ends in a hyphen the
// output does not hold.
TEST_F(LogPanelTest, ALongWordWrapsWithoutAHyphenTheOutputDoesNotHold) {
  present(panel);
  std::string word;
  for (int i = 0; i < 12; ++i) word += "a_very_long_log_line_without_spaces_";
  start("echo " + word);
  ASSERT_TRUE(test::eventually([&] { return shownText() == word; }));
  ASSERT_TRUE(test::waitFrames(panel.textView()));
  EXPECT_GE(test::displayLines(panel.textView()), 3);
  EXPECT_EQ(test::linesInkedPastTheirEnd(panel.textView()), std::vector<std::string>{});
}

TEST_F(LogPanelTest, FollowsTheEndOfAChattyServiceOnceTheLogIsFullAndStartsOverOnARestart) {
  present(panel);
  const std::string chatty = "i=0; while [ $i -lt 12000 ]; do echo \"line $i\"; i=$((i+1)); done";
  const ServiceID id = start(chatty);
  ASSERT_TRUE(test::eventually([&] { return ended(id) && log(id).appended() == 12000; }));
  // The panel catches up over a few frames: wait for the newest line, then check the window.
  ASSERT_TRUE(test::eventually([&] {
    const std::string text = shownText();
    return text.substr(text.rfind('\n') + 1) == "line 11999";
  }));
  const std::string text = shownText();
  EXPECT_EQ(panel.shownLines(), ServiceLog::maxLines);
  EXPECT_EQ(text.substr(0, text.find('\n')), "line 7000");
  EXPECT_TRUE(test::eventually([&] { return atEnd(); }, 5000));

  start("echo again");
  ASSERT_TRUE(test::eventually([&] { return shownText() == "again"; }));
  EXPECT_TRUE(panel.followsEnd());
}

TEST_F(LogPanelTest, CatchingUpOnAFloodThatOverranTheLogSettlesOnExactlyTheLogsLines) {
  present(panel);
  const std::string script =
      "i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done;"
      " while [ ! -f go ]; do sleep 0.05; done;"
      " while [ $i -lt 12000 ]; do echo \"line $i\"; i=$((i+1)); done";
  const ServiceID id = start(script);
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 3000; }));
  window.hide();  // off screen the panel shows nothing new, so it falls behind the log
  root.write("app/go", "");
  ASSERT_TRUE(test::eventually([&] { return ended(id) && log(id).appended() == 12000; }));
  window.present();
  ASSERT_TRUE(test::eventually([&] {
    const std::string text = shownText();
    return text.substr(text.rfind('\n') + 1) == "line 11999";
  }));
  std::string expected;
  for (int i = 7000; i < 12000; ++i) expected += (i > 7000 ? "\n" : "") + ("line " + std::to_string(i));
  EXPECT_EQ(shownText(), expected);
  EXPECT_EQ(panel.shownLines(), ServiceLog::maxLines);
  EXPECT_TRUE(test::eventually([&] { return atEnd(); }, 5000));
}

TEST_F(LogPanelTest, TheUserScrolledUpStaysWhereTheyAreWhileOutputArrives) {
  present(panel);
  const std::string script =
      "i=0; while [ $i -lt 400 ]; do echo \"line $i\"; i=$((i+1)); done;"
      " while [ ! -f go ]; do sleep 0.05; done; echo more; echo output";
  start(script);
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 400 && atEnd(); }));
  scrollAsTheUser(0);
  EXPECT_FALSE(panel.followsEnd());
  root.write("app/go", "");
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 402; }));
  test::eventually([&] { return false; }, 200);  // let the new lines be laid out
  EXPECT_EQ(panel.scroller().get_vadjustment()->get_value(), 0);
}

// A screen reader reads the log by its caret: moved off the last line (as the arrow keys move
// it), the caret and the view stay on that line as lines arrive; back at the end, the view
// follows the end again while the caret stays on the line it was put on, since each move of the
// caret would be read out.
TEST_F(LogPanelTest, ACaretMovedAwayStaysWhereItIsAndTheEndIsFollowedOnceTheCaretIsBack) {
  present(panel);
  const std::string script =
      "i=0; while [ $i -lt 400 ]; do echo \"line $i\"; i=$((i+1)); done;"
      " while [ ! -f more ]; do sleep 0.05; done; echo more; echo output;"
      " while [ ! -f again ]; do sleep 0.05; done; echo again; echo last";
  start(script);
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 400 && laidOut() && atEnd(); }));
  auto* view = GTK_WIDGET(panel.textView().gobj());
  gtk_widget_grab_focus(view);
  g_signal_emit_by_name(view, "move-cursor", GTK_MOVEMENT_DISPLAY_LINES, -3, FALSE);
  EXPECT_EQ(caretLine(), "line 396");
  EXPECT_FALSE(panel.followsEnd());
  root.write("app/more", "");
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 402; }));
  test::eventually([&] { return false; }, 200);  // let the new lines be laid out
  EXPECT_EQ(caretLine(), "line 396");
  EXPECT_TRUE(showsCaret()) << "the view left the caret's line";

  g_signal_emit_by_name(view, "move-cursor", GTK_MOVEMENT_BUFFER_ENDS, 1, FALSE);
  EXPECT_TRUE(panel.followsEnd());
  root.write("app/again", "");
  ASSERT_TRUE(test::eventually([&] { return panel.shownLines() == 404; }));
  EXPECT_TRUE(test::eventually([&] { return atEnd() && showsCaret(); }, 5000));
  EXPECT_EQ(caretLine(), "output");
  EXPECT_TRUE(panel.followsEnd());
}

// "Show logs" opens a log whose lines have not all gone in yet: asked for the focus, the log
// shows every line at once and takes the keys on its newest one.
TEST_F(LogPanelTest, AskedForTheFocusTheLogShowsEveryLineAndTakesTheKeysOnItsNewest) {
  const ServiceID id = start("i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done");
  ASSERT_TRUE(test::eventually([&] { return ended(id) && log(id).appended() == 3000; }));
  LogPanel asked(manager, project);
  present(asked);
  ASSERT_TRUE(asked.grab_focus());
  EXPECT_EQ(asked.shownLines(), 3000u);
  EXPECT_TRUE(asked.textView().is_focus());
  const auto buffer = asked.textView().get_buffer();
  auto caret = buffer->get_iter_at_mark(buffer->get_insert());
  EXPECT_EQ(caret.get_line(), buffer->get_line_count() - 1);
  EXPECT_TRUE(asked.followsEnd());
  window.unset_child();
}

// What a service prints can hold anything: every log line still shows as exactly one line of
// the view, readably.
TEST_F(LogPanelTest, NulCarriageReturnsAndLongLinesShowAsOneReadableLineEach) {
  present(panel);
  const ServiceID id = start(
      "printf 'nul\\000here\\n'; printf '10%%\\r50%%\\r100%%\\n'; printf 'crlf\\r\\n';"
      " head -c 200000 /dev/zero | tr '\\0' x; echo; echo done");
  ASSERT_TRUE(test::eventually([&] { return ended(id) && panel.shownLines() == log(id).size(); }));
  const auto buffer = panel.textView().get_buffer();
  EXPECT_EQ(static_cast<std::size_t>(buffer->get_line_count()), panel.shownLines()) << "one view line a log line";
  const std::string text = shownText();
  std::vector<std::string> lines;
  for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "nul\u2400here");
  EXPECT_EQ(lines[1], "100%");
  EXPECT_EQ(lines[2], "crlf");
  // The 200 KB line is kept as 64 KiB pieces; each shows its start and how long it was.
  EXPECT_EQ(lines[3], std::string(LogLineText::shownCharacters, 'x') + "… (line cut, 64 KB)");
  EXPECT_EQ(lines.back(), "done");
}

TEST_F(LogPanelTest, TwoServicesOfAKindAreTwoSegmentsAndTheChoiceSwitchesTheLines) {
  present(panel);
  start("echo from-db", "db", ServiceKind::docker);
  start("echo from-cache", "cache", ServiceKind::docker);
  ASSERT_TRUE(test::eventually([&] { return panel.picker().size() == 2 && panel.shownLines() == 1; }));
  EXPECT_EQ(panel.picker().segment(0).get_label(), "Docker · cache");
  EXPECT_EQ(panel.picker().segment(1).get_label(), "Docker · db");
  ASSERT_TRUE(test::eventually([&] { return shownText() == "from-cache"; }));
  panel.picker().segment(1).set_active(true);
  // The segment can be there before the service's line has been read.
  EXPECT_TRUE(test::eventually([&] { return shownText() == "from-db"; }));
}

TEST_F(LogPanelTest, StatusListFollowsTheStatesAndOffersOpenForAPort) {
  std::vector<std::string> opened;
  ServiceStatusList list(manager, project, [&](const std::string& address) { opened.push_back(address); });
  present(list);
  EXPECT_FALSE(list.get_visible());
  const ServiceID id = start("echo 'Listening on http://localhost:5199'; sleep 60", "web", ServiceKind::frontend);
  ASSERT_TRUE(test::eventually([&] { return !list.rows().empty() && list.rows()[0].stateText == "localhost:5199"; }));
  EXPECT_TRUE(list.get_visible());
  EXPECT_EQ(list.rows()[0].title, "Frontend");
  ASSERT_NE(list.openButton(0), nullptr);
  g_signal_emit_by_name(list.openButton(0)->gobj(), "clicked");
  EXPECT_EQ(opened, std::vector<std::string>{"http://localhost:5199"});
  blockOn(manager.stop(id));
  ASSERT_TRUE(test::eventually([&] { return list.rows().empty(); }));
  EXPECT_FALSE(list.get_visible());
}

}  // namespace
}  // namespace quor
