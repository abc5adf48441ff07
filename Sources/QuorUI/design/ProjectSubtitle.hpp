#pragma once
#include <string>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// The one-line description of a project's stack: "Backend · FastAPI", "Frontend + Docker",
// "Full-stack · React + Django"; empty for a project without targets.
namespace ProjectSubtitle {

std::string text(const Project& project);

}  // namespace ProjectSubtitle
}  // namespace quor
