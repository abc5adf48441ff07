// The tray icon on a private session bus: a fake tray host sees it register and its count
// follow the services; the panel opens under the icon or, without a host, as the fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "FakeWatcher.hpp"
#include "QuorProcessTests/ProcessTestSupport.hpp"
#include "QuorUI/shell/QuickPanelWindow.hpp"
#include "QuorUI/shell/StatusBarController.hpp"
#include "ServiceSupport.hpp"

namespace quor {
namespace {

using Presentation = StatusBarController::Presentation;

// Joins a real process manager to a tray controller through callbacks that record what the tray
// asks for. The controller keeps a pointer to the manager's signal and callbacks into this
// fixture, so each test holds it in a local variable, which goes before the fixture does.
class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override { test::initGtk(); }
  // The services sleep for ten minutes, so they are stopped here, even after a test that failed
  // halfway.
  void TearDown() override { blockOn(processes.stopAll()); }

  std::unique_ptr<StatusBarController> makeController() {
    StatusBarController::Source source;
    source.runningCount = [this] { return processes.runningCount(); };
    source.changed = &processes.signalStatesChanged();
    // Read through the fixture at each call, so a test can change the pins after the controller is
    // made.
    source.pinnedLines = [this] { return pinned; };
    source.toggleProject = [this](const std::string& id) { toggled.push_back(id); };
    source.quit = [this] { ++quits; };
    // A managed widget belongs to the container that takes it in, so nothing here deletes it.
    source.makePanelContent = [] { return Gtk::make_managed<Gtk::Label>("Quick panel"); };
    return std::make_unique<StatusBarController>(source, false);
  }

  // Both sides must know of each other: the watcher lists the item's bus name, and the item has
  // seen a host. Tests wait for this before they use the icon.
  bool registered(test::FakeWatcher& watcher, StatusBarController& controller) {
    const auto& items = watcher.items();
    return std::find(items.begin(), items.end(), controller.item().busName()) != items.end() &&
           controller.item().hostAvailable();
  }

  std::string label(test::FakeWatcher& watcher, StatusBarController& controller) {
    return watcher.peer().stringProperty(controller.item().busName(), StatusNotifierItem::objectPath,
                                         StatusNotifierItem::interfaceName, "XAyatanaLabel");
  }

  std::string tooltip(test::FakeWatcher& watcher, StatusBarController& controller) {
    GVariant* value = watcher.peer().property(controller.item().busName(), StatusNotifierItem::objectPath,
                                              StatusNotifierItem::interfaceName, "ToolTip");
    if (!value) return "<none>";
    const char* description = nullptr;
    // Child 3 of the tooltip structure is its descriptive text. "&s" only borrows the characters
    // from the value, so they are copied before it is released.
    g_variant_get_child(value, 3, "&s", &description);
    std::string text = description;
    g_variant_unref(value);
    return text;
  }

  test::TempDir root;
  ProcessManager processes{std::chrono::milliseconds(300)};
  std::vector<PinnedEntry> pinned;
  std::vector<std::string> toggled;
  int quits = 0;
};

// The label goes from empty to "2" to "1": with nothing running it is blank, not "0", and the
// tooltip says it in words.
TEST_F(TrayTest, RegistersWithTheTrayHostAndShowsTheRunningCount) {
  test::FakeWatcher watcher;
  auto controller = makeController();
  ASSERT_TRUE(test::within([&] { return registered(watcher, *controller); }));
  EXPECT_EQ(label(watcher, *controller), "");
  EXPECT_EQ(tooltip(watcher, *controller), "Nothing running");

  const auto first = test::startLongService(processes, root, "one");
  test::startLongService(processes, root, "two");
  // Starting takes a while, so the label is waited for; the tooltip is then read at once and must
  // already agree.
  ASSERT_TRUE(test::within([&] { return label(watcher, *controller) == "2"; }));
  EXPECT_EQ(tooltip(watcher, *controller), "2 services running");

  blockOn(processes.stop(first));
  // Read without waiting: the count must be down by the time the stop has finished.
  EXPECT_EQ(label(watcher, *controller), "1");
  EXPECT_EQ(tooltip(watcher, *controller), "1 service running");
}

// Until Brantic is installed no icon theme holds "brantic": the item names a folder that does,
// and carries the picture itself for hosts that read neither.
TEST_F(TrayTest, TheIconShowsWithoutAnInstallation) {
  test::FakeWatcher watcher;
  auto controller = makeController();
  ASSERT_TRUE(test::within([&] { return registered(watcher, *controller); }));
  const auto path = watcher.peer().stringProperty(controller->item().busName(), StatusNotifierItem::objectPath,
                                                  StatusNotifierItem::interfaceName, "IconThemePath");
  // The property names the folder that holds the theme, so the icon is looked for under hicolor
  // inside it.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(path) / "hicolor/scalable/apps/brantic.svg"))
      << path;
  GVariant* pixmaps = watcher.peer().property(controller->item().busName(), StatusNotifierItem::objectPath,
                                              StatusNotifierItem::interfaceName, "IconPixmap");
  ASSERT_NE(pixmaps, nullptr);
  ASSERT_GE(g_variant_n_children(pixmaps), 3u);
  gint32 width = 0, height = 0;
  GVariant* bytes = nullptr;
  // "@ay" hands over a reference of its own, which is why the bytes are released apart from the
  // list.
  g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, &bytes);
  EXPECT_EQ(width, 16);
  // Four bytes a pixel: 16 x 16 makes 1024.
  EXPECT_EQ(g_variant_n_children(bytes), static_cast<gsize>(4 * width * height));
  g_variant_unref(bytes);
  g_variant_unref(pixmaps);
}

// The same controller lives through both hosts, so registering again is its own doing.
TEST_F(TrayTest, RegistersAgainWhenTheTrayHostComesBack) {
  auto controller = makeController();
  {
    // The inner block ends this watcher's life, which is how the host goes away.
    test::FakeWatcher watcher;
    ASSERT_TRUE(test::within([&] { return registered(watcher, *controller); }));
  }
  // The item must notice the loss first; otherwise the last check could pass on what was left from
  // the old host.
  ASSERT_TRUE(test::within([&] { return !controller->item().hostAvailable(); }));
  test::FakeWatcher again;
  EXPECT_TRUE(test::within([&] { return registered(again, *controller); }));
}

// No watcher is made, so there is no icon to open under. The presentation changes within the call,
// but the window is mapped later by the main loop, hence the wait.
TEST_F(TrayTest, WithoutATrayHostTheToggleOpensTheFallbackPanelAndTheNextClosesIt) {
  auto controller = makeController();
  EXPECT_EQ(controller->presentation(), Presentation::hidden);
  controller->togglePanel();
  EXPECT_EQ(controller->presentation(), Presentation::fallback);
  EXPECT_TRUE(test::within([&] { return controller->panel().get_mapped(); }));
  controller->togglePanel();
  EXPECT_EQ(controller->presentation(), Presentation::hidden);
  EXPECT_FALSE(controller->panel().get_visible());
}

TEST_F(TrayTest, AClickOnTheIconOpensThePanelUnderItAndAgainClosesIt) {
  test::FakeWatcher watcher;
  auto controller = makeController();
  ASSERT_TRUE(test::within([&] { return registered(watcher, *controller); }));
  // Sends Activate with a screen point, as a host does for a click. The reply is the caller's to
  // release, and is null when the call failed.
  auto click = [&] {
    GVariant* reply = watcher.peer().call(controller->item().busName(), StatusNotifierItem::objectPath,
                                          StatusNotifierItem::interfaceName, "Activate", g_variant_new("(ii)", 1500, 0));
    if (reply) g_variant_unref(reply);
  };
  click();
  // The panel must be open before the second click, since the same call both opens and closes it.
  EXPECT_TRUE(test::within([&] { return controller->presentation() == Presentation::underTrayIcon; }));
  click();
  EXPECT_TRUE(test::within([&] { return controller->presentation() == Presentation::hidden; }));
}

TEST(QuickPanelPlacement, FallbackTopRightOrCentredUnderTheClickedPoint) {
  // The work area runs from 32 to 1000 downwards, below a bar at the top.
  const Gdk::Rectangle area(0, 32, 1600, 968);
  using Point = QuickPanelWindow::Point;
  EXPECT_EQ(QuickPanelWindow::placement(area, 360, 400, std::nullopt), Point(1600 - 360 - 12, 32 + 8));
  // Centred on the point: 800 - 180 = 620. The height comes from the area's top, 32 + 8 = 40, not
  // from the click at 10.
  EXPECT_EQ(QuickPanelWindow::placement(area, 360, 400, Point(800, 10)), Point(620, 40));
  // Near the right edge the panel stays inside the work area.
  EXPECT_EQ(QuickPanelWindow::placement(area, 360, 400, Point(1590, 10)), Point(1228, 40));
  // From a bottom panel it opens upwards.
  EXPECT_EQ(QuickPanelWindow::placement(area, 360, 400, Point(800, 1000)), Point(620, 1000 - 8 - 400));
}

// The layout's children as label -> id.
std::map<std::string, int> menuLabels(test::BusPeer& peer, const std::string& name) {
  std::map<std::string, int> labels;
  // Parent 0 is the menu's root, depth -1 asks for all levels, and the empty list of names asks
  // for every property.
  GVariant* reply = peer.call(name, TrayMenu::path, "com.canonical.dbusmenu", "GetLayout",
                              g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
  // An empty map stands for a failed call, so a caller can simply try again.
  if (!reply) return labels;
  // The reply is a revision and then the root item; an item is its id, its properties and its
  // children.
  GVariant* layout = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(layout, 2);
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    int id = 0;
    g_variant_get_child(child, 0, "i", &id);
    GVariant* properties = g_variant_get_child_value(child, 1);
    const char* label = nullptr;
    // Items without a label, such as a separator, are left out. The key copies the borrowed text
    // before the properties are released.
    if (g_variant_lookup(properties, "label", "&s", &label)) labels[label] = id;
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(layout);
  g_variant_unref(reply);
  return labels;
}

TEST_F(TrayTest, TheMenuListsPinnedProjectsAndItsClicksReachTheApplication) {
  test::FakeWatcher watcher;
  pinned = {{"id-a", "Run my_app", false}};
  auto controller = makeController();
  ASSERT_TRUE(test::within([&] { return registered(watcher, *controller); }));
  // The menu goes on the bus once GLib's bus lookup, done on a worker thread, comes back, which
  // on a busy machine can be after the icon registered; a host reads it later, at a click.
  std::map<std::string, int> labels;
  ASSERT_TRUE(test::within([&] {
    labels = menuLabels(watcher.peer(), controller->item().busName());
    return !labels.empty();
  }));
  // These checks also guard the lookups below: labels[...] would add a missing text with id 0,
  // which is the root.
  ASSERT_TRUE(labels.contains("Run my__app")) << "an underscore is no mnemonic";
  ASSERT_TRUE(labels.contains("Quick Panel (Ctrl+Alt+Super+L)"));
  ASSERT_TRUE(labels.contains("Quit"));

  auto click = [&](int id) {
    GVariant* reply = watcher.peer().call(controller->item().busName(), TrayMenu::path, "com.canonical.dbusmenu",
                                          "Event", g_variant_new("(isvu)", id, "clicked", g_variant_new_string(""), 0u));
    if (reply) g_variant_unref(reply);
  };
  click(labels["Run my__app"]);
  // The click carries only the item's number, yet the project's own id must arrive.
  EXPECT_TRUE(test::within([&] { return toggled == std::vector<std::string>{"id-a"}; }));
  click(labels["Quit"]);
  EXPECT_TRUE(test::within([&] { return quits == 1; }));

  // Clearing the list sends no signal. AboutToShow, which a host sends before it opens a menu,
  // comes ahead of the next read, and the hint must then stand in for the project.
  pinned.clear();
  GVariant* reply = watcher.peer().call(controller->item().busName(), TrayMenu::path, "com.canonical.dbusmenu",
                                        "AboutToShow", g_variant_new("(i)", 0));
  if (reply) g_variant_unref(reply);
  EXPECT_TRUE(menuLabels(watcher.peer(), controller->item().busName()).contains(
      "Pin projects in Brantic to list them here"));
}

}  // namespace
}  // namespace quor
