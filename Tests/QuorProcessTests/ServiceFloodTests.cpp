// Output that comes faster than line by line: whole reads of a flood still give the log its
// exact newest lines and the port whichever line it is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"

namespace quor {
namespace {

using namespace std::string_literals;
using test::eventually;

class ServiceFloodTest : public test::ServiceFixture {};

TEST_F(ServiceFloodTest, APortAfterAFloodIsFoundAndTheLogEndsExactly) {
  struct Case {
    std::string body;
    std::string lastLine;
    int port;
  };
  const std::vector<Case> cases{
      {"seq 1 200000; echo '  Local: http://localhost:4321/'", "  Local: http://localhost:4321/", 4321},
      {"seq 1 100000; printf '  \\033[32m>\\033[39m  Local:   http://localhost:\\033[1m5173\\033[22m/\\n'",
       "  \x1b[32m>\x1b[39m  Local:   http://localhost:\x1b[1m5173\x1b[22m/", 5173},
  };
  std::vector<ServiceID> ids;
  for (std::size_t i = 0; i < cases.size(); ++i) ids.push_back(start(cases[i].body, "flood" + std::to_string(i)));
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto states = history(ids[i]);
    EXPECT_NE(std::find(states.begin(), states.end(), ServiceState::running(cases[i].port)), states.end()) << i;
    EXPECT_EQ(state(ids[i]), ServiceState::stopped());
    ASSERT_EQ(log(ids[i]).size(), ProcessManager::maxLogLines);
    EXPECT_EQ(log(ids[i])[ProcessManager::maxLogLines - 1], cases[i].lastLine);
    EXPECT_EQ(log(ids[i])[0], std::to_string((i == 0 ? 200000 : 100000) - 4998));
  }
}

TEST_F(ServiceFloodTest, NulBytesAndBadBytesStayInTheirLines) {
  const auto id = start("printf 'a\\000b\\n\\377\\nok\\n'");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  ASSERT_EQ(log(id).size(), 3u);
  EXPECT_EQ(log(id)[0], "a\0b"s);
  EXPECT_EQ(log(id)[1], "\xef\xbf\xbd");
  EXPECT_EQ(log(id)[2], "ok");
}

// Progress a service redraws with carriage returns and never a line feed reaches the log as one
// line, its last state, however many reads it spans.
TEST_F(ServiceFloodTest, ProgressWithoutAnyLineFeedIsOneLineOfItsLastState) {
  const auto id = start("python3 -c \"import sys; sys.stdout.write(''.join('\\r%d%%' % n for n in range(100000)))\"");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(std::vector<std::string>(log(id).begin(), log(id).end()), std::vector<std::string>{"99999%"});
}

// A terminal drops a sequence whole however long it is; so does the log, and what the service
// printed after it is there.
TEST_F(ServiceFloodTest, SequencesLongerThanALineGoWholeAndTheTextAfterThemStays) {
  const auto id = start(
      "python3 -c \"import sys; sys.stdout.write('\\x1b[' + '1;' * 200000 + '31mafter huge csi\\n'"
      " + 'before \\x1b]52;c;' + 'A' * 300000 + '\\x07after osc 52\\n')\"");
  ASSERT_TRUE(eventually([&] { return ended(id); }));
  EXPECT_EQ(std::vector<std::string>(log(id).begin(), log(id).end()),
            (std::vector<std::string>{"after huge csi", "before after osc 52"}));
}

}  // namespace
}  // namespace quor
