#pragma once
#include <map>
#include <optional>
#include <set>

namespace quor {

// The one rule by which a store joins its own changes to a file with another program's, both
// made since the version of the file they share (the base): where one side changed a thing, its
// change is taken; where both changed it alike, that; where both changed it differently, the two
// clash and this side's is kept (the store then keeps the other program's file beside its own).
// A thing a side does not have is one that side deleted, or never made.
namespace ThreeWayMerge {

enum class Side { ours, theirs };

struct Pick {
  Side side = Side::ours;
  bool clashed = false;
};

// `T` compares with ==; none where a side lacks the thing.
template <class T>
Pick pick(const T& base, const T& ours, const T& theirs) {
  if (ours == theirs || theirs == base) return {Side::ours, false};
  if (ours == base) return {Side::theirs, false};
  return {Side::ours, true};
}

template <class Key, class Value>
struct MergedMap {
  std::map<Key, Value> values;
  bool clashed = false;
};

// Three maps joined key by key.
template <class Key, class Value>
MergedMap<Key, Value> mergedByKey(const std::map<Key, Value>& base, const std::map<Key, Value>& ours,
                                  const std::map<Key, Value>& theirs) {
  const auto valueAt = [](const std::map<Key, Value>& map, const Key& key) -> std::optional<Value> {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional<Value>(found->second);
  };
  std::set<Key> keys;
  for (const auto* map : {&base, &ours, &theirs})
    for (const auto& entry : *map) keys.insert(entry.first);
  MergedMap<Key, Value> merged;
  for (const auto& key : keys) {
    const auto inBase = valueAt(base, key), inOurs = valueAt(ours, key), inTheirs = valueAt(theirs, key);
    const auto chosen = pick(inBase, inOurs, inTheirs);
    merged.clashed = merged.clashed || chosen.clashed;
    if (const auto& value = chosen.side == Side::ours ? inOurs : inTheirs) merged.values.emplace(key, *value);
  }
  return merged;
}

}  // namespace ThreeWayMerge
}  // namespace quor
