/*
 * Turns a card's id and the facts in the context into fixed texts, a drawing and, for some cards,
 * a closing announcement. `of` fills the whole card in one switch; `buttonName` later works from
 * the finished card's own id, button and headline, so it needs no context.
 */
#include "QuorUI/window/CTACard.hpp"

#include "QuorUI/window/RunningPorts.hpp"

namespace quor {
namespace {

std::string unsavedHeadline(int projects) {
  if (projects == 1) return "1 project has unsaved changes";
  return std::to_string(projects) + " projects have unsaved changes";
}

}  // namespace

CTACard CTACard::of(CTAID id, const CTAContext& context) {
  // Read ahead of the switch though only the resume card uses it; a missing name becomes empty
  // text rather than an exception.
  const std::string name = context.lastRunName.value_or("");
  switch (id) {
    case CTAID::gitIdentity:
      return {id, "Tell git who you are", "Add your name and email so your commits carry your name.", "Set up",
              IllustrationKind::branchGraph, {}};
    case CTAID::uncommitted:
      return {id, unsavedHeadline(context.projectsWithChanges),
              "Review what changed and commit it before it gets lost.", "Review", IllustrationKind::folders, {}};
    case CTAID::resume:
      return {id, "Pick up where you left off", "Start " + name + " again with the same setup.", "Run " + name,
              IllustrationKind::terminal, RunningPorts::starting(name)};
    case CTAID::addProject:
      return {id, "Start something new", "Create a folder or clone a repository and it shows up here.",
              "Add project", IllustrationKind::rocket, {}};
    case CTAID::login:
      return {id, "Start with your desktop", "Open Brantic when you log in so your projects are one click away.",
              "Turn on", IllustrationKind::power, "Brantic now opens when you log in."};
    case CTAID::themes:
      return {id, "Make it yours", "Pick a theme and light or dark appearance.", "Choose a theme",
              IllustrationKind::swatches, {}};
    case CTAID::widgets:
      return {id, "Keep an eye on your servers", "Add the Running Services widget to your desktop.", "Show me how",
              IllustrationKind::widgets, {}};
  }
  // Reached only by a value outside the listed ids. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new id.
  return {id, {}, {}, {}, IllustrationKind::rocket, {}};
}

std::string CTACard::buttonName() const {
  switch (id) {
    case CTAID::gitIdentity:
    case CTAID::uncommitted:
    case CTAID::login:
    // "Review" alone doesn't say what it acts on, so with three changed projects it becomes
    // "Review: 3 projects have unsaved changes".
    case CTAID::widgets: return button + ": " + headline;
    case CTAID::resume:
    case CTAID::addProject:
    case CTAID::themes: break;
  }
  return button;
}

}  // namespace quor
