#pragma once
#include <optional>
#include <string>

#include "QuorCore/setup/SetupSession.hpp"
#include "QuorUI/app/AppPage.hpp"
#include "QuorUI/app/AppSheet.hpp"
#include "QuorUI/app/ProjectFilter.hpp"

namespace quor {

// The identities the window root tells its pages and dialogs apart by.
namespace PageKey {

// "project(/p/api)|Running|false": a change of page, sidebar filter or the uncommitted switch
// gives a new key and so a fresh page with its entrance.
std::string of(const AppPage& page, ProjectFilter filter, bool showOnlyUncommitted);

// The one dialog shown, in the fixed order setup, sheet, generic modal: "setup-<project id>",
// "widgets", "add-newFolder", "add-clone", "modal-<id>"; none when nothing is asked for.
std::optional<std::string> modal(const std::optional<std::string>& setupProjectID,
                                 const std::optional<AppSheet>& sheet, const std::optional<std::string>& modalID);

}  // namespace PageKey
}  // namespace quor
