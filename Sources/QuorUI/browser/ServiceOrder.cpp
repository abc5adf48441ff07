/*
 * Sorts service ids by kind and then by normalized folder, and builds titles that add the folder
 * only where a kind repeats.
 */
#include "QuorUI/browser/ServiceOrder.hpp"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "QuorKit/RawValue.hpp"

namespace quor::ServiceOrder {
namespace {

// UTF-8 bytes compare in code-point order, so NFC then a byte comparison is the plain order.
std::string nfcNormalized(const std::string& text) {
  std::unique_ptr<gchar, decltype(&g_free)> nfc(
      g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFC), g_free);
  // GLib returns null for text that is not valid UTF-8; its bytes are then compared as they stand.
  return nfc ? std::string(nfc.get()) : text;
}

}  // namespace

bool before(const ServiceID& a, const ServiceID& b) {
  const std::string_view kindA = rawValue(a.kind), kindB = rawValue(b.kind);
  if (kindA != kindB) return kindA < kindB;
  return nfcNormalized(a.directory) < nfcNormalized(b.directory);
}

// Ids that compare equal, such as one path in two Unicode forms, keep their given order.
void sort(std::vector<ServiceID>& ids) { std::stable_sort(ids.begin(), ids.end(), before); }

std::string title(const ServiceID& id, int sameKindCount) {
  std::string base = displayWord(id.kind);
  if (sameKindCount < 2) return base;
  return base + " · " + std::filesystem::path(id.directory).filename().string();
}

}  // namespace quor::ServiceOrder
