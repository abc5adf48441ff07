/*
 * Counts change signals to show that set compares the new value with the old one, while modify
 * signals on every call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorKit/Observable.hpp"

namespace quor {
namespace {

TEST(Observable, AnEqualValueNotifiesNobodyAChangedOneNotifiesOnce) {
  Observable<std::string> title("alpha");
  int notified = 0;
  title.signalChanged().connect([&] { ++notified; });
  title.set("alpha");
  EXPECT_EQ(notified, 0);
  title.set("beta");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(title.get(), "beta");
}

TEST(Observable, AChangeInPlaceAlwaysNotifies) {
  Observable<std::vector<int>> values;
  int notified = 0;
  values.signalChanged().connect([&] { ++notified; });
  values.modify([](auto& list) { list.push_back(1); });
  // This callback changes nothing, yet brings the count to 2: modify makes no comparison.
  values.modify([](auto&) {});
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(values.get(), std::vector<int>{1});
}

}  // namespace
}  // namespace quor
