#include "QuorUI/ai/StepList.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "QuorUI/ai/StepRow.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/layout/PageScroll.hpp"

namespace quor {
namespace {

constexpr int stepSpacing = 5;
// A step not made yet is thought as tall as its shown text would wrap at a card's width.
constexpr std::size_t charactersPerLine = 80;
constexpr int lineHeight = 16;

std::size_t textBytes(const AgentEvent& event) {
  if (const auto* said = event.asText()) return said->text.size();
  if (const auto* tool = event.asTool()) return tool->name.size() + tool->detail.size();
  if (const auto* result = event.asResult()) return result->summary.size();
  return 0;
}

}  // namespace

StepList::StepList(std::shared_ptr<AgentRun> run)
    : run_(std::move(run)), column_(stepSpacing, KeyedColumn::Making::nearScreen) {
  column_.add_css_class("quor-run-step-list");
  AccessibleName::set(column_, "Steps");
  set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  set_propagate_natural_height(true);
  set_max_content_height(maximumHeight);
  set_child(column_);
  PageScroll::passAtEnds(*this);
  column_.setEstimate([this](const std::string& key) { return estimatedHeight(key); });
  sync();
}

// GTK 4.8's scrolled area asks what it holds for its height at its least width, where a step's
// text would wrap a word to a line: given a width, the steps are measured at it. Without one,
// the least height is the greatest any width needs, which is the narrowest's.
void StepList::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  Gtk::ScrolledWindow::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
  if (orientation != Gtk::Orientation::VERTICAL) return;
  if (forSize >= 0) {
    int least = 0, ignored = -1;
    column_.measure(orientation, forSize, least, natural, ignored, ignored);
    natural = std::min(natural, maximumHeight);
  }
  minimum = natural;
}

int StepList::estimatedHeight(const std::string& key) const {
  const std::size_t position = std::stoull(key);
  const auto& events = run_->events.get();
  const std::size_t dropped = run_->appendedEvents() - events.size();
  if (position < dropped || position - dropped >= events.size()) return lineHeight;
  const std::size_t shown = std::min(textBytes(events[position - dropped]), StepRow::shownTextBytes);
  return static_cast<int>(shown / charactersPerLine + 1) * lineHeight;
}

StepList::~StepList() = default;

void StepList::sync() {
  const std::size_t total = run_->appendedEvents();
  const std::size_t dropped = total - run_->events.get().size();
  if (dropped == first_ && total == end_) return;
  first_ = dropped;
  end_ = total;
  std::vector<std::string> keys;
  keys.reserve(total - dropped);
  for (std::size_t position = dropped; position < total; ++position) keys.push_back(std::to_string(position));
  column_.show(keys, [this](const std::string& key) { return makeRow(key); }, std::nullopt);
}

Gtk::Widget* StepList::makeRow(const std::string& key) {
  const std::size_t position = std::stoull(key);
  const auto& events = run_->events.get();
  const std::size_t dropped = run_->appendedEvents() - events.size();
  // A step the run already dropped leaves the list at the next sync.
  if (position < dropped || position - dropped >= events.size()) return nullptr;
  auto* row = Gtk::make_managed<StepRow>();
  row->showStep(events[position - dropped], position, true);
  return row;
}

}  // namespace quor
