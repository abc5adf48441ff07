/*
 * Keeps the open sessions and the selected id in step. Opening lists a session, selects it and
 * then starts it; closing terminates it, removes it and then moves the selection.
 */
#include "QuorTerminal/TerminalTabs.hpp"

#include <algorithm>

#include "QuorTerminal/TabSelection.hpp"

namespace quor {

std::shared_ptr<TerminalSession> TerminalTabs::open(const std::filesystem::path& directory,
                                                   TerminalEnvironment::Variables environment) {
  auto session = std::make_shared<TerminalSession>(directory, std::move(environment));
  // Listed before it is selected, so the selection does not name a session missing from the list.
  sessions_.modify([&](SessionList& list) { list.push_back(session); });
  selectedID_.set(session->id());
  session->start();
  return session;
}

void TerminalTabs::close(const std::string& id) {
  const auto& list = sessions_.get();
  const auto found = std::ranges::find_if(list, [&](const auto& session) { return session->id() == id; });
  if (found == list.end()) return;
  // A shared pointer of its own, since `found` points into the list being changed; it also keeps
  // the session alive until the selection has moved.
  const auto closing = *found;
  closing->terminate();
  sessions_.modify([&](SessionList& sessions) { std::erase(sessions, closing); });
  std::vector<std::string> remaining;
  for (const auto& session : sessions_.get()) remaining.push_back(session->id());
  // With tabs a, b, c and b selected, closing b selects c.
  selectedID_.set(TabSelection::afterClose(remaining, selectedID_.get(), id));
}

void TerminalTabs::closeAll() {
  // A copy: an observer of a session's end may close tabs while this goes through them.
  const SessionList closing = sessions_.get();
  for (const auto& session : closing) session->terminate();
  sessions_.set({});
  selectedID_.set(std::nullopt);
}

bool TerminalTabs::anyForegroundProgram() const {
  return std::ranges::any_of(sessions_.get(),
                             [](const auto& session) { return session->hasForegroundProgram(); });
}

}  // namespace quor
