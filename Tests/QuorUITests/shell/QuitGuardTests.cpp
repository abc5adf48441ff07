// The quit gate with real services: quitting with nothing running, the question and its three
// answers, and SIGTERM, which stops every service group without asking.
#include <adwaita.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "QuorKit/ChildProcess.hpp"
#include "QuorProcessTests/ProcessTestSupport.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/shell/QuitGuard.hpp"
#include "ServiceSupport.hpp"
#include "ShellTestSupport.hpp"

namespace quor {
namespace {

class QuitGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::initGtk();
    adw_init();
    parent = std::make_unique<Gtk::Window>();
    QuitGuard::Work work;
    work.processes = &processes;
    work.workingAgents = [this] { return agents; };
    work.stopAllAgents = [this]() -> Task<void> {
      agents = 0;
      ++agentStops;
      statesWhenAgentsStopped = processes.states();
      co_return;
    };
    work.publishSnapshot = [this] { ++snapshots; };
    work.quit = [this] { ++quits; };
    work.closeWindows = [this] { ++windowCloses; };
    work.dialogParent = [this] { return parent.get(); };
    guard = std::make_unique<QuitGuard>(work);
  }
  void TearDown() override {
    guard.reset();
    blockOn(processes.stopAll());
  }

  ServiceID runningService(const std::string& name) {
    const auto id = test::startLongService(processes, root, name);
    EXPECT_TRUE(test::eventually([&] { return test::announcedGroup(processes, id).has_value(); }));
    return id;
  }

  // A signal that ends Brantic as SIGTERM does: every service group stopped, agents too, then
  // the quit, without asking.
  void expectEndsAsTerminateDoes(int signal) {
    guard->watchSignals();
    const auto id = runningService("web");
    const pid_t group = *test::announcedGroup(processes, id);
    agents = 1;
    kill(getpid(), signal);
    ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
    EXPECT_EQ(agentStops, 1);
    EXPECT_TRUE(test::liveGroupMembers(group).empty());
    EXPECT_EQ(guard->question(), nullptr);
  }

  AdwMessageDialog* question() { return ADW_MESSAGE_DIALOG(guard->question()); }

  // Answers the open question as a click on that answer's button does.
  void answer(QuitChoice choice) {
    adw_message_dialog_response(question(), std::string(QuitConfirmation::responseID(choice)).c_str());
  }

  // The question's buttons on screen, in the order they stand (libadwaita keeps a column of
  // them too, for a narrow window).
  static std::vector<Gtk::Button*> buttons(Gtk::Widget& widget) {
    std::vector<Gtk::Button*> found;
    for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) {
      if (auto* button = dynamic_cast<Gtk::Button*>(child); button && button->get_mapped()) found.push_back(button);
      for (auto* inner : buttons(*child)) found.push_back(inner);
    }
    return found;
  }

  // The window the question is shown over; made once GTK is set up.
  std::unique_ptr<Gtk::Window> parent;
  test::TempDir root;
  ProcessManager processes{std::chrono::milliseconds(300)};
  std::unique_ptr<QuitGuard> guard;
  int agents = 0, agentStops = 0, snapshots = 0, quits = 0, windowCloses = 0;
  ProcessManager::States statesWhenAgentsStopped;
};

TEST_F(QuitGuardTest, WithNothingRunningQuitsAtOnceWithoutAsking) {
  guard->request(QuitGuard::Path::user);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(guard->question(), nullptr);
}

TEST_F(QuitGuardTest, AsksWithTheRunningPartsAndThreeAnswers) {
  runningService("web");
  agents = 1;
  guard->request(QuitGuard::Path::user);
  ASSERT_NE(guard->question(), nullptr);
  EXPECT_STREQ(adw_message_dialog_get_heading(question()), "1 service still running and 1 AI agent is still working");
  EXPECT_STREQ(adw_message_dialog_get_body(question()), "Quit and stop everything, or keep running from the tray.");
  // Stop and Quit, the one answer that stops work, is the destructive one, last; Escape and the
  // window's close cancel; Return stops and quits.
  const struct {
    QuitChoice choice;
    const char* title;
    AdwResponseAppearance appearance;
  } expected[] = {{QuitChoice::cancel, "Cancel", ADW_RESPONSE_DEFAULT},
                  {QuitChoice::keepRunning, "Keep Running in Tray", ADW_RESPONSE_DEFAULT},
                  {QuitChoice::stopAndQuit, "Stop and Quit", ADW_RESPONSE_DESTRUCTIVE}};
  // Read through GTK: a gtkmm wrapper made for a window GTK made itself outlives the window.
  GtkWidget* dialog = guard->question();
  ASSERT_TRUE(test::eventually([&] { return gtk_widget_get_mapped(dialog); }));
  const auto shown = buttons(*Glib::wrap(gtk_window_get_child(GTK_WINDOW(dialog))));
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t index = 0; index < shown.size(); ++index) {
    const auto& answer = expected[index];
    SCOPED_TRACE(answer.title);
    const std::string id(QuitConfirmation::responseID(answer.choice));
    EXPECT_STREQ(adw_message_dialog_get_response_label(question(), id.c_str()), answer.title);
    EXPECT_EQ(adw_message_dialog_get_response_appearance(question(), id.c_str()), answer.appearance);
    EXPECT_EQ(shown[index]->get_label(), answer.title);
    EXPECT_EQ(AccessibleName::given(*shown[index]), answer.title);
    EXPECT_EQ(shown[index]->has_css_class("destructive"), answer.appearance == ADW_RESPONSE_DESTRUCTIVE);
  }
  EXPECT_STREQ(adw_message_dialog_get_default_response(question()), "stop-and-quit");
  EXPECT_STREQ(adw_message_dialog_get_close_response(question()), "cancel");
  EXPECT_EQ(quits, 0);
}

// The keyboard: the question opens with the focus on a named button, Escape cancels, and the
// focus goes back to the control that had it.
TEST_F(QuitGuardTest, EscapeCancelsAndGivesTheFocusBack) {
  Gtk::Button opener("Quit");
  parent->set_child(opener);
  parent->present();
  opener.grab_focus();
  ASSERT_TRUE(test::eventually([&] { return parent->is_active() && opener.has_focus(); }));
  runningService("web");
  guard->request(QuitGuard::Path::user);
  GtkWidget* dialog = guard->question();
  ASSERT_TRUE(test::eventually(
      [&] { return gtk_widget_get_mapped(dialog) && gtk_window_get_focus(GTK_WINDOW(dialog)) != nullptr; }));
  auto* focused = dynamic_cast<Gtk::Button*>(Glib::wrap(gtk_window_get_focus(GTK_WINDOW(dialog))));
  ASSERT_NE(focused, nullptr) << "the focus is on no button";
  EXPECT_EQ(AccessibleName::given(*focused), "Stop and Quit");
  gtk_widget_activate_action(dialog, "window.close", nullptr);
  EXPECT_EQ(guard->question(), nullptr);
  EXPECT_EQ(processes.runningCount(), 1);
  EXPECT_EQ(quits + windowCloses, 0);
  EXPECT_EQ(parent->get_focus(), &opener);
  parent->hide();
}

TEST_F(QuitGuardTest, CancelChangesNothingAndAskingAgainAsksAgain) {
  runningService("web");
  guard->request(QuitGuard::Path::user);
  answer(QuitChoice::cancel);
  EXPECT_EQ(guard->question(), nullptr);
  EXPECT_EQ(processes.runningCount(), 1);
  EXPECT_EQ(quits + windowCloses, 0);
  guard->request(QuitGuard::Path::user);
  EXPECT_NE(guard->question(), nullptr);
}

TEST_F(QuitGuardTest, KeepRunningClosesTheWindowsAndLeavesTheServicesRunning) {
  runningService("web");
  guard->request(QuitGuard::Path::user);
  answer(QuitChoice::keepRunning);
  EXPECT_EQ(windowCloses, 1);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(processes.runningCount(), 1);
}

TEST_F(QuitGuardTest, StopAndQuitStopsServicesThenAgentsThenQuits) {
  const auto id = runningService("web");
  const pid_t group = *test::announcedGroup(processes, id);
  agents = 2;
  guard->request(QuitGuard::Path::user);
  answer(QuitChoice::stopAndQuit);
  EXPECT_TRUE(guard->isStopping());
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(agentStops, 1);
  EXPECT_TRUE(test::liveGroupMembers(group).empty());
}

// The agents are asked to stop while the services still stop, not after them: the quit waits
// one grace in all.
TEST_F(QuitGuardTest, StopAndQuitAsksServicesAndAgentsToStopAtOnce) {
  const auto id = runningService("web");
  agents = 1;
  guard->request(QuitGuard::Path::user);
  answer(QuitChoice::stopAndQuit);
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  ASSERT_EQ(agentStops, 1);
  EXPECT_EQ(statesWhenAgentsStopped.at(id), ServiceState::stopping());
}

TEST_F(QuitGuardTest, SigtermStopsEveryServiceGroupAndOutsideToolWithoutAsking) {
  guard->watchSignals();
  const auto first = runningService("web");
  const auto second = runningService("api");
  // An outside tool, as a clone would be, that ignores the polite signal.
  SpawnRequest tool;
  tool.arguments = {"/bin/sh", "-c", "trap '' TERM; sleep 600 & wait"};
  const pid_t toolGroup = spawnChild(tool);
  const pid_t groups[] = {*test::announcedGroup(processes, first), *test::announcedGroup(processes, second), toolGroup};
  ASSERT_FALSE(test::liveGroupMembers(groups[0]).empty());
  guard->request(QuitGuard::Path::user);
  ASSERT_NE(guard->question(), nullptr) << "a question is open when the signal comes";

  std::raise(SIGTERM);
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_EQ(guard->question(), nullptr);
  for (pid_t group : groups) EXPECT_TRUE(test::liveGroupMembers(group).empty()) << "group " << group;
  waitpid(toolGroup, nullptr, 0);
}

// The terminal Brantic was started from closing, and Ctrl+\ in it.
TEST_F(QuitGuardTest, AHangUpEndsEverythingAsTerminateDoes) { expectEndsAsTerminateDoes(SIGHUP); }
TEST_F(QuitGuardTest, AQuitSignalEndsEverythingAsTerminateDoes) { expectEndsAsTerminateDoes(SIGQUIT); }

TEST_F(QuitGuardTest, QuittingWithNothingRunningStillEndsOutsideTools) {
  SpawnRequest tool;
  tool.arguments = {"/bin/sleep", "600"};
  const pid_t toolGroup = spawnChild(tool);
  guard->request(QuitGuard::Path::user);
  EXPECT_EQ(guard->question(), nullptr);
  ASSERT_TRUE(test::eventually([&] { return quits == 1; }));
  EXPECT_TRUE(test::liveGroupMembers(toolGroup).empty());
  waitpid(toolGroup, nullptr, 0);
}

}  // namespace
}  // namespace quor
