/*
 * Turns the command line into checked options or, at the first fault, a message for the user. The
 * arguments are read once from left to right. The checks that need them all, for a missing kind
 * and for a family the kind does not come in, wait until after the loop, so the flags may stand in
 * any order.
 */
#include "widgets/WidgetOptions.hpp"

namespace quor {
namespace {

std::string choices(const auto& table) {
  std::string text;
  for (const auto& [value, raw] : table) text += (text.empty() ? "" : "|") + std::string(raw);
  return text;
}

}  // namespace

std::string WidgetOptions::usage() {
  return "Usage: brantic-widgets --kind " + choices(RawValues<WidgetKind>::table) + " [--family " +
         choices(RawValues<WidgetFamily>::table) + "] [--preview]";
}

std::variant<WidgetOptions, std::string> WidgetOptions::parse(const std::vector<std::string>& arguments) {
  WidgetOptions options;
  // `options.kind` starts as a valid kind, so its value alone cannot show that --kind was left
  // out.
  bool hasKind = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--preview") {
      options.isPreview = true;
      continue;
    }
    if (argument != "--kind" && argument != "--family") return "Unknown argument: " + argument;
    if (i + 1 == arguments.size()) return argument + " needs a value";
    // Consumes the value too, so `--kind --preview` looks up a kind called --preview.
    const std::string& value = arguments[++i];
    if (argument == "--kind") {
      const auto kind = fromRaw<WidgetKind>(value);
      if (!kind) return "No widget of the kind " + value;
      options.kind = *kind;
      hasKind = true;
    } else {
      const auto family = fromRaw<WidgetFamily>(value);
      if (!family) return "No widget family " + value;
      options.family = *family;
    }
  }
  if (!hasKind) return "Which widget? " + usage();
  const auto& widget = QuorWidgetsBundle::configuration(options.kind);
  if (!widget.supports(options.family))
    return std::string(widget.displayName) + " has no " + std::string(rawValue(options.family)) + " size";
  return options;
}

}  // namespace quor
