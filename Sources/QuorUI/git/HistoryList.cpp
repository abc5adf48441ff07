/*
 * Shows the git model's commits as two-line rows in a scrolling list. Each change of the model's
 * history runs sync, which passes the new commits to the list model. GTK then has the factory
 * build rows in setup and fill them in bind, where a commit is paired with the clock's current
 * time. One row can serve many commits as the list scrolls, so whatever depends on a commit is set
 * in bind.
 */
#include "QuorUI/git/HistoryList.hpp"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/noselection.h>
#include <gtkmm/signallistitemfactory.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

constexpr int historyMinimumHeight = 300;

class CommitRow : public Gtk::Box {
 public:
  CommitRow() : Gtk::Box(Gtk::Orientation::VERTICAL, 2) {
    subject_.add_css_class("quor-git-subject");
    byline_.add_css_class("quor-git-byline");
    for (Gtk::Label* label : {&subject_, &byline_}) {
      label->set_xalign(0);
      label->set_ellipsize(Pango::EllipsizeMode::END);
      label->set_single_line_mode(true);
      append(*label);
    }
  }
  // Overwrites both texts, so nothing of the commit shown before is left. The relative date stays
  // as worked out from `now` until the next bind.
  void show(const CommitInfo& commit, std::chrono::system_clock::time_point now) {
    subject_.set_text(oneLine(commit.subject));
    byline_.set_text(GitText::byline(commit, now));
    // The list's row around it is what a screen reader meets.
    if (auto* row = get_parent()) AccessibleName::set(*row, GitText::commitName(commit, now));
  }

 private:
  Gtk::Label subject_;
  Gtk::Label byline_;
};

}  // namespace

HistoryList::Rows::Rows() : Glib::ObjectBase("QuorHistoryRows") { ListFocus::installOneStopAtFirstRow(*this); }

HistoryList::HistoryList(std::shared_ptr<GitModel> git, RelativeDate::Clock clock)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      git_(std::move(git)),
      clock_(std::move(clock)),
      model_(ValueListModel<CommitInfo>::create([](const CommitInfo& a, const CommitInfo& b) { return a.id == b.id; })) {
  GitStyle::install();
  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    item->set_child(*Gtk::make_managed<CommitRow>());
    item->set_activatable(false);
  });
  factory->signal_bind().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        static_cast<CommitRow*>(item->get_child())
            ->show(ValueListModel<CommitInfo>::valueOf(item->get_item()), clock_());
      },
      *this));
  list_.set_factory(factory);
  list_.set_model(Gtk::NoSelection::create(model_));
  list_.add_css_class("quor-git-list");
  list_.add_css_class("quor-git-history");
  AccessibleName::set(list_, "History");
  scroller_.set_child(list_);
  // Without sideways scrolling the rows' minimum width becomes the scroller's, so the ellipsized
  // labels are what let the column get narrow.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_min_content_height(historyMinimumHeight);
  scroller_.set_vexpand(true);
  add_css_class("quor-git-surface");
  append(scroller_);
  set_vexpand(true);
  git_->history.signalChanged().connect(sigc::mem_fun(*this, &HistoryList::sync));
  // The signal reports later changes only; commits already loaded are taken here.
  sync();
}

// A list that showed the newest commit goes on showing the newest: the list view holds on to the
// row it showed first, so a commit that arrives above it (a commit, a pull) would stay out of
// sight above the rows shown.
void HistoryList::sync() {
  // Read before the update, which can move the offset: at 0 the list is sent back to row 0
  // afterwards, at 120 no scroll is asked for.
  const bool showedNewest = list_.get_vadjustment()->get_value() <= 0;
  model_->update(git_->history.get());
  if (showedNewest && !model_->values().empty())
    list_.activate_action("list.scroll-to-item", Glib::Variant<guint32>::create(0));
}

}  // namespace quor
