#pragma once
#include <map>
#include <optional>
#include <string>

#include "QuorCore/projects/ServiceID.hpp"
#include "QuorCore/projects/ServiceState.hpp"

namespace quor {

// The port a project's one Open opens: its frontend's, while a frontend of it runs with a port
// (the page a person means to see, where an Express API on 3000 would come first beside Vite on
// 5173), else the lowest port any of its services runs with; none while none runs with one.
std::optional<int> openPort(const std::map<ServiceID, ServiceState>& states, const std::string& projectID);

}  // namespace quor
