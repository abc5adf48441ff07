#pragma once
// The AI views under Xvfb with the real application model, real projects on disk and the fake
// agent programs on the login shell's search path.
#include <gtest/gtest.h>

#include <string>

#include "QuorUITests/ai/FakeAgentPrograms.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"
#include "QuorUI/ai/AgentRunCard.hpp"

namespace quor::test {

inline void click(Pill& pill) { click(pill.button()); }

class AIViewFixture : public AppModelFixture {
 protected:
  static void SetUpTestSuite() { initGtk(); }

  // Two projects, "blog" and "shop", scanned.
  void makeProjects() {
    addFrontend("blog");
    addFrontend("shop");
    makeModel();
    scan();
  }

  // Until the catalog has probed the fake programs.
  bool catalogFoundClaude() {
    return eventually([&] {
      return model->agents().hasCommandLine(AgentKind::claude) && !model->agents().isLoading().get();
    });
  }

  // A run's end waits for all it said to be read: megabytes of it take a sanitizer build on a busy
  // machine well over the usual wait.
  static bool ended(AgentRunCard& card) { return eventually([&] { return !card.run()->isRunning(); }, 90000); }

  static std::string shownSteps(AgentRunCard& card) {
    card.renderSteps();
    std::string text;
    for (const auto& row : card.stepRows()) text += row->shownText() + "\n";
    return text;
  }

  FakeAgentPrograms fakes;
};

}  // namespace quor::test
