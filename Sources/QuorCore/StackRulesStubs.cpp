// Rules not written yet: they find nothing.
#include "QuorCore/StackRules.hpp"

namespace quor::stackrules {
// The parameter has no name because the files are not looked at: this rule and those below return
// the same default Stacks whatever the project holds.
Stacks python(const Files&) { return {}; }
Stacks ruby(const Files&) { return {}; }
Stacks php(const Files&) { return {}; }
Stacks go(const Files&) { return {}; }
Stacks rust(const Files&) { return {}; }
Stacks java(const Files&) { return {}; }
Stacks dotnet(const Files&) { return {}; }
Stacks elixir(const Files&) { return {}; }
Stacks swift(const Files&) { return {}; }
Stacks dart(const Files&) { return {}; }
Stacks fallback(const Files&) { return {}; }
Stacks docker(const Files&) { return {}; }
}  // namespace quor::stackrules
