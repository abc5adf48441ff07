#include "QuorUI/window/RunningShelf.hpp"

#include <giomm/appinfo.h>
#include <gtkmm/button.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/window/RunningPorts.hpp"

namespace quor {

RunningShelf::RunningShelf(AppModel& model) : ShelfRow("Running now"), model_(model), deferred_([this] { sync(); }) {
  model_.processes().signalStatesChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  model_.signalDerivedChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  sync();
}

void RunningShelf::sync() {
  clear();
  for (const auto& project : model_.runningProjects()) {
    auto* card = Gtk::make_managed<ShelfCard>(project, [this, id = project.id] {
      model_.page.set(AppPage::project(id));
      model_.detailTab.set(DetailTab::logs);
    });
    const auto ports = RunningPorts::ports(model_.processes().states(), project.id);
    card->setDetail(RunningPorts::detail(model_.processes().states(), project.id));
    if (const auto address = RunningPorts::openAddress(ports)) {
      auto* open = Gtk::make_managed<Gtk::Button>("Open");
      AccessibleName::set(*open, RunningPorts::openName(ports.front()));
      open->add_css_class("quor-shelf-open");
      open->signal_clicked().connect(
          sigc::track_object([this, address = *address] { model_.openAddress(address); }, *this));
      card->addControl(*open);
    }
    card->addControl(Gtk::make_managed<Pill>("Stop", PillStyle::destructive, "stop.fill",
                                             [this, project] { model_.stop(project).detach(); })
                         ->nameAs("Stop " + oneLine(project.name)));
    add(*card);
  }
  set_visible(!empty());
}

}  // namespace quor
