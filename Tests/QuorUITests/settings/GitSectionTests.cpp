// The git section against a real global git configuration (GIT_CONFIG_GLOBAL of the test).
#include <gtest/gtest.h>

#include <fstream>

#include "QuorUI/settings/GitSection.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

// Runs the section against real git configuration and settings on disk: a test writes the
// configuration, opens the section, acts on its fields, then reads back what git and the settings
// file hold. configure() has to come before open() for the first load to see its text; a test that
// rewrites the file later calls load() again. Saves are coroutine tasks, which save() runs to
// their end before the test looks at the message or the stored values.
class GitSectionTest : public SettingsFixture {
 protected:
  // Waits for two things, the end of loading and a visible helper line, because the tests read
  // fields that the load fills in. A timeout is only an EXPECT, so the section is returned and the
  // test goes on even then.
  GitSection& open() {
    auto& section = show<GitSection>();
    EXPECT_TRUE(waitFor([&] { return !section.isLoading() && section.helperLine().get_visible(); }));
    return section;
  }

  // Opening the stream truncates the file, so each call replaces the whole configuration. The
  // temporary closes at the end of the statement, which puts the text on disk before the next line
  // runs.
  void configure(const std::string& text) { std::ofstream(gitConfig) << text; }

  // Takes over a task the caller has already created and blocks until it ends. The flag must be
  // down after a refused save as well as a successful one, or the section would stay locked.
  void save(Task<void> saving, GitSection& section) {
    blockOn(std::move(saving));
    EXPECT_FALSE(section.isSaving());
  }
};

TEST_F(GitSectionTest, TheFieldsComeFromGitAndTheBranchFallsBackToTheSettings) {
  configure("[user]\n\tname = Ada Lovelace\n\temail = ada@example.com\n[credential]\n\thelper = store\n");
  auto& section = open();
  EXPECT_EQ(section.nameField().get_text(), "Ada Lovelace");
  EXPECT_EQ(section.emailField().get_text(), "ada@example.com");
  // The configuration above has no init.defaultBranch, so this value comes from the settings.
  EXPECT_EQ(section.branchField().get_text(), "main");
  EXPECT_EQ(section.helperLine().get_text(), "Credential helper: store");
  EXPECT_TRUE(section.helperLine().has_css_class("quor-settings-secondary"));
  EXPECT_FALSE(section.message().get_visible());
}

// A filled field has lost its placeholder: its name stays shown above it.
TEST_F(GitSectionTest, FilledFieldsKeepTheirNamesAboveThem) {
  configure("[user]\n\tname = Ada Lovelace\n\temail = ada@example.com\n");
  auto& section = open();
  const std::pair<Gtk::Entry*, const char*> fields[]{
      {&section.nameField(), "Name"}, {&section.emailField(), "Email"}, {&section.branchField(), "Default branch"}};
  for (const auto& [field, name] : fields) {
    ASSERT_FALSE(field->get_text().empty()) << name;
    // The caption is found by position: it must stay the first child of the box that holds the
    // field.
    auto* caption = dynamic_cast<Gtk::Label*>(field->get_parent()->get_first_child());
    ASSERT_NE(caption, nullptr) << name;
    EXPECT_EQ(caption->get_text(), name);
    EXPECT_TRUE(caption->get_mapped()) << name;
    double x = 0, y = 0;
    // Maps the caption's bottom edge into the field's coordinates, where 0 is the field's top. A
    // caption 16 high that starts 20 above the field gives y = -4, which passes; an overlap gives
    // a positive y.
    ASSERT_TRUE(caption->translate_coordinates(*field, 0, caption->get_height(), x, y));
    EXPECT_LE(y, 0) << name << ": the caption ends above the field";
  }
}

TEST_F(GitSectionTest, WithoutAHelperTheWarningShowsAndAnInlineSecretIsMasked) {
  auto& section = open();
  EXPECT_EQ(section.helperLine().get_text(),
            "No credential helper configured — https pushes will fail until you set one up.");
  EXPECT_TRUE(section.helperLine().has_css_class("quor-settings-warning"));
  // The quotes matter: in a git configuration an unquoted semicolon starts a comment and would cut
  // the helper off. The leading ! makes git run the value as a shell snippet, so a secret can
  // stand in the value itself.
  configure("[credential]\n\thelper = \"!f() { echo password=hunter2; }; f\"\n");
  // The section has already loaded once, so the new file is seen only after another load.
  blockOn(section.load());
  EXPECT_EQ(section.helperLine().get_text().raw().find("hunter2"), std::string::npos);
}

// The warning is small text: it reads at 4.5:1 on the card behind it in every theme, light and
// dark, and so does its symbol.
TEST_F(GitSectionTest, TheMissingHelperWarningReadsOnItsCardInEveryTheme) {
  auto& section = open();
  // The symbol is reached as the widget just before the line in the same parent, so a widget put
  // between them would be measured in its place.
  auto* symbol = section.helperLine().get_prev_sibling();
  ASSERT_NE(symbol, nullptr);
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      shown->themeRoot().apply(id, appearance);
      // The new theme has to be drawn before the contrast is measured, or the colours of the
      // previous round could be read.
      waitFrames(section);
      const std::string look = std::string(rawValue(id)) + (appearance == AppearanceMode::dark ? " dark" : " light");
      EXPECT_GE(leastTextContrast(section.helperLine()), 4.5) << look;
      EXPECT_GE(leastTextContrast(*symbol), 4.5) << look;
    }
}

// A failed save says so in small red text: it reads at 4.5:1 on the card behind it in every
// theme, light and dark.
TEST_F(GitSectionTest, AnErrorReadsOnItsCardInEveryTheme) {
  auto& section = open();
  // The space makes the name invalid, which is the simplest way to bring up an error message
  // without a broken git.
  section.branchField().set_text("my branch");
  save(section.saveBranch(), section);
  ASSERT_TRUE(section.message().has_css_class("error"));
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      shown->themeRoot().apply(id, appearance);
      waitFrames(section);
      EXPECT_GE(leastTextContrast(section.message()), 4.5)
          << rawValue(id) << (appearance == AppearanceMode::dark ? " dark" : " light");
    }
}

TEST_F(GitSectionTest, TheIdentityIsSavedTrimmedWhileTheFieldsKeepWhatWasTyped) {
  auto& section = open();
  section.nameField().set_text("  Ada Lovelace ");
  // Only spaces count as an empty email, so a filled name alone doesn't enable the save.
  section.emailField().set_text("   ");
  EXPECT_FALSE(section.saveIdentityPill().get_sensitive());
  EXPECT_TRUE(section.saveIdentityPill().isDimmed());

  section.emailField().set_text("ada@example.com\t");
  EXPECT_TRUE(section.saveIdentityPill().get_sensitive());
  EXPECT_FALSE(section.saveIdentityPill().isDimmed());
  // The task is held rather than awaited, so the pills can be checked while the save is still
  // under way.
  auto saving = section.saveIdentity();
  // Both saves wait while one runs: an earlier result can never land after a later one.
  EXPECT_FALSE(section.saveIdentityPill().get_sensitive());
  EXPECT_FALSE(section.saveBranchPill().get_sensitive());
  save(std::move(saving), section);
  EXPECT_EQ(gitValue("user.name"), "Ada Lovelace");
  EXPECT_EQ(gitValue("user.email"), "ada@example.com");
  // Trimming applies to the stored value only: the field keeps its outer spaces.
  EXPECT_EQ(section.nameField().get_text(), "  Ada Lovelace ");
  EXPECT_EQ(section.message().get_text(), "Saved.");
  EXPECT_FALSE(section.message().has_css_class("error"));
  // The model learns of the identity from the save itself; nothing here reloads it.
  EXPECT_TRUE(model->gitIdentitySet.get());
}

TEST_F(GitSectionTest, TheDefaultBranchIsCheckedThenWrittenToGitAndTheSettings) {
  auto& section = open();
  section.branchField().set_text("my branch");
  save(section.saveBranch(), section);
  EXPECT_EQ(section.message().get_text(), "That branch name isn't valid.");
  EXPECT_TRUE(section.message().has_css_class("error"));
  // An empty answer means the key is unset: the refused name never got as far as git.
  EXPECT_EQ(gitValue("init.defaultBranch"), "");

  section.branchField().set_text("  trunk ");
  save(section.saveBranch(), section);
  EXPECT_EQ(section.message().get_text(), "Default branch saved.");
  EXPECT_FALSE(section.message().has_css_class("error"));
  EXPECT_EQ(gitValue("init.defaultBranch"), "trunk");
  EXPECT_EQ(written().defaultBranch, "trunk");
  EXPECT_EQ(section.branchField().get_text(), "  trunk ");
}

// Return in the branch field saves it, as the Save beside it does.
TEST_F(GitSectionTest, ReturnInTheBranchFieldSavesIt) {
  auto& section = open();
  section.branchField().set_text("trunk");
  pressReturn(section.branchField());
  // The key press hands back no task to block on, so the message is polled. The checks after it
  // don't wait, so both writes must be done by the time the message shows.
  ASSERT_TRUE(waitFor([&] { return section.message().get_text() == "Default branch saved."; }))
      << section.message().get_text();
  EXPECT_EQ(gitValue("init.defaultBranch"), "trunk");
  EXPECT_EQ(written().defaultBranch, "trunk");
}

TEST_F(GitSectionTest, AReadOfGitNeverOverwritesWhatTheUserTypedMeanwhile) {
  configure("[user]\n\tname = Ada Lovelace\n\temail = ada@example.com\n");
  auto& section = open();
  // Starts a second read without waiting for it, so that the typing below falls between its start
  // and its result.
  auto reading = section.load();
  section.nameField().set_text("Grace Hopper");
  blockOn(std::move(reading));
  EXPECT_EQ(section.nameField().get_text(), "Grace Hopper");
  // The guard is per field: the untouched email still shows git's value.
  EXPECT_EQ(section.emailField().get_text(), "ada@example.com");
}

TEST_F(GitSectionTest, ThePullChoiceAndTheTipsAreSavedAtOnce) {
  auto& section = open();
  section.pullPicker().set_selected(2);
  // No wait comes between the choice and this read, so the save has to happen within the selection
  // handler.
  EXPECT_EQ(written().defaultPullStrategy, PullPreference::rebase);
  // One tip is dismissed first, and seen in the file, so that the reset has something to clear.
  model->dismiss(CTAID::themes);
  EXPECT_FALSE(written().dismissedCTAs.empty());
  click(section.resetTipsPill().button());
  EXPECT_TRUE(written().dismissedCTAs.empty());
}

}  // namespace
}  // namespace quor::test
