// What the sheets and the walkthrough show, decided without a window: the add-project forms'
// messages and submit rules, the clone name that follows its address, the sheets' texts, the
// walkthrough's footer and status line.
#include <gtest/gtest.h>

#include "QuorGit/CancellationError.hpp"
#include "QuorUI/onboarding/AddProjectForms.hpp"
#include "QuorUI/onboarding/OnboardingText.hpp"
#include "QuorUI/onboarding/SetupSheetContent.hpp"
#include "QuorUI/onboarding/WidgetsHowToSheet.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {
namespace {

// The live check of a form and the text for a failed creation must show this same sentence, so
// both are compared with one constant.
const std::string exists = "A folder with that name already exists here.";
const std::string badName = "Names can't contain \u201C/\u201D or be \u201C.\u201D or \u201C..\u201D.";
const std::string badURL = "That doesn't look like a repository URL.";

// Each test gets a new parent folder in which two names are taken, one by a folder and one by a
// file.
class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.makeFolder("app");
    parent.write("notes.txt", "");
  }
  TempDir parent;
};

// Each row checks the message and the submit rule together, because they differ on purpose: an
// empty name blocks the button but shows no complaint, as nothing wrong has been typed yet.
TEST_F(FormsTest, TheNewFolderMessageAndSubmitFollowTheName) {
  struct Case {
    std::string name;
    std::optional<std::string> message;
    bool canSubmit;
  };
  // The name with a zero byte is built with its length of 3, since a plain literal would end at
  // the zero and test just "a", a valid name.
  const std::vector<Case> cases{
      {"", std::nullopt, false},
      {" \t\u3000", std::nullopt, false},  // blanks of any kind are still no name
      {"web", std::nullopt, true},
      {"app", exists, false},
      {" app ", exists, false},  // tested trimmed
      {"notes.txt", exists, false},  // a file takes the name too
      {"a/b", badName, false},
      {"a:b", badName, false},
      {std::string("a\0b", 3), badName, false},
      {"..", badName, false},
      {"new\n", std::nullopt, true},  // line breaks are trimmed here
  };
  for (const auto& c : cases) {
    NewFolderForm form{c.name, true};
    EXPECT_EQ(form.problem(parent.path()), c.message) << c.name;
    EXPECT_EQ(form.canSubmit(parent.path()), c.canSubmit) << c.name;
  }
}

// Checks the order of the rules. A filled but unusable address is reported before the name is
// looked at, and an empty address or an empty name blocks the submit without a message.
TEST_F(FormsTest, TheCloneMessagePutsTheAddressFirst) {
  struct Case {
    std::string url;
    std::string name;
    std::optional<std::string> message;
    bool canSubmit;
  };
  // Taking "nonsense" with "app": the name is taken as well, but the message is about the address.
  // With a good address and the same name the message becomes the one about the existing folder. A
  // plain path such as /srv/git/web.git is as good an address as a URL.
  const std::vector<Case> cases{
      {"", "", std::nullopt, false},
      {"   ", "web", std::nullopt, false},  // an address of blanks is no address
      {"https://host/team/web.git", "web", std::nullopt, true},
      {"git@host:team/web", "web", std::nullopt, true},
      {"/srv/git/web.git", "web", std::nullopt, true},
      {"nonsense", "app", badURL, false},  // the address wins over a taken name
      {"-u", "", badURL, false},
      {"https://host/web.git", "app", exists, false},
      {"https://host/web.git", "", std::nullopt, false},
      {"https://host/web.git", "x/y", badName, false},
      {"///", "", std::nullopt, false},  // a path of slashes suggests no name
  };
  for (const auto& c : cases) {
    CloneForm form{c.url, c.name, true};
    EXPECT_EQ(form.problem(parent.path()), c.message) << c.url << " | " << c.name;
    EXPECT_EQ(form.canSubmit(parent.path()), c.canSubmit) << c.url << " | " << c.name;
  }
}

TEST(CloneForm, TheNameFollowsTheAddressUntilTheUserTypesOne) {
  CloneForm form;
  // The suggestion is the last part of the address without a closing slash and without .git, so
  // team/app.git/ gives "app".
  form.editURL("https://host/team/app.git/");
  EXPECT_EQ(form.name, "app");
  form.editURL("git@host:team/api");
  EXPECT_EQ(form.name, "api");
  // An address with no usable last part clears the earlier suggestion, so "api" does not stay
  // behind.
  form.editURL("///");
  EXPECT_EQ(form.name, "");
  // From this edit on the name belongs to the user. The next address would suggest "other", but
  // the field stays empty while the address itself is still taken over.
  form.editName("");  // clearing the field is an edit too
  EXPECT_TRUE(form.nameEdited);
  form.editURL("https://host/other.git");
  EXPECT_EQ(form.name, "");
  EXPECT_EQ(form.url, "https://host/other.git");
}

// An address the clone refuses suggests no folder name; a scheme in capitals is accepted.
TEST(CloneForm, ARefusedAddressSuggestsNoName) {
  // The first three are an option-like address and two transport helper forms. "fd::17/app" ends
  // in what looks like a folder name and still suggests nothing, because the refusal comes first.
  const std::pair<std::string, std::string> cases[] = {
      {"-oProxyCommand=x", ""}, {"ext::sh -c id", ""}, {"fd::17/app", ""}, {"HTTPS://h/x.git", "x"}};
  for (const auto& [address, name] : cases) {
    CloneForm form;
    form.editURL(address);
    EXPECT_EQ(form.name, name) << address;
  }
}

TEST_F(FormsTest, TheSheetShowsAFailureInRedUntilTheNextSubmit) {
  // The folder name is taken while the clone entry is fine, so the results show which of the two
  // forms the chosen mode consults.
  NewFolderForm folder{"app", true};
  CloneForm clone{"https://host/web.git", "web", false};
  // Without a failure to report, the message is the form's own hint, and it is not marked as an
  // error.
  auto content = AddProjectContent::of(AddProjectMode::newFolder, folder, clone, parent.path(), false, std::nullopt);
  EXPECT_EQ(content.illustration, IllustrationKind::rocket);
  EXPECT_EQ(content.submitTitle, "Create");
  EXPECT_EQ(content.cancelTitle, "Cancel");
  EXPECT_EQ(content.message, exists);
  EXPECT_FALSE(content.messageIsError);
  EXPECT_FALSE(content.canSubmit);

  // A failure passed in takes the place of the hint and is marked as an error. It does not block
  // the button, so the same entry can be submitted again. The taken name in the other form has no
  // effect in this mode.
  content = AddProjectContent::of(AddProjectMode::clone, folder, clone, parent.path(), false, "Clone cancelled.");
  EXPECT_EQ(content.illustration, IllustrationKind::branchGraph);
  EXPECT_EQ(content.submitTitle, "Clone");
  EXPECT_EQ(content.message, "Clone cancelled.");
  EXPECT_TRUE(content.messageIsError);
  EXPECT_TRUE(content.canSubmit);

  // While busy nothing can be submitted, and the button cancels, in either mode.
  content = AddProjectContent::of(AddProjectMode::newFolder, NewFolderForm{"web", true}, clone, parent.path(), true,
                                  std::nullopt);
  EXPECT_EQ(content.cancelTitle, "Cancel clone");
  EXPECT_FALSE(content.canSubmit);
  EXPECT_EQ(initGitLabel("trunk"), "Initialise a git repository (branch \u201Ctrunk\u201D)");
}

TEST(AddProjectFailures, EachErrorShowsItsOwnText) {
  // The parameter is generic so that each error is stored under its own type, which is what lets
  // the text depend on the kind of error.
  const auto text = [](auto error) { return addProjectFailureText(std::make_exception_ptr(error)); };
  EXPECT_EQ(text(CancellationError()), "Clone cancelled.");
  EXPECT_EQ(text(ProjectCreationError::invalidBranch()), "That branch name isn't valid.");
  // A name that becomes taken between the check and the creation gives the same sentence as the
  // live check.
  EXPECT_EQ(text(ProjectCreationError::invalidName(NameError::alreadyExists)), exists);
  EXPECT_EQ(text(ProjectCreationError::git(GitError::commandFailed(128, "fatal: repository not found"))),
            GitError::commandFailed(128, "fatal: repository not found").errorDescription());
  // Just the system's reason is shown; the "x" given to the exception must not appear in the text.
  EXPECT_EQ(text(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::permission_denied))),
            std::make_error_code(std::errc::permission_denied).message());
}

TEST(SetupSheetTexts, EveryPhaseHasItsTitleSubtitleAndButtons) {
  Project project;
  project.id = "/p/shop";
  project.name = "shop";
  // No steps are needed: the texts checked here follow from the project's name and the phase.
  SetupSession session(project, {});
  using Buttons = SetupSheetContent::Buttons;
  auto content = SetupSheetContent::of(session);
  EXPECT_EQ(content.title, "Set up shop");
  EXPECT_EQ(content.subtitle, "shop needs its dependencies before it can run. This happens once.");
  EXPECT_EQ(content.floatAmplitude, 3);
  EXPECT_EQ(content.buttons, Buttons::cancelAndRun);
  EXPECT_EQ(content.failure, std::nullopt);

  session.phase = SetupSession::Phase::running();
  // The content is a snapshot, so it has to be made again after each change of phase.
  content = SetupSheetContent::of(session);
  EXPECT_EQ(content.title, "Setting up shop\u2026");
  EXPECT_EQ(content.subtitle, "Installing what shop needs. It starts as soon as this is done.");
  EXPECT_EQ(content.floatAmplitude, 6);
  EXPECT_EQ(content.buttons, Buttons::stop);

  session.phase = SetupSession::Phase::failed("Exited with code 1: boom");
  content = SetupSheetContent::of(session);
  // A failed setup goes back to the first title, but its buttons and subtitle differ and the
  // reason is carried along in failure.
  EXPECT_EQ(content.title, "Set up shop");
  EXPECT_EQ(content.subtitle, "Setup stopped. Fix the problem below and try again.");
  EXPECT_EQ(content.buttons, Buttons::closeAndLogs);
  EXPECT_EQ(content.failure, "Exited with code 1: boom");

  EXPECT_EQ(SetupSheetContent::statusSymbol(SetupStep::Status::pending), "circle.dashed");
  // A running step has no symbol, so a caller has to handle the empty value.
  EXPECT_EQ(SetupSheetContent::statusSymbol(SetupStep::Status::running), std::nullopt);
  EXPECT_EQ(SetupSheetContent::statusSymbol(SetupStep::Status::done), "checkmark.circle.fill");
  EXPECT_EQ(SetupSheetContent::statusSymbol(SetupStep::Status::failed), "xmark.circle.fill");
}

TEST(SetupSheetTexts, StepsForSeveralFoldersSayWhichFolderEachIsFor) {
  Project project{"/p/voting", "voting", "/p/voting", {}};
  // Builds a step aimed at the given folder, with its title derived from the command. The folder
  // it runs in is not set here; tests that need another one assign it afterwards.
  const auto step = [](const std::string& folder, const std::string& command) {
    return SetupStep{ServiceID{"/p/voting", ServiceKind::backend, folder}, SetupStep::describe(command), command};
  };
  const SetupSession several(project, {step("/p/voting/result", "npm install"),
                                       step("/p/voting/vote", "python3 -m venv .venv && .venv/bin/pip install -r requirements.txt")});
  // Two steps for different folders get their path inside the project added: /p/voting/result in
  // /p/voting becomes "/result".
  EXPECT_EQ(SetupSheetContent::stepTitle(several, several.steps[0]), several.steps[0].title + " · /result");
  EXPECT_EQ(SetupSheetContent::stepTitle(several, several.steps[1]), several.steps[1].title + " · /vote");
  const SetupSession rootAndOne(project, {step("/p/voting", "npm install"), step("/p/voting/vote", "uv sync")});
  // The project's own folder would leave an empty path, so it is written as "/".
  EXPECT_EQ(SetupSheetContent::stepTitle(rootAndOne, rootAndOne.steps[0]), rootAndOne.steps[0].title + " · /");
  // One folder (or one step) needs no name: the sheet is about that project.
  const SetupSession one(project, {step("/p/voting/vote", "uv sync"), step("/p/voting/vote", "npm install")});
  EXPECT_EQ(SetupSheetContent::stepTitle(one, one.steps[1]), one.steps[1].title);
  // A step that runs elsewhere than its target's folder (a workspace's root) is named by where it runs;
  // outside the project, always, and in full.
  auto member = step("/p/voting/web", "pnpm install");
  // The target is still /p/voting/web, but the command runs in the project's root, so the title
  // ends in "/" and not in "/web".
  member.folder = "/p/voting";
  const SetupSession workspace(project, {member, step("/p/voting/vote", "uv sync")});
  EXPECT_EQ(SetupSheetContent::stepTitle(workspace, workspace.steps[0]), member.title + " · /");
  // /p lies above the project, so no path inside the project can name it. The full path is added
  // even though this session has a single step.
  member.folder = "/p";
  const SetupSession around(project, {member});
  EXPECT_EQ(SetupSheetContent::stepTitle(around, around.steps[0]), "Install packages with pnpm in /p");
}

TEST(WalkthroughTexts, TheFooterFollowsThePage) {
  struct Case {
    OnboardingStep step;
    bool canAdvance, finishing;
    OnboardingText::Footer footer;
  };
  // Rows that leave out the last value expect whyNot at its default. In the final row the page
  // itself could advance, but finishing alone disables the button, so Finish cannot be pressed
  // twice.
  const std::vector<Case> cases{
      {OnboardingStep::welcome, true, false, {false, true, "Get started", true}},
      {OnboardingStep::name, false, false, {true, true, "Continue", false, "Type your name to continue."}},
      {OnboardingStep::projects, false, false, {true, true, "Continue", false, "That folder doesn't exist."}},
      {OnboardingStep::projects, true, false, {true, true, "Continue", true, ""}},
      {OnboardingStep::git, true, false, {true, true, "Continue", true}},
      {OnboardingStep::git, false, false,
       {true, true, "Continue", false, "Add your email too, or clear the name to skip this step."}},
      {OnboardingStep::extras, true, false, {true, false, "Finish", true}},
      {OnboardingStep::extras, true, true, {true, false, "Finish", false}},
  };
  for (const auto& c : cases) {
    // Every row gets the text for a missing email, even where it does not apply. It may show up
    // only on the git page and only when that page is blocked; the name and projects pages give
    // reasons of their own.
    const auto footer = OnboardingText::footer(c.step, c.canAdvance, c.finishing,
                                               OnboardingText::gitIdentityMissing("Ada", ""));
    EXPECT_EQ(footer.showsBack, c.footer.showsBack);
    EXPECT_EQ(footer.showsSkip, c.footer.showsSkip);
    EXPECT_EQ(footer.primaryTitle, c.footer.primaryTitle);
    EXPECT_EQ(footer.primaryEnabled, c.footer.primaryEnabled);
    EXPECT_EQ(footer.whyNot, c.footer.whyNot);
  }
}

// An identity is both fields or neither: the one missing is named.
TEST(WalkthroughTexts, HalfAGitIdentitySaysWhatIsMissing) {
  struct Case {
    std::string name, email;
    std::optional<std::string> missing;
  };
  // Blank fields are treated as empty, so these rows divide the entries just as the git page's own
  // canAdvance() does.
  const std::vector<Case> cases{
      {"", "", std::nullopt},
      {" \t", "  ", std::nullopt},
      {"Ada", "ada@example.com", std::nullopt},
      {"Ada", "", "Add your email too, or clear the name to skip this step."},
      {"Ada", " \t", "Add your email too, or clear the name to skip this step."},
      {"", "ada@example.com", "Add your name too, or clear the email to skip this step."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnboardingText::gitIdentityMissing(c.name, c.email), c.missing) << c.name << " / " << c.email;
}

TEST(WalkthroughTexts, TheFolderStatusCountsInWords) {
  using Tone = OnboardingText::FolderStatus::Tone;
  struct Case {
    bool exists;
    std::optional<int> count;
    Tone tone;
    std::string text;
    std::optional<std::string> makeFailure = std::nullopt;
  };
  // Whether the folder exists is decided first: in the first row a leftover count of 3 is ignored.
  // If making the folder failed, the reason replaces the plain warning. For an existing folder no
  // count means that it is still being looked at, while 0 is a finished count, and 1 takes the
  // singular.
  const std::vector<Case> cases{
      {false, 3, Tone::warning, "That folder doesn't exist."},
      {false, std::nullopt, Tone::warning, "Couldn't create that folder: Permission denied", "Permission denied"},
      {true, std::nullopt, Tone::looking, "Looking\u2026"},
      {true, 0, Tone::quiet, "No projects found yet \u2014 you can add some later."},
      {true, 1, Tone::found, "Found 1 project."},
      {true, 3, Tone::found, "Found 3 projects."},
  };
  for (const auto& c : cases) {
    const auto status = OnboardingText::folderStatus(c.exists, c.count, c.makeFailure);
    EXPECT_EQ(status.tone, c.tone);
    EXPECT_EQ(status.text, c.text);
    // A missing folder is never a dead end: it can be made from there.
    EXPECT_EQ(status.offersToCreate, !c.exists);
  }
}

TEST(WalkthroughTexts, PagesHaveTheirHeadingsAndTheWelcomeListEndsWithTheShortcut) {
  EXPECT_EQ(OnboardingText::heading(OnboardingStep::name).title, "What should we call you?");
  EXPECT_EQ(OnboardingText::heading(OnboardingStep::extras).subtitle,
            "Two optional things that make Brantic feel at home.");
  EXPECT_EQ(OnboardingText::illustration(OnboardingStep::look), IllustrationKind::swatches);
  // With a grabbed key and a tray the last line names both ways to the panel.
  const auto lines = OnboardingText::welcomeLines({QuickPanelReach::Key::grabbed, true});
  // Stops the test on a wrong size, because back() on an empty list would be undefined.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back().text, "Running and pinned projects in the tray, or anywhere with Ctrl+Alt+Super+L");
  EXPECT_EQ(OnboardingText::agentChoices(),
            (std::vector<AgentKind>{AgentKind::claude, AgentKind::codex, AgentKind::gemini, AgentKind::antigravity}));
  // Numbers outside the pages, on either side, give no step instead of being cast to one.
  EXPECT_EQ(onboardingStep(7), std::nullopt);
  EXPECT_EQ(onboardingStep(-1), std::nullopt);
  EXPECT_EQ(onboardingStep(3), OnboardingStep::git);
  // The size is asserted first because the next line reads the second entry by index.
  ASSERT_EQ(WidgetsHowToSheet::steps().size(), 3u);
  EXPECT_EQ(WidgetsHowToSheet::steps()[1], "Search for Brantic.");
}

TEST(WalkthroughTexts, TheWelcomeListPromisesOnlyTheWaysToTheQuickPanelThatTheSessionHas) {
  using Key = QuickPanelReach::Key;
  struct Case {
    QuickPanelReach reach;
    const char* line;
  };
  // Each row pairs a kind of key with whether there is a tray. Only a grabbed key is named in the
  // text; with the portal the desktop keeps the shortcut, so the line speaks of "a shortcut". With
  // neither key nor tray the command is the way that is left. A grabbed key with a tray is checked
  // in the test above.
  const Case cases[] = {
      {{Key::grabbed, false}, "Running and pinned projects anywhere with Ctrl+Alt+Super+L"},
      {{Key::portal, true}, "Running and pinned projects in the tray, or anywhere with a shortcut your desktop keeps"},
      {{Key::portal, false}, "Running and pinned projects anywhere with a shortcut your desktop keeps"},
      {{Key::none, true}, "Running and pinned projects in the tray"},
      {{Key::none, false}, "Running and pinned projects in a quick panel that brantic --quick-panel opens"},
  };
  for (const auto& c : cases) EXPECT_EQ(OnboardingText::quickPanelLine(c.reach), c.line);
}

}  // namespace
}  // namespace quor::test
