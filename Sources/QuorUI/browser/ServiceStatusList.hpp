#pragma once
#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/browser/ServiceStatusRows.hpp"

namespace quor {

// The live services of one project: a row per starting, running or failed service with its
// state dot, title, state text and, for a service on a port, an "Open" button. Draws nothing
// and takes no space while no service is listed.
class ServiceStatusList : public Gtk::Box {
 public:
  // `open` takes a running service's address to the browser.
  // `showLogs` takes the user to the project's logs from a failed service's row.
  ServiceStatusList(ProcessManager& processes, Project project, std::function<void(const std::string&)> open,
                    std::function<void()> showLogs = {});
  ~ServiceStatusList() override;

  // Among the cards of many projects, each "Open" names the project it opens ("Open shop at
  // localhost:3000"), as the cards' other controls do; on the project's own page the address
  // alone says it.
  void nameAfterProject();

  const std::vector<ServiceStatusRow>& rows() const { return rows_; }
  // For tests: the "Open" button of a row, when it has one.
  Gtk::Button* openButton(std::size_t row);

 private:
  class Row;

  void statesChanged();

  ProcessManager& processes_;
  std::function<void(const std::string&)> open_;
  std::function<void()> showLogs_;
  Project project_;
  std::vector<ServiceStatusRow> rows_;
  bool namedAfterProject_ = false;
  std::vector<std::unique_ptr<Row>> widgets_;
};

}  // namespace quor
