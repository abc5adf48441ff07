#pragma once
#include <gtkmm/box.h>
#include <gtkmm/revealer.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorUI/ai/AgentRunCard.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

// The run cards of the AI page (every run) or of a project's AI panel (that project's runs),
// newest first, following `AppModel.agentRuns`. A card is made once per run and kept: a new
// run's card slides in at the top and fades in while the cards below move down.
class AgentRunList : public Gtk::Box {
 public:
  AgentRunList(AppModel& model, std::optional<std::string> projectID, int spacing);

  std::size_t size() const { return entries_.size(); }
  AgentRunCard& card(std::size_t index) { return *entries_.at(index).card; }
  // After the list of runs changed.
  sigc::signal<void()>& signalChanged() { return changed_; }

 private:
  struct Entry {
    std::string runID;
    Gtk::Revealer* revealer = nullptr;
    AgentRunCard* card = nullptr;
  };

  void sync();
  std::vector<std::shared_ptr<AgentRun>> shownRuns() const;
  Entry makeEntry(const std::shared_ptr<AgentRun>& run, bool animated);

  AppModel& model_;
  std::optional<std::string> projectID_;
  std::vector<Entry> entries_;
  bool built_ = false;
  sigc::signal<void()> changed_;
};

}  // namespace quor
