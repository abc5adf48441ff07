/*
 * Decides what the add-project sheet says and whether its entry may be submitted, without touching
 * a widget. Each form gives two separate answers: a message, which stays silent while a field is
 * blank, and permission to submit. The two can differ, so a missing message does not mean the
 * entry is ready. AddProjectContent::of joins them with the busy flag and the last failure.
 */
#include "QuorUI/onboarding/AddProjectForms.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorGit/CancellationError.hpp"

namespace quor {
namespace {

std::optional<std::string> nameProblem(const std::string& name, const std::filesystem::path& parent) {
  const std::string trimmed(trimmingWhitespace(name));
  if (trimmed.empty()) return std::nullopt;
  if (const auto problem = ProjectCreator::validate(trimmed, parent)) return nameMessage(*problem);
  return std::nullopt;
}

}  // namespace

std::string nameMessage(NameError problem) { return ProjectCreationError::invalidName(problem).errorDescription(); }

std::optional<std::string> NewFolderForm::problem(const std::filesystem::path& parent) const {
  return nameProblem(name, parent);
}

bool NewFolderForm::canSubmit(const std::filesystem::path& parent) const {
  return !ProjectCreator::validate(name, parent);
}

std::optional<std::string> CloneForm::problem(const std::filesystem::path& parent) const {
  const auto address = trimmingWhitespace(url);
  // An empty address is passed over here and the name is checked instead; canSubmit still refuses
  // it.
  if (!address.empty() && !ProjectCreator::isAcceptableURL(address))
    return ProjectCreationError::invalidURL().errorDescription();
  return nameProblem(name, parent);
}

bool CloneForm::canSubmit(const std::filesystem::path& parent) const {
  const auto address = trimmingWhitespace(url);
  // The name check comes last because it asks the file system, which an unusable address makes
  // pointless.
  return !address.empty() && ProjectCreator::isAcceptableURL(address) && !ProjectCreator::validate(name, parent);
}

// Writes the name directly and not through editName, so nameEdited stays false and the next
// address can replace the suggestion.
void CloneForm::editURL(std::string text) {
  url = std::move(text);
  // An address that is refused suggests no folder either ("ext::sh -c id" would name "sh -c id").
  if (!nameEdited) name = ProjectCreator::isAcceptableURL(url) ? ProjectCreator::repositoryName(url) : "";
}

void CloneForm::editName(std::string text) {
  name = std::move(text);
  // Emptying the name counts as an edit too, so later addresses leave it empty.
  nameEdited = true;
}

AddProjectContent AddProjectContent::of(AddProjectMode mode, const NewFolderForm& folder, const CloneForm& clone,
                                        const std::filesystem::path& parent, bool busy,
                                        const std::optional<std::string>& errorText) {
  const bool cloning = mode == AddProjectMode::clone;
  // The values follow the order of the struct's fields. While busy, the last one is false without
  // asking either form.
  AddProjectContent content{cloning ? IllustrationKind::branchGraph : IllustrationKind::rocket,
                            cloning ? "Clone" : "Create",
                            busy ? "Cancel clone" : "Cancel",
                            errorText,
                            errorText.has_value(),
                            !busy && (cloning ? clone.canSubmit(parent) : folder.canSubmit(parent))};
  if (!errorText) content.message = cloning ? clone.problem(parent) : folder.problem(parent);
  return content;
}

std::string goesInto(const std::filesystem::path& parent) {
  return "The project goes into " + shownOnOneLine(parent.string()) + ".";
}

std::string initGitLabel(const std::string& defaultBranch) {
  return "Initialise a git repository (branch \u201C" + defaultBranch + "\u201D)";
}

// The failure must not be null, as rethrowing a null pointer is undefined. The handler for
// filesystem_error has to stand before the one for its base std::exception; it shows only the
// reason from the error code, where what() may add paths.
std::string addProjectFailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CancellationError&) {
    return "Clone cancelled.";
  } catch (const std::filesystem::filesystem_error& error) {
    return error.code().message();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Something went wrong.";
  }
}

}  // namespace quor
