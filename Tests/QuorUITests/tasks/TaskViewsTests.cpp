// The Tasks page and a project's Tasks tab over the real application model, under Xvfb, with
// the support folder in a temporary place: every gesture must reach tasks.json and the widget
// snapshot at once, and the lists must change in place.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Uuid.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/tasks/ProjectTasksTab.hpp"
#include "QuorUI/tasks/TaskComposer.hpp"
#include "QuorUI/tasks/TaskMotion.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"
#include "QuorUI/tasks/TasksPage.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUI/window/HeaderControls.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/tasks/TaskTestSupport.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

using namespace std::chrono_literals;

// Two hours after the real moment: a task ticked off during the test reads "Done 2 hours ago".
std::chrono::system_clock::time_point twoHoursOn() { return std::chrono::system_clock::now() + 2h; }

class TaskViews : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  // The scanned projects "web" and "api".
  void makeProjects() {
    addFrontend("web");
    addFrontend("api");
    makeModel();
    scan();
  }

  nlohmann::json storedTasks() {
    model->taskStore().finishWrites();
    return nlohmann::json::parse(readFile(support / "tasks.json"));
  }

  std::vector<std::string> snapshotTitles() {
    std::vector<std::string> titles;
    for (const auto& task : writtenSnapshot().tasks) titles.push_back(task.title + (task.done ? " (done)" : ""));
    return titles;
  }

  static std::vector<std::string> titles(const TaskList& list) {
    std::vector<std::string> result;
    for (const auto& id : list.keys()) result.push_back(list.row(id)->task().title);
    return result;
  }

  // Until every row and section that is leaving has gone.
  static bool settled(std::initializer_list<const KeyedColumn*> columns) {
    return waitUntil([&] {
      for (const auto* column : columns)
        if (column->leavingCount() > 0) return false;
      return true;
    });
  }

  static Gtk::Button* buttonLabelled(Gtk::Widget& root, const std::string& text) {
    auto* label = findLabel(root, text);
    return label ? dynamic_cast<Gtk::Button*>(label->get_parent()) : nullptr;
  }

  // The Tasks page and a project's Tasks tab, the tab in a scroller of its own as a project's
  // page holds it, for tests that look at both alike.
  struct PageAndTab {
    TasksPage page;
    ProjectTasksTab tab;
    Gtk::ScrolledWindow tabScroller;
    PageAndTab(AppModel& model, const Project& project) : page(model, twoHoursOn), tab(model, project, twoHoursOn) {
      tabScroller.set_child(tab);
    }
  };

  const ProjectTask& onlyTask(const std::string& title) {
    for (const auto& task : model->tasks.get())
      if (task.title == title) return task;
    throw std::runtime_error("no task " + title);
  }
};

TEST_F(TaskViews, ThePageAddsTicksReopensAndDeletesStraightIntoTheFileAndTheWidget) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 1000, 900);
  auto& composer = page.composer();
  EXPECT_EQ(page.hero().title(), "All caught up");
  EXPECT_EQ(page.blocks().keys(), (std::vector<std::string>{TasksPage::emptyKey}));

  composer.pick(projectNamed("api").id);
  composer.titleField().set_text("  Write docs  ");
  composer.notesField().get_buffer()->set_text("  first line\nsecond \n");
  click(composer.addButton().button());
  auto stored = storedTasks();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["title"], "Write docs");
  EXPECT_EQ(stored[0]["notes"], "first line\nsecond");
  EXPECT_EQ(stored[0]["projectID"], projectNamed("api").id);
  EXPECT_EQ(stored[0]["projectName"], "api");
  EXPECT_EQ(snapshotTitles(), (std::vector<std::string>{"Write docs"}));
  EXPECT_EQ(composer.titleField().get_text(), "");
  EXPECT_EQ(composer.notesField().get_buffer()->get_text(), "");
  EXPECT_EQ(composer.target().menuLabel, "api");  // the next task goes to the same project
  EXPECT_EQ(page.hero().title(), "1 open task");

  // Return in the title field adds as Add does.
  composer.titleField().set_text("Ship");
  pressReturn(composer.titleField());
  ASSERT_TRUE(settled({&page.blocks()}));
  auto* api = page.list(projectNamed("api").id);
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(titles(*api), (std::vector<std::string>{"Write docs", "Ship"}));
  EXPECT_EQ(page.blocks().keys(), (std::vector<std::string>{projectNamed("api").id}));
  TaskRow* ship = api->row(onlyTask("Ship").id);

  // Ticking the circle moves that one row to "Recently done"; the other row stays as it was.
  api->row(onlyTask("Write docs").id)->doneToggle().set_active(true);
  EXPECT_TRUE(storedTasks()[0].contains("doneAt"));
  EXPECT_EQ(snapshotTitles(), (std::vector<std::string>{"Write docs (done)", "Ship"}));
  ASSERT_TRUE(settled({&page.blocks(), api}));
  EXPECT_EQ(titles(*api), (std::vector<std::string>{"Ship"}));
  EXPECT_EQ(api->row(onlyTask("Ship").id), ship);
  auto* recent = page.list(TasksPage::recentlyDoneKey);
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(titles(*recent), (std::vector<std::string>{"Write docs"}));
  TaskRow* done = recent->row(onlyTask("Write docs").id);
  EXPECT_EQ(done->content().doneLine, "Done 2 hours ago");
  EXPECT_EQ(done->content().projectBadge, "api");
  EXPECT_FALSE(done->askAIButton().get_visible());
  EXPECT_TRUE(done->has_css_class("done"));
  EXPECT_EQ(done->content().toggleTitle, "Mark as not done");
  EXPECT_EQ(page.hero().title(), "1 open task");

  // Reopened from the context menu it goes back to its place in the project's list.
  done->activate_action("task.toggle");
  EXPECT_FALSE(storedTasks()[0].contains("doneAt"));
  ASSERT_TRUE(settled({&page.blocks(), api}));
  EXPECT_EQ(titles(*api), (std::vector<std::string>{"Write docs", "Ship"}));
  EXPECT_EQ(api->row(onlyTask("Ship").id), ship);
  EXPECT_EQ(page.list(TasksPage::recentlyDoneKey), nullptr);

  // A rename made elsewhere shows in the same row.
  model->renameTask(onlyTask("Ship"), "Ship it", "");
  EXPECT_EQ(api->row(onlyTask("Ship it").id), ship);
  EXPECT_EQ(ship->content().title, "Ship it");

  ship->activate_action("task.delete");
  EXPECT_EQ(storedTasks().size(), 1u);
  EXPECT_EQ(snapshotTitles(), (std::vector<std::string>{"Write docs"}));
  ASSERT_TRUE(settled({&page.blocks(), api}));
  EXPECT_EQ(titles(*api), (std::vector<std::string>{"Write docs"}));

  // Ask AI hands the task to the AI page with its notes and its id.
  auto* row = api->row(onlyTask("Write docs").id);
  ASSERT_TRUE(row->askAIButton().get_visible());
  click(row->askAIButton().button());
  ASSERT_TRUE(model->agentDraft.get());
  EXPECT_EQ(*model->agentDraft.get(),
            (AgentDraft{projectNamed("api").id, "Write docs\n\nfirst line\nsecond", onlyTask("Write docs").id}));
  EXPECT_EQ(model->page.get(), AppPage::ai());
  window.shoot("tasks-page-light");
}

TEST_F(TaskViews, OpenTasksOfAProjectNoLongerScannedCanStillBeTickedOffAndDeleted) {
  support.write("tasks.json", R"([
    {"id": "5E1C6B0A-3C7F-4E55-9A47-0C2B7A1D9F10", "projectID": "/old/place/gone", "projectName": "gone",
     "title": "Archive it", "notes": "", "createdAt": 100}
  ])");
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 1000, 800);
  const auto key = TasksPageContent::unscannedKey("/old/place/gone");
  EXPECT_EQ(page.hero().title(), "1 open task");
  EXPECT_EQ(page.blocks().keys(), (std::vector<std::string>{key}));  // and no "No tasks yet"
  auto* section = page.blocks().child(key);
  ASSERT_NE(section, nullptr);
  EXPECT_NE(findLabel(*section, "gone"), nullptr);
  EXPECT_FALSE(findFirst<SectionHeader>(*section)->showsAction());  // no page to open
  auto* row = page.list(key)->row("5E1C6B0A-3C7F-4E55-9A47-0C2B7A1D9F10");
  EXPECT_FALSE(row->askAIButton().get_visible());

  row->doneToggle().set_active(true);
  EXPECT_EQ(model->openTaskCount(), 0);
  EXPECT_EQ(writtenSnapshot().openTaskCount, 0);
  ASSERT_TRUE(settled({&page.blocks()}));
  EXPECT_EQ(page.blocks().keys(), (std::vector<std::string>{TasksPage::recentlyDoneKey}));
  EXPECT_EQ(page.hero().title(), "All caught up");
  auto* done = page.list(TasksPage::recentlyDoneKey)->row("5E1C6B0A-3C7F-4E55-9A47-0C2B7A1D9F10");
  EXPECT_EQ(done->content().projectBadge, "gone");

  done->activate_action("task.delete");
  EXPECT_EQ(storedTasks(), nlohmann::json::array());
  ASSERT_TRUE(settled({&page.blocks()}));
  EXPECT_EQ(page.blocks().keys(), (std::vector<std::string>{TasksPage::emptyKey}));
}

TEST_F(TaskViews, APickedProjectThatVanishesIsNotSwappedForAnother) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  auto& composer = page.composer();
  EXPECT_EQ(composer.target().menuLabel, model->projects.get().front().name);  // no pick: the first project
  EXPECT_EQ(composer.projectMenuModel()->get_n_items(), 2);
  composer.pick(projectNamed("api").id);
  std::filesystem::remove_all(root / "api");
  scan();
  EXPECT_EQ(composer.target().menuLabel, "Choose a project");
  EXPECT_TRUE(composer.projectMenu()->has_css_class("unresolved"));
  EXPECT_EQ(composer.projectMenuModel()->get_n_items(), 1);
  composer.titleField().set_text("Lost?");
  EXPECT_TRUE(composer.addButton().isDimmed());
  click(composer.addButton().button());
  pressReturn(composer.titleField());
  EXPECT_TRUE(model->tasks.get().empty());
  EXPECT_FALSE(std::filesystem::exists(support / "tasks.json"));
  EXPECT_EQ(composer.titleField().get_text(), "Lost?");

  composer.pick(projectNamed("web").id);
  EXPECT_FALSE(composer.addButton().isDimmed());
  click(composer.addButton().button());
  ASSERT_EQ(model->tasks.get().size(), 1u);
  EXPECT_EQ(model->tasks.get()[0].projectName, "web");

  // A blank title is faint and adds nothing, and the form keeps its text.
  composer.titleField().set_text(" \t ");
  EXPECT_TRUE(composer.addButton().isDimmed());
  click(composer.addButton().button());
  EXPECT_EQ(model->tasks.get().size(), 1u);
  EXPECT_EQ(composer.titleField().get_text(), " \t ");
}

// A folder named in another encoding is a project like any other: its item in the project menu
// names it readably and picks it, and the task goes to it, not to another project.
TEST_F(TaskViews, AProjectWhoseFolderNameIsNotUtf8IsPickedFromTheMenuAndGetsTheTask) {
  const std::string cafe = addFrontend("caf\xE9-app").string();
  addFrontend("zzz");
  makeModel();
  scan();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 1000, 900);
  auto& composer = page.composer();
  const auto menu = composer.projectMenuModel();
  ASSERT_EQ(menu->get_n_items(), 2);
  const auto stringType = Glib::Variant<Glib::ustring>::variant_type();
  int cafeItem = -1;
  for (int item = 0; item < menu->get_n_items(); ++item) {
    const auto label = menu->get_item_attribute(item, Gio::MenuModel::Attribute::LABEL, stringType);
    if (Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(label).get() == "caf\uFFFD-app") cafeItem = item;
  }
  ASSERT_GE(cafeItem, 0);
  // The item does what choosing it in the open menu does: its action with its target.
  const auto target = menu->get_item_attribute(cafeItem, Gio::MenuModel::Attribute::TARGET, stringType);
  ASSERT_TRUE(target.gobj());
  composer.projectMenu()->activate_action("composer.pick", target);
  ASSERT_TRUE(composer.target().project);
  EXPECT_EQ(composer.target().project->id, cafe);

  composer.titleField().set_text("Menu");
  click(composer.addButton().button());
  ASSERT_EQ(model->tasks.get().size(), 1u);
  EXPECT_EQ(model->tasks.get()[0].projectID, cafe);
}

TEST_F(TaskViews, WithoutProjectsTheComposerReadsProjectAndAddsNothing) {
  makeModel();
  TasksPage page(*model, twoHoursOn);
  auto& composer = page.composer();
  EXPECT_NE(findLabel(*composer.projectMenu(), "Project"), nullptr);
  EXPECT_EQ(composer.projectMenuModel()->get_n_items(), 0);
  composer.titleField().set_text("Anything");
  pressReturn(composer.titleField());
  EXPECT_TRUE(model->tasks.get().empty());
  EXPECT_EQ(composer.titleField().get_text(), "Anything");
}

TEST_F(TaskViews, OpenAndTheHeroButtonNavigateAndBothCrumbsLeadHome) {
  makeProjects();
  model->addTask("Logo", "", projectNamed("web"));
  TasksPage page(*model, twoHoursOn);
  EXPECT_EQ(TasksPage::crumbs(), (std::vector<Crumb>{{"Projects", AppPage::home()}, {"Tasks", std::nullopt}}));
  auto* open = buttonLabelled(*page.blocks().child(projectNamed("web").id), "Open");
  ASSERT_NE(open, nullptr);
  click(*open);
  EXPECT_EQ(model->page.get(), AppPage::project(projectNamed("web").id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::tasks);
  click(findFirst<Pill>(page.hero())->button());
  EXPECT_EQ(model->sheet.get(), AppSheet::widgetsHowTo());
  model->page.set(AppPage::tasks());
  auto* back = findFirst<HeaderBackButton>(page.header().bar());
  ASSERT_NE(back, nullptr);
  click(*back);
  EXPECT_EQ(model->page.get(), AppPage::home());
}

TEST_F(TaskViews, TheTabAddsToItsProjectAndListsDoneTasksInTheOrderTheyWereAdded) {
  makeProjects();
  model->addTask("Not mine", "", projectNamed("api"));
  ProjectTasksTab tab(*model, projectNamed("web"), twoHoursOn);
  BrowserWindow window(tab, 900, 700);
  EXPECT_EQ(tab.composer().projectMenu(), nullptr);
  EXPECT_EQ(tab.keys(), (std::vector<std::string>{"composer", ProjectTasksTab::openKey}));
  for (const char* title : {"a", "b", "c"}) {
    tab.composer().titleField().set_text(title);
    click(tab.composer().addButton().button());
  }
  EXPECT_EQ(titles(tab.openList()), (std::vector<std::string>{"a", "b", "c"}));
  for (const char* title : {"c", "a"}) tab.openList().row(onlyTask(title).id)->doneToggle().set_active(true);
  ASSERT_TRUE(settled({&tab, &tab.openList()}));
  EXPECT_EQ(tab.keys(), (std::vector<std::string>{"composer", ProjectTasksTab::openKey,
                                                  ProjectTasksTab::doneHeaderKey, ProjectTasksTab::doneKey}));
  ASSERT_NE(tab.doneList(), nullptr);
  EXPECT_EQ(titles(tab.openList()), (std::vector<std::string>{"b"}));
  EXPECT_EQ(titles(*tab.doneList()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(storedTasks().size(), 4u);
  EXPECT_EQ(writtenSnapshot().openTaskCount, 2);
  window.shoot("tasks-tab-light");

  // The last done task reopened or deleted takes "Done" with it.
  tab.doneList()->row(onlyTask("a").id)->doneToggle().set_active(false);
  tab.doneList()->row(onlyTask("c").id)->activate_action("task.delete");
  ASSERT_TRUE(settled({&tab}));
  EXPECT_EQ(tab.keys(), (std::vector<std::string>{"composer", ProjectTasksTab::openKey}));
  EXPECT_EQ(titles(tab.openList()), (std::vector<std::string>{"a", "b"}));
}

// From its first frame, on the Tasks page and in a project's tab alike, the notes field is at
// least a line high inside the card's padding, and a click on its placeholder lands in it.
TEST_F(TaskViews, TheNotesFieldIsALineHighAndTakesClicksFromTheFirstFrame) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  ProjectTasksTab tab(*model, projectNamed("web"), twoHoursOn);
  for (TaskComposer* composer : {&page.composer(), &tab.composer()}) {
    Gtk::Widget& shown = composer == &page.composer() ? static_cast<Gtk::Widget&>(page) : tab;
    BrowserWindow window(shown, 900, 700);
    window.settle(2);
    Gtk::TextView& notes = composer->notesField();
    graphene_rect_t field;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(notes.gobj()), GTK_WIDGET(composer->gobj()), &field));
    EXPECT_GE(field.size.height, 16.f);
    EXPECT_GE(composer->get_height() - (field.origin.y + field.size.height), 16.f - 1) << "inside the padding";

    auto* placeholder = findLabel(*composer, "Notes (optional)");
    ASSERT_NE(placeholder, nullptr);
    graphene_rect_t text;
    ASSERT_TRUE(gtk_widget_compute_bounds(placeholder->gobj(), GTK_WIDGET(window.window().gobj()), &text));
    Gtk::Widget* hit = window.window().pick(text.origin.x + text.size.width / 2, text.origin.y + text.size.height / 2);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == &notes || hit->is_ancestor(notes)) << G_OBJECT_TYPE_NAME(hit->gobj());
  }
}

// A card's shadow falls past its edges: the column that slid the composer in does not cut it
// off flat along its bottom.
TEST_F(TaskViews, TheComposersShadowFallsBelowItsCard) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 900, 700);
  window.settle(30);
  auto& composer = page.composer();
  const HexColor canvas = Theme::resolve(ThemeID::ember, false).palette.canvas;
  const HexColor under(pixel(composer, composer.get_width() / 2, composer.get_height() + 3));
  EXPECT_GT(HexColor::contrast(under, canvas), 1.02) << under.hexString() << " under the card, the canvas "
                                                      << canvas.hexString();
}

// The composer's two hints read alike, in the light and the dark: the title field's is not faded
// to half by the platform while the notes' reads as typed text beside it.
TEST_F(TaskViews, TheComposersHintsReadAlike) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    BrowserWindow window(page, 900, 700, appearance);
    window.settle(30);
    auto& composer = page.composer();
    const HexColor surface = Theme::resolve(ThemeID::ember, appearance == AppearanceMode::dark).palette.surface;
    const test::Rendering shot(composer);
    const auto strongest = [&](Gtk::Widget& hint) {
      double most = 1;
      for (int y = 0; y < hint.get_height(); ++y)
        for (int x = 0; x < hint.get_width(); ++x)
          if (const auto colour = shot.at(hint, x, y); !colour.empty())
            most = std::max(most, HexColor::contrast(HexColor(colour), surface));
      return most;
    };
    auto* notes = findLabel(composer, "Notes (optional)");
    ASSERT_NE(notes, nullptr);
    const double title = strongest(composer.titleField()), note = strongest(*notes);
    EXPECT_GE(title, 3.0);
    EXPECT_NEAR(title, note, 0.15 * note) << (appearance == AppearanceMode::dark ? "dark" : "light");
  }
}

// A long project name keeps its whole menu title and the title field keeps its room: the menu
// and Add move under the field. A short one leaves them on the field's line.
TEST_F(TaskViews, ALongProjectNameMovesTheMenuUnderTheTitleField) {
  addFrontend("customer-onboarding-experience-dashboard-service");
  addFrontend("web");
  makeModel();
  scan();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 720, 700);
  auto& composer = page.composer();
  composer.pick(projectNamed("customer-onboarding-experience-dashboard-service").id);
  window.settle();
  EXPECT_TRUE(composer.entryRow().wrapped());
  EXPECT_GE(composer.titleField().get_width(), 240);
  auto* menuLabel = dynamic_cast<Gtk::Label*>(findLabel(*composer.projectMenu(), "customer-onboarding-experience-dashboard-service"));
  ASSERT_NE(menuLabel, nullptr);
  EXPECT_FALSE(pango_layout_is_ellipsized(menuLabel->get_layout()->gobj()));

  composer.pick(projectNamed("web").id);
  window.settle();
  EXPECT_FALSE(composer.entryRow().wrapped());
  EXPECT_GE(composer.titleField().get_width(), 240);
}

// A name too long even for a line of its own gives way in the composer's menu and in its
// section's heading: the page never asks for more than the narrowest window leaves it.
TEST_F(TaskViews, ANameTooLongForItsOwnLineGivesWayRatherThanWideningThePage) {
  const std::string name = "customer-onboarding-experience-redesign-for-enterprise-accounts-2026";
  addFrontend("web");
  addFrontend(name);
  makeModel();
  scan();
  model->addTask("Logo", "", projectNamed("web"));
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 640, 700);
  const auto minimumWidth = [&] {
    window.settle();
    int minimum = 0, natural = 0, ignored = 0;
    page.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
    return minimum;
  };
  page.composer().pick(projectNamed("web").id);
  const int withShortNames = minimumWidth();
  model->addTask("Write the release notes", "", projectNamed(name));
  page.composer().pick(projectNamed(name).id);
  EXPECT_LE(minimumWidth(), withShortNames);
  auto* menuLabel = dynamic_cast<Gtk::Label*>(findLabel(*page.composer().projectMenu(), name));
  ASSERT_NE(menuLabel, nullptr);
  EXPECT_TRUE(pango_layout_is_ellipsized(menuLabel->get_layout()->gobj()));
}

TEST_F(TaskViews, TheTabAddsToItsOwnProjectEvenWhenItIsNoLongerScanned) {
  makeProjects();
  const auto folder = support.makeFolder("somewhere/ghost");  // outside the projects folder
  const Project ghost{folder.string(), "ghost", folder, {}};
  ProjectTasksTab tab(*model, ghost, twoHoursOn);
  tab.composer().titleField().set_text("Haunt");
  pressReturn(tab.composer().titleField());
  ASSERT_EQ(storedTasks().size(), 1u);
  EXPECT_EQ(storedTasks()[0]["projectID"], folder.string());
  EXPECT_EQ(storedTasks()[0]["projectName"], "ghost");
  EXPECT_EQ(titles(tab.openList()), (std::vector<std::string>{"Haunt"}));
  EXPECT_FALSE(tab.openList().row(onlyTask("Haunt").id)->askAIButton().get_visible());
}

TEST_F(TaskViews, RowsComeAndGoInTheGesturesMotionAndAtOnceOtherwise) {
  makeProjects();
  ProjectTasksTab tab(*model, projectNamed("web"), twoHoursOn);
  BrowserWindow window(tab, 900, 700);
  const auto task = *model->addTask("Slide", "", projectNamed("web"));  // not a gesture: at once
  EXPECT_NE(tab.openList().row(task.id), nullptr);
  EXPECT_EQ(tab.openList().leavingCount(), 0u);
  {
    TaskMotion motion(TaskMotion::toggle);
    model->deleteTask(task);
  }
  EXPECT_EQ(tab.openList().leavingCount(), 1u);  // fading out on a mapped window
  EXPECT_TRUE(settled({&tab.openList()}));
  EXPECT_EQ(tab.openList().get_first_child(), nullptr);
}

// Fifteen hundred tasks of one project: the page and the project's tab list them all but make
// cards only near the screen; a scroll makes those it comes to and lets the far ones go.
TEST_F(TaskViews, LongListsMakeCardsOnlyNearTheScreen) {
  makeProjects();
  const Project web = projectNamed("web");
  auto tasks = nlohmann::json::array();
  std::vector<std::string> ids;
  for (int n = 0; n < 1500; ++n) {
    ids.push_back(Uuid::random());
    tasks.push_back({{"id", ids.back()}, {"projectID", web.id}, {"projectName", "web"},
                     {"title", "Task " + std::to_string(n)}, {"notes", n % 3 ? "" : "Check it twice."},
                     {"createdAt", 100 + n}});
  }
  support.write("tasks.json", tasks.dump());
  makeModel();
  scan();

  PageAndTab views(*model, web);
  struct Case {
    const char* name;
    Gtk::Widget& view;
    Gtk::ScrolledWindow& scroller;
    std::function<TaskList*()> list;
  };
  const std::vector<Case> cases{
      {"page", views.page, views.page.scroller(), [&] { return views.page.list(web.id); }},
      {"tab", views.tabScroller, views.tabScroller, [&] { return &views.tab.openList(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BrowserWindow window(c.view, 1000, 800);
    window.settle();
    TaskList* list = c.list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->keys().size(), 1500u);
    EXPECT_NE(list->row(ids.front()), nullptr);
    EXPECT_LT(findAll<TaskRow>(c.view).size(), 80u);

    auto adjustment = c.scroller.get_vadjustment();
    const bool reachedEnd = waitUntil([&] {
      adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
      return list->row(ids.back()) != nullptr;
    });
    EXPECT_TRUE(reachedEnd);
    window.settle();
    EXPECT_EQ(list->row(ids.front()), nullptr) << "the first cards are let go";
    EXPECT_LT(findAll<TaskRow>(c.view).size(), 80u);
    window.window().unset_child();
  }
}

// A task ticked off with the keyboard on its circle moves to the done ones, and the focus goes
// with it to its circle there, on the page and in the project's tab, even where that list starts
// far below the screen; ticked on again, it comes back with the focus. The focus never passes
// through another control on the way.
TEST_F(TaskViews, TheFocusGoesWithATickedTaskToItsNewList) {
  makeProjects();
  const Project web = projectNamed("web");
  for (int n = 0; n < 60; ++n) model->addTask("Task " + std::to_string(n), "Check it twice.", web);
  PageAndTab views(*model, web);
  struct Case {
    const char* name;
    Gtk::Widget& view;
    std::function<TaskList*()> open;
    std::function<TaskList*()> done;
  };
  const std::vector<Case> cases{
      {"page", views.page, [&] { return views.page.list(web.id); },
       [&] { return views.page.list(TasksPage::recentlyDoneKey); }},
      {"tab", views.tabScroller, [&] { return &views.tab.openList(); }, [&] { return views.tab.doneList(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BrowserWindow window(c.view, 1000, 700);
    window.settle();
    const std::string id = onlyTask("Task 0").id;
    std::vector<Gtk::Widget*> focused;
    auto watching = window.window().property_focus_widget().signal_changed().connect(
        [&] { focused.push_back(window.window().get_focus()); });
    TaskRow* row = c.open()->row(id);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->doneToggle().grab_focus());
    focused.clear();

    row->toggleFromCircle();
    ASSERT_NE(c.done(), nullptr);
    TaskRow* done = c.done()->row(id);
    ASSERT_NE(done, nullptr) << "the done row is made where the focus goes";
    EXPECT_EQ(window.window().get_focus(), &done->doneToggle());
    EXPECT_EQ(focused, (std::vector<Gtk::Widget*>{nullptr, &done->doneToggle()}));
    window.settle();
    EXPECT_EQ(window.window().get_focus(), &done->doneToggle()) << "it stays there";

    done->toggleFromCircle();
    TaskRow* back = c.open()->row(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(window.window().get_focus(), &back->doneToggle());
    watching.disconnect();
    window.window().unset_child();
  }
}

// Text of hundreds of kilobytes: a card lays out a bounded start of the title, on one line, and
// of the notes, with a note that they were cut; the file keeps both whole and the widget
// snapshot carries only what the widgets can show.
TEST_F(TaskViews, LongTaskTextIsCutForTheCardAndKeptWhole) {
  makeProjects();
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 1000, 900);
  std::string title, notes;
  while (title.size() < 64 * 1024) title += "Look at the settings screen again ";
  while (notes.size() < 512 * 1024) notes += "A line pasted from a log.\n";
  auto& composer = page.composer();
  composer.pick(projectNamed("web").id);
  composer.titleField().set_text(title);
  composer.notesField().get_buffer()->set_text(notes);
  click(composer.addButton().button());
  window.settle();

  const auto stored = storedTasks();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["notes"].get<std::string>().size(), notes.size() - 1) << "only the last line break trimmed";
  const std::string id = stored[0]["id"];
  TaskRow* row = page.list(projectNamed("web").id)->row(id);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(characterCount(row->content().title), TaskTexts::shownTitleCharacters + 1);
  EXPECT_TRUE(row->content().title.ends_with("\u2026"));
  ASSERT_TRUE(row->content().notes.has_value());
  EXPECT_LE(row->content().notes->size(), TaskTexts::shownNotesBytes + 64);
  EXPECT_NE(row->content().notes->find("cut at"), std::string::npos);
  const auto snapshot = writtenSnapshot();
  ASSERT_EQ(snapshot.tasks.size(), 1u);
  EXPECT_EQ(characterCount(snapshot.tasks[0].title), oneLineCharacters + 1);

  // A title with line breaks, as another tool may store it, reads as one line.
  model->renameTask(model->tasks.get().front(), "First line\nsecond line", "");
  EXPECT_EQ(row->content().title, "First line second line");
}

// A word longer than a line is laid out again for every line it fills under word wrapping: a
// card of one-line notes, and notes typed as one line, wrap at any character instead.
TEST_F(TaskViews, OneLineTaskTextWrapsAtAnyCharacter) {
  makeProjects();
  const std::string word(130 * 1024, 'x');
  model->addTask(word, word, projectNamed("web"));
  TasksPage page(*model, twoHoursOn);
  BrowserWindow window(page, 1000, 900);
  TaskRow* row = page.list(projectNamed("web").id)->row(model->tasks.get().front().id);
  ASSERT_NE(row, nullptr);
  int wordLabels = 0;
  for (Gtk::Label* label : findAll<Gtk::Label>(*row)) {
    if (!label->get_text().raw().starts_with("xxxx")) continue;
    ++wordLabels;
    EXPECT_EQ(label->get_wrap_mode(), Pango::WrapMode::CHAR);
    EXPECT_LE(label->get_text().bytes(), TaskTexts::shownNotesBytes + 64);
  }
  EXPECT_EQ(wordLabels, 2) << "the title and the notes";

  auto& notes = page.composer().notesField();
  notes.get_buffer()->set_text(word);
  EXPECT_EQ(notes.get_wrap_mode(), Gtk::WrapMode::CHAR);
  notes.get_buffer()->set_text("A line pasted from a log.\n" + std::string(300, 'y'));
  EXPECT_EQ(notes.get_wrap_mode(), Gtk::WrapMode::WORD_CHAR);
}

}  // namespace
}  // namespace quor::test
