/*
 * Wraps a project id in a string variant and reads it back, using the stored form both ways.
 */
#include "QuorUI/app/ProjectTarget.hpp"

#include "QuorCore/projects/Project.hpp"

namespace quor::ProjectTarget {

Glib::VariantBase of(const std::string& projectID) {
  return Glib::Variant<Glib::ustring>::create(storedProjectID(projectID));
}

std::optional<std::string> projectID(const Glib::VariantBase& target) {
  // Must come before the cast, which throws when the type does not match.
  if (!target.gobj() || !target.is_of_type(Glib::VARIANT_TYPE_STRING)) return std::nullopt;
  return projectIDFromStored(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(target).get());
}

}  // namespace quor::ProjectTarget
