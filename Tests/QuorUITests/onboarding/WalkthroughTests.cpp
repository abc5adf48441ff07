// The first-run walkthrough over the real main window: a new user pages through it, the keys
// and buttons that move them, Skip and Finish, and the look page that restyles at once.
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/switch.h>

#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/onboarding/OnboardingPages.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUI/settings/ThemeSwatchCard.hpp"
#include "QuorUITests/onboarding/OnboardingTestSupport.hpp"

namespace quor::test {
namespace {

// Takes the onboarding through its steps (welcome, name, projects, git, look, ai, extras) with
// keys and clicks, or by setting the step on its model. Theme and appearance are expected in the
// settings file as soon as they are picked, while the name, folder, agent and git identity are
// checked after Finish; Skip sets the completed flag and drops a typed name. The window lets go of
// the view at the end, so the helpers fetch the view and its page anew at each call, and a widget
// reference should not be used after its page has gone.
class WalkthroughTest : public OnboardingWindowTest {
 protected:
  // The walkthrough writes user.name and user.email to git's global configuration, so that file
  // must be the test's own. The identity put there is also what the git page is expected to offer
  // first.
  void SetUp() override { useOwnGitConfig(support, testIdentity); }

  // Needs a walkthrough on screen. The expectation records a failure but does not stop the test,
  // so where the walkthrough may have ended, compare the window's pointer with null instead.
  OnboardingView& walkthrough() {
    auto* view = window->onboarding().walkthrough();
    EXPECT_NE(view, nullptr);
    return *view;
  }

  OnboardingStep step() { return walkthrough().model().step.get(); }

  Pill& primary() { return walkthrough().primaryPill(); }

  // The widgets of the page on screen.
  template <class T>
  T& onPage(int index = 0) {
    // Matches are in depth-first order, a parent before its children, so on the git page entry 0
    // is the name and entry 1 the email. With too few matches, at() throws and ends the test.
    std::vector<T*> found;
    collect(*walkthrough().page(), found);
    EXPECT_GT(found.size(), static_cast<std::size_t>(index));
    return *found.at(index);
  }

  template <class T>
  static void collect(Gtk::Widget& root, std::vector<T*>& found) {
    // The cast also accepts subclasses, so asking for Gtk::Button gathers toggle buttons as well.
    // An index passed to onPage has to count them.
    if (auto* match = dynamic_cast<T*>(&root)) found.push_back(match);
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) collect(*child, found);
  }

  // Whether a click on the sidebar reaches it (nothing of the walkthrough lies over it).
  bool sidebarTakesClicks() {
    waitForFrames(*window);
    // Asks GTK for the topmost widget at a point over the sidebar. The default flags pass over
    // widgets that cannot be targeted, as a real click would.
    auto* picked = window->onboarding().pick(100, 100, Gtk::PickFlags::DEFAULT);
    return picked && (picked == &window->sidebar() || picked->is_ancestor(window->sidebar()));
  }

  bool focusIsIn(Gtk::Widget& widget) {
    // The focus is usually on a child: a Gtk::Entry hands it to the text widget inside it, so
    // comparing with the widget alone would miss it.
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window->gobj()));
    return focus && (focus == widget.gobj() || gtk_widget_is_ancestor(focus, widget.gobj()));
  }

};

TEST_F(WalkthroughTest, ANewUserWalksThroughEveryPageAndFinishWritesTheirChoices) {
  addFrontend("web");
  open(false);
  ASSERT_NE(window->onboarding().walkthrough(), nullptr);
  // The sidebar's parent takes no pointer input while the walkthrough is up; after Finish the same
  // call must return true again.
  EXPECT_FALSE(window->sidebar().get_parent()->get_can_target());
  EXPECT_EQ(step(), OnboardingStep::welcome);
  EXPECT_FALSE(walkthrough().backButton().get_visible());
  EXPECT_TRUE(walkthrough().skipButton().get_visible());
  EXPECT_EQ(primary().label().shownTitle(), "GET STARTED");
  EXPECT_NE(findLabel(*walkthrough().page(), "Welcome to Brantic"), nullptr);
  press("Return");
  ASSERT_TRUE(waitUntil([&] { return step() == OnboardingStep::name; }));

  // The name: Return and the button do nothing while it is blank.
  auto& name = onPage<Gtk::Entry>();
  // The key presses below go to whatever has the focus, so the test waits for the new page to hand
  // it to the entry.
  ASSERT_TRUE(waitUntil([&] { return focusIsIn(name); }));
  // Two spaces count as blank, so a name made of white space alone is held back like an empty one.
  name.set_text("  ");
  EXPECT_FALSE(primary().button().is_sensitive());
  EXPECT_TRUE(primary().isDimmed());
  press("Return");
  // Gives a wrong step change time to happen; checked right after the key, the old step would
  // prove little.
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(step(), OnboardingStep::name);
  name.set_text("Ada");
  press("Return");
  ASSERT_TRUE(waitUntil([&] { return step() == OnboardingStep::projects; }));
  // The indicator counts from 0: welcome is 0, name 1 and projects 2.
  EXPECT_EQ(walkthrough().indicator().current(), 2);

  // The folder: the count of the folder chosen.
  EXPECT_TRUE(waitUntil([&] { return findLabel(*walkthrough().page(), "Found 1 project.") != nullptr; }));
  // Set on the model, which spares the test a file chooser. A missing folder is reported at once,
  // whereas the project count above has to be waited for.
  walkthrough().model().folder.set(root / "nowhere");
  EXPECT_NE(findLabel(*walkthrough().page(), "That folder doesn't exist."), nullptr);
  EXPECT_FALSE(primary().button().is_sensitive());
  walkthrough().model().folder.set(root.path());
  click(primary().button());
  ASSERT_EQ(step(), OnboardingStep::git);

  // Git: the identity git has, then what the user types.
  auto& gitName = onPage<Gtk::Entry>(0);
  auto& gitEmail = onPage<Gtk::Entry>(1);
  // Git's answer reaches the entry some time after the page appears. Typing before it is in would
  // leave the final text to chance.
  EXPECT_TRUE(waitUntil([&] { return gitName.get_text() == "Test User"; }));
  EXPECT_EQ(gitEmail.get_text(), "test@example.com");
  // Half an identity does not go on unsaid: the page says what is missing and Continue waits.
  gitName.set_text("Ada Lovelace");
  gitEmail.set_text(" ");
  EXPECT_FALSE(primary().button().is_sensitive());
  // The label stays on the page and is merely shown or hidden, so this pointer still serves for
  // the check after the email is filled in.
  auto* missing = findLabel(*walkthrough().page(), "Add your email too, or clear the name to skip this step.");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->get_visible());
  press("Return");
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(step(), OnboardingStep::git);
  gitEmail.set_text("ada@example.com");
  EXPECT_FALSE(missing->get_visible());
  click(primary().button());
  ASSERT_EQ(step(), OnboardingStep::look);

  // The look is saved the moment it is picked.
  auto& ocean = onPage<ThemeSwatchCard>(1);
  EXPECT_EQ(ocean.id(), ThemeID::ocean);
  EXPECT_TRUE(onPage<ThemeSwatchCard>(0).selected());
  click(ocean);
  EXPECT_TRUE(ocean.selected());
  EXPECT_FALSE(onPage<ThemeSwatchCard>(0).selected());
  // Read from the file with no wait, so the click has to save the theme before it returns.
  EXPECT_EQ(SettingsStore(support / "settings.json").settings().get().theme, ThemeID::ocean);
  EXPECT_EQ(themeRoot->theme().id, ThemeID::ocean);
  auto& picker = onPage<SegmentedPicker>();
  // Segments count from 0. Here 2 is dark, and on the agent page below 0 is the plan level.
  click(picker.segment(2));
  EXPECT_EQ(SettingsStore(support / "settings.json").settings().get().appearance, AppearanceMode::dark);
  click(primary().button());
  ASSERT_EQ(step(), OnboardingStep::ai);

  // The agent and how much it may do.
  std::vector<Gtk::Button*> buttons;
  collect(*walkthrough().page(), buttons);
  // The agent buttons are told apart by their tooltips. The result is an iterator to a pointer,
  // hence the two stars at the click.
  auto codex = std::ranges::find(buttons, Glib::ustring("Codex"), &Gtk::Button::get_tooltip_text);
  ASSERT_NE(codex, buttons.end());
  click(**codex);
  // At this point the choice is looked for in the walkthrough's own model; the settings file is
  // compared after Finish.
  EXPECT_EQ(walkthrough().model().defaultAgent.get(), AgentKind::codex);
  click(onPage<SegmentedPicker>().segment(0));
  EXPECT_NE(findLabel(*walkthrough().page(), "Reads the project and proposes a plan. Changes nothing."), nullptr);
  click(primary().button());
  ASSERT_EQ(step(), OnboardingStep::extras);
  EXPECT_EQ(primary().label().shownTitle(), "FINISH");
  EXPECT_FALSE(walkthrough().skipButton().get_visible());
  EXPECT_TRUE(walkthrough().backButton().get_visible());

  // Back and forth keeps the choices.
  click(walkthrough().backButton());
  EXPECT_EQ(step(), OnboardingStep::ai);
  // The first click returns from ai to extras, the second one is Finish.
  click(primary().button());
  click(primary().button());
  EXPECT_FALSE(primary().button().is_sensitive());  // one Finish only
  ASSERT_TRUE(waitUntil([&] { return window->onboarding().walkthrough() == nullptr; }));
  EXPECT_TRUE(window->sidebar().get_parent()->get_can_target());

  const AppSettings settings = SettingsStore(support / "settings.json").settings().get();
  EXPECT_TRUE(settings.onboardingCompleted);
  EXPECT_EQ(settings.displayName, "Ada");
  EXPECT_EQ(settings.scanRoot, root.path());
  EXPECT_EQ(settings.theme, ThemeID::ocean);
  EXPECT_EQ(settings.appearance, AppearanceMode::dark);
  EXPECT_EQ(settings.defaultAgent, AgentKind::codex);
  EXPECT_EQ(settings.agentAutonomy, AgentAutonomy::plan);
  // Polled, unlike the settings above, because the identity may reach git's file after the
  // walkthrough has gone.
  EXPECT_TRUE(waitUntil([&] { return globalGit("user.email") == "ada@example.com\n"; }));
  EXPECT_EQ(globalGit("user.name"), "Ada Lovelace\n");
}

// With no notification service in the session, the notify switch goes back off as soon as it is
// turned on and says why beside it; with one, it stays on.
TEST_F(WalkthroughTest, WithoutANotificationServiceTheNotifySwitchGoesBackOffAndSaysWhy) {
  // Both values are set because the app may look at the status before and after it asks. A request
  // that leaves it at notDetermined is the case of a session without a service.
  notifier->status = notifier->statusAfterRequest = NotificationAuthorization::notDetermined;
  showWindow(false);
  // Jumps straight to the last page through the model; the pages between play no part here.
  walkthrough().model().step.set(OnboardingStep::extras);
  ASSERT_TRUE(waitUntil([&] { return findLabel(*walkthrough().page(), "Stay in the loop") != nullptr; }));
  auto& notify = onPage<Gtk::Switch>(0);
  Gtk::Widget* why = findLabel(*walkthrough().page(), SettingsTexts::noNotificationService);
  // findLabel also finds hidden labels, so the reason is on the page from the start and its
  // visibility is what changes.
  ASSERT_NE(why, nullptr);
  EXPECT_FALSE(why->get_visible());
  notify.set_active(true);
  EXPECT_TRUE(waitUntil([&] { return !notify.get_active() && why->get_visible(); }));
  EXPECT_FALSE(walkthrough().model().notifications.get());

  // The answer changes while the page stays open, so the same switch must ask again instead of
  // keeping the first refusal.
  notifier->status = notifier->statusAfterRequest = NotificationAuthorization::authorized;
  notify.set_active(true);
  // The test itself has just turned the switch on, so its state proves nothing yet. The reason
  // disappearing shows that the answer has come.
  EXPECT_TRUE(waitUntil([&] { return !why->get_visible(); }));
  EXPECT_TRUE(notify.get_active());
  EXPECT_TRUE(walkthrough().model().notifications.get());
}

TEST_F(WalkthroughTest, SkipEndsTheWalkthroughWritingOnlyTheFlag) {
  makeModel();
  // Saved before the window opens, so there is a name that the text typed below could wrongly
  // replace.
  model->settings().settings().modify([](AppSettings& settings) { settings.displayName = "Grace"; });
  open(false);
  click(primary().button());
  onPage<Gtk::Entry>().set_text("Somebody else");
  click(walkthrough().skipButton());
  EXPECT_TRUE(waitUntil([&] { return window->onboarding().walkthrough() == nullptr; }));
  // The view being gone is not enough: the sidebar must also take pointer input again, which is
  // tested separately.
  EXPECT_TRUE(waitUntil([&] { return sidebarTakesClicks(); }));
  const AppSettings settings = SettingsStore(support / "settings.json").settings().get();
  EXPECT_TRUE(settings.onboardingCompleted);
  EXPECT_EQ(settings.displayName, "Grace");
  EXPECT_EQ(globalGit("user.name"), "Test User\n");

  // Shown again, it starts over on a new model.
  model->replayOnboarding();
  ASSERT_TRUE(waitUntil([&] { return window->onboarding().walkthrough() != nullptr; }));
  EXPECT_EQ(step(), OnboardingStep::welcome);
  // The name comes from the settings, so "Somebody else", typed before Skip, has not survived in
  // an old model.
  EXPECT_EQ(walkthrough().model().name.get(), "Grace");
}

TEST_F(WalkthroughTest, AWindowOpenedAfterTheWalkthroughHasNothingOverIt) {
  open(true);
  EXPECT_EQ(window->onboarding().walkthrough(), nullptr);
  EXPECT_TRUE(sidebarTakesClicks());
}

TEST_F(WalkthroughTest, ASheetOverTheWalkthroughTakesTheKeys) {
  open(false);
  model->sheet.set(AppSheet::widgetsHowTo());
  settle();
  ASSERT_TRUE(window->modals().isOpen());
  // On the welcome page Return moves on to the name page, so a key that got past the sheet would
  // show as a changed step.
  press("Return");
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(step(), OnboardingStep::welcome);
  press("Escape");
  EXPECT_TRUE(waitUntil([&] { return !model->sheet.get(); }));
}

// Screenshots of every page and sheet in light, dark and a second theme, for a person to look
// at; runs only when $QUOR_SHOTS_DIR asks for them.
TEST_F(WalkthroughTest, LooksOfEveryPageAndSheet) {
  if (shotsFolder().empty()) GTEST_SKIP() << "QUOR_SHOTS_DIR is not set";
  addFrontend("web");
  addFrontend("shop");
  makeModel();
  model->settings().settings().modify([](AppSettings& settings) { settings.displayName = "Ada"; });
  open(false);
  const auto pause = [] { waitUntil([] { return false; }, 700); };
  Project shop = projectNamed("shop");
  // The step built below and the later call to mark must carry the same id, since that is how the
  // step to change is named.
  const ServiceID id{shop.id, ServiceKind::frontend, shop.id};
  const std::vector<std::pair<ThemeID, AppearanceMode>> looks{
      {ThemeID::ember, AppearanceMode::light}, {ThemeID::ember, AppearanceMode::dark},
      {ThemeID::ocean, AppearanceMode::light}};
  for (const auto& [theme, appearance] : looks) {
    model->setTheme(theme);
    model->setAppearance(appearance);
    model->replayOnboarding();
    ASSERT_TRUE(waitUntil([&] { return window->onboarding().walkthrough() != nullptr; }));
    // Every look replays the onboarding on a new model, so this reference is taken inside the
    // loop.
    auto& ob = walkthrough().model();
    const std::string look = std::string(rawValue(theme)) + "-" + std::string(rawValue(appearance));
    for (int page = 0; page < onboardingStepCount; ++page) {
      pause();
      shoot("walkthrough-" + std::to_string(page) + "-" + look);
      // A blank name holds the walkthrough on this page, and the remaining pictures would all show
      // it.
      if (ob.step.get() == OnboardingStep::name) ob.name.set("Ada");
      ob.next();
    }
    // Takes the walkthrough away, so that the sheets are pictured over the window itself.
    model->skipOnboarding();
    for (const auto& [name, sheet] : std::vector<std::pair<std::string, AppSheet>>{
             {"add-folder", AppSheet::addProject(AddProjectMode::newFolder)},
             {"add-clone", AppSheet::addProject(AddProjectMode::clone)},
             {"widgets", AppSheet::widgetsHowTo()}}) {
      model->sheet.set(sheet);
      settle();
      pause();
      shoot("sheet-" + name + "-" + look);
    }
    model->sheet.set(std::nullopt);
    // The session is made by hand and put into the model, so both states of the sheet can be
    // pictured without running an install.
    SetupSession session(shop, {SetupStep{id, "Install packages with npm", "npm install", SetupStep::Status::pending}});
    model->setup.set(session);
    settle();
    pause();
    shoot("sheet-setup-confirm-" + look);
    session.phase = SetupSession::Phase::failed("Exited with code 1: npm ERR! could not resolve dependency tree");
    session.mark(id, SetupStep::Status::failed);
    model->setup.set(session);
    settle();
    pause();
    shoot("sheet-setup-failed-" + look);
    // Clears the setup before the next look begins, or its sheet would lie over the walkthrough
    // pages.
    model->setup.set(std::nullopt);
    settle();
  }
}

}  // namespace
}  // namespace quor::test
