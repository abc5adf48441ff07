// Navigation: breadcrumbs, back, terminals and the settings shortcuts beside them.
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/Breadcrumbs.hpp"

namespace quor {

// Moves between pages by setting page and detailTab, and stores the user's display and onboarding
// choices. Breadcrumbs are computed from the current tree, projects and scan root, and goBack
// relies on the same trail, so back means one level up, not the page seen before. The settings
// setters change the value first and then save it.
std::vector<Crumb> AppModel::breadcrumbs(const AppPage& target) const {
  return Breadcrumbs::trail(target, tree.get(), projects.get(), currentSettings().scanRoot);
}

std::optional<std::vector<ProjectNode>> AppModel::nodePath(const std::string& id) const {
  return Breadcrumbs::nodePath(tree.get(), id);
}

void AppModel::openTerminal(const std::filesystem::path& folder) { terminals_->open(folder); }

void AppModel::showTerminal(const std::filesystem::path& folder, const AppPage& target) {
  terminals_->open(folder);
  page.set(target);
  detailTab.set(DetailTab::terminal);
}

// The last crumb is the current page, so the one before it is the target: of three crumbs, the
// second. A shorter trail or a crumb without a page leads home.
void AppModel::goBack() {
  auto crumbs = breadcrumbs(page.get());
  if (crumbs.size() < 2) return page.set(AppPage::home());
  page.set(crumbs[crumbs.size() - 2].page.value_or(AppPage::home()));
}

// One id is held for the whole app, so opening the panel for a second project closes it for the
// first.
void AppModel::toggleAIPanel(const Project& project) {
  if (aiPanelProjectID.get() == project.id) aiPanelProjectID.set(std::nullopt);
  else aiPanelProjectID.set(project.id);
}

void AppModel::setViewMode(ViewMode mode) {
  settings_->settings().modify([&](AppSettings& settings) { settings.viewMode = mode; });
  settings_->save();
}

void AppModel::setTheme(ThemeID theme) {
  settings_->settings().modify([&](AppSettings& settings) { settings.theme = theme; });
  settings_->save();
}

void AppModel::setAppearance(AppearanceMode appearance) {
  settings_->settings().modify([&](AppSettings& settings) { settings.appearance = appearance; });
  settings_->save();
}

void AppModel::confirmWidgetsAdded() {
  settings_->settings().modify([](AppSettings& settings) { settings.widgetsConfirmed = true; });
  settings_->save();
}

void AppModel::skipOnboarding() {
  settings_->settings().modify([](AppSettings& settings) { settings.onboardingCompleted = true; });
  settings_->save();
}

// Clears only the completed flag; the other settings keep their values.
void AppModel::replayOnboarding() {
  settings_->settings().modify([](AppSettings& settings) { settings.onboardingCompleted = false; });
  settings_->save();
}

}  // namespace quor
