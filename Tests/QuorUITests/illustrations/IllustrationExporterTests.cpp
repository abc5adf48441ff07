// The export writes every drawing in both palettes as 720 x 720 PNG files, reports every file
// it could not make, and runs as a start mode of brantic without a display.
#include <gtest/gtest.h>

#include <fstream>

#include "ComplaintGate.hpp"
#include "IllustrationPixels.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/illustrations/IllustrationExporter.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"
#include "TestEnvironment.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Pairs each kind with both appearances in catalogue order, so one kind gives two names, such as
// robot-light.png and robot-dark.png. The result is not in alphabetical order; tests pass it
// through sorted() before comparing it with a folder listing.
std::vector<std::string> expectedNames() {
  std::vector<std::string> names;
  for (IllustrationKind kind : allIllustrationKinds) {
    for (const char* appearance : {"light", "dark"}) {
      names.push_back(std::string(illustrationName(kind)) + "-" + appearance + ".png");
    }
  }
  return names;
}

// Looks only at the folder itself, not below it, and throws if the folder does not exist.
std::vector<std::string> pngNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The regular-file test matters where a folder carries a .png name: such an entry must not
    // count as a written drawing.
    if (entry.path().extension() == ".png" && entry.is_regular_file()) names.push_back(entry.path().filename());
  }
  // directory_iterator gives entries in no specified order, so the list is sorted to be
  // comparable.
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::ranges::sort(names);
  return names;
}

// The backdrop's colour, low in the disc where no drawing reaches.
test::Pixel backdropOf(const fs::path& png) {
  auto image = Cairo::ImageSurface::create_from_png(png.string());
  // pixelAt cuts the coordinates to whole pixels, so a 720 x 720 file is sampled in column 360,
  // around row 684.
  return test::pixelAt(image, image->get_width() * 0.5, image->get_height() * 0.95);
}

TEST(IllustrationExporter, WritesEveryDrawingInBothPalettesAt720PixelsIntoANewFolder) {
  test::TempDir temp;
  const auto folder = temp / "new" / "art";
  // Size times scale gives the pixel width: 240 x 3 = 720. Neither "new" nor "art" exists yet, so
  // the export has to make both.
  IllustrationExporter::exportTo(folder, ThemeID::ember, 240, 3);

  // Comparing whole lists catches a surplus file as well as a missing one.
  EXPECT_EQ(pngNamesIn(folder), sorted(expectedNames()));
  for (const auto& name : expectedNames()) {
    auto image = Cairo::ImageSurface::create_from_png((folder / name).string());
    EXPECT_EQ(image->get_width(), 720) << name;
    EXPECT_EQ(image->get_height(), 720) << name;
    EXPECT_EQ(test::pixelAt(image, 2, 2).alpha, 0) << name << ": transparent outside the drawing";
  }
  for (bool dark : {false, true}) {
    // The expected colour comes from the palette of the same appearance, so a dark file drawn with
    // light colours fails wherever the two soft accents differ.
    const auto soft = Tint::of(ThemeCatalog::palette(ThemeID::ember, dark).accentSoft);
    const auto backdrop = backdropOf(folder / (dark ? "robot-dark.png" : "robot-light.png"));
    EXPECT_TRUE(test::isOpaque(backdrop, soft))
        << (dark ? "dark" : "light") << " file uses its own palette";
  }
}

TEST(IllustrationExporter, ReplacesFilesOfTheSameNameAndKeepsOthers) {
  test::TempDir temp;
  // The old content is no PNG at all, so reading the file back as an image works only if the
  // export replaced it.
  temp.write("art/rocket-light.png", "old");
  temp.write("art/notes.txt", "mine");
  IllustrationExporter::exportTo(temp / "art", ThemeID::ocean, 10, 2);

  EXPECT_EQ(Cairo::ImageSurface::create_from_png((temp / "art" / "rocket-light.png").string())->get_width(), 20);
  EXPECT_EQ(test::readFile(temp / "art" / "notes.txt"), "mine");
}

TEST(IllustrationExporter, AFileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten) {
  test::TempDir temp;
  // A folder that already holds the file's name makes just this one write fail.
  temp.makeFolder("art/play-dark.png");
  try {
    IllustrationExporter::exportTo(temp / "art", ThemeID::ember, 10, 1);
    FAIL() << "the export reported success";
  } catch (const IllustrationExportError& error) {
    EXPECT_NE(std::string(error.what()).find("1 of 28 files were not written"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("play-dark.png: Is a directory"), std::string::npos) << error.what();
  }
  // 28 names less the blocked one. The folder play-dark.png is still there, but pngNamesIn skips
  // it.
  EXPECT_EQ(pngNamesIn(temp / "art").size(), 27u);
}

TEST(IllustrationExporter, AFolderThatCannotBeCreatedStopsBeforeWriting) {
  test::TempDir temp;
  // A regular file cannot have children, so creating blocker/art must fail.
  temp.write("blocker", "a file where a folder should be");
  EXPECT_THROW(IllustrationExporter::exportTo(temp / "blocker" / "art", ThemeID::ember, 10, 1),
               IllustrationExportError);
  EXPECT_EQ(pngNamesIn(temp.path()).size(), 0u);
}

// Runs brantic without a display; returns its standard output and error, then "exit=<status>".
std::string runBrantic(const std::string& arguments) {
  // The arguments go to the shell as they are, so callers quote their paths. The status is echoed
  // last, after both streams were merged into one.
  return test::shellOutput("env -u DISPLAY -u WAYLAND_DISPLAY '" QUOR_BRANTIC_PATH "' " + arguments +
                           " 2>&1; echo \"exit=$?\"");
}

TEST(IllustrationExportStartMode, ExportsWithoutADisplayAndQuitsWithSuccess) {
  test::TempDir temp;
  const auto output = runBrantic("-QuorExportIllustrations '" + (temp / "out").string() + "'");
  // An exact match also proves that a successful export prints nothing on either stream.
  EXPECT_EQ(output, "exit=0\n");
  EXPECT_EQ(pngNamesIn(temp / "out"), sorted(expectedNames()));
  // The command line names no size, so 720 is what the start mode chooses itself.
  EXPECT_EQ(Cairo::ImageSurface::create_from_png((temp / "out" / "robot-dark.png").string())->get_width(), 720);
}

TEST(IllustrationExportStartMode, ABadFolderPrintsTheFailureAndQuitsWithAnError) {
  test::TempDir temp;
  temp.write("blocker", "");
  const auto output = runBrantic("-QuorExportIllustrations '" + (temp / "blocker" / "out").string() + "'");
  // rfind with position 0 can match only at the start, so nothing may be printed before the
  // failure.
  EXPECT_EQ(output.rfind("Export failed: could not create the folder ", 0), 0u) << output;
  EXPECT_NE(output.find("\nexit=1\n"), std::string::npos) << output;
  EXPECT_EQ(test::ComplaintGate::complaintsIn(output), std::vector<std::string>{});
}

TEST(IllustrationExportStartMode, AnEmptyFolderValueStartsNormally) {
  // Without a display the normal start ends at once, where GTK looks for one: past the export.
  const auto output = runBrantic("-QuorExportIllustrations ''");
  EXPECT_EQ(output.find("Export failed"), std::string::npos) << output;
  EXPECT_NE(output.find("cannot open display"), std::string::npos) << output;
}

}  // namespace
}  // namespace quor
