#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "QuorKit/NewestRun.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

// The walkthrough's pages, in the order they are shown.
enum class OnboardingStep { welcome, name, projects, git, look, ai, extras };

inline constexpr int onboardingStepCount = 7;
std::optional<OnboardingStep> onboardingStep(int rawValue);

// The choices of the first-run walkthrough while the user pages through it. Nothing is written
// until `finish()`, apart from the look page's theme and appearance, which that page saves at
// once. Seeded from the settings when made; one model per showing of the walkthrough.
//
// Always held by a shared_ptr: `finish()` keeps its model alive until it has ended, since the
// walkthrough (and its hold on the model) goes as soon as the completion flag is saved. Main
// thread only.
class OnboardingModel : public std::enable_shared_from_this<OnboardingModel> {
 public:
  static std::shared_ptr<OnboardingModel> make(AppModel& model);
  OnboardingModel(const OnboardingModel&) = delete;
  OnboardingModel& operator=(const OnboardingModel&) = delete;

  Observable<OnboardingStep> step{OnboardingStep::welcome};
  Observable<std::string> name;
  Observable<std::filesystem::path> folder;
  Observable<std::string> gitName;
  Observable<std::string> gitEmail;
  Observable<ThemeID> theme;
  Observable<AppearanceMode> appearance;
  Observable<bool> notifications{false};
  Observable<bool> launchAtLogin{false};
  Observable<AgentKind> defaultAgent;
  Observable<AgentAutonomy> autonomy;
  // Projects found in `folder` by the newest count; none before the first count, while the
  // folder is missing and while another folder's count would be all there is.
  Observable<std::optional<int>> detectedCount;
  Observable<bool> isFinishing{false};

  AppModel& app() { return model_; }

  // An existing directory (a regular file at the path does not count).
  bool folderExists() const;
  bool isFirst() const { return step.get() == OnboardingStep::welcome; }
  bool isLast() const { return step.get() == OnboardingStep::extras; }
  // 0 on the first page, 1 on the last.
  double progress() const;
  // The name page needs a name, the projects page an existing folder, the git page both its
  // name and its email or neither.
  bool canAdvance() const;

  void next();
  void back();

  // Makes the missing `folder` with its missing parents, then counts its projects; why it could
  // not (a file in the way, no permission), else none.
  std::optional<std::string> makeFolder();
  // `folder` came to exist without changing: `canAdvance` may have changed.
  sigc::signal<void()>& signalFolderMade() { return folderMade_; }

  // Counts the projects in `folder` off the main thread. A newer count cancels the walk of an
  // older one, whose result is never stored.
  Task<void> scanFolder();
  // The display name and the global git identity, read once per model; a field the user has
  // edited meanwhile keeps what they typed.
  Task<void> loadExisting();
  // What turning notifications on does: asks the desktop at once, and turns `notifications`
  // back off when it will not show them.
  Task<void> askForNotifications();
  // Commits the choices: display name, folder, look, agent, git identity, notifications, login
  // item, the completion flag, then a rescan. Failures are dropped; it always completes.
  Task<void> finish();

 private:
  explicit OnboardingModel(AppModel& model);

  AppModel& model_;
  Observable<bool> counting_{false};
  NewestRun counts_{counting_};
  std::stop_source countStop_;
  std::optional<std::filesystem::path> countedFolder_;  // what `detectedCount` counted
  bool loadStarted_ = false;
  sigc::signal<void()> folderMade_;
};

}  // namespace quor
