#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "QuorCore/settings/AppSettings.hpp"

namespace quor {

// Why an export did not write every file; what() is the reason shown after "Export failed: ".
class IllustrationExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes every illustration in the light and dark palettes of one theme as PNG files
// "<kind>-<light|dark>.png", square, pointSize x scale pixels. Needs no display.
namespace IllustrationExporter {

// Creates the folder with its parents, then writes all 28 files, replacing files of the same
// names. A file that cannot be drawn or written does not stop the others; afterwards the
// export throws IllustrationExportError naming how many failed and the first reason. A folder
// that cannot be created throws before anything is written.
void exportTo(const std::filesystem::path& folder, ThemeID theme, double pointSize, double scale);

// The export start mode: `-QuorExportIllustrations DIR` (or the same user-defaults key) with a
// folder that is not empty. Exports the Ember theme at 240 points, scale 3 (720 x 720 pixels)
// and returns the process's exit status: 0, or 1 after "Export failed: <reason>" on standard
// error. Returns nothing when no folder was asked for.
std::optional<int> runStartMode();

}  // namespace IllustrationExporter
}  // namespace quor
