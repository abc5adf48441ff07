/*
 * Sorts the services once, at construction, so labels and the fallback choice work from one
 * ordered list.
 */
#include "QuorUI/browser/LogSources.hpp"

#include <algorithm>

#include "QuorUI/browser/ServiceOrder.hpp"

namespace quor {

LogSources::LogSources(std::vector<ServiceID> ids) : ids_(std::move(ids)) { ServiceOrder::sort(ids_); }

std::string LogSources::label(const ServiceID& id) const {
  // The count includes `id` itself when it is listed.
  const auto sameKind = std::count_if(ids_.begin(), ids_.end(), [&](const ServiceID& other) { return other.kind == id.kind; });
  return ServiceOrder::title(id, static_cast<int>(sameKind));
}

std::optional<ServiceID> LogSources::current(const std::optional<ServiceID>& selected) const {
  // A selection that has left the list gives way to the first service in sorted order.
  if (selected && std::find(ids_.begin(), ids_.end(), *selected) != ids_.end()) return selected;
  if (ids_.empty()) return std::nullopt;
  return ids_.front();
}

}  // namespace quor
