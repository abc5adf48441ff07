// quor-probe gallery writes one picture per theme and colour scheme.
#include <gtest/gtest.h>

#include <filesystem>

#include "QuorCore/settings/AppSettings.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// Runs the probe's gallery command into a temporary folder, checks its exit status, then looks for
// a light and a dark picture for each entry of the theme table.
TEST(ProbeGallery, WritesTenPicturesOnePerThemeAndScheme) {
  test::TempDir folder;
  // The shell echoes the exit status after the command, so one string carries both the result and
  // the text to print on failure.
  const std::string command = std::string(QUOR_PROBE_PATH) + " gallery '" + folder.path().string() + "'; echo rc=$?";
  const std::string output = test::shellOutput(command);
  EXPECT_NE(output.find("rc=0"), std::string::npos) << output;
  int pictures = 0;
  for (const auto& [theme, name] : RawValues<ThemeID>::table)
    for (const char* scheme : {"-light.png", "-dark.png"}) {
      const auto picture = folder / (std::string(name) + scheme);
      EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
      // The size is asked for only once the picture exists, since file_size throws on a missing
      // path.
      if (std::filesystem::exists(picture) && std::filesystem::file_size(picture) > 10000) ++pictures;
    }
  EXPECT_EQ(pictures, 10);
}

}  // namespace
}  // namespace quor
