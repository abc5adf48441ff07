/*
 * Makes the words of the settings page from plain values: section heroes, status notes, and names
 * for projects and services. Functions take what they need as arguments and keep no settings, so a
 * caller asks again when its state changes. Two parts do more than choose a sentence:
 * `credentialLine` passes the helper through `maskingSecrets` before it is shown, and
 * `overrideHeadings` builds on `projectLabel` to tell services apart.
 */
#include "QuorUI/settings/SettingsTexts.hpp"

#include <glib.h>
#include <glibmm/regex.h>

#include <functional>
#include <map>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/Breadcrumbs.hpp"
#include "QuorUI/browser/BrowserText.hpp"

namespace quor::SettingsTexts {
namespace {

// Takes in wider Unicode spaces such as the no-break space, but not line breaks. The error values
// GLib gives for malformed UTF-8 are no space either, so trimming stops at them.
bool isBlank(gunichar c) { return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR; }

struct Masking {
  Glib::RefPtr<Glib::Regex> expression;
  Glib::ustring replacement;
};

// Inline helpers ("!f() { echo password=…; }; f", an address with a password in it) can carry a
// secret; these find the usual shapes of one. A long word of letters and digits counts too,
// since tokens rarely announce themselves.
const std::vector<Masking>& maskings() {
  using Flags = Glib::Regex::CompileFlags;
  static const std::vector<Masking> table{
      {Glib::Regex::create(R"(([a-z][a-z0-9+.-]*://[^/\s:@]*):[^@\s/]+@)", Flags::CASELESS), "\\1:••••••@"},
      {Glib::Regex::create(R"(\b((?:pass(?:word|wd)?|token|secret|api[_-]?key|access[_-]?token|auth)\s*[=:]\s*)[^\s"';&|]+)",
                           Flags::CASELESS),
       "\\1••••••"},
      {Glib::Regex::create(R"(\b(?:gh[pousr]_[A-Za-z0-9]{10,}|github_pat_[A-Za-z0-9_]{10,}|glpat-[A-Za-z0-9_-]{10,}|)"
                           R"(xox[abposr]-[A-Za-z0-9-]{10,}|sk-[A-Za-z0-9_-]{16,}|AKIA[0-9A-Z]{16}))"),
       "••••••"},
      {Glib::Regex::create(R"((?<![A-Za-z0-9_+=-])(?=[A-Za-z0-9_+=-]*[0-9])(?=[A-Za-z0-9_+=-]*[A-Za-z])[A-Za-z0-9_+=-]{24,}(?![A-Za-z0-9_+=-]))"),
       "••••••"},
  };
  return table;
}

}  // namespace

Hero hero(SettingsSection section) {
  switch (section) {
    case SettingsSection::profile:
      return {"You, at a glance", "Your name greets you every day and appears on your avatar.",
              IllustrationKind::power};
    case SettingsSection::git:
      return {"Git, your way", "Set who you commit as and how Pull behaves for every repository.",
              IllustrationKind::branchGraph};
    case SettingsSection::ai:
      return {"Your AI assistant",
              "Choose the default agent, how much it may do on its own, and a custom agent command.",
              IllustrationKind::robot};
    case SettingsSection::appearance:
      return {"Make it yours", "Light or dark, and an accent. The default uses the Tolvane colours.",
              IllustrationKind::swatches};
    case SettingsSection::notifications:
      return {"Stay in the loop", "Hear when a server is ready, when one stops, and when an agent finishes.",
              IllustrationKind::widgets};
    case SettingsSection::general:
      return {"The basics", "Start-up, the taskbar entry and where your projects live.", IllustrationKind::terminal};
    case SettingsSection::projects:
      return {"Your projects", "Pin favourites for the widget and adjust how each service starts.",
              IllustrationKind::folders};
  }
  // Reached only by a value outside the enum; `profile` has a case above, so the call goes one
  // level deep.
  return hero(SettingsSection::profile);
}

std::string_view railSymbol(SettingsSection section) {
  switch (section) {
    case SettingsSection::profile: return "person.crop.circle";
    case SettingsSection::git: return "arrow.triangle.branch";
    case SettingsSection::ai: return "sparkles";
    case SettingsSection::appearance: return "paintpalette";
    case SettingsSection::notifications: return "bell";
    case SettingsSection::general: return "gearshape";
    case SettingsSection::projects: return "square.grid.2x2";
  }
  return "gearshape";
}

std::string openedLine(SettingsSection section) { return "Settings: " + hero(section).title; }

// The last crumb carries no page, as it stands for the page being shown.
std::vector<Crumb> crumbs() { return {{Breadcrumbs::rootTitle, AppPage::home()}, {"Settings", std::nullopt}}; }

std::string swatchName(const std::optional<std::string>& hex) {
  // Matched to `avatarColours` by position, so both must keep the same order. The array takes its
  // size from the colours: a colour added without a name here would compile and be called by an
  // empty string.
  static constexpr std::array<std::string_view, avatarColours.size()> names{"Red",    "Blue", "Green", "Purple",
                                                                            "Amber", "Pink", "Teal",  "Slate"};
  if (!hex) return "Theme colour";
  // The comparison is exact, so the same colour in other letter case counts as custom.
  for (std::size_t index = 0; index < avatarColours.size(); ++index)
    if (avatarColours[index] == *hex) return std::string(names[index]);
  return "Custom colour";
}

// Steps by whole UTF-8 characters from both ends and leaves blanks in the middle: "\t Ann Lee "
// gives "Ann Lee". Text of blanks alone gives an empty string, since `start` then reaches `end`.
std::string trimmingBlanks(std::string_view text) {
  const char* start = text.data();
  const char* end = text.data() + text.size();
  while (start < end && isBlank(g_utf8_get_char_validated(start, end - start))) start = g_utf8_next_char(start);
  while (end > start) {
    const char* last = g_utf8_find_prev_char(start, end);
    if (!last || !isBlank(g_utf8_get_char_validated(last, end - last))) break;
    end = last;
  }
  return std::string(start, end);
}

bool canSaveIdentity(std::string_view name, std::string_view email) {
  return !trimmingBlanks(name).empty() && !trimmingBlanks(email).empty();
}

std::string maskingSecrets(std::string_view text) {
  Glib::ustring masked{std::string(text)};
  // The expressions need valid UTF-8. Text that is not is replaced whole, so it is never shown
  // unmasked.
  if (!masked.validate()) return std::string(maskedSecret);
  // Each expression works on the result of the one before it.
  for (const auto& [expression, replacement] : maskings()) masked = expression->replace(masked, 0, replacement, Glib::Regex::MatchFlags::DEFAULT);
  return masked.raw();
}

std::string credentialLine(const std::optional<std::string>& helper) {
  if (!helper) return "No credential helper configured — https pushes will fail until you set one up.";
  return "Credential helper: " + maskingSecrets(*helper);
}

std::string shortcutTitle() {
  return std::string("Open the quick panel from anywhere with ") + AppModel::quickPanelShortcutLabel;
}

// Without a key there is no shortcut to fail, so `none` gives no message.
std::optional<std::string> shortcutFailure(QuickPanelReach::Key key) {
  switch (key) {
    case QuickPanelReach::Key::grabbed:
      return std::string("Another app already uses ") + AppModel::quickPanelShortcutLabel + ".";
    case QuickPanelReach::Key::portal:
      return "Your desktop didn't keep the shortcut.";
    case QuickPanelReach::Key::none:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> shortcutNote(QuickPanelReach::Key key) {
  if (key != QuickPanelReach::Key::portal) return std::nullopt;
  return "Your desktop keeps this shortcut and may ask you to confirm it or to choose another key.";
}

std::string quickPanelCardTitle(const QuickPanelReach& reach) { return reach.tray ? "Tray" : "Quick panel"; }

std::string quickPanelCardFooter(const QuickPanelReach& reach) {
  const std::string command = quickPanelCommand;
  if (reach.hasKey())
    return "Some desktops hide tray icons or have no tray at all. The shortcut opens the same panel anyway, and so "
           "does the command " + command + ".";
  // Left without a full stop, because the return below goes on with a colon.
  const std::string opens = reach.tray ? "The tray icon opens the quick panel, and so does the command " + command
                                       : "The command " + command + " opens the quick panel";
  return "Your desktop doesn't let apps keep a global shortcut. " + opens +
         ": give it a key in your desktop's keyboard settings.";
}

std::optional<std::string> taskbarNote(bool desktopCanHideTaskbarEntries) {
  if (desktopCanHideTaskbarEntries) return std::nullopt;
  return "Your desktop doesn't let apps leave the taskbar, so Brantic stays there. The choice is kept for an X11 "
         "session.";
}

std::string widgetsLine(bool widgetsConfirmed) {
  return widgetsConfirmed ? "Widgets added." : "Add Running Services or Quick Launch to your desktop.";
}

std::string pinSwitchName(std::string_view projectLabel) {
  return "Pin " + std::string(projectLabel) + " for the Quick Launch widget";
}

std::string overrideHeading(std::string_view projectName, ServiceKind kind) {
  return std::string(projectName) + " · " + std::string(rawValue(kind));
}

// Puts the folders between the scan root and the project before its name: with scan root /code, a
// project "shop" in /code/web/shop reads "web/shop". One directly under the root, or outside it,
// keeps its bare name. Paths are compared as text, so links are not followed.
std::string projectLabel(const Project& project, const std::filesystem::path& scanRoot) {
  const auto normal = [](const std::filesystem::path& path) {
    // Ends the path in a slash and then drops it, so "/code" and "/code/" come out alike. With a
    // slash left on, `parent_path` would give the project's own folder instead of the one holding
    // it.
    return (path.lexically_normal() / "").lexically_normal().parent_path();
  };
  const auto holder = normal(project.root).parent_path().lexically_relative(normal(scanRoot));
  if (holder.empty() || holder == "." || *holder.begin() == "..") return project.name;
  return holder.string() + "/" + project.name;
}

// Returns one heading per service, projects in order and their targets within them;
// `ProjectsSection::syncLists` reads them by that position.
std::vector<std::string> overrideHeadings(const std::vector<Project>& projects, const std::filesystem::path& scanRoot) {
  using Name = std::function<std::string(const Project&, const ServiceTarget&)>;
  const Name plain = [&](const Project& project, const ServiceTarget& target) {
    return overrideHeading(projectLabel(project, scanRoot), target.kind);
  };
  const Name inProject = [&](const Project& project, const ServiceTarget& target) {
    return plain(project, target) + " · " + BrowserText::relativeFolder(target.directory, project.root);
  };
  const Name withPath = [&](const Project& project, const ServiceTarget& target) {
    return plain(project, target) + " · " + target.directory.string();
  };
  std::vector<std::string> headings;
  for (const auto& project : projects)
    for (const auto& target : project.targets) headings.push_back(plain(project, target));
  // Each finer name is taken only by the rows the coarser one left alike.
  for (const Name* finer : {&inProject, &withPath}) {
    // Counted afresh for each pass and before any heading changes, so all the rows that share a
    // name get the finer one, not just the later ones. Two services of one kind in folders a and b
    // of a project part at the first pass; two projects with the same label and the same inner
    // folder need the second.
    std::map<std::string, int> uses;
    for (const auto& heading : headings) ++uses[heading];
    std::size_t index = 0;
    for (const auto& project : projects)
      for (const auto& target : project.targets) {
        // Replaces the heading instead of adding to it: the full path takes the place of the
        // relative folder.
        if (uses[headings[index]] > 1) headings[index] = (*finer)(project, target);
        ++index;
      }
  }
  return headings;
}

// The reason stands mid-sentence, so it should come without a full stop.
std::string photoNotSaved(const std::string& reason) {
  return "Couldn't save your photo: " + reason + ". Your avatar stays as it was.";
}

std::string photoNotShown(const std::string& name) {
  return "Your system can't show \u201c" + name + "\u201d, so your avatar shows your initials.";
}

// A refused port puts the range message before the usual hint, which stays in both cases.
std::string portHelp(bool refused) { return refused ? std::string(portOutOfRange) + " " + returnSaves : returnSaves; }

}  // namespace quor::SettingsTexts
