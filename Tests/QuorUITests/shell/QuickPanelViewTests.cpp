// The quick panel's content over a source of plain values: what it lists, what its buttons
// ask for, and that it follows changes.
#include <gtest/gtest.h>

#include <cstdlib>

#include <adwaita.h>
#include <gtkmm/viewport.h>

#include "QuorUI/design/PillLabel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/shell/QuickPanelView.hpp"
#include "QuorUI/shell/ShellStyleSheet.hpp"
#include "QuorUI/design/TwoFormLabel.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"
#include "ShellTestSupport.hpp"

namespace quor {
namespace {

bool holdsText(Gtk::Widget& root, const std::string& text) {
  if (auto* label = dynamic_cast<Gtk::Label*>(&root); label && std::string(label->get_text()) == text) return true;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (holdsText(*child, text)) return true;
  return false;
}

// The button that shows `text` (a plain button's label or a pill's).
Gtk::Button* findButton(Gtk::Widget& root, const std::string& text) {
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
    if (auto* button = dynamic_cast<Gtk::Button*>(child); button && holdsText(*button, text)) return button;
    if (auto* found = findButton(*child, text)) return found;
  }
  return nullptr;
}

bool showsText(Gtk::Widget& root, const std::string& text) {
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
    if (auto* label = dynamic_cast<Gtk::Label*>(child); label && label->get_visible() && std::string(label->get_text()) == text)
      return true;
    if (child->get_visible() && showsText(*child, text)) return true;
  }
  return false;
}

void clickButton(Gtk::Button* button) {
  ASSERT_NE(button, nullptr);
  g_signal_emit_by_name(button->gobj(), "clicked");
}

// Saves a picture of the panel when QUOR_SHOTS names a folder (for looking at it, not a test).
void maybeShoot(Gtk::Widget& widget, const std::string& name) {
  const char* folder = std::getenv("QUOR_SHOTS");
  if (!folder) return;
  auto paintable = Gtk::WidgetPaintable::create(widget);
  auto snapshot = Gtk::Snapshot::create();
  paintable->snapshot(snapshot, widget.get_width(), widget.get_height());
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  if (!node) return;
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(widget.get_width()), float(widget.get_height()));
  GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(widget.get_native()->gobj()), node, &viewport);
  gdk_texture_save_to_png(texture, (std::string(folder) + "/" + name + ".png").c_str());
  g_object_unref(texture);
  gsk_render_node_unref(node);
}

class QuickPanelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::initGtk();
    adw_init();
    themeRoot = std::make_unique<ThemeRoot>();
    ShellStyleSheet::install();
    window = std::make_unique<Gtk::Window>();
    window->add_css_class("quick-panel");
    WindowContext::attach(*window, *themeRoot);
    source.greeting = [] { return std::string("Good morning, Ada"); };
    source.runningCount = [this] { return running; };
    source.sections = [this] { return QuickPanelSections(runningProjects, pinned, tasks); };
    source.rowState = [this](const Project& p) {
      const bool isRunning = p.id == "web";
      return QuickRowState::make(p.name, isRunning, isRunning ? port : std::nullopt, "Vite · React", crash);
    };
    source.openInBrowser = [this](const std::string& address) { asked.push_back("open " + address); };
    source.run = [this](const Project& p) { asked.push_back("run " + p.id); };
    source.stop = [this](const Project& p) { asked.push_back("stop " + p.id); };
    source.markDone = [this](const ProjectTask& t) { asked.push_back("done " + t.id); };
    source.openMainWindow = [this] { asked.push_back("main window"); };
    source.openTasks = [this] { asked.push_back("tasks"); };
    source.quit = [this] { asked.push_back("quit"); };
    source.changed = {&changed};
  }

  void show(QuickPanelView& view) {
    window->set_child(view);
    window->present();
    ASSERT_TRUE(test::within([&] { return view.get_mapped() && view.get_width() > 0; }));
  }

  QuickPanelSource source;
  int running = 0;
  std::optional<int> port;
  std::optional<std::string> crash;
  std::vector<Project> runningProjects, pinned;
  std::vector<ProjectTask> tasks;
  std::vector<std::string> asked;
  sigc::signal<void()> changed;
  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<Gtk::Window> window;
};

ProjectTask numberedTask(int n) {
  return ProjectTask{"t" + std::to_string(n), "web", "Web shop", "Task " + std::to_string(n), "", Timestamp{double(n)}, {}};
}

TEST_F(QuickPanelViewTest, WithNothingToListShowsTheEmptyStateAndNoList) {
  QuickPanelView view(source);
  show(view);
  EXPECT_TRUE(view.showsEmptyState());
  EXPECT_EQ(view.listHeight(), 0);
  EXPECT_TRUE(showsText(view, "Nothing running, pinned or to do"));
  EXPECT_TRUE(showsText(view, "Nothing running"));
  maybeShoot(view, "quick-panel-empty");
}

// Short of the limit, the list area holds every row, title and the more-tasks line: nothing is
// cut at its edge.
TEST_F(QuickPanelViewTest, AListShortOfTheLimitShowsWholeWithItsMoreLine) {
  running = 1;
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}};
  for (int n = 0; n < 7; ++n) tasks.push_back(numberedTask(n));
  QuickPanelView view(source);
  show(view);
  EXPECT_TRUE(showsText(view, "2 more in Brantic"));
  EXPECT_LT(view.listHeight(), QuickPanelSections::maxListHeight);
  auto adjustment = view.listArea().get_vadjustment();
  ASSERT_TRUE(test::within([&] { return adjustment->get_page_size() > 0 && adjustment->get_upper() > 0; }));
  EXPECT_LE(adjustment->get_upper(), adjustment->get_page_size() + 0.5)
      << "the list is cut: " << adjustment->get_upper() << " of content in " << adjustment->get_page_size();
  maybeShoot(view, "quick-panel-tasks");
}

TEST_F(QuickPanelViewTest, ListsRunningPinnedAndTasksAndItsButtonsAskTheApplication) {
  running = 2;
  port = 5173;
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}};
  pinned = {Project{"web", "Web shop", "/p/web", {}}, Project{"api", "Billing API", "/p/api", {}}};
  for (int n = 0; n < 7; ++n) tasks.push_back(numberedTask(n));
  QuickPanelView view(source);
  show(view);
  maybeShoot(view, "quick-panel-full");
  if (std::getenv("QUOR_SHOTS")) {
    themeRoot->apply(ThemeID::ocean, AppearanceMode::dark);
    for (int frame = 0; frame < 5; ++frame) MainThread::iterateUntil([] { return false; }, 20);
    maybeShoot(view, "quick-panel-full-dark");
  }

  EXPECT_FALSE(view.showsEmptyState());
  // Held at its limit, after the last row that shows whole there.
  EXPECT_LE(view.listHeight(), QuickPanelSections::maxListHeight);
  EXPECT_GT(view.listHeight(), QuickPanelSections::maxListHeight - QuickPanelSections::rowHeight);
  EXPECT_TRUE(showsText(view, "2 services running"));
  EXPECT_TRUE(showsText(view, "RUNNING"));
  EXPECT_TRUE(showsText(view, "PINNED"));
  EXPECT_TRUE(showsText(view, "Running · localhost:5173"));
  EXPECT_TRUE(showsText(view, "Vite · React"));

  // A row's controls say whose they are, and its Stop shows the square every Stop shows.
  EXPECT_EQ(AccessibleName::given(*findButton(view, PillLabel::displayTitle("Open"))),
            "Open Web shop at localhost:5173");
  EXPECT_EQ(AccessibleName::given(*findButton(view, PillLabel::displayTitle("Stop"))), "Stop Web shop");
  EXPECT_NE(test::findFirst<Gtk::Image>(*findButton(view, PillLabel::displayTitle("Stop"))), nullptr);

  clickButton(findButton(view, PillLabel::displayTitle("Open")));
  clickButton(findButton(view, PillLabel::displayTitle("Stop")));
  clickButton(findButton(view, PillLabel::displayTitle("Run")));
  clickButton(findButton(view, "2 more in Brantic"));
  clickButton(findButton(view, "Open Brantic"));
  clickButton(findButton(view, "Quit"));
  EXPECT_EQ(asked, (std::vector<std::string>{"open http://localhost:5173", "stop web", "run api", "tasks", "main window",
                                             "quit"}));
}

// A running project a part of which crashed says what failed on its second line, in the error
// colour, cut at its end within the panel, where a running one says its address; its Stop and
// Open stay, as its process runs on.
TEST_F(QuickPanelViewTest, ARunningRowAPartOfWhichCrashedSaysWhatFailed) {
  running = 1;
  port = 5000;
  crash = "[1] sh: 1: react-scripts: not found, and the rest of a long line that the panel cannot hold whole";
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}};
  QuickPanelView view(source);
  show(view);
  maybeShoot(view, "quick-panel-crashed-part");
  EXPECT_FALSE(showsText(view, "Running · localhost:5000"));
  Gtk::Widget* subtitle = test::findLabel(view, *crash);
  ASSERT_NE(subtitle, nullptr);
  EXPECT_TRUE(subtitle->has_css_class("failed"));
  EXPECT_FALSE(subtitle->has_css_class("live"));
  EXPECT_LE(subtitle->get_width(), QuickPanelView::width);
  EXPECT_EQ(view.get_width(), QuickPanelView::width);
  EXPECT_NE(findButton(view, PillLabel::displayTitle("Stop")), nullptr);
  EXPECT_NE(findButton(view, PillLabel::displayTitle("Open")), nullptr);
}

// A list past the panel's limit never ends on a row cut through at its edge: the rows fade into
// the panel there, so its last lines of pixels show the panel alone, light and dark.
// Past its limit the list ends after a row that shows whole, never on a section's title, and
// shades the edge it goes on past in its inset: no row is cut there, nor faded.
TEST_F(QuickPanelViewTest, AListPastItsLimitEndsOnAWholeRowAndShadesItsEdge) {
  running = 4;
  port = 5173;
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}, Project{"api", "Billing API", "/p/api", {}},
                     Project{"docs", "Docs", "/p/docs", {}}, Project{"blog", "Blog", "/p/blog", {}}};
  for (int n = 0; n < 7; ++n) tasks.push_back(numberedTask(n));
  QuickPanelView view(source);
  show(view);
  EXPECT_LE(view.listHeight(), QuickPanelSections::maxListHeight);
  auto& list = view.listArea();
  auto* viewport = dynamic_cast<Gtk::Viewport*>(list.get_child());
  ASSERT_NE(viewport, nullptr);
  Gtk::Widget* rows = viewport->get_child();
  ASSERT_NE(rows, nullptr);
  test::waitFrames(view, 5);
  auto adjustment = list.get_vadjustment();
  ASSERT_GT(adjustment->get_upper(), adjustment->get_page_size() + 0.5) << "the list does not reach its limit";
  const double edge = list.get_height();
  Gtk::Widget* lastShown = nullptr;
  for (auto* row = rows->get_first_child(); row; row = row->get_next_sibling()) {
    graphene_rect_t bounds{};
    ASSERT_TRUE(gtk_widget_compute_bounds(row->gobj(), list.Gtk::Widget::gobj(), &bounds));
    const double bottom = bounds.origin.y + bounds.size.height;
    // Whole, or past the last whole row, in the inset where the shade lies.
    EXPECT_TRUE(bottom <= edge - rows->get_margin_bottom() + 0.5 ||
                bounds.origin.y >= edge - rows->get_margin_bottom() - 0.5)
        << "a row from " << bounds.origin.y << " to " << bottom << " is cut at " << edge;
    if (bottom <= edge) lastShown = row;
  }
  ASSERT_NE(lastShown, nullptr);
  EXPECT_FALSE(lastShown->has_css_class("quick-section-title")) << "the list ends on a title";
  for (const bool dark : {false, true}) {
    themeRoot->apply(ThemeID::ember, dark ? AppearanceMode::dark : AppearanceMode::light);
    test::waitFrames(view, 5);
    const std::string canvas = Theme::resolve(ThemeID::ember, dark).palette.canvas.hexString();
    const test::Rendering rendered(list);
    EXPECT_FALSE(test::nearColour(rendered.at(list, list.get_width() / 2, list.get_height() - 1), canvas))
        << "no shade at the edge" << (dark ? ", dark" : ", light");
  }
  maybeShoot(view, "quick-panel-past-its-limit");
}

Gtk::Label* labelShowing(Gtk::Widget& root, const std::string& text) {
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
    if (auto* label = dynamic_cast<Gtk::Label*>(child); label && std::string(label->get_text()) == text) return label;
    if (auto* found = labelShowing(*child, text)) return found;
  }
  return nullptr;
}

PillLabel* pillOf(Gtk::Button* button) { return button ? dynamic_cast<PillLabel*>(button->get_child()) : nullptr; }

// Whether the last character of the label's text is shown: a text cut at its start keeps its end.
bool showsItsEnd(Gtk::Label& label) {
  auto layout = label.get_layout();
  int width = 0, height = 0, index = 0, trailing = 0;
  layout->get_pixel_size(width, height);
  layout->xy_to_index((width - 1) * PANGO_SCALE, (height / 2) * PANGO_SCALE, index, trailing);
  return index + trailing == static_cast<int>(label.get_text().bytes());
}

// A running row fits the panel's width: Open and Stop keep their titles, and the name gives way,
// however long, while the address keeps the room for the whole of itself, a five-digit port too:
// only the words before it give way.
TEST_F(QuickPanelViewTest, ARunningRowFitsThePanelWithItsButtonsTitledAndItsPortInSight) {
  running = 1;
  port = 51730;
  const std::string longName = "customer-onboarding-experience-redesign-for-enterprise-accounts-2026";
  runningProjects = {Project{"web", longName, "/p/web", {}}};
  pinned = {Project{"api", "api", "/p/api", {}}};
  // A long display name in the greeting and a task of that project give way too.
  source.greeting = [] { return "Good evening, " + std::string(150, 'M'); };
  tasks = {ProjectTask{"t1", "web", longName, "Write the release notes", "", Timestamp{1}, {}}};
  QuickPanelView view(source);
  show(view);
  for (int frame = 0; frame < 5; ++frame) MainThread::iterateUntil([] { return false; }, 20);
  auto* address = test::findFirst<TwoFormLabel>(view);
  ASSERT_NE(address, nullptr);
  auto& shown = address->shown();
  EXPECT_TRUE(showsItsEnd(shown)) << "the port is cut";
  // Where the whole line does not fit, the whole address does: no "…" ahead of it.
  EXPECT_FALSE(shown.get_layout()->is_ellipsized()) << shown.get_text() << " is cut";
  EXPECT_NE(std::string(shown.get_text()).find("localhost:51730"), std::string::npos) << shown.get_text();
  EXPECT_TRUE(labelShowing(view, longName)->get_layout()->is_ellipsized());
  for (const char* title : {"Open", "Stop", "Run"}) {
    auto* pill = pillOf(findButton(view, PillLabel::displayTitle(title)));
    ASSERT_NE(pill, nullptr) << title;
    EXPECT_FALSE(pill->isCompact()) << title;
  }
  // The browser symbol is drawn at the 16 px it is made for, not blurred down to the pills' 11.
  auto* browser = test::findFirst<Gtk::Image>(*findButton(view, PillLabel::displayTitle("Open")));
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->get_width(), 16);
  int minimum = 0, natural = 0, ignored = 0;
  view.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  EXPECT_EQ(natural, QuickPanelView::width) << "a row widened the panel";
  EXPECT_EQ(view.get_width(), QuickPanelView::width);
  maybeShoot(view, "quick-panel-running");
}

// The green address of a running project is small text: it reads at 4.5:1 on the panel in
// every theme, light and dark.
TEST_F(QuickPanelViewTest, ARunningAddressReadsOnThePanelInEveryTheme) {
  running = 1;
  port = 5173;
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}};
  QuickPanelView view(source);
  show(view);
  auto* address = test::findFirst<TwoFormLabel>(view);
  ASSERT_NE(address, nullptr);
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      themeRoot->apply(id, appearance);
      test::waitFrames(view);
      EXPECT_GE(test::leastTextContrast(address->shown()), 4.5)
          << rawValue(id) << (appearance == AppearanceMode::dark ? " dark" : " light");
    }
}

TEST_F(QuickPanelViewTest, FollowsChangesOfTheApplication) {
  tasks = {numberedTask(1)};
  QuickPanelView view(source);
  show(view);
  EXPECT_TRUE(showsText(view, "Task 1"));

  running = 1;
  tasks.clear();
  runningProjects = {Project{"web", "Web shop", "/p/web", {}}};
  changed.emit();
  ASSERT_TRUE(test::within([&] { return showsText(view, "1 service running"); }));
  EXPECT_TRUE(showsText(view, "Starting…"));
  EXPECT_FALSE(showsText(view, "Task 1"));
}

}  // namespace
}  // namespace quor
