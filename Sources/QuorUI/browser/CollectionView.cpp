#include "QuorUI/browser/CollectionView.hpp"

#include "QuorUI/browser/BrowserText.hpp"

namespace quor {

CollectionView::CollectionView(AppModel& model, ProjectNode node)
    : model_(model),
      node_(std::move(node)),
      subtitle_(BrowserText::collectionSubtitle(node_.apps().size())),
      hero_("Collection", node_.name, subtitle_, IllustrationKind::folders,
            {HeroAction("Terminal here", "terminal", PillStyle::quiet, [this] { openTerminal(); })}),
      grid_(model) {
  set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  column_.set_margin(32);
  column_.append(hero_);
  column_.append(grid_);
  grid_.setNodes(node_.children);
  set_child(column_);
}

// The hero leaves its column before it is deleted, as design controls need.
CollectionView::~CollectionView() { column_.remove(hero_); }

void CollectionView::openTerminal() { model_.showTerminal(node_.url, AppPage::folder(node_.url.string())); }

}  // namespace quor
