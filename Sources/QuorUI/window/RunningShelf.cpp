#include "QuorUI/window/RunningShelf.hpp"

#include <giomm/appinfo.h>
#include <gtkmm/button.h>

#include "QuorCore/projects/OpenPort.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/window/RunningPorts.hpp"

namespace quor {

RunningShelf::RunningShelf(AppModel& model) : ShelfRow("Running now"), model_(model), deferred_([this] { sync(); }) {
  model_.processes().signalStatesChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  model_.signalDerivedChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  sync();
}

void RunningShelf::sync() {
  const auto& states = model_.processes().states();
  std::vector<Card> cards;
  for (const auto& project : model_.runningProjects())
    cards.push_back({project, RunningPorts::detail(states, project.id), openPort(states, project.id)});
  // Cards that would show the same stay as they are, and the focus and what was said there with
  // them.
  if (cards == shown_) return;
  shown_ = std::move(cards);
  clear();
  for (const auto& shown : *shown_) add(card(shown));
  set_visible(!empty());
  // A card whose Stop had the focus goes once its project has stopped: the control that takes
  // the focus from it says so.
  if (settleFocus() == Focus::movedOn && stopping_ && stopping_->id == focusedProject())
    Spoken::say(*this, RunningPorts::stopped(stopping_->name));
}

ShelfCard& RunningShelf::card(const Card& shown) {
  const Project& project = shown.project;
  auto* card = Gtk::make_managed<ShelfCard>(project, [this, id = project.id] {
    model_.page.set(AppPage::project(id));
    model_.detailTab.set(DetailTab::logs);
  });
  card->setDetail(shown.detail);
  if (shown.openPort) {
    auto* open = Gtk::make_managed<Gtk::Button>("Open");
    AccessibleName::set(*open, RunningPorts::openName(project.name, *shown.openPort));
    open->add_css_class("quor-shelf-open");
    open->set_cursor("pointer");  // drawn as a link
    open->signal_clicked().connect(
        sigc::track_object([this, address = RunningPorts::openAddress(*shown.openPort)] { model_.openAddress(address); },
                           *this));
    card->addControl(*open);
  }
  card->addControl(Gtk::make_managed<Pill>("Stop", PillStyle::destructive, "stop.fill",
                                           [this, project] {
                                             stopping_ = project;
                                             model_.stop(project).detach();
                                           })
                       ->nameAs(BrowserText::stopName(project.name)));
  return *card;
}

}  // namespace quor
