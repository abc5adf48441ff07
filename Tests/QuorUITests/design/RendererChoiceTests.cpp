// Where GL is drawn on the CPU, Brantic draws with cairo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/RendererChoice.hpp"

namespace quor {
namespace {

using test::DesignTest;

// Checks how a GL renderer's name is classed as software or hardware, then how that choice reaches
// GTK through the GSK_RENDERER environment variable.
TEST(RendererChoiceTest, OnlyRenderersThatDrawOnTheCpuCountAsSoftware) {
  // The AMD name mentions LLVM too, so that word alone must not mark a renderer as software.
  const std::vector<std::pair<const char*, bool>> cases{
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (Mesa)", false},
      {"", false},
  };
  for (const auto& [renderer, software] : cases) EXPECT_EQ(RendererChoice::isSoftwareRenderer(renderer), software) << renderer;
}

// The test display's GL is Mesa's software one (Xvfb has no GPU).
TEST_F(DesignTest, WhereGLIsDrawnOnTheCpuCairoIsAskedForUnlessTheUserChoseARenderer) {
  // Copied into a string because changing the environment can invalidate the pointer getenv
  // returned.
  const std::string saved = std::getenv("GSK_RENDERER") ? std::getenv("GSK_RENDERER") : "";
  // An inherited value would count as the user's choice and keep cairo from being set.
  unsetenv("GSK_RENDERER");
  RendererChoice::preferCairoWhereGLIsSoftware();
  EXPECT_STREQ(std::getenv("GSK_RENDERER"), "cairo");
  // The final 1 overwrites the "cairo" left by the first call.
  setenv("GSK_RENDERER", "gl", 1);
  RendererChoice::preferCairoWhereGLIsSoftware();
  EXPECT_STREQ(std::getenv("GSK_RENDERER"), "gl");
  // The environment belongs to the whole process, so a leftover value would reach later tests.
  if (saved.empty()) unsetenv("GSK_RENDERER");
  else setenv("GSK_RENDERER", saved.c_str(), 1);
}

}  // namespace
}  // namespace quor
