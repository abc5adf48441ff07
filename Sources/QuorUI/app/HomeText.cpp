/*
 * Builds the count labels, where exactly 1 is singular, so 0 gives "0 apps inside".
 */
#include "QuorUI/app/HomeItem.hpp"

namespace quor::HomeText {

std::string appsInside(int count) { return count == 1 ? "1 app inside" : std::to_string(count) + " apps inside"; }

std::string projectsIn(int count) { return count == 1 ? "1 project" : std::to_string(count) + " projects"; }

}  // namespace quor::HomeText
