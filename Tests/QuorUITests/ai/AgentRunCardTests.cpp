// The run card fed by hand: which steps it shows collapsed and expanded, how it keeps up with
// a chatty run without rebuilding, and when its clock ticks.
#include <gmock/gmock.h>

#include "QuorUITests/ai/AIViewFixture.hpp"
#include "QuorUITests/design/DrawnBreaks.hpp"

namespace quor::test {
namespace {

std::string toolLine(int n) {
  return R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash","input":{"command":"step )" +
         std::to_string(n) + R"("}}]}})";
}

std::string textLine(int n) {
  return R"({"type":"assistant","message":{"content":[{"type":"text","text":"Step )" + std::to_string(n) +
         R"(: reading part of the settings page."}]}})";
}

std::vector<std::string> toolLines(int from, int count) {
  std::vector<std::string> lines;
  for (int n = from; n < from + count; ++n) lines.push_back(toolLine(n));
  return lines;
}

class RunCardTest : public AIViewFixture {
 protected:
  std::shared_ptr<AgentRun> makeRun(std::optional<std::string> parent = std::nullopt) {
    makeModel();
    const Project project{root.path().string(), "shop", root.path(), {}};
    return std::make_shared<AgentRun>(AgentKind::claude, project,
                                      "Earlier in this project you were asked:\n\nA\n\nFollow-up:\n\nThen B", AgentAutonomy::edit,
                                      std::nullopt, std::move(parent));
  }
};

TEST_F(RunCardTest, SixStepsShowWholeASeventhOffersTheToggle) {
  auto run = makeRun("PARENT");
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 700, 700);
  EXPECT_TRUE(card.showsReplyArrow());
  EXPECT_EQ(card.taskLabel().get_text(), "Then B");
  EXPECT_EQ(card.stepRows().size(), 0u);
  run->append(toolLines(1, 6));
  window.settle();
  EXPECT_EQ(card.stepRows().size(), 6u) << "shown at the next frame";
  EXPECT_FALSE(card.toggleButton().get_visible());
  run->append(toolLines(7, 1));
  window.settle();
  EXPECT_EQ(card.stepRows().size(), 6u);
  EXPECT_EQ(card.stepRows().front()->shownText(), "Bash · step 2");
  EXPECT_EQ(card.stepRows().back()->shownText(), "Bash · step 7");
  EXPECT_EQ(card.toggleTitle(), "Show all 7 steps");
  click(card.toggleButton());
  EXPECT_EQ(card.stepRows().size(), 0u);
  ASSERT_NE(card.stepList(), nullptr);
  EXPECT_EQ(card.stepList()->size(), 7u);
  click(card.toggleButton());
  EXPECT_EQ(card.stepList(), nullptr);
  EXPECT_EQ(card.stepRows().size(), 6u);
}

// In a panel at its narrowest the toggle and the cost read whole: the pill moves under them; the
// reply field's placeholder reads whole on one line.
TEST_F(RunCardTest, InANarrowPanelTheToggleReadsWholeAndThePillMovesUnder) {
  auto run = makeRun();
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 280, 700);
  run->append(toolLines(1, 12));
  run->costUSD.set(0.0421);
  run->status.set(AgentRun::Status::succeeded());
  window.settle();
  ASSERT_TRUE(card.toggleButton().get_visible());
  EXPECT_EQ(card.toggleTitle(), "Show all 12 steps");
  for (Gtk::Label* label : {dynamic_cast<Gtk::Label*>(card.toggleButton().get_child()), &card.costLabel()}) {
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(pango_layout_is_ellipsized(label->get_layout()->gobj())) << label->get_text();
  }
  EXPECT_TRUE(card.reviewPill().get_visible());
  EXPECT_LE(card.reviewPill().get_width() + 36, card.get_width()) << "the pill fits its line";

  // The reply's placeholder reads on one line: Send gives way to its symbol first.
  ASSERT_TRUE(card.showsReply());
  const Gtk::Label& placeholder = card.replyField().placeholder();
  ASSERT_TRUE(placeholder.get_visible());
  EXPECT_EQ(pango_layout_get_line_count(const_cast<Gtk::Label&>(placeholder).get_layout()->gobj()), 1);
  EXPECT_LE(placeholder.get_height(), card.replyField().get_height()) << "the placeholder is cut";
  EXPECT_TRUE(card.sendPill().label().isCompact());
}

// On a page that scrolls, which allots each part its least height, all the steps shown stand as
// tall as they are, up to the list's limit, with nothing of a scroll of their own below that.
TEST_F(RunCardTest, AllStepsShownOnAScrollingPageStandAtTheirOwnHeightUpToTheLimit) {
  for (const int steps : {16, 60}) {
    auto run = makeRun();
    AgentRunCard card(*model, run);
    Gtk::Box column(Gtk::Orientation::VERTICAL);
    Gtk::Box spacer;
    spacer.set_size_request(-1, 900);
    column.append(spacer);
    column.append(card);
    Gtk::ScrolledWindow page;
    page.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    page.set_child(column);
    BrowserWindow window(page, 700, 600);
    // Said steps wrap, a tool's do not.
    std::vector<std::string> lines;
    for (int n = 1; n <= steps; ++n) lines.push_back(n % 2 ? textLine(n) : toolLine(n));
    run->append(lines);
    window.settle();
    card.setExpanded(true);
    window.settle();
    ASSERT_NE(card.stepList(), nullptr);
    StepList& list = *card.stepList();
    int least = 0, content = 0, ignored = -1;
    list.column().measure(Gtk::Orientation::VERTICAL, list.column().get_width(), least, content, ignored, ignored);
    EXPECT_EQ(list.get_height(), std::min(content, StepList::maximumHeight)) << steps << " steps";
    if (steps == 16) {
      EXPECT_GT(list.get_height(), 300) << "16 steps";
    }
    page.unset_child();
    column.remove(card);
  }
}

TEST_F(RunCardTest, AChattyRunRefillsSixRowsAndTheListFollowsTheDroppedSteps) {
  auto run = makeRun();
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 700, 900);
  std::vector<const StepRow*> rows;
  int frameBatches = 0;
  for (int batch = 0; batch < 40; ++batch) {
    run->append(toolLines(batch * 100, 100));
    if (batch % 4 == 3) {
      window.settle(1);
      ++frameBatches;
    }
    if (batch == 0) {
      card.renderSteps();
      for (const auto& row : card.stepRows()) rows.push_back(row.get());
    }
  }
  card.renderSteps();
  ASSERT_EQ(card.stepRows().size(), 6u);
  for (std::size_t index = 0; index < rows.size(); ++index)
    EXPECT_EQ(card.stepRows()[index].get(), rows[index]) << "rows are refilled, never made again";
  EXPECT_EQ(card.stepRows().back()->shownText(), "Bash · step 3999");
  EXPECT_EQ(card.stepRows().back()->shownPosition(), 3999u);
  EXPECT_EQ(card.toggleTitle(), "Show all 3000 steps") << "the run keeps its newest 3000";

  card.setExpanded(true);
  ASSERT_NE(card.stepList(), nullptr);
  EXPECT_EQ(card.stepList()->size(), 3000u);
  run->append(toolLines(4000, 250));
  card.renderSteps();
  EXPECT_EQ(card.stepList()->size(), 3000u) << "the dropped steps leave the front, the new ones join the end";
  window.settle();
  // The list makes rows for what is on screen only.
  EXPECT_LT(card.stepList()->column().madeChildren().size(), 100u);
}

TEST_F(RunCardTest, TheClockTicksOnlyWhileTheRunRunsOnScreen) {
  auto run = makeRun();
  AgentRunCard card(*model, run);
  EXPECT_FALSE(card.ticking()) << "not on screen yet";
  {
    BrowserWindow window(card, 700, 600);
    EXPECT_TRUE(card.ticking());
    // The time since the start, however long the window took to open.
    EXPECT_THAT(card.elapsedLabel().get_text().raw(), testing::MatchesRegex("[0-9]+s"));
  }
  EXPECT_FALSE(card.ticking()) << "off screen, the clock stops";
  BrowserWindow window(card, 700, 600);
  EXPECT_TRUE(card.ticking());
  // The last batch and the end arrive together: the steps show with the end, not after it.
  run->append(toolLines(1, 2));
  run->endedAt.set(run->startedAt + std::chrono::seconds(3));
  run->status.set(AgentRun::Status::succeeded());
  EXPECT_EQ(card.stepRows().size(), 2u);
  EXPECT_FALSE(card.ticking());
  EXPECT_EQ(card.badgeText(), "Done");
  EXPECT_EQ(card.elapsedLabel().get_text(), "3s") << "the length of the run, not the time since it started";
}

// A custom agent that printed lines of many kilobytes: expanded, every step is cut before Pango
// sees it, as collapsed, and rows are made only near the screen, so expanding such a run costs
// a couple of rows of bounded text.
TEST_F(RunCardTest, ExpandedStepsOfManyKilobytesAreCutAndMadeOnlyNearTheScreen) {
  makeModel();
  const Project project{root.path().string(), "shop", root.path(), {}};
  auto run = std::make_shared<AgentRun>(AgentKind::custom, project, std::string(100 * 1024, 't'), AgentAutonomy::edit);
  std::vector<std::string> lines;
  for (int n = 0; n < 8; ++n) lines.push_back("line " + std::to_string(n) + " " + std::string(12 * 1024, 'x'));
  run->append(lines);
  run->endedAt.set(AgentRun::Clock::now());
  run->status.set(AgentRun::Status::succeeded());
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 700, 900);
  click(card.toggleButton());
  window.settle();
  const std::size_t bound = StepRow::shownTextBytes + 64;  // the cut and its notice
  const auto rows = findAll<StepRow>(card);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.size(), 3u) << "a row of 4 KiB is taller than the list's room";
  for (StepRow* row : rows) {
    EXPECT_LE(row->shownText().size(), bound);
    EXPECT_NE(row->shownText().find("cut at"), std::string::npos);
  }
  EXPECT_LE(card.taskLabel().get_text().size(), bound);
  EXPECT_LE(card.answerLabel().get_text().size(), bound);
  EXPECT_EQ(run->events.get().back().asText()->text.size(), lines.back().size()) << "the run keeps the whole step";
}

TEST_F(RunCardTest, AFailureOfOneLongLineIsShownCutAndWrappedAtAnyCharacter) {
  auto run = makeRun();
  const std::string said(64 * 1024, 'x');
  run->append({said});
  run->endedAt.set(AgentRun::Clock::now());
  run->status.set(AgentRun::Status::failed("Exited with code 1: " + said, 1));
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 700, 900);
  ASSERT_TRUE(card.showsFailure());
  const std::string shown = card.failureLabel().get_text();
  EXPECT_LE(shown.size(), StepRow::shownTextBytes + 64);
  EXPECT_TRUE(shown.ends_with("(cut at 4 KiB)")) << shown.substr(shown.size() - 40);
  EXPECT_EQ(card.failureLabel().get_wrap_mode(), Pango::WrapMode::CHAR);
  for (const auto& row : card.stepRows()) EXPECT_EQ(row->label().get_wrap_mode(), Pango::WrapMode::CHAR);
  EXPECT_EQ(run->status.get().failureMessage.size(), said.size() + 20) << "the run keeps the whole message";
}

// A step naming a long path wraps with nothing added: the path shows no hyphen it does not hold.
TEST_F(RunCardTest, AStepsLongPathWrapsWithoutAHyphenItDoesNotHold) {
  auto run = makeRun();
  // A name of letters only: Pango adds a hyphen where it breaks after a letter.
  std::string path = "/home/robin/Projects/shop/";
  for (int i = 0; i < 12; ++i) path += "PaymentMethodSelectorCheckoutSummary";
  path += ".tsx";
  run->append({R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Read","input":{"file_path":")" +
               path + R"("}}]}})"});
  AgentRunCard card(*model, run);
  BrowserWindow window(card, 700, 700);
  window.settle();
  ASSERT_EQ(card.stepRows().size(), 1u);
  auto& label = card.stepRows().front()->label();
  ASSERT_NE(label.get_text().raw().find(path), std::string::npos) << label.get_text();
  EXPECT_GE(pango_layout_get_line_count(gtk_label_get_layout(label.gobj())), 3);
  EXPECT_EQ(linesWithAddedGlyphs(label), std::vector<std::string>{});
}

}  // namespace
}  // namespace quor::test
