/*
 * Sets up widget tests around a temporary support folder and a single window at a time. A test
 * normally publishes a snapshot into the folder first and then calls open, which replaces the
 * previous window and its theme and returns once the new one has been given time to draw. The
 * static helpers then walk the widget tree, parents before children, to find what the view made
 * and what it shows.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QuorCore/widgets/SharedContainer.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"
#include "Support/TestEnvironment.hpp"
#include "widgets/WidgetWindow.hpp"

namespace quor::test {

// The task list stays empty, so the count stands without any rows behind it.
inline WidgetSnapshot withOpenCount(std::int64_t count) {
  WidgetSnapshot snapshot;
  snapshot.openTaskCount = count;
  return snapshot;
}

inline WidgetSnapshot withPins(std::vector<WidgetSnapshot::PinnedProject> pins) {
  WidgetSnapshot snapshot;
  snapshot.pinned = std::move(pins);
  return snapshot;
}

// A widget window over a support folder of its own, as `brantic-widgets` shows it.
class WidgetTest : public ViewTest {
 protected:
  void SetUp() override { setenv("QuorSupportDir", support.path().c_str(), 1); }
  void TearDown() override {
    if (window) window->hide();
  }

  // The returned reference, and widget pointers taken from that window, are good only until the
  // next open.
  WidgetWindow& open(WidgetKind kind, WidgetFamily family, bool preview = false, LinkOpener openLink = {}) {
    if (window) window->hide();
    // The window was built on a reference to the old ThemeRoot, so it must go before the next line
    // replaces that object.
    window.reset();
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<WidgetWindow>(WidgetOptions{kind, family, preview}, *themeRoot, std::move(openLink));
    window->present();
    // An ASSERT cannot be used here, since it needs a function that returns void.
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
    waitForFrames(*window, 3);
    return *window;
  }

  void publish(const WidgetSnapshot& snapshot) { SharedContainer::write(snapshot, support.path()); }

  static std::vector<Gtk::Widget*> withClass(Gtk::Widget& root, const char* name) {
    std::vector<Gtk::Widget*> found;
    collect(root, name, found);
    return found;
  }

  // Whether the widget shows: neither it nor a container above it (up to `root`) left it out.
  static bool isShown(Gtk::Widget& widget, Gtk::Widget& root) {
    // `root` itself is not tested. Both flags count, because a container can leave a child out
    // through child-visible while the child's own visible flag stays true.
    for (Gtk::Widget* at = &widget; at && at != &root; at = at->get_parent())
      if (!at->get_child_visible() || !at->get_visible()) return false;
    return true;
  }

  // The texts of the labels below `root`, in layout order.
  static std::vector<std::string> texts(Gtk::Widget& root) {
    // Only the visible flag is checked on this walk, so a row its container left out through
    // child-visible is still listed; isShown tells those apart.
    std::vector<std::string> found;
    collectTexts(root, found);
    return found;
  }

  // Members are destroyed in reverse order: the window, then the ThemeRoot it refers to, then the
  // folder.
  test::TempDir support;
  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<WidgetWindow> window;

 private:
  static void collect(Gtk::Widget& root, const char* name, std::vector<Gtk::Widget*>& found) {
    if (root.has_css_class(name)) found.push_back(&root);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) collect(*child, name, found);
  }
  static void collectTexts(Gtk::Widget& root, std::vector<std::string>& found) {
    if (!root.get_visible()) return;  // a hidden line says nothing
    if (auto* label = dynamic_cast<Gtk::Label*>(&root)) found.push_back(label->get_text());
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) collectTexts(*child, found);
  }
};

}  // namespace quor::test
