#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/agents/AgentKind.hpp"
#include "QuorUI/app/QuickPanelReach.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"
#include "QuorUI/onboarding/OnboardingModel.hpp"

namespace quor {

// What the walkthrough shows, decided without a window: headings, the footer's buttons, the
// welcome list, the projects page's status line and the texts of the other pages.
namespace OnboardingText {

struct Heading {
  std::string title;
  std::string subtitle;
};
Heading heading(OnboardingStep step);
// Where the step stands among the seven, as a screen reader says it with the step's heading:
// "Step 2 of 7".
std::string position(OnboardingStep step);

IllustrationKind illustration(OnboardingStep step);

struct Footer {
  bool showsBack;
  bool showsSkip;
  std::string primaryTitle;  // "Get started", "Continue" or "Finish"
  bool primaryEnabled;
  std::string whyNot = {};  // why the primary button does not go on, said on it
};
// `gitMissing`: what the git page lacks (`gitIdentityMissing`), said as its reason.
Footer footer(OnboardingStep step, bool canAdvance, bool isFinishing,
              const std::optional<std::string>& gitMissing = std::nullopt);

// What the git page says while only one of its two fields is filled: an identity needs both,
// and the step is skipped with neither. None otherwise.
std::optional<std::string> gitIdentityMissing(std::string_view name, std::string_view email);

struct Line {
  std::string symbol;
  std::string text;
};
// The first page's list; its last line says how this session reaches the quick panel.
std::vector<Line> welcomeLines(const QuickPanelReach& reach);
std::string quickPanelLine(const QuickPanelReach& reach);

// The projects page's status line: exactly one of these, in this order of precedence. A
// missing folder can be made from there; `makeFailure` is why the last try could not.
struct FolderStatus {
  enum class Tone { warning, looking, quiet, found };
  Tone tone;
  std::string symbol;  // empty while looking (a spinner shows)
  std::string text;
  bool offersToCreate = false;
};
FolderStatus folderStatus(bool folderExists, std::optional<int> detectedCount,
                          const std::optional<std::string>& makeFailure = std::nullopt);
// The folder and its status line as one text, for the controls beside them:
// "/home/robin/Projects: Found 2 projects.".
std::string folderWords(const std::string& folder, const FolderStatus& status);

// The agents offered as cards, in order: every kind but the custom command.
std::vector<AgentKind> agentChoices();
std::string agentSymbol(AgentKind kind);
std::string installedText(bool installed);

inline constexpr const char* namePlaceholder = "Your name";
inline constexpr const char* gitNamePlaceholder = "Name";
inline constexpr const char* gitEmailPlaceholder = "Email";
inline constexpr const char* gitNote =
    "Saved to your global git configuration. Brantic never stores passwords or tokens.";
inline constexpr const char* folderMissing = "That folder doesn't exist.";
inline constexpr const char* nameMissing = "Type your name to continue.";
inline constexpr const char* gitEmailMissing = "Add your email too, or clear the name to skip this step.";
inline constexpr const char* gitNameMissing = "Add your name too, or clear the email to skip this step.";
inline constexpr const char* createFolder = "Create folder";
inline constexpr const char* notifyToggle = "Notify me when a service is ready or stops unexpectedly";
inline constexpr const char* loginToggle = "Open Brantic when I log in";
std::string extrasTip();

}  // namespace OnboardingText
}  // namespace quor
