#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "HostileFixture.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorProcess/AgentRun.hpp"
#include "QuorProcess/LineSplitter.hpp"

namespace quor {
namespace {

using Lines = std::vector<std::string>;
namespace hostile = test::hostile;

TEST(AgentOutputCap, ALineOverTheCapIsCutWithTheNoticeAndTheRestOfItDropped) {
  constexpr std::size_t cap = 1024;
  const auto notice = " " + cutNotice(cap);
  const std::string full(cap, 'x');
  struct Case {
    std::string name;
    std::vector<std::string> chunks;
    Lines lines;
  };
  const std::vector<Case> cases{
      {"fits", {full + "\nnext\n"}, {full, "next"}},
      {"one byte over", {full + "y\nnext\n"}, {full + notice, "next"}},
      {"over by far, in many reads", {full, std::string(5000, 'y'), std::string(5000, 'z'), "\nnext"},
       {full + notice, "next"}},
      {"a character on the cap moves out whole", {std::string(cap - 1, 'x') + "\xC3\xA9\nnext\n"},
       {std::string(cap - 1, 'x') + notice, "next"}},
      {"cut at the end of the stream", {full + "tail"}, {full + notice}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineSplitter splitter(LineCap{cap, true});
    Lines lines;
    for (const auto& chunk : c.chunks) std::ranges::move(splitter.feed(chunk), std::back_inserter(lines));
    if (auto last = splitter.finish()) lines.push_back(*last);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(AgentOutputCap, EveryTextAStepKeepsIsBoundedInBytes) {
  const std::string huge(AgentRun::maxStepTextBytes * 3, 'w');
  const auto cut = cutToBytes(huge, AgentRun::maxStepTextBytes);
  AgentRun claude(AgentKind::claude, Project{"p", "p", "/", {}}, "task", AgentAutonomy::plan);
  claude.append({R"({"type":"assistant","message":{"content":[{"type":"text","text":")" + huge +
                     R"("},{"type":"tool_use","name":")" + huge + R"(","input":{"file_path":"/a/)" + huge + R"("}}]}})",
                 R"({"type":"result","subtype":"success","result":")" + huge + R"("})", huge});
  ASSERT_EQ(claude.events.get().size(), 4u);
  EXPECT_EQ(claude.events.get()[0], AgentEvent::text(cut));
  EXPECT_EQ(claude.events.get()[1], AgentEvent::tool(cut, cut));
  EXPECT_EQ(claude.events.get()[2], AgentEvent::result(true, cut, std::nullopt));
  EXPECT_EQ(claude.events.get()[3], AgentEvent::text(cut));
  EXPECT_EQ(claude.summary.get(), cut);

  AgentRun codex(AgentKind::codex, Project{"p", "p", "/", {}}, "task", AgentAutonomy::plan);
  codex.append({huge});
  EXPECT_EQ(codex.events.get().back(), AgentEvent::text(cut));
}

// Text events of 50 MB each, fed the way a run reads an agent's pipe, from outside under the
// address-space cap: before the caps each was kept whole (forty of them took 2 GB).
TEST(AgentOutputCap, HugeEventsStayWithinMemory) {
#if defined(__SANITIZE_ADDRESS__)
  // Without the address-space cap, which the sanitizer's shadow memory rules out, this only
  // measures how slowly an instrumented build moves 400 MB.
  GTEST_SKIP() << "needs the address-space cap, which a sanitizer build cannot have";
#endif
  constexpr std::size_t events = 8;
  const std::string writer =
      "i=0; while [ $i -lt " + std::to_string(events) + " ]; do "
      "printf '%s' '{\"type\":\"assistant\",\"message\":{\"content\":[{\"type\":\"text\",\"text\":\"'; "
      "head -c 50000000 /dev/zero | tr '\\0' x; printf '%s\\n' '\"}]}}'; i=$((i+1)); done";
  const auto output =
      hostile::limitedRun("sh -c " + hostile::quoted(writer + " | " + hostile::quoted(QUOR_PROBE_PATH) + " agent-stream"), 100);
  ASSERT_TRUE(output.ends_with("exit 0\n")) << output.substr(output.size() > 300 ? output.size() - 300 : 0);
  // Each line is cut at the reader's cap, which leaves no JSON to read: each is one step that
  // says so.
  const std::string unreadable = "Claude Code printed a line that could not be read.";
  std::size_t steps = 0;
  for (std::size_t at = output.find(unreadable); at != std::string::npos; at = output.find(unreadable, at + 1))
    ++steps;
  EXPECT_EQ(steps, events);
  EXPECT_LT(output.size(), events * (AgentRun::maxStepTextBytes + 1024));
}

}  // namespace
}  // namespace quor
