#include "QuorCore/widgets/SharedContainer.hpp"

#include <glib.h>

#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/StoreFile.hpp"

namespace quor::SharedContainer {

std::filesystem::path defaultDirectory() { return supportFolder(); }

void write(const WidgetSnapshot& snapshot, const std::filesystem::path& directory) {
  // The widgets show the last snapshot written; a failed write simply leaves that one.
  writeAtomically(directory / fileName, snapshot.encoded());
}

WidgetSnapshot read(const std::filesystem::path& directory) { return readFile(directory / fileName); }

WidgetSnapshot readFile(const std::filesystem::path& file) {
  gchar* bytes = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &bytes, &length, nullptr)) return {};
  WidgetSnapshot snapshot = WidgetSnapshot::decoded(std::string_view(bytes, length));
  g_free(bytes);
  return snapshot;
}

}  // namespace quor::SharedContainer
