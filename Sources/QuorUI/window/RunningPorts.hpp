#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceID.hpp"
#include "QuorCore/projects/ServiceState.hpp"

namespace quor {

// The addresses a running-shelf card shows for one project, and what a project's run control
// says of its run.
namespace RunningPorts {

// The ports of the project's services that run with a known port, lowest first; a port two
// services report is listed twice.
std::vector<int> ports(const std::map<ServiceID, ServiceState>& states, const std::string& projectID);
// What a service says while only the install of its dependencies runs under its name.
inline constexpr const char* settingUpText = "Setting up…";

// "Starting…" without ports, else "localhost:3000 · localhost:8080".
std::string text(const std::vector<int>& ports);
// What a service of the project that crashed while it runs on says (`ServiceState::crashed`):
// the first such service's failure text; none while none did.
std::optional<std::string> crash(const std::map<ServiceID, ServiceState>& states, const std::string& projectID);
// What a running project's card says of it: its addresses, else the `crash` of a service of it,
// else `settingUpText` while a service of it sets up, else "Starting…".
std::string detail(const std::map<ServiceID, ServiceState>& states, const std::string& projectID);
// The web address Open opens for a port (the project's `openPort`): "http://localhost:3000".
std::string openAddress(int port);
// What a screen reader calls a button that opens a port: "Open localhost:3000"; in a list of
// projects, where several such buttons show, also whose it is: "Open shop at localhost:3000".
std::string openName(int port);
std::string openName(const std::string& projectName, int port);
// What a project's run control says of its run: "Running on localhost:3000" once a port is
// known, else "Starting…" while a service starts, `settingUpText` while one sets up, "Running"
// while its services run (or crashed and run on) without a port, and nothing once none of them
// runs.
std::string runState(const std::map<ServiceID, ServiceState>& states, const std::string& projectID);
// What a screen reader hears once a project's run has been started from a control that then
// goes ("Starting shop…"), or stopped from one ("Stopped shop.").
std::string starting(const std::string& projectName);
std::string stopped(const std::string& projectName);
// What a screen reader hears when a project's run ended with an error, the first failed
// service's message: "shop stopped: Exited with code 1: address in use"; none without one.
std::optional<std::string> failure(const std::map<ServiceID, ServiceState>& states, const std::string& projectID,
                                   const std::string& projectName);
// What a project's card, page heading and run control say of its run: the `crash` of a service
// of it that crashed while it runs on ("shop crashed: sh: 1: react-scripts: not found"), else
// `runState` while any service of it runs, else its `failure`, else nothing.
std::string runOrFailure(const std::map<ServiceID, ServiceState>& states, const std::string& projectID,
                         const std::string& projectName);

}  // namespace RunningPorts
}  // namespace quor
