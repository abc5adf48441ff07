// Hover lift, staggered entrances, the pulsing dot and repeating motion.
#include <gtest/gtest.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/AnimatedIllustration.hpp"
#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/MotionDrift.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/PulsingDot.hpp"
#include "QuorKit/MainThread.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

TEST(Motion, EntrancesAreStaggeredByPositionUpToTwelve) {
  const std::vector<std::pair<int, double>> cases{{0, 0}, {1, 0.035}, {3, 0.105}, {12, 0.42}, {40, 0.42}};
  for (const auto& [index, delay] : cases) EXPECT_NEAR(Motion::appearDelaySeconds(index), delay, 1e-12) << index;
}

TEST(Motion, ASpringsResponseIsTheUndampedPeriod) {
  const double stiffness = Motion::press.stiffness();
  EXPECT_NEAR(2 * M_PI / std::sqrt(stiffness), 0.2, 1e-12);
}

// The controller that follows the pointer over a lifted bin.
Glib::RefPtr<Gtk::EventControllerMotion> pointerOf(MotionBin& bin) {
  auto controllers = bin.observe_controllers();
  for (guint i = 0; i < controllers->get_n_items(); ++i)
    if (auto motion = std::dynamic_pointer_cast<Gtk::EventControllerMotion>(controllers->get_object(i))) return motion;
  return {};
}

TEST_F(DesignTest, ACardLiftsUnderThePointerAndSettlesBackWhenItLeaves) {
  Gtk::Label content("card");
  MotionBin card(content);
  card.hoverLift(22);
  ThemedWindow shown(card);
  auto pointer = pointerOf(card);
  ASSERT_TRUE(pointer);
  g_signal_emit_by_name(pointer->gobj(), "enter", 10.0, 10.0);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(card.scale() - 1.012) < 0.0005; }));
  // In and straight out again: no jump, it springs back to rest.
  g_signal_emit_by_name(pointer->gobj(), "leave");
  EXPECT_TRUE(test::waitFor([&] { return std::abs(card.scale() - 1) < 0.0005 && std::abs(card.hoverAmount()) < 0.01; }));
}

TEST_F(DesignTest, AnEntranceStartsHiddenAndLowAndRunsAgainWhenTheViewComesBack) {
  Gtk::Box page(Gtk::Orientation::VERTICAL);
  Gtk::Label content("item");
  MotionBin item(content);
  item.appearAnimation(3);
  EXPECT_DOUBLE_EQ(item.appearAmount(), 0);
  EXPECT_DOUBLE_EQ(item.offsetY(), 14);
  EXPECT_DOUBLE_EQ(content.get_opacity(), 0);
  page.append(item);
  ThemedWindow shown(page);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(item.appearAmount() - 1) < 0.001; }));
  EXPECT_NEAR(item.offsetY(), 0, 0.02);
  EXPECT_DOUBLE_EQ(content.get_opacity(), 1);

  item.set_visible(false);
  EXPECT_DOUBLE_EQ(item.appearAmount(), 0);
  item.set_visible(true);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(item.appearAmount() - 1) < 0.001; }));
  page.remove(item);
}

TEST_F(DesignTest, APulsingDotKeepsItsSizeAndPulsesOnlyWhileShown) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  PulsingDot dot(Gdk::RGBA("#2f9e5b"), 8);
  row.append(dot);
  EXPECT_FALSE(dot.pulsing());
  ThemedWindow shown(row);
  int minimum = 0, natural = 0, ignored = 0;
  dot.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  EXPECT_EQ(natural, 8);
  EXPECT_TRUE(dot.pulsing());
  dot.set_visible(false);
  EXPECT_FALSE(dot.pulsing());
  row.remove(dot);
}

// A dot that counts the times it is drawn.
class CountedDot : public PulsingDot {
 public:
  using PulsingDot::PulsingDot;
  int draws = 0;

 protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override {
    ++draws;
    PulsingDot::snapshot_vfunc(snapshot);
  }
};

// With the desktop's animations off nothing moves by itself: a running dot shows its state, still,
// as a dot without its halo, and a floating drawing rests; both move again as soon as the
// desktop turns animations back on, and stand still again as it turns them off.
TEST_F(DesignTest, WithAnimationsOffTheNeverEndingMotionsStandStillAndFollowTheSwitch) {
  test::DesktopAnimations animations(false);
  Gtk::Box row(Gtk::Orientation::HORIZONTAL, 20);
  CountedDot dot(Gdk::RGBA("#2f9e5b"), 8);
  AnimatedIllustration drawing(IllustrationKind::robot, 8);
  drawing.set_size_request(110, 110);
  row.append(dot);
  row.append(drawing);
  ThemedWindow shown(row);
  ASSERT_TRUE(test::waitFor([&] { return dot.draws > 0; }));
  const int drawsAtRest = dot.draws;
  const double restingOffset = drawing.offsetY();
  MainThread::iterateUntil([] { return false; }, 1200);
  EXPECT_FALSE(dot.pulsing());
  EXPECT_FALSE(drawing.floating());
  EXPECT_EQ(dot.draws, drawsAtRest);
  EXPECT_EQ(drawing.offsetY(), restingOffset);
  // The dot at rest is the dot alone: its halo lies under it, no larger.
  const test::Rendering still(shown.window());
  const int middle = dot.get_height() / 2;
  EXPECT_EQ(still.at(dot, 4, middle), "#2f9e5b");
  EXPECT_EQ(still.at(dot, 9, middle), still.at(dot, 18, middle));

  animations.set(true);
  EXPECT_TRUE(dot.pulsing());
  EXPECT_TRUE(drawing.floating());
  EXPECT_TRUE(test::waitFor([&] { return dot.draws > drawsAtRest + 1 && drawing.offsetY() != restingOffset; }));

  animations.set(false);
  EXPECT_FALSE(dot.pulsing());
  EXPECT_FALSE(drawing.floating());
  EXPECT_EQ(drawing.offsetY(), restingOffset);
  row.remove(dot);
  row.remove(drawing);
}

TEST_F(DesignTest, APulsingDotIsRedrawnOnlyWhenItsHaloHasMovedByAPixel) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  CountedDot dot(Gdk::RGBA("#2f9e5b"), 8);
  row.append(dot);
  ThemedWindow shown(row);
  ASSERT_TRUE(test::waitFor([&] { return dot.draws > 0; }));
  // Over one pulse the halo's edge travels 5.6 px: a handful of frames, not one per frame.
  const int before = dot.draws;
  MainThread::iterateUntil([] { return false; }, 1400);
  EXPECT_LE(dot.draws - before, 9);
  // And it does pulse, however busy the machine.
  EXPECT_TRUE(test::waitFor([&] { return dot.draws - before >= 2; }, 5000));
  row.remove(dot);
}

// A scrolled view 100 px high over ten blocks of 50 px.
struct ScrolledBlocks {
  Gtk::ScrolledWindow view;
  Gtk::Box column{Gtk::Orientation::VERTICAL};
  std::vector<std::unique_ptr<Gtk::Box>> blocks;

  ScrolledBlocks() {
    view.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    view.set_size_request(200, 100);
    view.set_valign(Gtk::Align::START);
    for (int index = 0; index < 10; ++index) {
      blocks.push_back(std::make_unique<Gtk::Box>());
      blocks.back()->set_size_request(200, 50);
      column.append(*blocks.back());
    }
    view.set_child(column);
  }
  Gtk::Box& first() { return *blocks.front(); }
  Gtk::Box& last() { return *blocks.back(); }
  void scrollToEnd() {
    auto adjustment = view.get_vadjustment();
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
  }
};

TEST_F(DesignTest, OnlyWhatLiesInsideItsScrolledViewIsOnScreen) {
  ScrolledBlocks blocks;
  ThemedWindow shown(blocks.view);
  test::waitFrames(shown.window());
  EXPECT_TRUE(Motion::isOnScreen(blocks.first()));
  EXPECT_TRUE(Motion::isOnScreen(*blocks.blocks[1]));
  EXPECT_FALSE(Motion::isOnScreen(*blocks.blocks[2]));
  EXPECT_FALSE(Motion::isOnScreen(blocks.last()));
  blocks.scrollToEnd();
  test::waitFrames(shown.window());
  EXPECT_FALSE(Motion::isOnScreen(blocks.first()));
  EXPECT_TRUE(Motion::isOnScreen(blocks.last()));
  blocks.last().set_visible(false);
  EXPECT_FALSE(Motion::isOnScreen(blocks.last()));
}

TEST_F(DesignTest, ADriftOutOfSightReportsNothingAndCatchesUpOnceSeen) {
  ScrolledBlocks blocks;
  int reports = 0;
  MotionDrift drift(blocks.last(), 1000, ADW_LINEAR, 0, 1, [] { return 0.01; }, [&](double) { ++reports; });
  ThemedWindow shown(blocks.view);
  test::waitFrames(shown.window());
  EXPECT_TRUE(drift.playing());
  // Only the start, which puts it at `from`.
  const int atStart = reports;
  MainThread::iterateUntil([] { return false; }, 400);
  EXPECT_EQ(reports, atStart);
  blocks.scrollToEnd();
  EXPECT_TRUE(test::waitFor([&] { return reports > atStart + 3; }));
}

// When the wake that made a step was due: the time its timer was set for (a timeout's ready
// time while it runs), however late a busy machine let the main loop get to it. A step taken
// along by the other drift's wake has that wake's time.
gint64 dueTimeOfThisWake() {
  GSource* wake = g_main_current_source();
  return wake == nullptr ? -1 : g_source_get_ready_time(wake);
}

TEST_F(DesignTest, DriftsShownTogetherWakeOnOneBeatAndShareTheirFrames) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  Gtk::Box quickWidget, calmWidget;
  for (auto* widget : {&quickWidget, &calmWidget}) {
    widget->set_size_request(20, 20);
    row.append(*widget);
  }
  std::vector<gint64> quickSteps, calmSteps;
  // The quick one moves a step in 50 ms, the calm one in 600 ms (a beat and a fifth).
  MotionDrift quick(quickWidget, 1000, ADW_LINEAR, 0, 1, [] { return 0.05; },
                    [&](double) { quickSteps.push_back(dueTimeOfThisWake()); });
  MotionDrift calm(calmWidget, 1000, ADW_LINEAR, 0, 1, [] { return 0.6; },
                   [&](double) { calmSteps.push_back(dueTimeOfThisWake()); });
  ThemedWindow shown(row);
  ASSERT_TRUE(test::waitFor([&] { return calmSteps.size() >= 6 && quickSteps.size() >= 6; }, 20000));
  // Past the start (at `from`, then its first look) both report only on the ticks of the
  // beat, the quick one at most once a tick, and each calm step comes with a quick one. Due
  // times fall on ticks a beat apart: half a beat tells one tick from the next.
  const gint64 beatUs = MotionDrift::beatMs * 1000;
  for (const auto* steps : {&quickSteps, &calmSteps})
    for (std::size_t index = 3; index < steps->size(); ++index) {
      EXPECT_LT((*steps)[index] % beatUs, beatUs / 2) << index;
      if (index > 3) {
        EXPECT_GT((*steps)[index] - (*steps)[index - 1], beatUs / 2) << index;
      }
    }
  for (std::size_t index = 3; index < calmSteps.size(); ++index)
    EXPECT_TRUE(std::any_of(quickSteps.begin(), quickSteps.end(),
                            [&](gint64 quickDue) { return std::abs(quickDue - calmSteps[index]) < beatUs / 2; }))
        << index;
}

TEST_F(DesignTest, ARepeatingDriftRunsFromTheStartAgainEachTime) {
  Gtk::Label widget("unmapped");
  MotionDrift pulse(widget, 1400, ADW_LINEAR, 0, 1, [] { return 0.1; }, [](double) {},
                    MotionDrift::Cycle::repeating);
  const std::vector<std::pair<double, double>> cases{{0, 0}, {0.35, 0.25}, {0.7, 0.5}, {1.4, 0}, {2.1, 0.5}};
  for (const auto& [seconds, value] : cases) EXPECT_NEAR(pulse.valueAt(seconds), value, 1e-9) << seconds;
}

TEST_F(DesignTest, ABinDeletedFromCodeWhileItsParentHoldsItLeavesNothingBehind) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  ThemedWindow shown(row);
  for (int round = 0; round < 2; ++round) {
    auto* bin = new MotionBin(*Gtk::make_managed<Gtk::Label>("card"));
    bin->hoverLift(22);
    bin->pressable(*Gtk::make_managed<Gtk::Label>("unused"));
    row.append(*bin);
    test::waitFrames(row);
    delete bin;
  }
  test::waitFrames(shown.window());
  // The parent lets go of whatever the deleted bins left in it.
  while (auto* child = row.get_first_child()) row.remove(*child);
  shown.window().unset_child();
  test::waitFrames(shown.window());
  EXPECT_EQ(row.get_first_child(), nullptr);
}

// A pill's button can outlive the pill in C (a container or a tooltip still holds it); its
// state changing later reaches nothing of the pill that is gone.
TEST_F(DesignTest, AButtonThatOutlivesItsPillChangesStateHarmlessly) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  ThemedWindow shown(row);
  auto* pill = new Pill("Send");
  row.append(*pill);
  test::waitFrames(row);
  GtkWidget* button = GTK_WIDGET(g_object_ref(pill->button().gobj()));
  row.remove(*pill);
  delete pill;
  // Found again later, as a walk over a container's children does.
  Gtk::Widget* again = Glib::wrap(button);
  ASSERT_NE(again, nullptr);
  gtk_widget_set_state_flags(button, GTK_STATE_FLAG_ACTIVE, false);
  gtk_widget_unset_state_flags(button, GTK_STATE_FLAG_ACTIVE);
  EXPECT_NE(again->get_state_flags() & Gtk::StateFlags::ACTIVE, Gtk::StateFlags::ACTIVE);
  g_object_unref(button);
}

// GTK keeps a widget's C side for as long as anything holds it (the window's focus, a gesture):
// the handlers of a pill deleted from code end with it, whatever GTK does to its button later.
// A call into the deleted pill reads freed memory, which the sanitizer build reports.
TEST_F(DesignTest, APillDeletedWhileGtkStillHoldsItsButtonIsNotCalledBack) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL);
  ThemedWindow shown(row);
  for (const bool leavesFirst : {true, false}) {
    auto pill = std::make_unique<Pill>("Continue");
    row.append(*pill);
    test::waitFrames(row);
    auto* button = GTK_WIDGET(g_object_ref(pill->button().gobj()));
    if (leavesFirst) row.remove(*pill);
    pill.reset();
    gtk_widget_set_state_flags(button, GTK_STATE_FLAG_ACTIVE, false);
    gtk_widget_unset_state_flags(button, GTK_STATE_FLAG_ACTIVE);
    g_object_unref(button);
  }
  while (auto* child = row.get_first_child()) row.remove(*child);
}

TEST_F(DesignTest, ADriftEasesThereAndBackOverItsDurationEachWay) {
  Gtk::Label widget("unmapped");
  double last = 0;
  MotionDrift drift(widget, 1800, ADW_EASE_IN_OUT_CUBIC, 1, -1, [] { return 0.1; }, [&](double v) { last = v; });
  EXPECT_DOUBLE_EQ(last, 1);
  EXPECT_FALSE(drift.playing());
  const std::vector<std::pair<double, double>> cases{{0, 1}, {0.9, 0}, {1.8, -1}, {2.7, 0}, {3.6, 1}, {4.5, 0}};
  for (const auto& [seconds, value] : cases) EXPECT_NEAR(drift.valueAt(seconds), value, 1e-9) << seconds;
  // Eased: slow at the turns, so the first tenth of the way takes more than a tenth of the time.
  EXPECT_GT(drift.valueAt(0.18), 0.9);
}

TEST_F(DesignTest, AFloatingDrawingMovesWhereItIsDrawnWhileItsPlaceStaysPut) {
  Gtk::Box page(Gtk::Orientation::VERTICAL);
  AnimatedIllustration drawing(IllustrationKind::rocket, 3);
  drawing.set_size_request(130, 130);
  page.append(drawing);
  ThemedWindow shown(page);
  EXPECT_TRUE(drawing.floating());
  // It starts `amplitude` low and drifts up through its rest position.
  double lowest = drawing.offsetY(), highest = drawing.offsetY();
  EXPECT_TRUE(test::waitFor([&] {
    lowest = std::min(lowest, drawing.offsetY());
    highest = std::max(highest, drawing.offsetY());
    return lowest < -1;
  }));
  EXPECT_LE(highest, 3.0001);
  EXPECT_GE(lowest, -3.0001);
  graphene_rect_t bounds;
  ASSERT_TRUE(gtk_widget_compute_bounds(drawing.child()->gobj(), drawing.gobj(), &bounds));
  EXPECT_FLOAT_EQ(bounds.origin.x, 0);
  EXPECT_FLOAT_EQ(bounds.origin.y, 0);
  drawing.set_visible(false);
  EXPECT_FALSE(drawing.floating());
  page.remove(drawing);
}

// Where frames draw slower than they last, a motion that never ends keeps a frame always due.
// GTK's idle work queued as a window shows (the window joining the accessibility bus) still
// runs: decoration waits behind it.
TEST_F(DesignTest, IdleWorkRunsWhileNeverEndingMotionsPlayOnSlowFrames) {
  struct Case {
    const char* motion;
    int drawMs;
    std::function<std::shared_ptr<void>(Gtk::Widget&)> play;
  };
  const std::vector<Case> cases{
      {"loop", 40,
       [](Gtk::Widget& drawing) {
         return std::make_shared<LoopingValue>(drawing, 1000, true, ADW_LINEAR, 0, 1,
                                               [&drawing](double) { drawing.queue_draw(); });
       }},
      {"drift", MotionDrift::beatMs + 40,
       [](Gtk::Widget& drawing) {
         return std::make_shared<MotionDrift>(
             drawing, 1000, ADW_LINEAR, 0, 1, [] { return 1e-6; }, [&drawing](double) { drawing.queue_draw(); });
       }},
  };
  for (const auto& c : cases) {
    Gtk::DrawingArea drawing;
    drawing.set_content_width(120);
    drawing.set_content_height(120);
    drawing.set_draw_func([&](const Cairo::RefPtr<Cairo::Context>&, int, int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(c.drawMs));
    });
    const auto motion = c.play(drawing);
    bool idleRan = false;
    Glib::signal_idle().connect_once([&] { idleRan = true; });
    ThemedWindow shown(drawing, 200, 200);
    EXPECT_TRUE(test::waitFor([&] { return idleRan; }, 4000)) << c.motion;
    shown.window().unset_child();
  }
}

}  // namespace
}  // namespace quor
