#pragma once
#include <glibmm/variant.h>

#include <optional>
#include <string>

namespace quor {

// A project id as the target of an action (a menu item, a notification's click): ids are folder
// paths, which may be any bytes, and a target is a GVariant string, which must be UTF-8. The id
// goes in as the pins and tasks.json keep it (`storedProjectID`: its file URL when it is not
// UTF-8), so it comes back byte for byte.
namespace ProjectTarget {

Glib::VariantBase of(const std::string& projectID);

// The project id a target carries; none when the target is no string (any program on the
// session bus may activate a notification's action).
std::optional<std::string> projectID(const Glib::VariantBase& target);

}  // namespace ProjectTarget
}  // namespace quor
