/*
 * Passes the widget snapshot through one file in a given directory: `write` encodes and replaces
 * it, and the three readers share `readWith`, differing in the path they give and in how strictly
 * the decoder treats missing keys.
 */
#include "QuorCore/widgets/SharedContainer.hpp"

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/StoreFile.hpp"

namespace quor::SharedContainer {

std::filesystem::path defaultDirectory() { return supportFolder(); }

void write(const WidgetSnapshot& snapshot, const std::filesystem::path& directory) {
  // The widgets show the last snapshot written; a failed write simply leaves that one.
  writeAtomically(directory / fileName, snapshot.encoded());
}

WidgetSnapshot read(const std::filesystem::path& directory) { return readFile(directory / fileName); }

namespace {

WidgetSnapshot readWith(const std::filesystem::path& file, WidgetSnapshot (*decode)(std::string_view)) {
  const auto read = BoundedFile::read(file, BoundedFile::snapshotCap);
  // Without bytes the decoder is not called, and the caller gets a default snapshot.
  if (!read.wasRead()) return {};
  return decode(read.bytes);
}

}  // namespace

WidgetSnapshot readFile(const std::filesystem::path& file) { return readWith(file, WidgetSnapshot::decoded); }

WidgetSnapshot readForWidgets(const std::filesystem::path& directory) {
  return readWith(directory / fileName, WidgetSnapshot::decodedWhole);
}

}  // namespace quor::SharedContainer
