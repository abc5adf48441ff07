/*
 * Checks which run actions a project's service kinds offer, which one a card runs by default and
 * how its button reads, and which action is recorded for a set of kinds. The kinds are the only
 * thing that varies between the projects.
 */
#include <gtest/gtest.h>

#include "QuorUI/app/RunAction.hpp"

namespace quor {
namespace {

Project withKinds(std::vector<ServiceKind> list) {
  Project project{"/p", "p", "/p", {}};
  for (auto kind : list) project.targets.push_back(ServiceTarget{kind, "/p", std::nullopt, "true", std::nullopt});
  return project;
}

using K = ServiceKind;
using A = RunAction;

// Two backends still give one backend action, and a frontend beside a backend adds Both, which
// becomes the default. A lone action needs only "Run"; a choice puts the default's name in the
// title.
TEST(RunActions, OfferedActionsDefaultAndCardTitle) {
  struct Case {
    std::vector<K> kinds;
    std::vector<A> actions;
    std::optional<A> primary;
    std::string title;
  };
  const std::vector<Case> cases = {
      {{K::frontend, K::backend, K::docker, K::backend}, {A::frontend, A::backend, A::both, A::docker}, A::both, "Run Both"},
      {{K::app}, {A::app}, A::app, "Run"},
      {{}, {}, std::nullopt, "Run"},
      {{K::app, K::docker}, {A::app, A::docker}, A::app, "Run App"},
      {{K::flutter, K::docker}, {A::flutter, A::docker}, A::flutter, "Run Flutter"},
  };
  for (const auto& c : cases) {
    auto actions = availableActions(withKinds(c.kinds));
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(CardPrimaryAction::defaultAction(actions), c.primary);
    EXPECT_EQ(CardPrimaryAction::title(false, actions), c.title);
    EXPECT_EQ(CardPrimaryAction::title(true, actions), "Stop");
  }
}

TEST(RunActions, RecordedActionOfKindsAndExactRawValues) {
  // Docker is recorded for no kinds at all, and gives way as soon as another kind is present.
  EXPECT_EQ(runActionFrom({}), A::docker);
  EXPECT_EQ(runActionFrom({K::backend, K::docker}), A::backend);
  EXPECT_EQ(runActionFrom({K::flutter, K::docker}), A::flutter);
  EXPECT_EQ(rawValue(runActionFrom({K::frontend, K::backend})), "Both");
  EXPECT_EQ(fromRaw<RunAction>("Both"), A::both);
  EXPECT_EQ(fromRaw<RunAction>("both"), std::nullopt);
}

}  // namespace
}  // namespace quor
