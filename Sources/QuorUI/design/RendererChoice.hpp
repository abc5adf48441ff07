#pragma once
#include <string_view>

namespace quor {

// Which of GTK's renderers draws our windows. GTK 4.8 takes its GL renderer wherever GL
// works, also where GL is drawn by the CPU (Mesa's llvmpipe: a virtual machine, a remote
// desktop, a display without 3D), and there every frame repaints the whole window through an
// emulated GPU: an idle window costs a fifth of a core and a first start takes most of a
// minute. Its cairo renderer draws the same frame for a small share of that. So where GL is
// software-only we ask for cairo, unless the user chose a renderer with `GSK_RENDERER`.
namespace RendererChoice {

// Call once after GTK has opened its display and before the first window is realized: GTK
// reads `GSK_RENDERER` when it makes its first renderer and keeps that answer.
void preferCairoWhereGLIsSoftware();

// Whether a GL_RENDERER string names a renderer that runs on the CPU.
bool isSoftwareRenderer(std::string_view glRenderer);

}  // namespace RendererChoice
}  // namespace quor
