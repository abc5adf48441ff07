// The projects section over real scans and a real overrides.json: pins, override rows, the
// rescan after a save, and lists of hundreds.
#include <gtest/gtest.h>

#include <gtkmm/adjustment.h>
#include <gtkmm/window.h>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorUI/settings/ProjectsSection.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

const std::string flutterPubspec = "name: app\ndependencies:\n  flutter:\n    sdk: flutter\n";

class ProjectsSectionTest : public SettingsFixture {
 protected:
  ProjectsSection& open() {
    makeModel();
    scan();
    auto& section = show<ProjectsSection>();
    section.pinRows().buildVisible();
    section.overrideRows().buildVisible();
    return section;
  }

  OverrideRow& rowOf(ProjectsSection& section, const std::string& name, std::size_t target = 0) {
    const auto project = projectNamed(name);
    section.overrideRows().buildVisible();
    auto* row = section.overrideRow(project, project.targets.at(target));
    EXPECT_NE(row, nullptr) << name;
    return *row;
  }

  // Waits for the scan a save started.
  void rescanned(int before) {
    EXPECT_TRUE(waitFor([&] { return model->refreshToken.get() > before && !model->isScanning.get(); }));
  }

  std::optional<Override> stored(const std::filesystem::path& folder, ServiceKind kind) {
    return OverrideStore(support / "overrides.json").override(OverrideStore::key(folder, kind));
  }
};

TEST_F(ProjectsSectionTest, WithoutProjectsOnlyTheEmptyLineShows) {
  auto& section = open();
  EXPECT_TRUE(section.emptyLine().get_visible());
  EXPECT_EQ(section.pinRows().size(), 0u);
  EXPECT_EQ(section.overrideRows().size(), 0u);
}

TEST_F(ProjectsSectionTest, ThePinOrderIsTheOrderOfSwitchingOnAndEveryChangeReachesTheWidgets) {
  addFrontend("alpha");
  addFrontend("beta");
  auto& section = open();
  EXPECT_FALSE(section.emptyLine().get_visible());
  auto& a = *section.pinSwitch(projectNamed("alpha"));
  auto& b = *section.pinSwitch(projectNamed("beta"));
  const auto flip = [](SwitchRow& row) { row.control().set_active(!row.control().get_active()); };
  flip(a);
  flip(b);
  flip(a);
  EXPECT_EQ(writtenSnapshot().pinned.size(), 1u);
  flip(a);
  const auto alpha = projectNamed("alpha").id, beta = projectNamed("beta").id;
  EXPECT_EQ(written().pinnedProjectIDs, (std::vector<std::string>{beta, alpha}));
  ASSERT_EQ(writtenSnapshot().pinned.size(), 2u);
  EXPECT_EQ(writtenSnapshot().pinned[0].id, beta);
  EXPECT_TRUE(a.control().get_active());
}

TEST_F(ProjectsSectionTest, APortAloneIsStoredAndTheRescannedRowShowsItWhileEveryRowStays) {
  const auto web = addFrontend("web");
  addFrontend("shop");
  auto& section = open();
  auto& shopRow = rowOf(section, "shop");
  shopRow.portField().set_text("typed, not saved");
  auto& row = rowOf(section, "web");
  // What runs in the service's folder, without the "cd" into it the scan's line begins with.
  EXPECT_EQ("cd " + CommandBuilder::quote(web.string()) + " && " + row.commandField().get_text().raw(),
            projectNamed("web").targets[0].command);
  EXPECT_EQ(row.portField().get_text(), "");
  row.portField().set_text("  3000 ");
  const int before = model->refreshToken.get();
  pressReturn(row.portField());
  EXPECT_EQ(stored(web, ServiceKind::frontend), (Override{std::nullopt, std::nullopt, 3000}));
  rescanned(before);
  settle();
  // The saved service's row stays (its field keeps the focus) and takes the rescanned service;
  // the other kept what was typed.
  auto& fresh = rowOf(section, "web");
  EXPECT_EQ(&fresh, &row);
  EXPECT_EQ(fresh.target().port, 3000);
  EXPECT_EQ(fresh.portField().get_text(), "3000");
  EXPECT_EQ(&rowOf(section, "shop"), &shopRow);
  EXPECT_EQ(shopRow.portField().get_text(), "typed, not saved");
}

// A number Return refused is said under the field until another number is typed: the error
// goes with the text it was about.
TEST_F(ProjectsSectionTest, ARefusedPortIsSaidUntilANumberIsTypedAgain) {
  addFrontend("web");
  auto& section = open();
  auto& row = rowOf(section, "web");
  EXPECT_FALSE(row.portProblem().get_visible());
  row.portField().set_text("99999");
  pressReturn(row.portField());
  EXPECT_TRUE(row.portProblem().get_visible());
  row.portField().set_text("9999");
  EXPECT_FALSE(row.portProblem().get_visible());
}

// An entry that is no port changes nothing stored, whatever was stored before, and is said until
// its text changes, a rescan meanwhile notwithstanding; an empty port asks for the detected one.
TEST_F(ProjectsSectionTest, AnEntryThatIsNoPortKeepsTheStoredPortAndSaysSoUntilItsTextChanges) {
  const auto web = addFrontend("web");
  auto& section = open();
  auto& row = rowOf(section, "web");
  row.portField().set_text("5999");
  int before = model->refreshToken.get();
  pressReturn(row.portField());
  const Override saved{std::nullopt, std::nullopt, 5999};
  EXPECT_EQ(stored(web, ServiceKind::frontend), saved);
  rescanned(before);
  for (const char* entry : {"0", "70000", "59x", "abc", "99999999999999999999"}) {
    row.portField().set_text(entry);
    pressReturn(row.portField());
    EXPECT_EQ(stored(web, ServiceKind::frontend), saved) << entry;
    EXPECT_TRUE(row.portProblem().get_visible()) << entry;
    before = model->refreshToken.get();
    model->refresh().detach();
    rescanned(before);
    settle();
    EXPECT_EQ(row.portField().get_text().raw(), entry);
    EXPECT_TRUE(row.portProblem().get_visible()) << entry;
  }
  row.portField().set_text("");
  EXPECT_FALSE(row.portProblem().get_visible());
  pressReturn(row.portField());
  EXPECT_EQ(stored(web, ServiceKind::frontend), std::nullopt);
}

// Leaving a field after a change stores what it holds, as Return does; a port that is no port
// is never stored, and the field shows the stored one again.
TEST_F(ProjectsSectionTest, LeavingAChangedFieldStoresItButNeverANumberThatIsNoPort) {
  const auto web = addFrontend("web");
  auto& section = open();
  auto& row = rowOf(section, "web");
  row.commandField().grab_focus();
  settle();
  EXPECT_TRUE(row.hint().get_visible());
  row.commandField().set_text("npm run serve");
  row.portField().grab_focus();
  settle();
  EXPECT_EQ(stored(web, ServiceKind::frontend), (Override{std::nullopt, "npm run serve", std::nullopt}));
  row.portField().set_text("4000");
  row.commandField().grab_focus();
  settle();
  EXPECT_EQ(stored(web, ServiceKind::frontend), (Override{std::nullopt, "npm run serve", 4000}));
  row.portField().grab_focus();
  row.portField().set_text("70000");
  row.commandField().grab_focus();
  settle();
  EXPECT_EQ(stored(web, ServiceKind::frontend), (Override{std::nullopt, "npm run serve", 4000}));
  EXPECT_EQ(row.portField().get_text().raw(), "4000");
  dynamic_cast<Gtk::Window&>(*row.get_root()).unset_focus();
  settle();
  EXPECT_FALSE(row.hint().get_visible());
}

// A command of spaces runs the detected command, which the field then shows.
TEST_F(ProjectsSectionTest, ABlankCommandShowsTheCommandThatWillRun) {
  const auto web = addFrontend("web");
  auto& section = open();
  auto& row = rowOf(section, "web");
  const std::string detected = row.commandField().get_text();
  row.commandField().set_text("   ");
  const int before = model->refreshToken.get();
  pressReturn(row.commandField());
  rescanned(before);
  settle();
  EXPECT_EQ(stored(web, ServiceKind::frontend), std::nullopt);
  EXPECT_EQ(row.commandField().get_text().raw(), detected);
}

TEST_F(ProjectsSectionTest, WhatIsNoOverrideStoresNothing) {
  const auto web = addFrontend("web");
  root.write("app/pubspec.yaml", flutterPubspec);
  auto& section = open();
  struct Case {
    std::string command;  // empty: as the row loaded it
    std::string port;
  };
  const Case cases[] = {
      {"", ""},                  // untouched
      {"", "letters"},           // not a number
      {"", "70000"},             // beyond the last port
      {"", "99999999999999999"}, // overflow
      {"", "0"},
  };
  for (const auto& c : cases) {
    auto& row = rowOf(section, "web");
    const std::string detected = row.commandField().get_text();
    row.commandField().set_text(c.command.empty() ? detected + " " : c.command);
    row.portField().set_text(c.port);
    row.save();
    EXPECT_EQ(stored(web, ServiceKind::frontend), std::nullopt) << c.port;
    EXPECT_EQ(row.portField().get_text().raw(), c.port);
  }
  // An untouched Flutter row compares against the command aimed at this desktop.
  auto& flutter = rowOf(section, "app");
  EXPECT_NE(flutter.commandField().get_text().raw().find(" -d linux"), std::string::npos);
  flutter.save();
  EXPECT_EQ(stored(root / "app", ServiceKind::flutter), std::nullopt);
}

TEST_F(ProjectsSectionTest, ASavedRowDropsTheKindOfTheOverrideItReplaces) {
  const auto web = addFrontend("web");
  overrides()->set(Override{ServiceKind::frontend, std::string("npm run serve"), std::nullopt},
                   OverrideStore::key(web, ServiceKind::frontend));
  auto& section = open();
  auto& row = rowOf(section, "web");
  EXPECT_EQ(row.commandField().get_text(), "npm run serve");
  row.portField().set_text("4000");
  row.save();
  EXPECT_EQ(stored(web, ServiceKind::frontend), (Override{std::nullopt, std::string("npm run serve"), 4000}));
}

TEST_F(ProjectsSectionTest, HundredsOfServicesMakeRowsOnlyNearTheScreen) {
  for (int index = 0; index < 150; ++index) {
    const auto name = "p" + std::to_string(1000 + index);
    addFrontend(name);
    root.write(name + "/api/pyproject.toml", "[project]\nname='api'\ndependencies=['fastapi']\n");
  }
  auto& section = open();
  EXPECT_GE(section.overrideRows().size(), 300u);
  EXPECT_GT(section.pinRows().builtCount(), 0u);
  EXPECT_LT(section.pinRows().builtCount(), 80u);
  // The services come after the pins, far below: none is made until the page gets there.
  EXPECT_EQ(section.overrideRows().builtCount(), 0u);

  auto* page = dynamic_cast<Gtk::ScrolledWindow*>(section.get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  ASSERT_NE(page, nullptr);
  graphene_rect_t rows;
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(section.overrideRows().gobj()), GTK_WIDGET(section.gobj()), &rows));
  page->get_vadjustment()->set_value(rows.origin.y + 2000);
  EXPECT_TRUE(waitFor([&] { return section.overrideRows().builtCount() > 0; }));
  EXPECT_LT(section.overrideRows().builtCount(), 40u);
}

}  // namespace
}  // namespace quor::test
