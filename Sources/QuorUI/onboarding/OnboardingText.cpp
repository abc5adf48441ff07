/*
 * Chooses the words, symbols and states that the walkthrough shows, apart from any widget. The
 * functions keep no state: they take plain values from the caller and return text or small structs
 * for the pages to display, so the same input gives the same answer. The order of the tests
 * matters in several of them, since the first case that fits decides what the user reads.
 */
#include "QuorUI/onboarding/OnboardingText.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/window/HomeTexts.hpp"

namespace quor::OnboardingText {

Heading heading(OnboardingStep step) {
  switch (step) {
    case OnboardingStep::welcome:
      return {"Welcome to Brantic", "Run, manage and ship all your Tolvane projects from one place."};
    case OnboardingStep::name: return {"What should we call you?", "It appears in your greeting and on your profile."};
    case OnboardingStep::projects:
      return {"Where are your projects?",
              "Brantic looks in this folder, up to four levels deep, and finds apps by their manifests."};
    case OnboardingStep::git:
      return {"Tell git who you are",
              "Your commits carry this name and email. You can skip this and set it later in Settings."};
    case OnboardingStep::look:
      return {"Make it yours", "Pick light or dark, and an accent. The default, Tolvane Ember, wears the Tolvane colours."};
    case OnboardingStep::ai:
      return {"Meet your AI assistant",
              "Pick the agent Brantic uses by default and how much it may do on its own. You can sign in from the AI "
              "page."};
    case OnboardingStep::extras: return {"Stay in the loop", "Two optional things that make Brantic feel at home."};
  }
  // Reached only by a value outside the cases above; the heading is then empty.
  return {};
}

// The enum counts from 0 and people from 1, so the step with value 1 reads "Step 2 of 7". The
// enum's order therefore has to be the order in which the pages come.
std::string position(OnboardingStep step) {
  return "Step " + std::to_string(static_cast<int>(step) + 1) + " of " + std::to_string(onboardingStepCount);
}

IllustrationKind illustration(OnboardingStep step) {
  switch (step) {
    case OnboardingStep::welcome: return IllustrationKind::rocket;
    case OnboardingStep::name: return IllustrationKind::power;
    case OnboardingStep::projects: return IllustrationKind::folders;
    case OnboardingStep::git: return IllustrationKind::branchGraph;
    case OnboardingStep::look: return IllustrationKind::swatches;
    case OnboardingStep::ai: return IllustrationKind::robot;
    case OnboardingStep::extras: return IllustrationKind::widgets;
  }
  return IllustrationKind::rocket;
}

// The first two flags are off on the first and the last page in turn. On the git page with only a
// name given, the label is "Continue", the button is off and the reason is the text about the
// email.
Footer footer(OnboardingStep step, bool canAdvance, bool isFinishing, const std::optional<std::string>& gitMissing) {
  const bool first = step == OnboardingStep::welcome;
  const bool last = step == OnboardingStep::extras;
  std::string whyNot;
  if (!canAdvance && step == OnboardingStep::name) whyNot = nameMissing;
  if (!canAdvance && step == OnboardingStep::projects) whyNot = folderMissing;
  if (!canAdvance && step == OnboardingStep::git) whyNot = gitMissing.value_or("");
  // While finishing, the button is off as well, but no reason is given, since nothing is missing.
  return {!first, !last, first ? "Get started" : last ? "Finish" : "Continue", canAdvance && !isFinishing, whyNot};
}

std::optional<std::string> gitIdentityMissing(std::string_view name, std::string_view email) {
  // Trimmed first, so a field holding only spaces counts as blank.
  const bool hasName = !trimmingSpaces(name).empty(), hasEmail = !trimmingSpaces(email).empty();
  // Equal means both are given or both are blank, and either is fine; only half an identity goes
  // on to the next line.
  if (hasName == hasEmail) return std::nullopt;
  return hasName ? gitEmailMissing : gitNameMissing;
}

// Four cases: tray and key, tray alone, key alone, and neither, which names the command instead.
std::string quickPanelLine(const QuickPanelReach& reach) {
  // The shortcut is spelled out only when the key was grabbed. Otherwise the wording stays
  // general, and it is used only if hasKey() holds.
  const std::string key = reach.key == QuickPanelReach::Key::grabbed
                              ? std::string("anywhere with ") + AppModel::quickPanelShortcutLabel
                              : "anywhere with a shortcut your desktop keeps";
  if (reach.tray) return "Running and pinned projects in the tray" + (reach.hasKey() ? ", or " + key : std::string());
  if (reach.hasKey()) return "Running and pinned projects " + key;
  return std::string("Running and pinned projects in a quick panel that ") + quickPanelCommand + " opens";
}

// The quick panel line has to stay last, because the welcome page updates the label of the last
// row.
std::vector<Line> welcomeLines(const QuickPanelReach& reach) {
  return {
      {"play.circle.fill", "Runs any stack \u2014 Node, Python, Go, Rust, PHP, Rails, Flutter and more \u2014 with one click"},
      {"sparkles", "An AI assistant: hand tasks to Claude Code, Codex, Gemini or Antigravity"},
      {"checklist", "Tasks for every project, with finished ones in your desktop widget"},
      {"iphone", "Launch Android emulators and connected devices for your Flutter apps"},
      {"arrow.triangle.branch", "Commit, pull and push \u2014 and a real terminal in every folder"},
      {"bolt.horizontal.circle.fill", quickPanelLine(reach)},
  };
}

FolderStatus folderStatus(bool folderExists, std::optional<int> detectedCount,
                          const std::optional<std::string>& makeFailure) {
  using Tone = FolderStatus::Tone;
  // Tested before the count, so a missing folder warns even if a count from an earlier scan is
  // still there. This is the only result that sets the last field, which offers to create the
  // folder.
  if (!folderExists)
    return {Tone::warning, "exclamationmark.triangle.fill",
            makeFailure ? "Couldn't create that folder: " + *makeFailure : std::string(folderMissing), true};
  // No count means the scan has not answered yet, which is not the same as a count of 0, an answer
  // that found nothing.
  if (!detectedCount) return {Tone::looking, "", "Looking\u2026"};
  const int count = *detectedCount;
  if (count == 0) return {Tone::quiet, "tray", "No projects found yet \u2014 you can add some later."};
  return {Tone::found, "checkmark.circle.fill", HomeTexts::found(count)};
}

std::string folderWords(const std::string& folder, const FolderStatus& status) { return folder + ": " + status.text; }

// The order is that of the cards: the first three fill the top row and the fourth starts the
// second.
std::vector<AgentKind> agentChoices() {
  return {AgentKind::claude, AgentKind::codex, AgentKind::gemini, AgentKind::antigravity};
}

std::string agentSymbol(AgentKind kind) { return std::string(AgentLook::symbol(kind)); }

std::string installedText(bool installed) { return installed ? "Installed" : "Not installed"; }

std::string extrasTip() {
  return "Tip: pin a project to see it in the tray, the tray menu and the Quick Launch widget. Open the Running "
         "Services and Tasks widgets from your desktop's applications.";
}

}  // namespace quor::OnboardingText
