#pragma once
#include <functional>
#include <string>
#include <vector>

#include "QuorUI/app/ProjectFilterSet.hpp"

namespace quor {

// The filter texts of the panel and the bar, decided without a window.
namespace FilterChips {

// One removable chip of the active filter bar: what it stands for (a kind, a framework, or one
// of the single-valued fields, whatever their value), its text and what pressing it takes away.
struct Active {
  std::string key;
  std::string title;
  std::function<void(ProjectFilterSet&)> remove;
};

// Kinds in declaration order, frameworks in plain string order, then the collections mode,
// the git state, running and pinned: one chip per active value.
std::vector<Active> active(const ProjectFilterSet& filters);
// The panel's framework chips: the model's framework names but those a Type chip already
// offers (a Docker or Flutter target's framework is its kind's name), in the given order.
std::vector<std::string> frameworkChoices(const std::vector<std::string>& available);
// What the filter button says of its badge: "1 filter on", "3 filters on"; nothing for none.
std::string filtersOn(int count);
// The line under the panel's Collections picker.
std::string describe(CollectionMode mode);
// Adds the value when missing, removes it when present.
template <class T>
void toggle(std::set<T>& values, const T& value) {
  if (!values.erase(value)) values.insert(value);
}

}  // namespace FilterChips
}  // namespace quor
