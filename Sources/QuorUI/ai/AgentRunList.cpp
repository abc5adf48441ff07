/*
 * Keeps a vertical box of run cards in step with the model's runs. The constructor and each later
 * change signal call sync(), which matches runs to existing entries by id, builds entries for new
 * runs, removes the leftovers and puts the widgets in the model's order. built_ tells the first
 * fill, which shows without motion, from later ones, whose new cards slide in and, if running, are
 * announced.
 */
#include "QuorUI/ai/AgentRunList.hpp"

#include <algorithm>

namespace quor {
namespace {

constexpr unsigned slideMs = 400;

}  // namespace

AgentRunList::AgentRunList(AppModel& model, std::optional<std::string> projectID, int spacing)
    : Gtk::Box(Gtk::Orientation::VERTICAL, spacing), model_(model), projectID_(std::move(projectID)) {
  model_.agentRuns.signalChanged().connect(sigc::mem_fun(*this, &AgentRunList::sync));
  sync();
}

std::vector<std::shared_ptr<AgentRun>> AgentRunList::shownRuns() const {
  if (!projectID_) return model_.agentRuns.get();
  std::vector<std::shared_ptr<AgentRun>> runs;
  for (const auto& run : model_.agentRuns.get())
    if (run->projectID == *projectID_) runs.push_back(run);
  return runs;
}

AgentRunList::Entry AgentRunList::makeEntry(const std::shared_ptr<AgentRun>& run, bool animated) {
  Entry entry{run->id, Gtk::make_managed<Gtk::Revealer>(), Gtk::make_managed<AgentRunCard>(model_, run)};
  entry.revealer->set_transition_type(Gtk::RevealerTransitionType::SLIDE_DOWN);
  entry.revealer->set_transition_duration(animated ? slideMs : 0);
  entry.revealer->set_child(*entry.card);
  entry.card->add_css_class("quor-run-entry");
  if (!animated) {
    entry.revealer->set_reveal_child(true);
    return entry;
  }
  // Revealed once it is in the list, from nothing, and faded in by the style's transition.
  entry.card->add_css_class("arriving");
  entry.revealer->signal_map().connect([revealer = entry.revealer, card = entry.card] {
    revealer->set_reveal_child(true);
    // After one frame at no opacity, so the style has something to fade from.
    card->add_tick_callback([card](const Glib::RefPtr<Gdk::FrameClock>&) {
      card->remove_css_class("arriving");
      return false;
    });
  });
  return entry;
}

void AgentRunList::sync() {
  const auto runs = shownRuns();
  std::vector<Entry> ordered;
  for (const auto& run : runs) {
    // A match moves from entries_ to ordered, so what is left in entries_ after the loop belongs
    // to runs no longer shown.
    auto found = std::ranges::find(entries_, run->id, &Entry::runID);
    if (found != entries_.end()) {
      ordered.push_back(*found);
      entries_.erase(found);
    } else {
      ordered.push_back(makeEntry(run, built_));
    }
  }
  // The widgets are managed: removing a revealer lets it go with its card, so the old entries must
  // be replaced before anything reads them.
  for (auto& gone : entries_) remove(*gone.revealer);
  entries_ = std::move(ordered);
  std::vector<AgentRunCard*> started;
  Gtk::Widget* previous = nullptr;
  // Chains each entry behind the previous one. With B, A in place and C new in front, C goes to
  // the start, B after C and A after B.
  for (auto& entry : entries_) {
    const bool placed = entry.revealer->get_parent() != nullptr;
    if (previous && placed) reorder_child_after(*entry.revealer, *previous);
    else if (previous) insert_child_after(*entry.revealer, *previous);
    else if (placed) reorder_child_at_start(*entry.revealer);
    else insert_child_at_start(*entry.revealer);
    // A run that arrives while the list shows has just been started.
    if (!placed && built_ && entry.card->run()->isRunning()) started.push_back(entry.card);
    previous = entry.revealer;
  }
  for (AgentRunCard* card : started) card->tellStarted();
  built_ = true;
  changed_.emit();
}

}  // namespace quor
