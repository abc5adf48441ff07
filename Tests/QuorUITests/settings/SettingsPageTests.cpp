// The settings page frame in the real main window: the rail, the hero, the section shown, and
// how the page follows the model's navigation.
#include <adwaita.h>
#include <gtest/gtest.h>

#include "QuorUI/ai/AIComposerCard.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/settings/AppearanceSection.hpp"
#include "QuorUI/settings/GeneralSection.hpp"
#include "QuorUI/settings/GitSection.hpp"
#include "QuorUI/settings/NotificationsSection.hpp"
#include "QuorUI/settings/ProfileSection.hpp"
#include "QuorUI/settings/SettingsCard.hpp"
#include "QuorUI/settings/SettingsPage.hpp"
#include "QuorUI/window/HeaderControls.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

class SettingsPageTest : public SettingsFixture {
 protected:
  MainWindow& openWindow(AppPage page, int width = 1280) {
    addFrontend("web");
    auto& made = makeModel();
    // As the application finds it on the tests' display, X11: the key is grabbed.
    made.quickPanelReach.set({QuickPanelReach::Key::grabbed, false});
    blockOn(made.refresh());
    made.page.set(page);
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<MainWindow>(made, *themeRoot);
    window->set_default_size(width, 820);
    window->present();
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
    waitForFrames(*window);
    return *window;
  }

  SettingsPage& open(AppPage page, int width = 1280) {
    openWindow(page, width);
    auto* settings = dynamic_cast<SettingsPage*>(window->page());
    EXPECT_NE(settings, nullptr);
    return *settings;
  }

  void sync() {
    settle();
    window->syncNow();
  }

  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

TEST_F(SettingsPageTest, ASectionOpensWithItsRowItsHeroAndOnlyItsOwnControls) {
  auto& page = open(AppPage::settings(SettingsSection::git));
  EXPECT_EQ(page.selected(), SettingsSection::git);
  EXPECT_TRUE(page.railRow(SettingsSection::git).has_css_class("selected"));
  EXPECT_FALSE(page.railRow(SettingsSection::profile).has_css_class("selected"));
  EXPECT_NE(findLabel(page.hero(), "Git, your way"), nullptr);
  EXPECT_NE(findLabel(page.hero(), "GIT"), nullptr);
  EXPECT_NE(dynamic_cast<GitSection*>(&page.sectionView()), nullptr);
  EXPECT_EQ(findFirst<ProfileSection>(page), nullptr);

  // A rail click shows another section at once and leaves the model's page alone.
  click(page.railRow(SettingsSection::appearance));
  EXPECT_EQ(page.selected(), SettingsSection::appearance);
  EXPECT_TRUE(page.railRow(SettingsSection::appearance).has_css_class("selected"));
  EXPECT_FALSE(page.railRow(SettingsSection::git).has_css_class("selected"));
  EXPECT_NE(findLabel(page.hero(), "Make it yours"), nullptr);
  EXPECT_NE(dynamic_cast<AppearanceSection*>(&page.sectionView()), nullptr);
  EXPECT_EQ(findFirst<GitSection>(page), nullptr);
  EXPECT_EQ(model->page.get(), AppPage::settings(SettingsSection::git));

  // Another section chosen elsewhere switches the page that shows, without a new page.
  model->page.set(AppPage::settings(SettingsSection::notifications));
  sync();
  EXPECT_EQ(window->page(), &page);
  EXPECT_EQ(page.selected(), SettingsSection::notifications);
  EXPECT_NE(dynamic_cast<NotificationsSection*>(&page.sectionView()), nullptr);
}

std::size_t toastsIn(Gtk::Widget& root) {
  std::size_t count = std::string_view(G_OBJECT_TYPE_NAME(root.gobj())) == "AdwToastWidget" ? 1 : 0;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) count += toastsIn(*child);
  return count;
}

// A taken hot key is said once: under its switch in the General section, however the section
// was reached, and as a toast only where no section says it.
TEST_F(SettingsPageTest, AnErrorTheGeneralSectionShowsIsNotToastedAgain) {
  auto& page = open(AppPage::settings(SettingsSection::profile));
  model->applyQuickPanelShortcut.set([](bool enabled) { return !enabled; });
  click(page.railRow(SettingsSection::general));
  auto* general = dynamic_cast<GeneralSection*>(&page.sectionView());
  ASSERT_NE(general, nullptr);
  auto& control = general->shortcutSwitch().control();
  control.set_active(!control.get_active());
  if (!control.get_active()) control.set_active(true);
  sync();
  EXPECT_TRUE(general->statusError().get_visible());
  EXPECT_EQ(general->statusError().get_text(), "Another app already uses Ctrl+Alt+Super+L.");
  EXPECT_EQ(toastsIn(*window), 0u);

  click(page.railRow(SettingsSection::profile));
  model->statusMessage.set(StatusMessage::make("Couldn't save your settings.", true));
  sync();
  EXPECT_EQ(toastsIn(*window), 1u) << "a page that does not say it shows it as a toast";
}

// The close button of the toast that says `title`, if one shows it.
Gtk::Widget* toastCloseButton(Gtk::Widget& root, const std::string& title) {
  if (std::string_view(G_OBJECT_TYPE_NAME(root.gobj())) == "AdwToastWidget") {
    AdwToast* toast = nullptr;
    g_object_get(root.gobj(), "toast", &toast, nullptr);
    // Its words are its title, or the label that stands in for the title.
    GtkWidget* shown = toast ? adw_toast_get_custom_title(toast) : nullptr;
    const char* words = shown && GTK_IS_LABEL(shown) ? gtk_label_get_text(GTK_LABEL(shown))
                        : toast                       ? adw_toast_get_title(toast)
                                                      : nullptr;
    const bool saysIt = words && words == title;
    if (toast) g_object_unref(toast);
    if (!saysIt) return nullptr;
    for (auto* part = root.get_first_child(); part; part = part->get_next_sibling())
      if (auto* button = dynamic_cast<Gtk::Button*>(part); button && button->get_icon_name() == "window-close-symbolic")
        return button;
    return nullptr;
  }
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (auto* found = toastCloseButton(*child, title)) return found;
  return nullptr;
}

// libadwaita leaves a toast's close button unnamed; each toast's is named, the one that waited
// behind another too.
TEST_F(SettingsPageTest, EveryToastsCloseButtonSaysWhatItDoes) {
  open(AppPage::settings(SettingsSection::profile));
  model->statusMessage.set(StatusMessage::make("First message.", false));
  sync();
  model->statusMessage.set(StatusMessage::make("Second message.", false));
  sync();
  auto* first = toastCloseButton(*window, "First message.");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AccessibleName::given(*first), MainWindow::dismissToastName);
  EXPECT_EQ(toastCloseButton(*window, "Second message."), nullptr) << "the second waits for the first";

  click(*first);
  Gtk::Widget* second = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (second = toastCloseButton(*window, "Second message.")) != nullptr; }));
  EXPECT_EQ(AccessibleName::given(*second), MainWindow::dismissToastName);
}

// A message toasted over another page is done once its toast goes: the General section and the
// AI page, opened later, do not show it, and each shows what was raised while it was shown.
TEST_F(SettingsPageTest, AMessageToastedElsewhereIsNotShownLaterWhereMessagesShowInPlace) {
  openWindow(AppPage::home());
  const std::string text = "No web browser could open http://localhost:5173.";
  model->statusMessage.set(StatusMessage::make(text, true));
  sync();
  auto* close = toastCloseButton(*window, text);
  ASSERT_NE(close, nullptr);
  click(*close);
  ASSERT_TRUE(waitUntil([&] { return toastsIn(*window) == 0; }));

  model->page.set(AppPage::settings(SettingsSection::general));
  sync();
  auto* settings = dynamic_cast<SettingsPage*>(window->page());
  ASSERT_NE(settings, nullptr);
  auto* general = dynamic_cast<GeneralSection*>(&settings->sectionView());
  ASSERT_NE(general, nullptr);
  ASSERT_TRUE(waitUntil([&] { return general->get_mapped(); }));
  EXPECT_FALSE(general->statusError().get_visible()) << general->statusError().get_text();
  // The hot key the section could not take is its own: it shows under the switch.
  model->applyQuickPanelShortcut.set([](bool enabled) { return !enabled; });
  auto& control = general->shortcutSwitch().control();
  control.set_active(!control.get_active());
  if (!control.get_active()) control.set_active(true);
  EXPECT_TRUE(general->statusError().get_visible());
  EXPECT_EQ(general->statusError().get_text(), "Another app already uses Ctrl+Alt+Super+L.");

  model->page.set(AppPage::ai());
  sync();
  auto* composer = findFirst<AIComposerCard>(*window);
  ASSERT_NE(composer, nullptr);
  ASSERT_TRUE(waitUntil([&] { return composer->get_mapped(); }));
  EXPECT_FALSE(composer->statusLabel().get_visible()) << composer->statusLabel().get_text();
  const std::string opened = "Opened shop in Antigravity. The task is on your clipboard — paste it into the Agent Manager.";
  model->statusMessage.set(StatusMessage::make(opened, false));
  sync();
  EXPECT_TRUE(composer->statusLabel().get_visible());
  EXPECT_EQ(composer->statusLabel().get_text().raw(), opened);
  EXPECT_EQ(toastsIn(*window), 0u);
}

// A message may end with what matters most (where a file was set aside): in the narrowest
// window its toast wraps rather than cut it, and keeps its close button in the window.
TEST_F(SettingsPageTest, AToastSaysItsWholeMessageInTheNarrowestWindow) {
  open(AppPage::settings(SettingsSection::profile), 960);
  const std::string text = StatusMessage::setAside(
      "tasks", "/home/someone-with-a-long-name/.local/share/Brantic/tasks.json.unreadable-20260101T101010Z");
  model->statusMessage.set(StatusMessage::make(text, true));
  sync();
  auto* close = toastCloseButton(*window, text);
  ASSERT_NE(close, nullptr);
  waitForFrames(*window);
  graphene_rect_t bounds;
  ASSERT_TRUE(gtk_widget_compute_bounds(close->gobj(), GTK_WIDGET(window->gobj()), &bounds));
  EXPECT_LE(bounds.origin.x + bounds.size.width, static_cast<float>(window->get_width()));
  const auto labels = findAll<Gtk::Label>(*close->get_parent());
  ASSERT_FALSE(labels.empty());
  for (auto* label : labels)
    EXPECT_FALSE(pango_layout_is_ellipsized(label->get_layout()->gobj())) << label->get_text();
}

// What the model said as it started (a task file it could not read) was said before any window
// listened: the first window shows it as a toast, a window opened after it does not again.
TEST_F(SettingsPageTest, AFileUnreadAtStartIsToastedByTheFirstWindowOnly) {
  const auto file = support.write("tasks.json", "[{\"id\":");
  openWindow(AppPage::settings(SettingsSection::profile));
  const std::string title = model->statusMessage.get().value_or(StatusMessage{}).text;
  EXPECT_NE(title.find(file.string()), std::string::npos) << title;
  EXPECT_NE(toastCloseButton(*window, title), nullptr);
  EXPECT_EQ(toastsIn(*window), 1u);

  window->hide();
  window = std::make_unique<MainWindow>(*model, *themeRoot);
  window->present();
  ASSERT_TRUE(waitUntil([&] { return window->get_mapped(); }));
  waitForFrames(*window);
  EXPECT_EQ(toastsIn(*window), 0u);
}

TEST_F(SettingsPageTest, TheProfileRowOpensSettingsAndTheProjectsCrumbAndBackLeadHome) {
  openWindow(AppPage::home());
  click(window->sidebar().profileRow());
  sync();
  auto* page = dynamic_cast<SettingsPage*>(window->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selected(), SettingsSection::profile);
  EXPECT_NE(findFirst<ProfileSection>(*page), nullptr);

  auto* back = findFirst<HeaderBackButton>(page->header().bar());
  ASSERT_NE(back, nullptr);
  click(*back);
  EXPECT_EQ(model->page.get(), AppPage::home());
}

// A wide window leaves the column in the middle of the room beside the rail, not against the rail
// with the rest of the window empty.
TEST_F(SettingsPageTest, OnAWideWindowTheColumnStandsInTheMiddleBesideTheRailAtMostSevenHundredTwentyWide) {
  auto& page = open(AppPage::settings(SettingsSection::profile), 1600);
  waitForFrames(page);
  graphene_rect_t column, scroller;
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(page.column().gobj()), GTK_WIDGET(page.gobj()), &column));
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(page.scroller().gobj()), GTK_WIDGET(page.gobj()), &scroller));
  // 720 with the trailing 32 of padding: the cards are 688 wide, in the middle of the scroller.
  EXPECT_EQ(page.column().get_width(), SettingsPage::contentMaximum - 32);
  EXPECT_GT(scroller.size.width, SettingsPage::contentMaximum + 100) << window->get_width();
  const double before = column.origin.x - scroller.origin.x;
  const double after = scroller.origin.x + scroller.size.width - (column.origin.x + SettingsPage::contentMaximum);
  EXPECT_GT(before, 50);
  EXPECT_NEAR(before, after, 2);
}

// In the smallest window a row too narrow for its text on one line and its button puts the
// button under the text; a wide one keeps them side by side.
TEST_F(SettingsPageTest, ARowTooNarrowForItsTextAndItsButtonPutsTheButtonUnderTheText) {
  for (const auto& [width, under] : {std::pair{960, true}, std::pair{1600, false}}) {
    auto& page = open(AppPage::settings(SettingsSection::general), width);
    auto* general = dynamic_cast<GeneralSection*>(&page.sectionView());
    ASSERT_NE(general, nullptr);
    Gtk::Widget& button = general->welcomePill();
    auto* text = dynamic_cast<Gtk::Label*>(findLabel(page, "Replay the first-launch walkthrough."));
    ASSERT_NE(text, nullptr);
    waitForFrames(page);
    graphene_rect_t textBox{}, buttonBox{};
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(text->gobj()), GTK_WIDGET(page.gobj()), &textBox));
    ASSERT_TRUE(gtk_widget_compute_bounds(button.gobj(), GTK_WIDGET(page.gobj()), &buttonBox));
    EXPECT_EQ(buttonBox.origin.y >= textBox.origin.y + textBox.size.height, under) << width << " wide";
    EXPECT_EQ(pango_layout_get_line_count(text->get_layout()->gobj()), 1) << width << " wide";
    window->hide();
    window.reset();
  }
}

TEST_F(SettingsPageTest, ACardShowsItsFooterUnderTheSurfaceOnlyWhenItHasOne) {
  SettingsCard plain("Tips");
  SettingsCard explained("Sign-in", "Brantic never stores passwords or tokens.");
  EXPECT_EQ(plain.footer(), nullptr);
  ASSERT_NE(explained.footer(), nullptr);
  EXPECT_EQ(explained.footer()->get_text(), "Brantic never stores passwords or tokens.");
  EXPECT_EQ(explained.get_last_child(), explained.footer());
  EXPECT_TRUE(dynamic_cast<CardSurface*>(plain.get_last_child()));
}

// Every section renders in the real window; with QUOR_SHOTS_DIR set each one is saved as a PNG
// in light and dark, in two themes, for a person to look at.
TEST_F(SettingsPageTest, EverySectionRendersInLightAndDarkAndInTwoThemes) {
  addFrontend("shop");
  auto& page = open(AppPage::settings(SettingsSection::profile), 1280);
  const auto folder = shotsFolder();
  for (const auto theme : {ThemeID::ember, ThemeID::ocean})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      model->setTheme(theme);
      model->setAppearance(appearance);
      for (const auto section : allCases<SettingsSection>()) {
        click(page.railRow(section));
        waitForFrames(*window, 3);
        if (folder.empty()) continue;
        // The hero glides in; let it come to rest before looking.
        settle(700);
        waitForFrames(*window, 2);
        const auto name = std::string(rawValue(section)) + "-" + std::string(rawValue(theme)) + "-" +
                          std::string(rawValue(appearance)) + ".png";
        EXPECT_TRUE(screenshot(*window, folder / name)) << name;
      }
      if (folder.empty()) break;
    }
}

// A key another program held as Brantic started is said under its switch, which stays on, as a
// refusal on switching on is; the settings page, opened once the key is free, takes it.
TEST_F(SettingsPageTest, AKeyHeldAtStartIsSaidUnderItsSwitchAndTakenWhenTheSettingsOpenOnceItIsFree) {
  openWindow(AppPage::home());
  bool held = true;
  std::vector<bool> asked;
  model->applyQuickPanelShortcut.set([&](bool enabled) {
    asked.push_back(enabled);
    return !enabled || !held;
  });
  EXPECT_EQ(model->switchQuickPanelShortcut(true), false);  // as the application starts
  const auto shown = [&] {
    model->page.set(AppPage::settings(SettingsSection::general));
    sync();
    auto* general = dynamic_cast<GeneralSection*>(&dynamic_cast<SettingsPage*>(window->page())->sectionView());
    EXPECT_TRUE(waitUntil([&] { return general->get_mapped(); }));
    return general;
  };
  auto* general = shown();
  EXPECT_TRUE(general->shortcutSwitch().control().get_active());
  EXPECT_TRUE(general->statusError().get_visible());
  EXPECT_EQ(general->statusError().get_text(), "Another app already uses Ctrl+Alt+Super+L.");

  held = false;
  model->page.set(AppPage::home());
  sync();
  general = shown();
  EXPECT_EQ(asked, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(model->quickPanelShortcutRefused.get());
  EXPECT_FALSE(general->statusError().get_visible()) << general->statusError().get_text();
}

}  // namespace
}  // namespace quor::test
