/*
 * Keeps the observable login state and error text in step with the controller, turning any
 * exception from a change into text to show.
 */
#include "QuorCore/settings/LaunchAtLogin.hpp"

#include <exception>

#include "QuorCore/settings/XdgAutostartLoginItem.hpp"

namespace quor {
namespace {

// The text a failure shows: its own description, else the general one.
std::string describe(std::exception_ptr failure) {
  const std::string general = "The operation couldn’t be completed.";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    const std::string own = error.what();
    return own.empty() ? general : own;
  } catch (...) {
    return general;
  }
}

}  // namespace

// The state is read through the member, since the parameter has been moved from; controller_ must
// therefore stay declared before isEnabled_.
LaunchAtLogin::LaunchAtLogin(std::unique_ptr<LoginItemControlling> controller)
    : controller_(std::move(controller)), isEnabled_(controller_->isEnabled()) {}

LaunchAtLogin::LaunchAtLogin() : LaunchAtLogin(std::make_unique<XdgAutostartLoginItem>()) {}

void LaunchAtLogin::set(bool enabled) {
  try {
    controller_->setEnabled(enabled);
    errorMessage_.set(std::nullopt);
  } catch (...) {
    errorMessage_.set(describe(std::current_exception()));
  }
  // Runs after a failure too, so the state shown is what the controller reports, not what was
  // asked for.
  refresh();
}

void LaunchAtLogin::refresh() { isEnabled_.set(controller_->isEnabled()); }

}  // namespace quor
