/*
 * Runs real shells in GTK windows to check how a session's one terminal view passes between hosts.
 * The session owns a view that outlasts the host showing it, so the screen, title and end of the
 * shell must survive a change of host or a time without one. A host in turn holds its session, and
 * must let go of it when updated to another.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>
#include <vte/vte.h>

#include <memory>

#include "QuorTerminal/TerminalHostView.hpp"
#include "QuorTerminal/TerminalSession.hpp"
#include "QuorTerminal/TerminalTabs.hpp"
#include "TerminalTestSupport.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {
namespace {

using TerminalHostViewTest = TerminalTest;

// The widget holding the session's view now, or null while no host shows it.
GtkWidget* parentOf(const TerminalSession& session) { return gtk_widget_get_parent(GTK_WIDGET(session.view())); }

TEST_F(TerminalHostViewTest, ASecondHostTakesTheSameViewWithItsScreen) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  session->start();
  Gtk::Window window;
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  window.set_child(column);
  auto first = std::make_unique<TerminalHostView>(session);
  column.append(*first);
  window.present();
  ASSERT_TRUE(waitUntilReady(*session));
  VteTerminal* view = session->view();
  EXPECT_EQ(parentOf(*session), GTK_WIDGET(first->gobj()));

  // A GTK widget has one parent at a time, so the view has to leave the first host before this one
  // can take it.
  TerminalHostView second(session);
  column.append(second);
  EXPECT_EQ(session->view(), view);
  EXPECT_EQ(parentOf(*session), GTK_WIDGET(second.gobj()));
  EXPECT_EQ(first->get_first_child(), nullptr);
  EXPECT_TRUE(screenShowsLine(*session, "READY-42"));

  // The old host going away leaves the view where it is; the session still works in it.
  column.remove(*first);
  first.reset();
  EXPECT_EQ(parentOf(*session), GTK_WIDGET(second.gobj()));
  session->send("echo AFTER-$((2+3))\n");
  // The typed line holds the sum unexpanded, so a row reading AFTER-5 can only be the shell's
  // output.
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, "AFTER-5"); }));
  EXPECT_TRUE(screenShowsLine(*session, "READY-42"));
  column.remove(second);
}

TEST_F(TerminalHostViewTest, ASessionShownByNoHostKeepsFollowingItsShell) {
  TempDir root;
  auto session = std::make_shared<TerminalSession>(root.path());
  session->start();
  {
    // This window lasts only for the block; its end leaves the session without a host while the
    // shell runs on.
    TerminalWindow shown(session);
    ASSERT_TRUE(waitUntilReady(*session));
  }
  ASSERT_EQ(parentOf(*session), nullptr);

  // As with a tab in the background: the title and the end still follow the shell.
  session->send("printf '\\033]0;background\\007'; echo HIDDEN-$((3+4)); exit\n");
  // The end may be reported before the title has been read: wait for both.
  EXPECT_TRUE(waitFor([&] { return !session->isAlive() && session->title() == "background"; }))
      << "alive: " << session->isAlive() << ", title: " << session->title();

  TerminalWindow shownAgain(session);
  EXPECT_TRUE(waitFor([&] { return screenShowsLine(*session, "HIDDEN-7"); })) << screenText(*session);
  EXPECT_TRUE(screenShowsLine(*session, "READY-42"));
}

TEST_F(TerminalHostViewTest, AttachingFocusesTheTerminalAndUpdatesOnlyMoveItWhenTheSessionChanges) {
  TempDir root;
  auto one = std::make_shared<TerminalSession>(root.path());
  auto two = std::make_shared<TerminalSession>(root.path());
  Gtk::Window window;
  TerminalHostView host(one);
  window.set_child(host);
  window.present();
  EXPECT_TRUE(waitFor([&] { return gtk_widget_is_focus(GTK_WIDGET(one->view())); }));

  // Counting parent changes catches a view that is taken out and put back, which a look at its
  // final parent would miss.
  int parentChanges = 0;
  g_signal_connect_swapped(one->view(), "notify::parent", G_CALLBACK(+[](int* count) { ++*count; }),
                           &parentChanges);
  host.update(one);
  EXPECT_EQ(parentChanges, 0);

  host.update(two);
  EXPECT_EQ(parentOf(*two), GTK_WIDGET(host.gobj()));
  EXPECT_TRUE(waitFor([&] { return gtk_widget_is_focus(GTK_WIDGET(two->view())); }));
  EXPECT_EQ(parentOf(*one), nullptr);  // one host shows one terminal
  // The handler writes to a local counter that is destroyed before the session, so it must be
  // disconnected first.
  g_signal_handlers_disconnect_by_data(one->view(), &parentChanges);
  window.unset_child();
}

TEST_F(TerminalHostViewTest, MovingOnFromAClosedTabReleasesItsViewAndShowsTheNext) {
  TempDir root;
  TerminalTabs tabs;
  auto closed = tabs.open(root.path());
  const auto next = tabs.open(root.path());
  TerminalHostView host(closed);
  // GObject sets this pointer to null once the view is gone, so the check below never touches a
  // freed object.
  gpointer closedView = closed->view();
  g_object_add_weak_pointer(G_OBJECT(closedView), &closedView);

  // Closing the tab leaves the host with the only hold on that session, and so on its view.
  tabs.close(closed->id());
  const std::weak_ptr<TerminalSession> watched = closed;
  // The test's own reference has to go before the update, or the session could not expire there.
  closed.reset();
  host.update(next);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(closedView, nullptr);
  // Equal ends mean at most one child; the next check shows that the new tab's view is in the
  // host.
  EXPECT_EQ(host.get_first_child(), host.get_last_child());
  EXPECT_EQ(parentOf(*next), GTK_WIDGET(host.gobj()));
}

}  // namespace
}  // namespace quor::test
