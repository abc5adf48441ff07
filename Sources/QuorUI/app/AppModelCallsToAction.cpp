// The home page's calls to action: the facts they test and what their buttons do.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

constexpr std::size_t visibleLimit = 3;

// A project whose folder went since the last scan cannot run again: its run would only fail
// with "Folder not found".
bool folderIsThere(const Project& project) {
  std::error_code error;
  return std::filesystem::is_directory(project.root, error);
}

}  // namespace

CTAContext AppModel::computeCTAContext() const {
  CTAContext context;
  const auto& settings = currentSettings();
  context.gitIdentitySet = gitIdentitySet.get();
  context.projectsWithChanges = static_cast<int>(
      std::ranges::count_if(gitBadges.get(), [](const auto& entry) { return entry.second.changes > 0; }));
  if (settings.lastRun)
    if (auto last = project(settings.lastRun->projectID); last && folderIsThere(*last)) context.lastRunName = last->name;
  context.anythingRunning = processes_->runningCount() > 0;
  context.themeChanged = settings.theme != ThemeID::ember || settings.appearance != AppearanceMode::system;
  context.widgetsConfirmed = settings.widgetsConfirmed;
  context.launchAtLogin = login_->isEnabled().get();
  return context;
}

// The card rules of the home page, in its card order: git identity, uncommitted, resume, add a
// project, login, themes, widgets.
std::vector<CTAID> AppModel::visibleCTAs() const {
  // Before the first scan the facts are not known yet: no card flashes by.
  if (!derived_.hasScanned) return {};
  const auto& context = ctaContext();
  std::vector<std::pair<CTAID, bool>> rules = {
      {CTAID::gitIdentity, !context.gitIdentitySet},
      {CTAID::uncommitted, context.projectsWithChanges > 0},
      {CTAID::resume, context.lastRunName.has_value() && !context.anythingRunning},
      {CTAID::addProject, true},
      {CTAID::login, !context.launchAtLogin},
      {CTAID::themes, !context.themeChanged},
      {CTAID::widgets, !context.widgetsConfirmed},
  };
  const auto& dismissed = currentSettings().dismissedCTAs;
  std::vector<CTAID> visible;
  for (const auto& [id, holds] : rules)
    if (holds && !dismissed.contains(std::string(rawValue(id))) && visible.size() < visibleLimit) visible.push_back(id);
  return visible;
}

void AppModel::dismiss(CTAID id) {
  settings_->settings().modify([&](AppSettings& settings) { settings.dismissedCTAs.insert(std::string(rawValue(id))); });
  settings_->save();
}

void AppModel::resetTips() {
  settings_->settings().modify([](AppSettings& settings) { settings.dismissedCTAs.clear(); });
  settings_->save();
}

Task<void> AppModel::perform(CTAID id) {
  switch (id) {
    case CTAID::addProject: sheet.set(AppSheet::addProject(AddProjectMode::newFolder)); break;
    case CTAID::gitIdentity: page.set(AppPage::settings(SettingsSection::git)); break;
    case CTAID::uncommitted:
      page.set(AppPage::home());
      filter.set(ProjectFilter::all);
      showOnlyUncommitted.set(true);
      break;
    case CTAID::themes: page.set(AppPage::settings(SettingsSection::appearance)); break;
    case CTAID::widgets: sheet.set(AppSheet::widgetsHowTo()); break;
    case CTAID::login: login_->set(true); break;
    case CTAID::resume: {
      const auto& last = currentSettings().lastRun;
      if (!last) break;
      auto target = project(last->projectID);
      auto action = fromRaw<RunAction>(last->action);
      if (!target || !action) break;
      if (*action == RunAction::flutter) {
        // The last run's device is not kept; only the project page lets the user choose one.
        page.set(AppPage::project(target->id));
        detailTab.set(DetailTab::overview);
        showMainWindow();
        break;
      }
      auto running = run(*target, kinds(*action), std::nullopt);
      co_await running;
      break;
    }
  }
}

}  // namespace quor
