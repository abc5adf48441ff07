#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace quor {

// Enumerations with string raw values: each specialises `RawValues<E>` with a `table` of
// (case, raw value) pairs in declaration order. The raw value is also the persisted form.
template <class E>
struct RawValues;

template <class E>
constexpr std::string_view rawValue(E value) {
  for (const auto& [item, raw] : RawValues<E>::table)
    if (item == value) return raw;
  return {};
}

// Exact, case-sensitive match; any other text gives no value.
template <class E>
constexpr std::optional<E> fromRaw(std::string_view raw) {
  for (const auto& [item, text] : RawValues<E>::table)
    if (text == raw) return item;
  return std::nullopt;
}

template <class E>
constexpr auto allCases() {
  constexpr auto& table = RawValues<E>::table;
  std::array<E, table.size()> cases{};
  for (std::size_t i = 0; i < table.size(); ++i) cases[i] = table[i].first;
  return cases;
}

}  // namespace quor
