// Each widget in each family over a written snapshot, over no snapshot and in preview: the
// rows, counts, empty states and illustrations of its layout, at the family's size.
#include <gtest/gtest.h>

#include "QuorUI/illustrations/IllustrationView.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/widgets/WidgetSupport.hpp"
#include "widgets/QuickLaunchView.hpp"

namespace quor::test {
namespace {

using enum WidgetFamily;

WidgetSnapshot busySnapshot() {
  WidgetSnapshot snapshot;
  for (int i = 0; i < 5; ++i)
    snapshot.running.push_back({"Service " + std::to_string(i), ServiceKind::frontend,
                                i == 1 ? std::nullopt : std::optional(5170 + i)});
  snapshot.running[1].kind = ServiceKind::backend;
  for (int i = 0; i < 8; ++i) snapshot.pinned.push_back({"/p/pin" + std::to_string(i), "Pin " + std::to_string(i)});
  for (int i = 0; i < 5; ++i) snapshot.tasks.push_back({"Done " + std::to_string(i), "Shop", true});
  for (int i = 0; i < 5; ++i) snapshot.tasks.push_back({"Open " + std::to_string(i), "Shop", false});
  snapshot.openTaskCount = 12;
  return snapshot;
}

std::optional<IllustrationKind> illustrationOf(Gtk::Widget& root) {
  if (auto* view = findFirst<IllustrationView>(root)) return view->kind();
  return std::nullopt;
}

class WidgetViewsTest : public WidgetTest {};

TEST_F(WidgetViewsTest, EveryKindAndFamilyTakesItsSize) {
  publish(busySnapshot());
  for (const auto& widget : QuorWidgetsBundle::widgets())
    for (auto family : widget.families) {
      auto& shown = open(widget.kind, family);
      const auto size = QuorWidgetsBundle::size(family);
      EXPECT_EQ(shown.frame().get_width(), size.width) << widget.displayName;
      EXPECT_EQ(shown.frame().get_height(), size.height) << widget.displayName;
      EXPECT_EQ(shown.get_title().raw(), std::string(widget.displayName));
    }
}

TEST_F(WidgetViewsTest, RunningServicesCountsAllAndListsTheFirstRowsInOrder) {
  publish(busySnapshot());
  struct Case {
    WidgetFamily family;
    std::size_t rows;
    std::optional<IllustrationKind> illustration;
    std::string more;  // beside the count, for the services without a row
  };
  for (const auto& [family, rows, illustration, more] :
       std::vector<Case>{{systemSmall, 3, std::nullopt, "+2 more"},
                         {systemMedium, 3, IllustrationKind::play, "+2 more"},
                         {systemLarge, 5, IllustrationKind::play, ""}}) {
    auto& view = open(WidgetKind::runningServices, family).view();
    const auto shown = texts(view);
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 3), (std::vector<std::string>{"RUNNING", "5", " live"}));
    const auto services = withClass(view, "quor-widget-service");
    EXPECT_EQ(services.size(), rows);
    for (auto* service : services) EXPECT_TRUE(isShown(*service, view)) << "every row fits";
    EXPECT_NE(findLabel(view, ":5170"), nullptr);
    EXPECT_NE(findLabel(view, "backend"), nullptr) << "a starting service shows its kind";
    EXPECT_EQ(illustrationOf(view), illustration);
    const auto* moreLine = dynamic_cast<Gtk::Label*>(withClass(view, "quor-widget-more").at(0));
    EXPECT_EQ(moreLine->get_visible() ? moreLine->get_text().raw() : "", more);
  }
}

TEST_F(WidgetViewsTest, NothingRunningIsAllQuietWithThePowerDrawing) {
  for (auto family : {systemSmall, systemMedium}) {
    auto& view = open(WidgetKind::runningServices, family).view();
    EXPECT_EQ(texts(view), (std::vector<std::string>{"RUNNING", "All quiet", "Start a project in Brantic"}));
    EXPECT_EQ(illustrationOf(view), family == systemSmall ? std::nullopt : std::optional(IllustrationKind::power));
  }
  // The two lines sit midway between the header and the bottom edge.
  auto& view = open(WidgetKind::runningServices, systemMedium).view();
  auto* quiet = findLabel(view, "All quiet");
  double x = 0, y = 0;
  ASSERT_TRUE(quiet->translate_coordinates(view, 0, 0, x, y));
  EXPECT_GT(y, 40);
  EXPECT_LT(y, 90);
}

TEST_F(WidgetViewsTest, QuickLaunchShowsTheFirstPinsInItsGrid) {
  publish(busySnapshot());
  auto& small = dynamic_cast<QuickLaunchView&>(open(WidgetKind::quickLaunch, systemSmall).view());
  ASSERT_EQ(small.cells().size(), 3u);
  EXPECT_EQ(texts(*small.cells()[2]), std::vector<std::string>{"Pin 2"});

  auto& medium = dynamic_cast<QuickLaunchView&>(open(WidgetKind::quickLaunch, systemMedium).view());
  ASSERT_EQ(medium.cells().size(), 6u);
  // Two columns of three rows, in pin order across.
  EXPECT_EQ(medium.cells()[0]->get_allocation().get_y(), medium.cells()[1]->get_allocation().get_y());
  EXPECT_LT(medium.cells()[0]->get_allocation().get_x(), medium.cells()[1]->get_allocation().get_x());
  EXPECT_LT(medium.cells()[1]->get_allocation().get_y(), medium.cells()[2]->get_allocation().get_y());
}

TEST_F(WidgetViewsTest, OnePinInAMediumQuickLaunchKeepsHalfTheWidth) {
  publish(withPins({{"/p/shop", "Shop"}}));
  auto& view = dynamic_cast<QuickLaunchView&>(open(WidgetKind::quickLaunch, systemMedium).view());
  ASSERT_EQ(view.cells().size(), 1u);
  EXPECT_NEAR(view.cells()[0]->get_allocation().get_width(), (view.get_width() - 6) / 2.0, 1.0);
}

TEST_F(WidgetViewsTest, NoPinsSaysSoWithThePinDrawing) {
  auto& view = open(WidgetKind::quickLaunch, systemSmall).view();
  EXPECT_EQ(texts(view), (std::vector<std::string>{"QUICK LAUNCH", "No pins yet", "Pin projects in Brantic"}));
  EXPECT_EQ(illustrationOf(view), IllustrationKind::pin);
}

// The empty state takes the widget's width: each line on one line, whole, in the middle.
TEST_F(WidgetViewsTest, NoPinsSaysSoOnOneLineEachAcrossTheWidget) {
  for (auto family : {systemSmall, systemMedium}) {
    auto& view = open(WidgetKind::quickLaunch, family).view();
    for (const char* text : {"No pins yet", "Pin projects in Brantic"}) {
      auto* line = dynamic_cast<Gtk::Label*>(findLabel(view, text));
      ASSERT_NE(line, nullptr) << text;
      EXPECT_EQ(line->get_layout()->get_line_count(), 1) << text << " in " << rawValue(family);
      EXPECT_FALSE(line->get_layout()->is_ellipsized()) << text << " in " << rawValue(family);
      int offsetX = 0, offsetY = 0, width = 0, height = 0;
      line->get_layout_offsets(offsetX, offsetY);
      line->get_layout()->get_pixel_size(width, height);
      double x = 0, y = 0;
      ASSERT_TRUE(line->translate_coordinates(view, offsetX, 0, x, y));
      EXPECT_NEAR(x, view.get_width() - (x + width), 2) << text << " sits in the middle in " << rawValue(family);
    }
  }
}

// The box `widget` draws in (its border's outer edge), in `view`'s coordinates.
graphene_rect_t boxIn(Gtk::Widget& view, Gtk::Widget& widget) {
  graphene_rect_t box{};
  EXPECT_TRUE(gtk_widget_compute_bounds(widget.gobj(), view.gobj(), &box));
  return box;
}
double topIn(Gtk::Widget& view, Gtk::Widget& widget) { return boxIn(view, widget).origin.y; }
double bottomIn(Gtk::Widget& view, Gtk::Widget& widget) {
  const auto box = boxIn(view, widget);
  return box.origin.y + box.size.height;
}

// In every family the content stands at the top, the list under the count under the header, and
// the drawing beside them from the top too: the room left over lies below.
TEST_F(WidgetViewsTest, TheCountAndTheRowsStandUnderTheHeaderInEveryFamily) {
  WidgetSnapshot fewTasks;
  fewTasks.running = {{"Shop", ServiceKind::frontend, 5173}};
  fewTasks.tasks = {{"Ship it", "Shop", false}, {"Test it", "Shop", false}};
  fewTasks.openTaskCount = 2;
  struct Case {
    WidgetKind kind;
    const char* word;  // after the count
    int spacing;       // between the header, the count and the rows
  };
  for (const auto& snapshot : {busySnapshot(), fewTasks}) {
    publish(snapshot);
    for (const auto& [kind, word, spacing] :
         {Case{WidgetKind::runningServices, " live", 7}, Case{WidgetKind::tasks, "open", 6}})
      for (auto family : {systemSmall, systemMedium, systemLarge}) {
        auto& view = open(kind, family).view();
        const std::string where = std::string(word) + " in " + std::string(rawValue(family));
        auto* header = withClass(view, "quor-widget-header").at(0);
        auto* countLine = findLabel(view, word)->get_parent();
        EXPECT_NEAR(topIn(view, *countLine), bottomIn(view, *header) + spacing, 1) << where;
        const auto rows = withClass(view, kind == WidgetKind::tasks ? "quor-widget-task-title" : "quor-widget-service");
        ASSERT_FALSE(rows.empty()) << where;
        Gtk::Widget& firstRow = kind == WidgetKind::tasks ? *rows.front()->get_parent()->get_parent() : *rows.front();
        EXPECT_NEAR(topIn(view, firstRow), bottomIn(view, *countLine) + spacing, 1) << where;
        if (auto* drawing = findFirst<IllustrationView>(view)) {
          EXPECT_NEAR(topIn(view, *drawing), 0, 1) << where;
        }
      }
  }

  // A full list still shows every row the family holds.
  WidgetSnapshot eight;
  for (int i = 0; i < 8; ++i) eight.running.push_back({"Service " + std::to_string(i), ServiceKind::frontend, 5170 + i});
  publish(eight);
  auto& full = open(WidgetKind::runningServices, systemLarge).view();
  for (auto* service : withClass(full, "quor-widget-service")) EXPECT_TRUE(isShown(*service, full));
  EXPECT_EQ(withClass(full, "quor-widget-service").size(), 8u);
}

TEST_F(WidgetViewsTest, TasksShowTheOpenCountAndTheFirstRowsAsGiven) {
  publish(busySnapshot());
  struct Case {
    WidgetFamily family;
    std::vector<std::string> titles;  // the first rows of the family's limit
    std::size_t fewestShown;          // rows that must fit whole
    bool projectNames;
  };
  const std::vector<Case> cases{
      {systemSmall, {"Done 0", "Done 1", "Done 2"}, 3, false},
      {systemMedium, {"Done 0", "Done 1", "Done 2", "Done 3"}, 3, true},
      {systemLarge, {"Done 0", "Done 1", "Done 2", "Done 3", "Done 4", "Open 0", "Open 1", "Open 2", "Open 3"}, 9, true},
  };
  for (const auto& [family, titles, fewestShown, projectNames] : cases) {
    auto& view = open(WidgetKind::tasks, family).view();
    std::vector<std::string> made, shown;
    for (auto* title : withClass(view, "quor-widget-task-title")) {
      made.push_back(dynamic_cast<Gtk::Label*>(title)->get_text());
      if (isShown(*title, view)) shown.push_back(made.back());
    }
    EXPECT_EQ(made, titles);
    // Rows that do not fit whole are left out from the end, never cut at the edge.
    EXPECT_GE(shown.size(), fewestShown);
    EXPECT_EQ(shown, std::vector(titles.begin(), titles.begin() + shown.size()));
    for (auto* title : withClass(view, "quor-widget-task-title"))
      if (isShown(*title, view)) {
        double x = 0, y = 0;
        ASSERT_TRUE(title->get_parent()->get_parent()->translate_coordinates(window->frame(), 0, 0, x, y));
        EXPECT_LE(y + title->get_parent()->get_parent()->get_height(), window->frame().get_height());
      }
    EXPECT_EQ(withClass(view, "quor-widget-task-mark").size(), titles.size());
    EXPECT_EQ(withClass(view, "quor-widget-task-project").empty(), !projectNames);
    EXPECT_NE(findLabel(view, "12"), nullptr);
    EXPECT_EQ(findLabel(view, "Add tasks to your projects in Brantic"), nullptr);
    EXPECT_EQ(illustrationOf(view), family == systemSmall ? std::nullopt : std::optional(IllustrationKind::checklist));
  }
  // Done rows are struck through with the accent's check; open ones are not.
  auto& large = open(WidgetKind::tasks, systemLarge).view();
  EXPECT_TRUE(findLabel(large, "Done 4")->has_css_class("done"));
  EXPECT_FALSE(findLabel(large, "Open 0")->has_css_class("done"));
}

TEST_F(WidgetViewsTest, NoTasksShowZeroOpenAndTheHint) {
  auto& view = open(WidgetKind::tasks, systemMedium).view();
  EXPECT_EQ(texts(view), (std::vector<std::string>{"TASKS", "0", "open", "Add tasks to your projects in Brantic"}));
  // Rows without an open task: the count is the snapshot's, and no hint.
  publish(WidgetSnapshot{.running = {}, .pinned = {}, .tasks = {{"Ship it", "Shop", true}}, .openTaskCount = 0});
  auto& withRows = open(WidgetKind::tasks, systemMedium).view();
  EXPECT_EQ(texts(withRows), (std::vector<std::string>{"TASKS", "0", "open", "Ship it", "Shop"}));
}

TEST_F(WidgetViewsTest, APreviewShowsTheSampleWhateverTheFileHolds) {
  publish(withOpenCount(99));
  auto& running = open(WidgetKind::runningServices, systemMedium, true).view();
  EXPECT_EQ(texts(running), (std::vector<std::string>{"RUNNING", "2", " live", "Mirelo", ":5173", "Mirelo", ":8000"}));
  auto& launch = dynamic_cast<QuickLaunchView&>(open(WidgetKind::quickLaunch, systemMedium, true).view());
  EXPECT_EQ(launch.cells().size(), 3u);
  auto& tasks = open(WidgetKind::tasks, systemLarge, true).view();
  EXPECT_EQ(texts(tasks), (std::vector<std::string>{"TASKS", "3", "open", "Fix login on Safari", "Mirelo",
                                                     "Add dark mode", "Tovesk"}));
}

TEST_F(WidgetViewsTest, AQuickLaunchCellOpensItsProjectsRunLink) {
  publish(withPins({{"/p/a+b&c #ü", "Odd"}, {"/p/shop", "Shop"}}));
  std::vector<std::string> opened;
  auto& view = dynamic_cast<QuickLaunchView&>(
      open(WidgetKind::quickLaunch, systemMedium, false, [&](const std::string& link) {
        opened.push_back(link);
        return std::optional<std::string>();
      }).view());
  ASSERT_EQ(view.cells().size(), 2u);
  click(*view.cells()[0]);
  EXPECT_EQ(opened, std::vector<std::string>{QuickLaunchView::url("/p/a+b&c #ü")});
  // From the keyboard: the cell takes focus and Enter presses it.
  view.cells()[1]->grab_focus();
  EXPECT_TRUE(view.cells()[1]->has_focus());
  view.cells()[1]->activate();
  EXPECT_TRUE(waitUntil([&] { return opened.size() == 2; }, 2000));
  EXPECT_EQ(opened.back(), "brantic://run?project=/p/shop");
}

// Every line of the Running Services rows is small text on the warm gradient: it reads at 4.5:1
// wherever its row sits, in every family, light and dark.
TEST_F(WidgetViewsTest, TheRunningServicesRowsReadOnTheGradient) {
  publish(busySnapshot());
  for (const auto family : {systemSmall, systemMedium, systemLarge})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      auto& shown = open(WidgetKind::runningServices, family);
      themeRoot->apply(ThemeID::ember, appearance);
      waitForFrames(shown.view());
      const auto services = withClass(shown.view(), "quor-widget-service");
      ASSERT_FALSE(services.empty());
      for (auto* service : services)
        for (auto* line = service->get_first_child(); line; line = line->get_next_sibling())
          if (auto* text = dynamic_cast<Gtk::Label*>(line)) {
            EXPECT_GE(leastTextContrast(*text), 4.5)
                << text->get_text() << " in " << rawValue(family) << (appearance == AppearanceMode::dark ? " dark" : " light");
          }
    }
}

// A task's project name is the smallest text on the accent-tinted background: it reads at 4.5:1
// wherever its row sits, in every theme and family that shows it, light and dark; an open task's
// circle, the only mark that tells it from a done one, stands out at 3:1.
TEST_F(WidgetViewsTest, TheTasksProjectNamesAndOpenMarksReadOnTheTintedBackground) {
  publish(busySnapshot());
  for (const auto family : {systemMedium, systemLarge}) {
    auto& shown = open(WidgetKind::tasks, family);
    for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
      for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
        themeRoot->apply(id, appearance);
        waitForFrames(shown.view());
        const auto projects = withClass(shown.view(), "quor-widget-task-project");
        ASSERT_FALSE(projects.empty());
        for (auto* project : projects)
          if (isShown(*project, shown.view())) {
            EXPECT_GE(leastTextContrast(*project), 4.5)
                << rawValue(id) << (appearance == AppearanceMode::dark ? " dark " : " light ") << rawValue(family);
          }
        for (auto* mark : withClass(shown.view(), "quor-widget-task-mark"))
          if (!mark->has_css_class("done") && isShown(*mark, shown.view())) {
            EXPECT_GE(leastTextContrast(*mark), 3.0)
                << "open mark, " << rawValue(id) << (appearance == AppearanceMode::dark ? " dark " : " light ")
                << rawValue(family);
          }
      }
  }
}

// Each label the view shows, in layout order.
void shownLabels(Gtk::Widget& at, std::vector<Gtk::Label*>& found) {
  if (!at.get_visible() || !at.get_child_visible()) return;
  if (auto* label = dynamic_cast<Gtk::Label*>(&at); label && !label->get_text().empty()) found.push_back(label);
  for (auto* child = at.get_first_child(); child; child = child->get_next_sibling()) shownLabels(*child, found);
}

// Every text of every widget, busy and empty, reads at 4.5:1 on what the widget draws behind it
// (the warm gradient, the soft background, a row's capsule, a launch button), light and dark;
// the large figures (the counts) are large text, at 3:1.
TEST_F(WidgetViewsTest, EveryTextOfEveryWidgetReadsLightAndDark) {
  for (const auto& [state, snapshot] : std::vector<std::pair<std::string, WidgetSnapshot>>{{"busy", busySnapshot()}, {"empty", {}}}) {
    publish(snapshot);
    for (const auto& widget : QuorWidgetsBundle::widgets())
      for (auto family : widget.families)
        for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
          auto& shown = open(widget.kind, family);
          themeRoot->apply(ThemeID::ember, appearance);
          waitForFrames(shown.view());
          std::vector<Gtk::Label*> labels;
          shownLabels(shown.view(), labels);
          ASSERT_FALSE(labels.empty());
          for (auto* label : labels) {
            const bool large = label->has_css_class("quor-widget-live-count") || label->has_css_class("quor-widget-open-count");
            EXPECT_GE(leastTextContrast(*label), large ? 3.0 : 4.5)
                << "\"" << label->get_text() << "\" in " << widget.displayName << ", " << rawValue(family) << ", "
                << state << (appearance == AppearanceMode::dark ? ", dark" : ", light");
          }
        }
  }
}

TEST_F(WidgetViewsTest, RemoveWidgetClosesItsWindow) {
  auto& shown = open(WidgetKind::tasks, systemSmall);
  ASSERT_TRUE(shown.get_visible());
  shown.activate_action("widget.remove");
  EXPECT_TRUE(waitUntil([&] { return !shown.get_visible(); }, 2000));
}

}  // namespace
}  // namespace quor::test
