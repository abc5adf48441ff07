#pragma once
// The settings sections over a real application model, in a themed window under Xvfb: real
// settings.json, overrides.json, git configuration, autostart entry and support folder, all
// below the test's private root.
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/scrolledwindow.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {

class SettingsFixture : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  SettingsFixture() {
    // A git configuration of this test's own: saves write to it.
    const char* before = std::getenv("GIT_CONFIG_GLOBAL");
    if (before) gitConfigBefore_ = before;
    gitConfig = support.write("gitconfig", "");
    setenv("GIT_CONFIG_GLOBAL", gitConfig.c_str(), 1);
  }

  ~SettingsFixture() override {
    shown.reset();
    if (gitConfigBefore_) setenv("GIT_CONFIG_GLOBAL", gitConfigBefore_->c_str(), 1);
  }

  // Shows a section over the model in a themed window, scrolling as on the settings page.
  template <class Section, class... Arguments>
  Section& show(Arguments&&... arguments) {
    if (!model) makeModel();
    auto* section = Gtk::make_managed<Section>(*model, std::forward<Arguments>(arguments)...);
    auto* page = Gtk::make_managed<Gtk::ScrolledWindow>();
    page->add_css_class("quor-settings");
    page->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    page->set_child(*section);
    shown = std::make_unique<ThemedWindow>(*page, 760, 900);
    return *section;
  }

  // The settings as written to settings.json; the defaults before the first write.
  AppSettings written() {
    const auto file = support / "settings.json";
    return std::filesystem::exists(file) ? AppSettings::decoded(readFile(file)) : AppSettings::defaults();
  }

  // What pressing Return in a text field does.
  static void pressReturn(Gtk::Entry& field) { g_signal_emit_by_name(field.gobj(), "activate"); }

  std::string gitValue(const std::string& key) {
    auto value = shellOutput("git config --global --get " + key);
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  // Lets pending main-loop work run (deferred saves, idle builds).
  void settle(int ms = 50) { waitFor([] { return false; }, ms); }

  std::filesystem::path gitConfig;
  std::unique_ptr<ThemedWindow> shown;

 private:
  std::optional<std::string> gitConfigBefore_;
};

}  // namespace quor::test
