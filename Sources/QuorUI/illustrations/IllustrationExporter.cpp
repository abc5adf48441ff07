/*
 * Renders each drawing in a light and a dark palette, writes the images as square PNG files, and
 * offers this as a start mode that ends in an exit status. A failed file comes back as a reason
 * string and is only counted, so both loops run to their end before one exception reports the
 * failures. The start mode turns that exception, or the one for a folder that cannot be made, into
 * a message and status 1.
 */
#include "QuorUI/illustrations/IllustrationExporter.hpp"

#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorKit/UserDefaults.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"
#include "QuorUI/illustrations/IllustrationPainter.hpp"

namespace quor::IllustrationExporter {
namespace {

struct Appearance {
  const char* suffix;
  bool dark;
};

constexpr Appearance appearances[] = {{"light", false}, {"dark", true}};

// The files that could not be made, and why the first of them could not.
struct Failures {
  int count = 0;
  std::string firstReason;

  void add(const std::string& reason) {
    // The comparison sees the count before the increment, so only the first reason is kept while
    // every failure is counted.
    if (count++ == 0) firstReason = reason;
  }
};

void createFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IllustrationExportError("could not create the folder " + folder.string() + ": " + error.message());
}

// The reason the file could not be written, or nothing when it was.
std::optional<std::string> writePng(const Cairo::RefPtr<Cairo::ImageSurface>& image,
                                    const std::filesystem::path& file) {
  // Successful calls need not reset errno, so a value left by earlier work could otherwise be
  // reported as the cause.
  errno = 0;
  const cairo_status_t status = cairo_surface_write_to_png(image->cobj(), file.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
  // cairo reports any failed write alike; errno still says why the file could not be opened.
  const int cause = errno;
  return file.string() + ": " + (cause != 0 ? std::strerror(cause) : cairo_status_to_string(status));
}

std::optional<std::string> exportOne(const std::filesystem::path& file, IllustrationKind kind,
                                     const Palette& palette, int pixels) {
  // An exception from the painter becomes a reason like a failed write does, so the loops in the
  // export go on.
  try {
    return writePng(IllustrationPainter::render(kind, palette, pixels, pixels), file);
  } catch (const std::exception& error) {
    return file.string() + ": could not be drawn: " + error.what();
  }
}

}  // namespace

void exportTo(const std::filesystem::path& folder, ThemeID theme, double pointSize, double scale) {
  createFolder(folder);
  // Rounded, not cut off: a product that lands just under 720 in floating point still gives 720.
  const int pixels = static_cast<int>(std::lround(pointSize * scale));
  constexpr int fileCount = static_cast<int>(allIllustrationKinds.size() * std::size(appearances));
  Failures failures;
  for (IllustrationKind kind : allIllustrationKinds) {
    for (const Appearance& appearance : appearances) {
      const auto name = std::string(illustrationName(kind)) + "-" + appearance.suffix + ".png";
      const Palette palette = ThemeCatalog::palette(theme, appearance.dark);
      if (auto reason = exportOne(folder / name, kind, palette, pixels)) failures.add(*reason);
    }
  }
  if (failures.count > 0) {
    throw IllustrationExportError(std::to_string(failures.count) + " of " + std::to_string(fileCount) +
                                  " files were not written (" + failures.firstReason + ")");
  }
}

std::optional<int> runStartMode() {
  const auto folder = UserDefaults::string("QuorExportIllustrations");
  // An absent or empty folder gives no status at all, which the caller can tell from the 0 of a
  // finished export.
  if (!folder || folder->empty()) return std::nullopt;
  try {
    exportTo(*folder, ThemeID::ember, 240, 3);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Export failed: %s\n", error.what());
    return 1;
  }
}

}  // namespace quor::IllustrationExporter
