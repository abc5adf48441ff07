/*
 * Checks how a setup command becomes the title a person reads, and how marking a service changes a
 * setup session's steps. The session tests build one session and mark it in sequence, so later
 * expectations rest on the earlier marks.
 */
#include <gtest/gtest.h>

#include "QuorCore/setup/SetupSession.hpp"

namespace quor {
namespace {

using Status = SetupStep::Status;

TEST(SetupSession, StepTitles) {
  // Spaces and tabs at the ends are dropped before matching, but a newline is not, so "npm
  // install\n" falls through to "Run " plus the command. Case and inner spacing count too. The
  // virtual environment title also wins when other commands come first, as in "npm install;
  // python3 -m venv .venv".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"npm install", "Install packages with npm"},
      {" \tpnpm install \t", "Install packages with pnpm"},
      {"yarn install", "Install packages with yarn"},
      {"bun install", "Install packages with bun"},
      {"pnpm  install", "Run pnpm  install"},
      {"NPM install", "Run NPM install"},
      {"npm install\n", "Run npm install\n"},
      {"python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt",
       "Create a Python environment and install requirements"},
      {"npm install; python3 -m venv .venv", "Create a Python environment and install requirements"},
      {"uv sync", "Sync the Python environment with uv"},
      {"poetry install", "Install Python packages with Poetry"},
      {"composer install", "Install Composer packages"},
      {"flutter pub get", "Get Flutter packages"},
      {"dart pub get", "Get Dart packages"},
      {"bundle install", "Install Ruby gems"},
      {"mix deps.get", "Get Elixir dependencies"},
      {"dotnet restore", "Restore .NET packages"},
      {"npm ci", "Run npm ci"},
      {"  make deps ", "Run make deps"},
      {"", "Run "},
  };
  for (const auto& [command, title] : cases) EXPECT_EQ(SetupStep::describe(command), title) << "[" << command << "]";
}

TEST(SetupSession, MarkChangesOnlyTheFirstExactMatch) {
  const ServiceID back{"/p/shop", ServiceKind::backend, "/p/shop/api"};
  const ServiceID front{"/p/shop", ServiceKind::frontend, "/p/shop/web"};
  // The last two steps share a service and a command, so a mark for front has two candidates and
  // their order decides.
  SetupSession session({"/p/shop", "shop", "/p/shop", {}},
                       {{back, "Run uv sync", "uv sync", Status::pending}, {front, "x", "npm install", Status::done},
                        {front, "twin", "npm install", Status::pending}});
  EXPECT_EQ(session.phase, SetupSession::Phase::confirm());
  EXPECT_EQ(session.id(), "/p/shop");
  EXPECT_EQ(session.steps[1].status, Status::done) << "steps are kept as given";

  // Kept to show that a mark matching no step leaves the session equal to what it was.
  const auto before = session;
  session.mark({"/p/shop", ServiceKind::backend, "/p/shop/api/"}, Status::running);  // trailing slash
  session.mark({"/p/shop", ServiceKind::frontend, "/p/shop/api"}, Status::running);  // other kind
  EXPECT_EQ(session, before);

  session.mark(front, Status::running);
  // The second mark lands on the same step although its status has moved from done to running:
  // status plays no part in the match, and the twin stays pending.
  session.mark(front, Status::failed);
  EXPECT_EQ(session.steps[1].status, Status::failed);
  EXPECT_EQ(session.steps[2].status, Status::pending);
  EXPECT_EQ(session.phase, SetupSession::Phase::confirm()) << "marking never moves the phase";
  EXPECT_TRUE(SetupSession(before.project, {}).steps.empty());
  // The message is part of a failed phase's equality.
  EXPECT_NE(SetupSession::Phase::failed("a"), SetupSession::Phase::failed("b"));
}

}  // namespace
}  // namespace quor
