/*
 * Derives chips and texts from the arguments and the raw value tables, keeping no state. A chip's
 * remove callback edits the set passed to it when it runs, not the one it was built from, so it
 * takes away just its own value and leaves later changes to other filters alone.
 */
#include "QuorUI/browser/FilterChips.hpp"

#include <glibmm/ustring.h>

#include <algorithm>

#include "QuorKit/RawValue.hpp"

namespace quor::FilterChips {

std::vector<Active> active(const ProjectFilterSet& filters) {
  std::vector<Active> chips;
  // Walking the table rather than filters.kinds is what gives the chips declaration order.
  for (const auto& [kind, title] : RawValues<KindFilter>::table)
    if (filters.kinds.count(kind))
      chips.push_back({"kind:" + std::string(title), std::string(title), [kind = kind](ProjectFilterSet& set) { set.kinds.erase(kind); }});
  for (const std::string& name : filters.frameworks)  // a std::set keeps plain string order
    chips.push_back({"framework:" + name, name, [name](ProjectFilterSet& set) { set.frameworks.erase(name); }});
  // The key leaves the mode out: going from expand to hide changes the title but keeps the same
  // key. Removing the chip means returning to show, the mode that has no chip.
  if (filters.collections != CollectionMode::show)
    chips.push_back({"collections", "Collections: " + std::string(rawValue(filters.collections)),
                     [](ProjectFilterSet& set) { set.collections = CollectionMode::show; }});
  if (filters.git != GitFilter::any)
    chips.push_back({"git", std::string(rawValue(filters.git)), [](ProjectFilterSet& set) { set.git = GitFilter::any; }});
  if (filters.onlyRunning) chips.push_back({"running", "Running", [](ProjectFilterSet& set) { set.onlyRunning = false; }});
  if (filters.onlyPinned) chips.push_back({"pinned", "Pinned", [](ProjectFilterSet& set) { set.onlyPinned = false; }});
  return chips;
}

std::vector<std::string> frameworkChoices(const std::vector<std::string>& available) {
  std::vector<std::string> choices;
  for (const std::string& name : available) {
    // Both sides are casefolded, so "docker" is dropped when a kind is titled "Docker". Names that
    // stay keep their original spelling.
    const Glib::ustring folded = Glib::ustring(name).casefold();
    const bool isAType = std::ranges::any_of(RawValues<KindFilter>::table, [&](const auto& entry) {
      return Glib::ustring(std::string(entry.second)).casefold() == folded;
    });
    if (!isAType) choices.push_back(name);
  }
  return choices;
}

std::string filtersOn(int count) {
  if (count <= 0) return "";
  return std::to_string(count) + (count == 1 ? " filter on" : " filters on");
}

std::string describe(CollectionMode mode) {
  switch (mode) {
    case CollectionMode::show: return "Collections appear as cards you can open.";
    case CollectionMode::expand: return "The apps inside collections are listed alongside the others.";
    case CollectionMode::hide: return "Collections and the apps inside them are left out.";
    // Leaves the switch for the final return, so the function returns a text on every path without
    // a default label.
    case CollectionMode::only: break;
  }
  return "Only collections are shown.";
}

}  // namespace quor::FilterChips
