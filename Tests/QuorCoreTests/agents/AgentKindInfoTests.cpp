/*
 * These tests pin the fixed facts about each agent kind and autonomy level: raw value, shown
 * texts, program name, sign-in command, install hint and notice. Tables list the values in
 * declared order and are compared with allCases by position, so adding, removing or moving an enum
 * value fails here until the table follows. Raw values are also read back through fromRaw, which
 * ties the two directions together.
 */
#include <gtest/gtest.h>

#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {
namespace {

// The last two fields are optional because a custom agent has neither a known program nor a
// sign-in command.
struct KindCase {
  AgentKind kind;
  std::string_view raw;
  std::string_view displayName;
  std::optional<std::string_view> binary;
  std::optional<std::string_view> signIn;
};

TEST(AgentKinds, EachKindNamesItsProgramAndSignIn) {
  const std::vector<KindCase> cases{
      {AgentKind::claude, "claude", "Claude Code", "claude", "claude"},
      {AgentKind::codex, "codex", "Codex", "codex", "codex login"},
      {AgentKind::gemini, "gemini", "Gemini CLI", "gemini", "gemini"},
      {AgentKind::antigravity, "antigravity", "Antigravity", "agy", "agy"},
      {AgentKind::custom, "custom", "Custom agent", std::nullopt, std::nullopt},
  };
  // Stops the test on a mismatch, because the loop uses one index for both lists and could run
  // past the shorter one.
  ASSERT_EQ(allCases<AgentKind>().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(allCases<AgentKind>()[i], c.kind) << "declared order";
    EXPECT_EQ(rawValue(c.kind), c.raw);
    EXPECT_EQ(fromRaw<AgentKind>(c.raw), c.kind);
    EXPECT_EQ(displayName(c.kind), c.displayName);
    EXPECT_EQ(binary(c.kind), c.binary);
    EXPECT_EQ(signInCommand(c.kind), c.signIn);
    // Holds for the custom kind as well, whose hint is advice and not an install command.
    EXPECT_FALSE(installHint(c.kind).empty());
  }
}

// Reading a raw value neither folds case nor trims, so a near miss gives no value instead of a
// guess.
TEST(AgentKinds, RawValuesMatchExactly) {
  EXPECT_EQ(fromRaw<AgentKind>("Claude"), std::nullopt);
  EXPECT_EQ(fromRaw<AgentKind>(" claude"), std::nullopt);
  EXPECT_EQ(fromRaw<AgentAutonomy>("Plan"), std::nullopt);
}

TEST(AgentKinds, HintsAndNotices) {
  EXPECT_EQ(installHint(AgentKind::claude), "npm install -g @anthropic-ai/claude-code");
  EXPECT_EQ(installHint(AgentKind::codex), "npm install -g @openai/codex");
  EXPECT_EQ(installHint(AgentKind::gemini), "npm install -g @google/gemini-cli");
  EXPECT_EQ(installHint(AgentKind::custom), "Any command-line agent; set its command in Settings → AI");
  // Only the start and end of this hint are compared, and it must be a single line so that it can
  // be pasted as one command.
  const std::string_view agy = installHint(AgentKind::antigravity);
  EXPECT_TRUE(agy.starts_with("curl -fsSL https://"));
  EXPECT_TRUE(agy.ends_with("/cli/install.sh | bash"));
  EXPECT_EQ(agy.find('\n'), std::string_view::npos);

  // A notice on any other kind fails here, as does a missing one for gemini.
  for (AgentKind kind : allCases<AgentKind>())
    EXPECT_EQ(notice(kind).has_value(), kind == AgentKind::gemini) << rawValue(kind);
  EXPECT_EQ(notice(AgentKind::gemini),
            "Replaced by Antigravity CLI for Google AI Pro, Ultra and free users since 18 June 2026. "
            "Still works with a paid Gemini API key.");
  // The same text opens the antigravity lines expected in AgentCommandLines, so a change here
  // changes those too.
  EXPECT_EQ(agentLocalBinPath, R"(PATH="$HOME/.local/bin:$PATH")");
}

TEST(AgentAutonomyLevels, TitlesAndExplanationsInDeclaredOrder) {
  struct Case {
    AgentAutonomy level;
    std::string_view raw, title, explanation;
  };
  const std::vector<Case> cases{
      {AgentAutonomy::plan, "plan", "Plan only", "Reads the project and proposes a plan. Changes nothing."},
      {AgentAutonomy::edit, "edit", "Edit files",
       "Edits files in the project. Commands that need approval are refused."},
      {AgentAutonomy::full, "full", "Full auto",
       "Edits files and runs any command without asking. Use with care."},
  };
  // Guards the shared index below, as in the test of the kinds.
  ASSERT_EQ(allCases<AgentAutonomy>().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(allCases<AgentAutonomy>()[i], cases[i].level);
    EXPECT_EQ(rawValue(cases[i].level), cases[i].raw);
    EXPECT_EQ(title(cases[i].level), cases[i].title);
    EXPECT_EQ(explanation(cases[i].level), cases[i].explanation);
  }
}

}  // namespace
}  // namespace quor
