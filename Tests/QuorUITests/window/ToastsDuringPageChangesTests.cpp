// A toast that rises while the page or a project's tab changes: every frame is drawn from a
// finished layout, whatever the order of the toast and the change. The complaint gate fails the
// test on any GTK warning ("Trying to snapshot ... without a current allocation").
#include <gtest/gtest.h>

#include "QuorUITests/window/MainWindowFixture.hpp"

namespace quor::test {
namespace {

class ToastsDuringPageChangesTest : public MainWindowFixture {};

TEST_F(ToastsDuringPageChangesTest, AToastRisingAsThePageOrTheTabChangesIsDrawnWithoutAComplaint) {
  // A busy service, whose log fills its tab as the tabs change.
  addFrontend("web", "python3 -u -c 'import time\nwhile True:\n    for n in range(20): print(\"GET /api/items 200\")\n"
                     "    time.sleep(0.02)\n'");
  addFrontend("shop");
  makeModel();
  auto& shown = showWindow(true);
  shown.set_default_size(960, 640);
  const auto web = projectNamed("web");
  const auto shop = projectNamed("shop");
  blockOn(model->toggleRun(web));
  const AppPage pages[] = {AppPage::project(web.id), AppPage::home(), AppPage::project(shop.id), AppPage::tasks()};
  const DetailTab tabs[] = {DetailTab::logs, DetailTab::git, DetailTab::overview, DetailTab::tasks};
  // A crash's toast, with its button, and a message's; before the change, with it, a frame after.
  const auto raise = [&](int round) {
    if (round % 2 == 0)
      model->signalServiceEnded().emit(
          ServiceEnding{ServiceID{web.id, ServiceKind::app, web.root.string()}, "web stopped: Exited with code 3: Error: address already in use"});
    else
      model->statusMessage.set(StatusMessage::make("Couldn't save your settings.", true));
  };
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    const int when = round % 3;
    if (when == 0) raise(round);
    model->page.set(pages[round % std::size(pages)]);
    model->detailTab.set(tabs[(round / 2) % std::size(tabs)]);
    if (when == 1) raise(round);
    shown.syncNow();
    waitForFrames(shown, 1);
    if (when == 2) raise(round);
    model->detailTab.set(tabs[(round + 1) % std::size(tabs)]);
    waitForFrames(shown, 2);
  }
  waitForFrames(shown, 10);
  blockOn(model->stop(web));
}

}  // namespace
}  // namespace quor::test
