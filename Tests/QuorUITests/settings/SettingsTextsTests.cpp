// What the settings page says and decides, read as tables without a window.
#include <gtest/gtest.h>

#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

using namespace SettingsTexts;

TEST(SettingsTexts, EverySectionHasItsHeroAndARailSymbolTheIconTableKnows) {
  struct Case {
    SettingsSection section;
    const char* title;
    IllustrationKind illustration;
  };
  const Case cases[] = {
      {SettingsSection::profile, "You, at a glance", IllustrationKind::power},
      {SettingsSection::git, "Git, your way", IllustrationKind::branchGraph},
      {SettingsSection::ai, "Your AI assistant", IllustrationKind::robot},
      {SettingsSection::appearance, "Make it yours", IllustrationKind::swatches},
      {SettingsSection::notifications, "Stay in the loop", IllustrationKind::widgets},
      {SettingsSection::general, "The basics", IllustrationKind::terminal},
      {SettingsSection::projects, "Your projects", IllustrationKind::folders},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hero(c.section).title, c.title);
    EXPECT_EQ(hero(c.section).illustration, c.illustration) << c.title;
    EXPECT_FALSE(hero(c.section).subtitle.empty());
    EXPECT_TRUE(Symbols::table().contains(railSymbol(c.section))) << railSymbol(c.section);
  }
  EXPECT_EQ(hero(SettingsSection::appearance).subtitle, "Light or dark, and an accent. The default uses the Tolvane colours.");
  for (const auto& segment : appearanceSegments) EXPECT_TRUE(Symbols::table().contains(segment.symbol)) << segment.title;
}

TEST(SettingsTexts, TheCrumbsLeadHomeFromProjectsAndNowhereFromSettings) {
  const auto trail = crumbs();
  ASSERT_EQ(trail.size(), 2u);
  EXPECT_EQ(trail[0], (Crumb{"Projects", AppPage::home()}));
  EXPECT_EQ(trail[1], (Crumb{"Settings", std::nullopt}));
}

TEST(SettingsTexts, AnIdentityNeedsMoreThanBlanksInBothFields) {
  struct Case {
    const char* name;
    const char* email;
    bool savable;
  };
  const Case cases[] = {
      {"Ada", "ada@example.com", true},
      {"  Ada  ", "ada@example.com", true},
      {"Ada", "   ", false},
      {"Ada", "\t \u00a0\u2003", false},  // tabs and Unicode spaces count as blank
      {"", "ada@example.com", false},
      {"Ada", "\n", true},                 // a line break is not a blank here
  };
  for (const auto& c : cases) EXPECT_EQ(canSaveIdentity(c.name, c.email), c.savable) << c.name << "|" << c.email;
  EXPECT_EQ(trimmingBlanks("\u00a0 Ada Lovelace\t "), "Ada Lovelace");
}

TEST(SettingsTexts, TheCredentialHelperLineNeverShowsASecret) {
  struct Case {
    std::optional<std::string> helper;
    std::string line;
  };
  const Case cases[] = {
      {std::nullopt, "No credential helper configured — https pushes will fail until you set one up."},
      {"osxkeychain", "Credential helper: osxkeychain"},
      {"store --file ~/.git-credentials", "Credential helper: store --file ~/.git-credentials"},
      {"/usr/lib/git-core/git-credential-libsecret", "Credential helper: /usr/lib/git-core/git-credential-libsecret"},
      {"cache --timeout=3600", "Credential helper: cache --timeout=3600"},
      {"!f() { echo username=ada; echo password=hunter2; }; f",
       "Credential helper: !f() { echo username=ada; echo password=••••••; }; f"},
      {"!echo \"token=abc123\"", "Credential helper: !echo \"token=••••••\""},
      {"!gh auth git-credential --token ghp_0123456789abcdefABCDEF",
       "Credential helper: !gh auth git-credential --token ••••••"},
      {"store https://ada:s3cr3t@example.com", "Credential helper: store https://ada:••••••@example.com"},
      {"!helper --key Zm9vYmFyMTIzNDU2Nzg5MGFiY2RlZg", "Credential helper: !helper --key ••••••"},
  };
  for (const auto& c : cases) EXPECT_EQ(credentialLine(c.helper), c.line) << c.helper.value_or("(none)");
}

TEST(SettingsTexts, WhatTheGeneralSectionSaysDependsOnTheDesktop) {
  EXPECT_EQ(shortcutTitle(), "Open the quick panel from anywhere with Ctrl+Alt+Super+L");
  EXPECT_EQ(shortcutFailure(QuickPanelReach::Key::grabbed), "Another app already uses Ctrl+Alt+Super+L.");
  EXPECT_EQ(shortcutFailure(QuickPanelReach::Key::portal), "Your desktop didn't keep the shortcut.");
  EXPECT_EQ(shortcutFailure(QuickPanelReach::Key::none), std::nullopt);
  EXPECT_EQ(shortcutNote(QuickPanelReach::Key::grabbed), std::nullopt);
  EXPECT_EQ(shortcutNote(QuickPanelReach::Key::portal),
            "Your desktop keeps this shortcut and may ask you to confirm it or to choose another key.");
  EXPECT_EQ(shortcutNote(QuickPanelReach::Key::none), std::nullopt);
  EXPECT_EQ(taskbarNote(true), std::nullopt);
  EXPECT_TRUE(taskbarNote(false).has_value());
  EXPECT_EQ(widgetsLine(true), "Widgets added.");
  EXPECT_EQ(widgetsLine(false), "Add Running Services or Quick Launch to your desktop.");
}

TEST(SettingsTexts, TheQuickPanelCardSaysOneTrueThingOfTheKeyAndTheTrayAndNamesTheCommand) {
  using Key = QuickPanelReach::Key;
  const std::string held =
      "Some desktops hide tray icons or have no tray at all. The shortcut opens the same panel anyway, and so does "
      "the command brantic --quick-panel.";
  struct Case {
    QuickPanelReach reach;
    const char* title;
    std::string footer;
  };
  const Case cases[] = {
      {{Key::grabbed, true}, "Tray", held},
      {{Key::portal, false}, "Quick panel", held},
      {{Key::none, true}, "Tray",
       "Your desktop doesn't let apps keep a global shortcut. The tray icon opens the quick panel, and so does the "
       "command brantic --quick-panel: give it a key in your desktop's keyboard settings."},
      {{Key::none, false}, "Quick panel",
       "Your desktop doesn't let apps keep a global shortcut. The command brantic --quick-panel opens the quick "
       "panel: give it a key in your desktop's keyboard settings."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quickPanelCardTitle(c.reach), c.title);
    EXPECT_EQ(quickPanelCardFooter(c.reach), c.footer);
  }
}

TEST(SettingsTexts, SwatchesAndOverrideRowsAreNamedAsTheUserSeesThem) {
  EXPECT_EQ(avatarColours.front(), "#cf3f0e");
  EXPECT_EQ(avatarColours.back(), "#475569");
  // Read out by name, never as a hex code, in the tooltip too.
  EXPECT_EQ(swatchName(std::nullopt), "Theme colour");
  EXPECT_EQ(swatchName("#1d6fd6"), "Blue");
  EXPECT_EQ(swatchName("#cf3f0e"), "Red");
  EXPECT_EQ(swatchName("#475569"), "Slate");
  EXPECT_EQ(swatchName("#123456"), "Custom colour");
  EXPECT_EQ(overrideHeading("shop", ServiceKind::frontend), "shop · frontend");
  EXPECT_EQ(pullOptions[0].title, "Fast-forward only (safest)");
}

TEST(SettingsTexts, ServiceRowsThatWouldReadTheSameSayWhichFolder) {
  const auto target = [](ServiceKind kind, const std::string& folder) { return ServiceTarget{kind, folder, {}, "", {}}; };
  const std::vector<Project> projects{
      {"/p/stack", "stack", "/p/stack",
       {target(ServiceKind::frontend, "/p/stack/frontend"), target(ServiceKind::frontend, "/p/stack/admin"),
        target(ServiceKind::backend, "/p/stack/backend"), target(ServiceKind::frontend, "/p/stack")}},
      {"/p/shop", "shop", "/p/shop", {target(ServiceKind::app, "/p/shop")}},
      {"/p/a/app", "app", "/p/a/app", {target(ServiceKind::app, "/p/a/app")}},
      {"/p/b/app", "app", "/p/b/app", {target(ServiceKind::app, "/p/b/app")}},
      {"/elsewhere/app", "app", "/elsewhere/app", {target(ServiceKind::app, "/elsewhere/app")}},
      {"/elsewhere2/app", "app", "/elsewhere2/app", {target(ServiceKind::app, "/elsewhere2/app")}},
  };
  // The apps of a collection say which: the folders that hold them under the projects folder.
  const std::vector<std::string> expected{
      "stack · frontend · /frontend", "stack · frontend · /admin", "stack · backend", "stack · frontend · /",
      "shop · app", "a/app · app", "b/app · app", "app · app · /elsewhere/app", "app · app · /elsewhere2/app",
  };
  EXPECT_EQ(overrideHeadings(projects, "/p/"), expected);
  EXPECT_EQ(projectLabel(projects[2], "/p"), "a/app");
  EXPECT_EQ(projectLabel(projects[1], "/p"), "shop");
}

}  // namespace
}  // namespace quor
