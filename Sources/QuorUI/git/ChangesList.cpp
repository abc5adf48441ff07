#include "QuorUI/git/ChangesList.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/root.h>
#include <gtkmm/signallistitemfactory.h>

#include <algorithm>

#include "QuorUI/git/ChangeRow.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

constexpr int changesMinimumHeight = 340, minimumListHeight = 160;
// The least width a diff is read at beside the list, and its height under it.
constexpr int diffBesideWidth = 360, diffUnderHeight = 260;
constexpr int sidesSpacing = 14;

const FileChange* findChange(const std::optional<RepoStatus>& status, const std::string& path) {
  if (!status) return nullptr;
  const auto& changes = status->changes;
  const auto found = std::find_if(changes.begin(), changes.end(), [&](const FileChange& c) { return c.path == path; });
  return found == changes.end() ? nullptr : &*found;
}

}  // namespace

ChangesList::FileGrid::FileGrid() : Glib::ObjectBase("QuorChangeGrid") { ListFocus::installOneStop(*this); }

ChangesList::ChangesList(std::shared_ptr<GitModel> git, std::function<void(const FileChange&)> askDiscard)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      git_(std::move(git)),
      askDiscard_(std::move(askDiscard)),
      model_(ValueListModel<FileChange>::create([](const FileChange& a, const FileChange& b) { return a.path == b.path; })),
      selection_(Gtk::SingleSelection::create(model_)),
      commitBox_(git_),
      sides_(column_, diff_, WrapRow::Fill::trailing, diffBesideWidth, sidesSpacing, sidesSpacing) {
  GitStyle::install();
  set_size_request(-1, changesMinimumHeight);

  stageAll_.set_valign(Gtk::Align::CENTER);
  AccessibleName::set(stageAll_, "Stage all changes");
  // Mixed, a press stages everything, as the box now says.
  stageAllToggled_ = stageAll_.signal_toggled().connect(sigc::track_object(
      [this] {
        stageAll_.set_inconsistent(false);
        stageAll(stageAll_.get_active(), alive_.get_token()).detach();
      },
      *this));
  count_.add_css_class("quor-git-count");
  header_.append(stageAll_);
  header_.append(count_);
  header_.set_margin_start(9);
  column_.append(header_);

  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        const auto toggle = [this](const FileChange& change) { git_->toggleStage(change).detach(); };
        item->set_child(*Gtk::make_managed<ChangeRow>(toggle, askDiscard_));
      },
      *this));
  factory->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    static_cast<ChangeRow*>(item->get_child())
        ->bind(std::dynamic_pointer_cast<ValueItem<FileChange>>(item->get_item()));
  });
  factory->signal_unbind().connect(
      [](const Glib::RefPtr<Gtk::ListItem>& item) { static_cast<ChangeRow*>(item->get_child())->unbind(); });
  selection_->set_autoselect(false);
  selection_->set_can_unselect(true);
  selectionChanged_ =
      selection_->signal_selection_changed().connect(sigc::track_object([this](guint, guint) { picked(); }, *this));
  list_.set_max_columns(1);
  list_.set_model(selection_);
  list_.set_factory(factory);
  list_.add_css_class("quor-git-list");
  AccessibleName::set(list_, "Changed files");
  // Ahead of the grid's own keys: Space stages or unstages the focused change, Delete asks to
  // discard it, Right goes to its diff.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object([this](guint key, guint, Gdk::ModifierType) { return pressed(key); }, *this), false);
  list_.add_controller(keys);
  files_.set_child(list_);
  // The changes take the focus; without one the list is no stop of Tab (as the diff is not):
  // the scrolled window would take the focus itself, a bare box that names nothing, or, kept from
  // taking it, claim it took it and hold Tab where it was.
  files_.set_focusable(false);
  files_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  files_.set_min_content_height(minimumListHeight);
  files_.set_vexpand(true);
  auto* surface = GitStyle::surface(files_);
  surface->set_vexpand(true);
  column_.append(*surface);
  column_.set_size_request(columnWidth, -1);
  column_.set_hexpand(true);  // under it, the diff has the row's width, and so has the list
  // Under the list, the diff comes before the commit box, where the file picked shows at once.
  commitBox_.set_hexpand(true);
  sides_.setFoot(commitBox_);
  diff_.set_size_request(-1, diffUnderHeight);
  diff_.setWayBack(sigc::track_object([this] { return backToShownChange(); }, *this));
  sides_.set_vexpand(true);
  append(sides_);

  git_->status.signalChanged().connect(sigc::mem_fun(*this, &ChangesList::syncStatus));
  git_->selectedFile.signalChanged().connect(sigc::mem_fun(*this, &ChangesList::syncSelection));
  git_->diffText.signalChanged().connect(sigc::track_object([this] { diff_.setText(git_->diffText.get()); }, *this));
  syncStatus();
  diff_.setText(git_->diffText.get());
}

ChangesList::~ChangesList() { alive_.request_stop(); }

Task<void> ChangesList::stageAll(bool stage, std::stop_token alive) {
  ++stagingAll_;
  const auto git = git_;
  auto staging = git->stageAll(stage);
  co_await staging;
  if (alive.stop_requested()) co_return;
  --stagingAll_;
  syncStageAll();
}

ChangeRow* ChangesList::rowOf(const std::string& path) {
  for (auto* cell = list_.get_first_child(); cell; cell = cell->get_next_sibling())
    if (auto* row = dynamic_cast<ChangeRow*>(cell->get_first_child()); row && row->change() && row->change()->path == path)
      return row;
  return nullptr;
}

bool ChangesList::backToShownChange() {
  const auto& shown = git_->selectedFile.get();
  if (!shown) return false;
  ChangeRow* row = rowOf(shown->path);
  if (!row) {
    const auto& values = model_->values();
    const auto found = std::find_if(values.begin(), values.end(), [&](const FileChange& c) { return c.path == shown->path; });
    if (found == values.end()) return false;
    list_.activate_action("list.scroll-to-item", Glib::Variant<guint32>::create(static_cast<guint32>(found - values.begin())));
    row = rowOf(shown->path);
  }
  return row && row->grab_focus();
}

void ChangesList::syncStatus() {
  const auto& status = git_->status.get();
  selectionChanged_.block();
  model_->update(status ? status->changes : std::vector<FileChange>{});
  selectionChanged_.unblock();
  files_.set_can_focus(!model_->values().empty());
  syncSelection();
  syncStageAll();
  count_.set_text(GitText::changedFiles(status ? status->changes.size() : 0));
}

void ChangesList::syncStageAll() {
  if (stagingAll_ > 0) return;
  stageAllToggled_.block();
  stageAll_.set_active(GitText::allStaged(git_->status.get(), git_->stagedForCommit()));
  stageAll_.set_inconsistent(GitText::partlyStaged(git_->status.get(), git_->stagedForCommit()));
  stageAllToggled_.unblock();
}

void ChangesList::syncSelection() {
  guint position = GTK_INVALID_LIST_POSITION;
  if (const auto& selected = git_->selectedFile.get()) {
    const auto& values = model_->values();
    const auto found = std::find_if(values.begin(), values.end(), [&](const FileChange& c) { return c.path == selected->path; });
    if (found != values.end()) position = static_cast<guint>(found - values.begin());
  }
  if (selection_->get_selected() == position) return;
  selectionChanged_.block();
  selection_->set_selected(position);
  selectionChanged_.unblock();
}

// The user moved the selection: a change loads its diff; nothing, or a path no longer listed,
// leaves the model's selection as it was, and the highlight goes back to it.
void ChangesList::picked() {
  const guint position = selection_->get_selected();
  const auto& values = model_->values();
  const FileChange* change = position < values.size() ? findChange(git_->status.get(), values[position].path) : nullptr;
  if (!change) return syncSelection();
  git_->select(*change).detach();
  if (stacksDiff()) showDiff();
}

// Under the list, a diff may start below the page's fold: the page scrolls until it shows whole,
// but never so far that the row picked from the keyboard leaves the top.
void ChangesList::showDiff() {
  auto* page = dynamic_cast<Gtk::ScrolledWindow*>(get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  if (!page) return;
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(GTK_WIDGET(diff_.gobj()), GTK_WIDGET(page->gobj()), &bounds)) return;
  const double below = bounds.origin.y + bounds.size.height + sidesSpacing - page->get_height();
  if (below <= 0) return;
  double by = std::min<double>(below, bounds.origin.y);
  graphene_rect_t focused;
  if (auto* row = focusedRow(); row && gtk_widget_compute_bounds(GTK_WIDGET(row->gobj()), GTK_WIDGET(page->gobj()), &focused))
    by = std::min<double>(by, focused.origin.y);
  if (by <= 0) return;
  const auto scrolling = page->get_vadjustment();
  scrolling->set_value(scrolling->get_value() + by);
}

// The row of the cell that holds the focus: its box, or the cell itself.
ChangeRow* ChangesList::focusedRow() {
  auto* root = list_.get_root();
  for (Gtk::Widget* widget = root ? root->get_focus() : nullptr; widget; widget = widget->get_parent())
    if (widget->get_parent() == &list_) return dynamic_cast<ChangeRow*>(widget->get_first_child());
  return nullptr;
}

bool ChangesList::pressed(guint key) {
  const ChangeRow* row = focusedRow();
  const FileChange* change = row && row->change() ? findChange(git_->status.get(), row->change()->path) : nullptr;
  if (key == GDK_KEY_space || key == GDK_KEY_KP_Space) {
    if (change) git_->toggleStage(*change).detach();
    return change != nullptr;
  }
  if (key == GDK_KEY_Delete || key == GDK_KEY_KP_Delete) {
    if (change) askDiscard_(*change);
    return change != nullptr;
  }
  // The diff beside the list (or under it) is where Right goes: Tab leaves the list for the
  // control after it, which is not always the diff.
  if (key == GDK_KEY_Right || key == GDK_KEY_KP_Right) {
    if (row) diff_.takeFocus();
    return row != nullptr;
  }
  return false;
}

}  // namespace quor
