/*
 * Keeps one card per pinned project in the row. A change of the model's derived data goes to
 * deferred_, whose sync makes the cards anew; a change of a run state or a git badge goes straight
 * to describeCards, which leaves the cards standing and only rewrites what they say.
 */
#include "QuorUI/window/PinnedShelf.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"

namespace quor {

PinnedShelf::PinnedShelf(AppModel& model) : ShelfRow("Pinned"), model_(model), deferred_([this] { sync(); }) {
  // sigc does not track a bare lambda: track_object drops the connection with the shelf, as
  // mem_fun does below for a trackable object.
  model_.signalDerivedChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  model_.processes().signalStatesChanged().connect(sigc::mem_fun(*this, &PinnedShelf::describeCards));
  model_.gitBadges.signalChanged().connect(sigc::mem_fun(*this, &PinnedShelf::describeCards));
  sync();
}

void PinnedShelf::describeCards() {
  for (auto* child = cards().get_first_child(); child; child = child->get_next_sibling())
    if (auto* card = dynamic_cast<ShelfCard*>(child))
      if (const auto project = model_.project(card->projectID()))
        Spoken::describe(*card, ProjectCard::description(model_, *project));
}

void PinnedShelf::sync() {
  // The order matters: clear notes where the focus was, and settleFocus uses that once the new
  // cards stand, also when the shelf is now hidden and empty.
  clear();
  set_visible(shows(model_));
  if (get_visible()) addCards();
  settleFocus();
}

void PinnedShelf::addCards() {
  for (const auto& project : model_.pinnedProjects()) {
    auto* card = Gtk::make_managed<ShelfCard>(project, [this, id = project.id] {
      model_.page.set(AppPage::project(id));
      model_.detailTab.set(DetailTab::overview);
    });
    card->setDetail(ProjectSubtitle::text(project));
    const bool running = model_.isRunning(project);
    // The run control of the project cards is not in this branch yet: a one-click toggle.
    const std::string title = running ? "Stop" : "Run";
    card->addControl(Gtk::make_managed<Pill>(title, running ? PillStyle::destructive : PillStyle::prominent,
                                             running ? "stop.fill" : "play.fill",
                                             [this, project] { model_.toggleRun(project).detach(); })
                         ->nameAs(title + " " + oneLine(project.name)));
    add(*card);
  }
  // Last, since setDetail has each card say its subtitle, which this replaces with the fuller
  // description.
  describeCards();
}

}  // namespace quor
