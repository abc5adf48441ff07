#include "QuorCore/projects/StackRules.hpp"

#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor::stackrules {

std::string shellWord(std::string_view name) { return CommandBuilder::quoteIfNeeded(name); }

DetectedStack plainStack(ServiceKind kind, std::string framework, std::string run) {
  return DetectedStack{kind, std::move(framework), std::move(run), std::nullopt, std::nullopt};
}

}  // namespace quor::stackrules
