#include "QuorUI/browser/CardGrid.hpp"

#include <algorithm>

#include "QuorUI/browser/CollectionCard.hpp"
#include "QuorUI/design/layout/Children.hpp"

namespace quor {
namespace {

// One cell: asks for a column's minimum width, so the grid fits as many columns as that
// allows, and shows its card at most a column's maximum wide, centred in what it is given.
class GridCell : public Gtk::Widget {
 public:
  explicit GridCell(Gtk::Widget& card) : Glib::ObjectBase("QuorGridCell") {
    card.set_parent(*this);
    // A cell the grid lets go of is disposed before its C++ side goes, which then has no
    // widget left to ask: it lets go of its card while it is disposed.
    signal_destroy().connect(sigc::track_object([this] { unparentChildren(*this); }, *this));
  }
  ~GridCell() override { unparentChildren(*this); }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    minimumBaseline = naturalBaseline = -1;
    const Gtk::Widget* card = get_first_child();
    if (orientation == Gtk::Orientation::HORIZONTAL) {
      int cardMinimum = 0, cardNatural = 0;
      card->measure(orientation, forSize, cardMinimum, cardNatural, minimumBaseline, naturalBaseline);
      minimum = natural = std::max(CardColumns::minimumWidth, cardMinimum);
      return;
    }
    const int width = forSize < 0 ? -1 : std::min(forSize, CardColumns::maximumWidth);
    card->measure(orientation, width, minimum, natural, minimumBaseline, naturalBaseline);
  }

  void size_allocate_vfunc(int width, int height, int) override {
    const int shown = std::min(width, CardColumns::maximumWidth);
    get_first_child()->size_allocate(Gtk::Allocation((width - shown) / 2, 0, shown, height), -1);
  }
};

}  // namespace

CardGrid::CardGrid(AppModel& model) : model_(model) {
  set_selection_mode(Gtk::SelectionMode::NONE);
  set_homogeneous(true);
  set_row_spacing(CardColumns::spacing);
  set_column_spacing(CardColumns::spacing);
  set_min_children_per_line(1);
  set_max_children_per_line(64);
  set_valign(Gtk::Align::START);
  add_css_class("quor-card-grid");
}

void CardGrid::setNodes(const std::vector<ProjectNode>& nodes) {
  if (built_ && nodes == nodes_) return;
  built_ = true;
  nodes_ = nodes;
  while (Gtk::Widget* child = get_first_child()) remove(*child);
  cards_ = 0;
  for (const ProjectNode& node : nodes_) {
    Gtk::Widget* card = NodeCard::make(model_, node);
    if (!card) continue;
    append(*Gtk::make_managed<GridCell>(*card));
    ++cards_;
  }
}

}  // namespace quor
