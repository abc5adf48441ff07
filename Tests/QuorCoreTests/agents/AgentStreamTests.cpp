#include <gtest/gtest.h>

#include <filesystem>

#include "QuorCore/agents/ClaudeStreamParser.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using Events = std::vector<AgentEvent>;

TEST(ClaudeStream, LinesBecomeSteps) {
  struct Case {
    std::string name;
    std::string line;
    Events expected;
  };
  const std::string longCommand(200, 'x');
  const std::vector<Case> cases{
      {"blank", " \t ", {}},
      {"not JSON", "\t Compiling… \t", {AgentEvent::text("Compiling…")}},
      {"array", "[1,2]", {AgentEvent::text("[1,2]")}},
      {"a script's object", "{ code: 'ENOENT' }", {AgentEvent::text("{ code: 'ENOENT' }")}},
      // An object of the stream without a type is one not read, as one of another type is; a
      // line of the stream that cannot be read says so, never in its raw JSON.
      {"object without type", R"({"session_id":"s"})", {}},
      {"type not a string", R"({"type":3})", {}},
      {"cut JSON", R"({"type":"assistant","mess)", {AgentEvent::text("Claude Code printed a line that could not be read.")}},
      {"garbled JSON", R"( {"type":"result",,"result":"ok"} )",
       {AgentEvent::text("Claude Code printed a line that could not be read.")}},
      {"system line", R"({"type":"system","subtype":"init","session_id":"abc"})", {}},
      {"assistant text and tools",
       R"({"type":"assistant","message":{"content":[)"
       R"({"type":"text","text":"  Looking at the build.\n"},)"
       R"({"type":"tool_use","name":"Read","input":{"file_path":"/src/app/main.cpp","command":"cat"}},)"
       R"({"type":"tool_use","name":"Grep","input":{"path":"/src/lib/","pattern":"x"}},)"
       R"({"type":"thinking","thinking":"hm"},)"
       R"({"type":"tool_use","name":"Bash","input":{"command":")" + longCommand + R"("}}]}})",
       {AgentEvent::text("Looking at the build."), AgentEvent::tool("Read", "main.cpp"),
        AgentEvent::tool("Grep", "lib"), AgentEvent::tool("Bash", std::string(80, 'x'))}},
      {"blank text and unnamed tool",
       R"({"type":"assistant","message":{"content":[{"type":"text","text":" \n "},{"type":"tool_use"}]}})",
       {AgentEvent::tool("Tool", "")}},
      {"detail order",
       R"({"type":"assistant","message":{"content":[)"
       R"({"type":"tool_use","name":"Web","input":{"query":"q","url":"https://x"}},)"
       R"({"type":"tool_use","name":"T","input":{"file_path":7,"description":"d"}},)"
       R"({"type":"tool_use","name":"U","input":"not an object"}]}})",
       {AgentEvent::tool("Web", "https://x"), AgentEvent::tool("T", "d"), AgentEvent::tool("U", "")}},
      {"mistyped content", R"({"type":"assistant","message":{"content":"text"}})", {}},
      {"content items not objects", R"({"type":"assistant","message":{"content":[1,"a",null]}})", {}},
      {"content with one item not an object",
       R"({"type":"assistant","message":{"content":[{"type":"text","text":"hi"},1]}})", {}},
      {"result with cost",
       R"({"type":"result","subtype":"success","is_error":false,"result":" All done.\n","total_cost_usd":0.0123,"session_id":"s2"})",
       {AgentEvent::result(true, "All done.", 0.0123)}},
      {"integer cost", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":2})",
       {AgentEvent::result(true, "ok", 2.0)}},
      {"negative cost", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":-5})",
       {AgentEvent::result(true, "ok", std::nullopt)}},
      {"error flagged success", R"({"type":"result","subtype":"success","is_error":true,"result":"Boom"})",
       {AgentEvent::result(false, "Boom", std::nullopt)}},
      {"empty result falls back to subtype",
       R"({"type":"result","subtype":"error_max_turns","result":"","total_cost_usd":"1"})",
       {AgentEvent::result(false, "error_max_turns", std::nullopt)}},
      {"bare result", R"({"type":"result"})", {AgentEvent::result(false, "", std::nullopt)}},
      // A number no double holds is no cost, nor is one no run costs; the rest of the line is
      // kept, and the same figures inside its texts are only text.
      {"cost too large for a double",
       R"({"type":"result","subtype":"success","result":"1e309 \" -1e309","total_cost_usd":1e309})",
       {AgentEvent::result(true, R"(1e309 " -1e309)", std::nullopt)}},
      {"cost of a million dollars", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":1000000})",
       {AgentEvent::result(true, "ok", std::nullopt)}},
      {"cost of 1e308 dollars", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":1e308})",
       {AgentEvent::result(true, "ok", std::nullopt)}},
      {"cost just under a million", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":999999.99})",
       {AgentEvent::result(true, "ok", 999999.99)}},
      {"cost too far below nothing", R"({"type":"result","subtype":"success","result":"ok","total_cost_usd":-2e400})",
       {AgentEvent::result(true, "ok", std::nullopt)}},
      {"a huge number elsewhere in the line",
       R"({"type":"result","subtype":"success","result":"ok","usage":{"tokens":)" + std::string(400, '9') +
           R"(},"total_cost_usd":0.5})",
       {AgentEvent::result(true, "ok", 0.5)}},
      {"object before a carriage return", R"({"type":"result","subtype":"success","result":"ok"})" "\r",
       {AgentEvent::result(true, "ok", std::nullopt)}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClaudeStreamParser::events(c.line), c.expected) << c.name;
}

std::string toolUse(const std::string& key, const std::string& path) {
  return R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Write","input":{")" + key +
         R"(":")" + path + R"("}}]}})";
}

// A file of the project reads as its name; one outside it (where an agent should not write)
// reads as the whole path it was given, so "Write · passwd" never hides /etc/passwd. Where a
// path leads counts, its links resolved: a link in the project to /etc leads out of it.
TEST(ClaudeStream, AToolsFileOutsideTheProjectIsNamedByItsWholePath) {
  test::TempDir dir;
  const auto real = dir.makeFolder("real/shop");
  std::filesystem::create_directory_symlink(real, dir / "link");
  const auto linked = dir / "link";
  // A link in the project that leads out of it, and one that stays in it.
  std::filesystem::create_directory_symlink("/etc", real / "escape");
  std::filesystem::create_directory_symlink(dir.makeFolder("real/shop/src"), real / "current");
  struct Case {
    std::filesystem::path project;
    std::string path;
    std::string detail;
  };
  const std::vector<Case> cases{
      {"/work/shop", "/work/shop/src/app.ts", "app.ts"},
      {"/work/shop/", "/work/shop/src/lib/", "lib"},
      {"/work/shop", "src/app.ts", "app.ts"},
      {"/work/shop", "/work/shop", "shop"},
      {"/work/shop", "/etc/passwd", "/etc/passwd"},
      {"/work/shop", "/work/shopping/notes.md", "/work/shopping/notes.md"},
      {"/work/shop", "/work/shop/../bank/key.pem", "/work/shop/../bank/key.pem"},
      {"/work/shop", "../bank/key.pem", "../bank/key.pem"},
      {linked, (real / "index.ts").string(), "index.ts"},
      {linked, (dir / "real/other.ts").string(), (dir / "real/other.ts").string()},
      {real, (real / "escape/shadow").string(), (real / "escape/shadow").string()},
      {linked, (linked / "escape/shadow").string(), (linked / "escape/shadow").string()},
      {real, "escape/shadow", "escape/shadow"},
      {real, (real / "current/app.ts").string(), "app.ts"},
      {{}, "/etc/passwd", "passwd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project.string() + " " + c.path);
    for (const char* key : {"file_path", "path"})
      EXPECT_EQ(ClaudeStreamParser::events(toolUse(key, c.path), c.project),
                (Events{AgentEvent::tool("Write", c.detail)}));
  }
}

TEST(ClaudeStream, SessionIDFromAnyTypedOrUntypedObject) {
  EXPECT_EQ(ClaudeStreamParser::sessionID(R"(  {"type":"system","session_id":"abc"}  )"), "abc");
  EXPECT_EQ(ClaudeStreamParser::sessionID(R"({"session_id":"only"})"), "only");
  EXPECT_EQ(ClaudeStreamParser::sessionID(R"({"type":"result","session_id":42})"), std::nullopt);
  EXPECT_EQ(ClaudeStreamParser::sessionID(R"(["session_id"])"), std::nullopt);
  EXPECT_EQ(ClaudeStreamParser::sessionID("not json"), std::nullopt);
}

// An id that would read as an option, or any other not of the form agents give, is no session:
// a reply then carries the earlier task and answer, as for agents without sessions.
TEST(ClaudeStream, ASessionIDOfAnotherFormIsDropped) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"4f3c2a1e-8b7d-4c6a-9e5f-0a1b2c3d4e5f", "4f3c2a1e-8b7d-4c6a-9e5f-0a1b2c3d4e5f"},
      {"--dangerously-skip-permissions", std::nullopt},
      {"-p", std::nullopt},
      {"", std::nullopt},
      {"a b", std::nullopt},
      {"x;rm -rf ~", std::nullopt},
  };
  for (const auto& [id, kept] : cases)
    EXPECT_EQ(ClaudeStreamParser::sessionID(R"({"type":"system","subtype":"init","session_id":")" + id + R"("})"), kept)
        << id;
}

TEST(ClaudeStream, ToolDetailCutsBetweenWholeCharacters) {
  // 79 letters, then an accented letter written as base plus combining accent, then more.
  const std::string command = std::string(79, 'a') + "e\xCC\x81" + "zzz";
  const auto events = ClaudeStreamParser::events(
      R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash","input":{"command":")" +
      command + R"("}}]}})");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].asTool()->detail, std::string(79, 'a') + "e\xCC\x81");
}

}  // namespace
}  // namespace quor
