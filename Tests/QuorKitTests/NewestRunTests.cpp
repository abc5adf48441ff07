/*
 * Checks that a ticket counts as the newest only until another run starts, that the busy flag
 * stays true while a ticket is held, and that tickets may outlive both objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "QuorKit/NewestRun.hpp"

namespace quor {
namespace {

TEST(NewestRun, OnlyTheNewestAppliesAndBusyLastsUntilTheLastEnds) {
  Observable<bool> busy(false);
  NewestRun runs(busy);
  std::optional<NewestRun::Ticket> older(runs.start());
  std::optional<NewestRun::Ticket> newer(runs.start());
  EXPECT_TRUE(busy.get());
  EXPECT_FALSE(older->isNewest());
  EXPECT_TRUE(newer->isNewest());
  newer.reset();
  EXPECT_TRUE(busy.get()) << "the older run is still under way";
  EXPECT_FALSE(older->isNewest()) << "a newer run started after it, even though it has ended";
  older.reset();
  EXPECT_FALSE(busy.get());
}

TEST(NewestRun, ARunThatOutlivesItsOwnerTouchesNothing) {
  auto busy = std::make_unique<Observable<bool>>(false);
  auto runs = std::make_unique<NewestRun>(*busy);
  std::optional<NewestRun::Ticket> run(runs->start());
  // The owner goes before the flag it was built on, and the ticket last, so its end finds neither.
  runs.reset();
  busy.reset();
  EXPECT_FALSE(run->isNewest());
  run.reset();  // must not reach the destroyed flag
}

}  // namespace
}  // namespace quor
