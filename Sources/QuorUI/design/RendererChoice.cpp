/*
 * Looks at the GL the display offers and sets GSK_RENDERER to cairo when its name is that of a
 * software renderer. A value already set by the user ends the check before a GL context is made.
 */
#include "QuorUI/design/RendererChoice.hpp"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace quor {
namespace {

// The GL_RENDERER of the display's GL, empty where GDK has no GL to give.
std::string displayGLRenderer(GdkDisplay* display) {
  GError* error = nullptr;
  GdkGLContext* context = gdk_display_create_gl_context(display, &error);
  std::string renderer;
  // A failed creation skips realize, so the same error variable is not filled twice.
  if (context && gdk_gl_context_realize(context, &error)) {
    gdk_gl_context_make_current(context);
    // The name is copied while the context is still current, because the string belongs to GL.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) renderer = name;
    gdk_gl_context_clear_current();
  }
  g_clear_error(&error);
  if (context) g_object_unref(context);
  return renderer;
}

}  // namespace

bool RendererChoice::isSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 4> softwareNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(softwareNames.begin(), softwareNames.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

void RendererChoice::preferCairoWhereGLIsSoftware() {
  const char* chosen = std::getenv("GSK_RENDERER");
  if (chosen && *chosen) return;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  // An empty name matches nothing and leaves the choice to GTK. The last argument overwrites a
  // variable that is set but empty.
  if (isSoftwareRenderer(displayGLRenderer(display))) setenv("GSK_RENDERER", "cairo", 1);
}

}  // namespace quor
