/*
 * Probes the agents' programs one by one and publishes what they report. For each kind, refresh
 * runs the line from detectCommand in the device shell, has readProbe turn the output into a
 * status, and stores it. After the last probe, applyCommandLines publishes which programs
 * answered.
 */
#include "QuorCore/agents/AgentCatalog.hpp"

#include <giomm/desktopappinfo.h>
#include <giomm/init.h>

#include "QuorKit/LoginShell.hpp"
#include "QuorKit/RawValue.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {

AgentCatalog::AgentCatalog(DeviceShell& shell, std::filesystem::path antigravityApp)
    : shell_(shell), antigravityApp_(std::move(antigravityApp)) {}

AgentStatus AgentCatalog::status(AgentKind kind) const {
  if (kind == AgentKind::custom) return {true, std::nullopt, std::nullopt};
  const auto& known = statuses_.get();
  auto found = known.find(kind);
  return found == known.end() ? AgentStatus{} : found->second;
}

std::vector<std::string> AgentCatalog::detectCommand(std::string_view program) {
  const std::string name(program);
  // The path is printed before the version, the order readProbe relies on, and && keeps a missing
  // program from being run.
  return LoginShell::commandArguments("export " + std::string(agentLocalBinPath) + "; command -v " + name +
                                      " && " + name + " --version");
}

AgentStatus AgentCatalog::readProbe(const std::optional<std::string>& output) {
  std::vector<std::string_view> lines;
  const std::string text = output.value_or("");
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    if (const auto piece = rest.substr(0, end); !piece.empty()) lines.push_back(piece);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  AgentStatus status;
  auto version = lines.begin();
  // From "/usr/bin/x" and "x 1.2" the first line becomes the program and the iterator moves on to
  // the version. When a shell function prints only its name, that line is taken as the version.
  if (version != lines.end() && trimmingSpacesAndTabs(*version).starts_with('/'))
    status.program = std::string(trimmingSpacesAndTabs(*version++));
  if (version != lines.end()) status.version = std::string(trimmingSpacesAndTabs(*version));
  status.installed = status.version && !status.version->empty();
  // Drops a path found without a version, so a program that did not answer is never offered to
  // run.
  if (!status.installed) return {};
  return status;
}

void AgentCatalog::store(AgentKind kind, AgentStatus status) {
  Statuses all = statuses_.get();
  all[kind] = std::move(status);
  statuses_.set(std::move(all));  // an unchanged status notifies nobody
}

void AgentCatalog::applyCommandLines(const std::set<AgentKind>& found) {
  commandLineKinds_.set(found);
  // A program that answered keeps its probed status; otherwise the application's file alone
  // decides, with no version or path.
  if (found.contains(AgentKind::antigravity)) return;
  std::error_code ignored;
  store(AgentKind::antigravity, AgentStatus{std::filesystem::exists(antigravityApp_, ignored), std::nullopt, std::nullopt});
}

Task<void> AgentCatalog::refresh() {
  // Held in the coroutine itself, so it can still be asked after a wait, when the catalog may be
  // gone.
  const std::weak_ptr<int> alive = alive_;
  const auto run = refreshes_.start();
  std::set<AgentKind> found;
  for (AgentKind kind : allCases<AgentKind>()) {
    if (kind == AgentKind::custom) continue;
    auto probe = shell_.output(detectCommand(*binary(kind)));
    auto output = co_await probe;
    // Comes before the steps below that store into the catalog's members.
    if (alive.expired()) co_return;
    if (!run.isNewest()) break;  // a newer refresh owns the results now
    auto status = readProbe(output);
    if (status.installed) found.insert(kind);
    store(kind, std::move(status));
  }
  if (run.isNewest()) applyCommandLines(found);
}

std::filesystem::path defaultAntigravityApp() {
  // giomm's wrappers need this before their first use.
  Gio::init();
  if (auto info = Gio::DesktopAppInfo::create("antigravity.desktop")) return info->get_filename();
  return "/usr/share/applications/antigravity.desktop";
}

}  // namespace quor
