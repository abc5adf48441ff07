#pragma once
#include <string>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// The symbol that stands for a project's kind of stack.
namespace ProjectGlyph {

std::string symbol(const Project& project);

}  // namespace ProjectGlyph
}  // namespace quor
