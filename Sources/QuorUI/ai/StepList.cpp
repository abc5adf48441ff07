#include "QuorUI/ai/StepList.hpp"

#include <gtkmm/noselection.h>
#include <gtkmm/signallistitemfactory.h>

#include <vector>

#include "QuorUI/ai/StepRow.hpp"

namespace quor {

class StepList::StepItem : public Glib::Object {
 public:
  static Glib::RefPtr<StepItem> create(std::size_t position) {
    return Glib::make_refptr_for_instance(new StepItem(position));
  }
  std::size_t position() const { return position_; }

 private:
  explicit StepItem(std::size_t position) : Glib::ObjectBase(typeid(StepItem)), position_(position) {}
  std::size_t position_;
};

StepList::StepList(std::shared_ptr<AgentRun> run) : run_(std::move(run)) {
  store_ = Gio::ListStore<StepItem>::create();
  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    item->set_activatable(false);
    item->set_selectable(false);
    item->set_child(*Gtk::make_managed<StepRow>());
  });
  factory->signal_bind().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto step = std::dynamic_pointer_cast<StepItem>(item->get_item());
        auto* row = dynamic_cast<StepRow*>(item->get_child());
        const auto& events = run_->events.get();
        const std::size_t dropped = run_->appendedEvents() - events.size();
        // A step the run already dropped leaves the list at the next sync.
        if (!step || !row || step->position() < dropped) return;
        row->showStep(events[step->position() - dropped], step->position(), true);
      },
      *this));
  list_ = Gtk::make_managed<Gtk::ListView>(Gtk::NoSelection::create(store_), factory);
  list_->add_css_class("quor-run-step-list");
  set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  set_propagate_natural_height(true);
  set_max_content_height(maximumHeight);
  set_child(*list_);
  sync();
}

StepList::~StepList() = default;

std::size_t StepList::size() const { return store_->get_n_items(); }

void StepList::sync() {
  const std::size_t total = run_->appendedEvents();
  const std::size_t dropped = total - run_->events.get().size();
  const std::size_t shown = store_->get_n_items();
  const std::size_t stale = std::min(shown, dropped > first_ ? dropped - first_ : 0);
  const std::size_t end = first_ + shown;
  std::vector<Glib::RefPtr<StepItem>> added;
  for (std::size_t position = std::max(end, dropped); position < total; ++position)
    added.push_back(StepItem::create(position));
  if (stale == 0 && added.empty()) return;
  if (stale > 0) store_->splice(0, static_cast<guint>(stale), std::vector<Glib::RefPtr<StepItem>>{});
  first_ = stale == shown ? std::max(end, dropped) : first_ + stale;
  if (!added.empty()) store_->splice(store_->get_n_items(), 0, added);
}

}  // namespace quor
