#include "QuorUI/onboarding/OnboardingModel.hpp"

#include <system_error>

#include "QuorKit/Async.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

constexpr int lastStep = onboardingStepCount - 1;

int raw(OnboardingStep step) { return static_cast<int>(step); }

// Every runnable project under `root`, at any depth, as the application's scan finds them
// without per-folder overrides; stops listing folders once `stop` is requested.
std::size_t countProjects(const fs::path& root, std::stop_token stop) {
  ProjectScanner scanner(ProjectScanner::defaultSkips(), nullptr);
  ProjectScanner::ScanCache cache;
  cache.stop = std::move(stop);
  std::size_t count = 0;
  for (const auto& node : scanner.scanTree(root, cache)) count += node.apps().size();
  return count;
}

}  // namespace

std::optional<OnboardingStep> onboardingStep(int rawValue) {
  if (rawValue < 0 || rawValue > lastStep) return std::nullopt;
  return static_cast<OnboardingStep>(rawValue);
}

std::shared_ptr<OnboardingModel> OnboardingModel::make(AppModel& model) {
  return std::shared_ptr<OnboardingModel>(new OnboardingModel(model));
}

OnboardingModel::OnboardingModel(AppModel& model) : model_(model) {
  const AppSettings& settings = model.currentSettings();
  name.set(settings.displayName);
  folder.set(settings.scanRoot);
  theme.set(settings.theme);
  appearance.set(settings.appearance);
  defaultAgent.set(settings.defaultAgent);
  autonomy.set(settings.agentAutonomy);
}

bool OnboardingModel::folderExists() const {
  std::error_code error;
  return fs::is_directory(folder.get(), error);
}

std::optional<std::string> OnboardingModel::makeFolder() {
  std::error_code error;
  fs::create_directories(folder.get(), error);
  if (!folderExists()) return (error ? error : std::make_error_code(std::errc::not_a_directory)).message();
  folderMade_.emit();
  scanFolder().detach();
  return std::nullopt;
}

double OnboardingModel::progress() const { return static_cast<double>(raw(step.get())) / lastStep; }

bool OnboardingModel::canAdvance() const {
  switch (step.get()) {
    case OnboardingStep::name: return !trimmingSpaces(name.get()).empty();
    case OnboardingStep::projects: return folderExists();
    // An identity is both, or skipped with neither: half of one would be dropped at the end.
    case OnboardingStep::git: return trimmingSpaces(gitName.get()).empty() == trimmingSpaces(gitEmail.get()).empty();
    default: return true;
  }
}

void OnboardingModel::next() {
  if (!canAdvance() || isLast()) return;
  step.set(*onboardingStep(raw(step.get()) + 1));
}

void OnboardingModel::back() {
  if (isFirst()) return;
  step.set(*onboardingStep(raw(step.get()) - 1));
}

Task<void> OnboardingModel::scanFolder() {
  // Every call supersedes the counts before it, also one that finds no folder.
  auto ticket = counts_.start();
  countStop_.request_stop();
  countStop_ = std::stop_source();
  const fs::path root = folder.get();
  // A count of another folder is no answer for this one: until this one is made, the page says
  // it is looking. A recount of the same folder keeps its count meanwhile.
  if (!folderExists() || countedFolder_ != root) {
    detectedCount.set(std::nullopt);
    countedFolder_.reset();
  }
  if (!folderExists()) co_return;
  std::weak_ptr<OnboardingModel> self = weak_from_this();
  auto work = [root, stop = countStop_.get_token()] { return countProjects(root, stop); };
  auto counting = onWorker(std::move(work));
  const std::size_t count = co_await counting;
  if (self.expired() || !ticket.isNewest()) co_return;
  detectedCount.set(static_cast<int>(count));
  countedFolder_ = root;
}

Task<void> OnboardingModel::loadExisting() {
  // The window runs this each time it comes on screen; re-shown from the tray it must not
  // undo what the user typed.
  if (loadStarted_) co_return;
  loadStarted_ = true;
  std::weak_ptr<OnboardingModel> self = weak_from_this();
  name.set(model_.currentSettings().displayName);
  const std::string nameBefore = gitName.get();
  const std::string emailBefore = gitEmail.get();
  GitIdentity identity;
  try {
    auto reading = model_.git().identity(AppSettings::realHome(), GitScope::global);
    identity = co_await reading;
  } catch (...) {
  }
  if (self.expired()) co_return;
  if (gitName.get() == nameBefore) gitName.set(identity.name.value_or(""));
  if (gitEmail.get() == emailBefore) gitEmail.set(identity.email.value_or(""));
}

Task<void> OnboardingModel::askForNotifications() {
  const auto self = shared_from_this();
  auto asking = model_.askForNotifications();
  if ((co_await asking) != NotificationAuthorization::authorized) notifications.set(false);
}

Task<void> OnboardingModel::finish() {
  const auto self = shared_from_this();
  isFinishing.set(true);
  auto& store = model_.settings();
  const std::string displayName(trimmingSpaces(name.get()));
  store.settings().modify([&](AppSettings& settings) {
    if (!displayName.empty()) settings.displayName = displayName;
    settings.scanRoot = folder.get();
    settings.theme = theme.get();
    settings.appearance = appearance.get();
    settings.defaultAgent = defaultAgent.get();
    settings.agentAutonomy = autonomy.get();
  });
  store.save();

  const std::string author(trimmingSpaces(gitName.get()));
  const std::string email(trimmingSpaces(gitEmail.get()));
  if (!author.empty() && !email.empty()) {
    try {
      auto saving = model_.saveGitIdentity(author, email);
      co_await saving;
    } catch (...) {
    }
  }
  if (notifications.get()) {
    auto enabling = model_.setNotificationsEnabled(true);
    co_await enabling;
  }
  if (launchAtLogin.get()) model_.login().set(true);

  model_.skipOnboarding();
  auto scanning = model_.refresh();
  co_await scanning;
  isFinishing.set(false);
}

}  // namespace quor
