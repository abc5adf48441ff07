#pragma once
#include <array>
#include <string_view>

namespace quor {

// The small vector drawings of empty states, heroes, cards and the widgets.
enum class IllustrationKind {
  rocket,
  branchGraph,
  terminal,
  swatches,
  folders,
  telescope,
  widgets,
  power,
  pin,
  play,
  layers,
  phone,
  checklist,
  robot,
};

inline constexpr std::array allIllustrationKinds{
    IllustrationKind::rocket,  IllustrationKind::branchGraph, IllustrationKind::terminal,
    IllustrationKind::swatches, IllustrationKind::folders,    IllustrationKind::telescope,
    IllustrationKind::widgets, IllustrationKind::power,       IllustrationKind::pin,
    IllustrationKind::play,    IllustrationKind::layers,      IllustrationKind::phone,
    IllustrationKind::checklist, IllustrationKind::robot,
};

// The case name ("branchGraph"): the exporter's file names use it.
std::string_view illustrationName(IllustrationKind kind);

}  // namespace quor
