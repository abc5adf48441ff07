#pragma once

namespace quor {

// The rules of the shell's own views (the quick panel). They name colours only through the
// theme's definitions (@quor_canvas, @quor_fg ...), so they follow every theme and scheme.
namespace ShellStyleSheet {

// Adds the rules to the default display once; later calls do nothing.
void install();

}  // namespace ShellStyleSheet
}  // namespace quor
