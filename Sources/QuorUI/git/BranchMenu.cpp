#include "QuorUI/git/BranchMenu.hpp"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/image.h>
#include <gtkmm/noselection.h>
#include <gtkmm/root.h>
#include <gtkmm/separator.h>
#include <gtkmm/signallistitemfactory.h>

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/TextFold.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/git/GitStyle.hpp"

namespace quor {
namespace {

constexpr int branchMenuWidth = 300;
// The list's height: at most this, and no more than the window has under the menu's button
// (less the filter, "New branch…" and a margin), but never under a few rows.
constexpr int mostListHeight = 420, leastListHeight = 96, besideList = 200;

// A name as `TextFold` folds it. Most branch names are ASCII, whose folding is their lower case:
// tens of thousands of them fold at once as the first letter of a filter is typed.
std::string foldedName(const std::string& name) {
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return TextFold::folded(name);
  std::string lower = name;
  for (char& c : lower) c = g_ascii_tolower(c);
  return lower;
}

// One branch: a menu item that says whether it is the current branch.
bool isDown(guint key) { return key == GDK_KEY_Down || key == GDK_KEY_KP_Down; }

class BranchRow : public Gtk::Button {
 public:
  explicit BranchRow(std::function<void(const std::string&)> choose) : choose_(std::move(choose)) {
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_MENU_ITEM, nullptr);
    add_css_class("flat");
    add_css_class("quor-git-menu-item");
    mark_.set_from_icon_name(Symbols::iconName("checkmark"));
    AccessibleName::decorative(mark_);
    title_.set_xalign(0);
    title_.set_ellipsize(Pango::EllipsizeMode::END);
    title_.set_single_line_mode(true);
    face_.append(mark_);
    face_.append(title_);
    set_child(face_);
    signal_clicked().connect(sigc::track_object([this] { choose_(name_); }, *this));
  }

  const std::string& name() const { return name_; }

  void show(const std::string& name) {
    name_ = name;
    const std::string shown = oneLine(name);
    title_.set_text(shown);
    AccessibleName::set(*this, shown);
    // The cell the grid holds the row in is what a screen reader meets first.
    AccessibleName::nameCell(*this, shown);
  }

  void mark(bool current) {
    mark_.set_opacity(current ? 1 : 0);
    AccessibleName::setChosen(*this, current);
  }

 private:
  std::function<void(const std::string&)> choose_;
  std::string name_;
  Gtk::Box face_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Image mark_;
  Gtk::Label title_;
};

}  // namespace

BranchMenu::BranchGrid::BranchGrid() : Glib::ObjectBase("QuorBranchGrid") { ListFocus::installOneStop(*this); }

BranchMenu::BranchMenu(Actions actions)
    : actions_(std::move(actions)), model_(ValueListModel<std::string>::create(std::equal_to<std::string>())) {
  GitStyle::install();
  add_css_class("quor-git-branch-menu");
  AccessibleName::set(*this, "Branches");
  set_has_arrow(false);
  content_.set_size_request(branchMenuWidth, -1);

  filter_.set_placeholder_text("Filter branches");
  AccessibleName::set(filter_, "Filter branches");
  filter_.signal_changed().connect(sigc::mem_fun(*this, &BranchMenu::refilter));
  // Down goes on to the branches, as Tab does.
  auto filterKeys = Gtk::EventControllerKey::create();
  filterKeys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType) {
            if (!isDown(key)) return false;
            list_.child_focus(Gtk::DirectionType::TAB_FORWARD);
            return true;
          },
          *this),
      false);
  filter_.add_controller(filterKeys);
  content_.append(filter_);

  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->set_child(*Gtk::make_managed<BranchRow>(sigc::mem_fun(*this, &BranchMenu::choose)));
        item->set_activatable(false);
      },
      *this));
  factory->signal_bind().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = static_cast<BranchRow*>(item->get_child());
        row->show(ValueListModel<std::string>::valueOf(item->get_item()));
        markCurrent(*row);
      },
      *this));
  list_.set_max_columns(1);
  list_.set_factory(factory);
  list_.set_model(Gtk::NoSelection::create(model_));
  list_.add_css_class("quor-git-branches");
  AccessibleName::set(list_, "Branches");
  // The menu's items are one column: Down from the last branch goes on to "New branch…", where
  // the list's own keys would stop, and Up from there comes back to the branch it came from.
  auto listKeys = Gtk::EventControllerKey::create();
  listKeys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  listKeys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType) {
            return isDown(key) && focusIsOnLastBranch() && newBranch_.grab_focus();
          },
          *this),
      false);
  list_.add_controller(listKeys);
  scroller_.set_child(list_);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_propagate_natural_height(true);
  scroller_.set_focusable(false);
  content_.append(scroller_);
  noMatch_.set_text("No branch matches");
  noMatch_.add_css_class("quor-git-placeholder");
  noMatch_.set_visible(false);
  content_.append(noMatch_);

  content_.append(*Gtk::make_managed<Gtk::Separator>());
  newBranch_.set_label("New branch\u2026");
  g_object_set(newBranch_.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_MENU_ITEM, nullptr);
  newBranch_.add_css_class("flat");
  newBranch_.add_css_class("quor-git-menu-item");
  if (auto* label = dynamic_cast<Gtk::Label*>(newBranch_.get_child())) label->set_xalign(0);
  newBranch_.signal_clicked().connect(sigc::mem_fun(*this, &BranchMenu::openNewBranch));
  auto itemKeys = Gtk::EventControllerKey::create();
  itemKeys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType) {
            return (key == GDK_KEY_Up || key == GDK_KEY_KP_Up) && scroller_.get_visible() &&
                   list_.child_focus(Gtk::DirectionType::TAB_BACKWARD);
          },
          *this),
      false);
  newBranch_.add_controller(itemKeys);
  content_.append(newBranch_);
  set_child(content_);

  // Escape closes the menu as its own key does, but with the focus back on the menu's button.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            close();
            return true;
          },
          *this),
      false);
  add_controller(keys);
  signal_show().connect(sigc::mem_fun(*this, &BranchMenu::opened));
  signal_map().connect(sigc::track_object(
      [this] {
        scrollToCurrent();
        filter_.grab_focus();
      },
      *this));
}

std::vector<std::string> BranchMenu::foldedNames(const std::vector<std::string>& names) {
  std::vector<std::string> folded;
  folded.reserve(names.size());
  for (const auto& name : names) folded.push_back(foldedName(name));
  return folded;
}

std::vector<std::string> BranchMenu::matching(const std::vector<std::string>& names,
                                              const std::vector<std::string>& folded, std::string_view query) {
  const std::string wanted = foldedName(std::string(TextFold::trimmedQuery(query)));
  if (wanted.empty()) return names;
  std::vector<std::string> found;
  for (std::size_t i = 0; i < names.size() && i < folded.size(); ++i)
    if (folded[i].find(wanted) != std::string::npos) found.push_back(names[i]);
  return found;
}

void BranchMenu::setBranches(const std::vector<std::string>& names) {
  if (names == names_) return;
  names_ = names;
  foldedFresh_ = false;
  if (get_visible()) refilter();
}

void BranchMenu::setCurrent(const std::string& branch) {
  if (branch == current_) return;
  current_ = branch;
  for (auto* cell = list_.get_first_child(); cell; cell = cell->get_next_sibling())
    if (auto* row = dynamic_cast<BranchRow*>(cell->get_first_child())) markCurrent(*row);
}

bool BranchMenu::focusIsOnLastBranch() {
  GtkWidget* cell = gtk_widget_get_focus_child(GTK_WIDGET(list_.gobj()));
  const auto* row = cell ? dynamic_cast<BranchRow*>(Glib::wrap(cell)->get_first_child()) : nullptr;
  return row && !listed().empty() && row->name() == listed().back();
}

void BranchMenu::markCurrent(Gtk::Button& row) {
  auto& branch = static_cast<BranchRow&>(row);
  branch.mark(!current_.empty() && branch.name() == current_);
}

Gtk::Button* BranchMenu::rowOf(const std::string& branch) {
  for (auto* cell = list_.get_first_child(); cell; cell = cell->get_next_sibling())
    if (auto* row = dynamic_cast<BranchRow*>(cell->get_first_child()); row && row->name() == branch && cell->get_child_visible())
      return row;
  return nullptr;
}

// Each opening starts anew: no filter, the current branch in view, the focus on the filter.
void BranchMenu::opened() {
  fitToWindow();
  if (filter_.get_text().empty()) refilter();
  else filter_.set_text("");
}

void BranchMenu::scrollToCurrent() {
  const auto& listed = model_->values();
  if (const auto at = std::find(listed.begin(), listed.end(), current_); at != listed.end())
    list_.activate_action("list.scroll-to-item", Glib::Variant<guint32>::create(static_cast<guint32>(at - listed.begin())));
}

// The list is emptied before it is filled again, which also takes its keyboard place back to
// its first row: the next Down or Tab from the filter goes to the first branch listed.
void BranchMenu::refilter() {
  const std::string query = filter_.get_text();
  if (!query.empty() && !foldedFresh_) {
    folded_ = foldedNames(names_);
    foldedFresh_ = true;
  }
  auto shown = query.empty() ? names_ : matching(names_, folded_, query);
  noMatch_.set_visible(shown.empty() && !names_.empty());
  scroller_.set_visible(!shown.empty());
  model_->replace({});
  model_->replace(std::move(shown));
}

void BranchMenu::fitToWindow() {
  auto* button = get_parent();
  auto* window = button ? dynamic_cast<Gtk::Widget*>(button->get_root()) : nullptr;
  int room = mostListHeight;
  graphene_rect_t bounds;
  if (window && gtk_widget_compute_bounds(GTK_WIDGET(button->gobj()), GTK_WIDGET(window->gobj()), &bounds))
    room = window->get_height() - static_cast<int>(bounds.origin.y + bounds.size.height) - besideList;
  scroller_.set_max_content_height(std::clamp(room, leastListHeight, mostListHeight));
}

void BranchMenu::choose(const std::string& branch) {
  close();
  actions_.switchTo(branch);
}

// The dialog is shown from the main loop, ahead of the next frame: the menu stays until it has
// taken the focus from the item, and closes then, in the same turn, before anything is drawn.
// Given to the menu's button first, the focus would be heard there on its way, and as
// unavailable under the dialog; left on the item of a menu that closed, it would be told there
// again as the menu's surface goes. Should no dialog come, the focus goes back to the button.
void BranchMenu::openNewBranch() {
  actions_.newBranch();
  Glib::signal_idle().connect_once(sigc::track_object(
                                       [this] {
                                         if (FocusSuccession::holds(*this)) close();
                                         else popdown();
                                       },
                                       *this),
                                   Glib::PRIORITY_HIGH_IDLE);
}

void BranchMenu::close() {
  if (auto* button = get_parent()) button->grab_focus();
  popdown();
}

}  // namespace quor
