#pragma once
#include <gtest/gtest.h>
#include <gtkmm/widget.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>


namespace quor::test {

// Tests that build real widgets: GTK and libadwaita are set up once per test process.
class ViewTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
};

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
// Until the widget's frame clock has ticked `frames` times: layout and paint have run.
bool waitForFrames(Gtk::Widget& widget, int frames = 3);

// Renders a mapped widget into a PNG through its window's renderer.
bool screenshot(Gtk::Widget& widget, const std::filesystem::path& png);
// Where screenshots go: $QUOR_SHOTS_DIR when set, else nowhere (empty).
std::filesystem::path shotsFolder();

template <class T>
T* findFirst(Gtk::Widget& root) {
  if (auto* found = dynamic_cast<T*>(&root)) return found;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (auto* found = findFirst<T>(*child)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> findAll(Gtk::Widget& root) {
  std::vector<T*> found;
  if (auto* match = dynamic_cast<T*>(&root)) found.push_back(match);
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    for (T* match : findAll<T>(*child)) found.push_back(match);
  return found;
}

// The first label below `root` whose text is exactly `text`.
Gtk::Widget* findLabel(Gtk::Widget& root, const std::string& text);

void click(Gtk::Widget& button);

// Counts what GTK reports as critical while it lives.
class GtkCriticals {
 public:
  GtkCriticals();
  ~GtkCriticals();
  GtkCriticals(const GtkCriticals&) = delete;
  GtkCriticals& operator=(const GtkCriticals&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;
  unsigned handler_;
};

}  // namespace quor::test
