/*
 * Keeps the one table of widget kinds with their texts, families and backgrounds, and answers
 * lookups by kind and by family.
 */
#include "widgets/QuorWidgetsBundle.hpp"

#include <algorithm>

namespace quor {

bool WidgetConfiguration::supports(WidgetFamily family) const { return std::ranges::find(families, family) != families.end(); }

namespace QuorWidgetsBundle {

const std::vector<WidgetConfiguration>& widgets() {
  using enum WidgetFamily;
  // Built on the first call and kept until the program ends, so the references handed out here and
  // by configuration() stay valid.
  static const std::vector<WidgetConfiguration> all{
      {WidgetKind::runningServices, "Running Services", "Your live dev servers and their ports.",
       {systemSmall, systemMedium, systemLarge}, WidgetBackground::brandGradient},
      {WidgetKind::quickLaunch, "Quick Launch", "Start your pinned projects with one click.",
       {systemSmall, systemMedium}, WidgetBackground::soft},
      {WidgetKind::tasks, "Tasks", "What you've finished and what's still open across your projects.",
       {systemSmall, systemMedium, systemLarge}, WidgetBackground::soft},
  };
  return all;
}

const WidgetConfiguration& configuration(WidgetKind kind) {
  // The result is dereferenced unchecked, which holds because each WidgetKind has a row in the
  // table: a new kind needs its row there too.
  return *std::ranges::find(widgets(), kind, &WidgetConfiguration::kind);
}

WidgetSize size(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return {170, 170};
    case WidgetFamily::systemMedium: return {364, 170};
    // Leaves the switch for the return below, so the function has a value on every path.
    case WidgetFamily::systemLarge: break;
  }
  return {364, 382};
}

}  // namespace QuorWidgetsBundle
}  // namespace quor
