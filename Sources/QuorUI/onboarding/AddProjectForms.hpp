#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "QuorGit/ProjectCreator.hpp"
#include "QuorUI/app/AppSheet.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// What the add-project sheet keeps of each of its two entries, and what it shows for them: the
// message under the fields (or none) and whether the entry may be submitted. Texts are kept as
// typed; only the checks trim. The checks ask the file system whether the name is taken, so
// they are evaluated when the text or the parent changes, never while drawing.

// The message for a name check's result.
std::string nameMessage(NameError problem);

struct NewFolderForm {
  std::string name;
  bool initGit = true;

  // None for a blank name: an empty field is not yet a mistake.
  std::optional<std::string> problem(const std::filesystem::path& parent) const;
  bool canSubmit(const std::filesystem::path& parent) const;

  bool operator==(const NewFolderForm&) const = default;
};

// The clone's folder name follows the address until the user types a name of their own; an
// address the clone refuses suggests none.
struct CloneForm {
  std::string url;
  std::string name;
  bool nameEdited = false;

  // An unusable address wins over any name problem.
  std::optional<std::string> problem(const std::filesystem::path& parent) const;
  bool canSubmit(const std::filesystem::path& parent) const;

  // The two edits of the form's text fields.
  void editURL(std::string text);
  void editName(std::string text);

  bool operator==(const CloneForm&) const = default;
};

// What the add-project sheet shows for its state, decided without a window.
struct AddProjectContent {
  IllustrationKind illustration;
  std::string submitTitle;  // "Create" or "Clone"
  std::string cancelTitle;  // "Cancel clone" while busy, in either mode
  // The failure of the last operation (red) wins over the entry's problem (accent).
  std::optional<std::string> message;
  bool messageIsError;
  bool canSubmit;

  static AddProjectContent of(AddProjectMode mode, const NewFolderForm& folder, const CloneForm& clone,
                              const std::filesystem::path& parent, bool busy,
                              const std::optional<std::string>& errorText);
};

// What "Choose…" says of the folder chosen: "The project goes into /home/robin/Projects.".
std::string goesInto(const std::filesystem::path& parent);

// "Initialise a git repository (branch “main”)": it names the branch also while off.
std::string initGitLabel(const std::string& defaultBranch);

// The text a failed creation or clone shows; a cancelled one reads "Clone cancelled." in
// either mode.
std::string addProjectFailureText(const std::exception_ptr& failure);

}  // namespace quor
