#pragma once
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceID.hpp"

namespace quor {

// How the browser orders and names a project's services, the same in the status list and the
// log picker: by the kind's raw value, then by folder path, both as plain strings after NFC
// (code-point order, case-sensitive, so "Admin" comes before "web"); named by the kind's word
// and, when `sameKindCount` is two or more, " · " and the folder's name.
namespace ServiceOrder {

bool before(const ServiceID& a, const ServiceID& b);
void sort(std::vector<ServiceID>& ids);
std::string title(const ServiceID& id, int sameKindCount);

}  // namespace ServiceOrder
}  // namespace quor
