/*
 * Builds the whole page once, in the constructor: the children that get a card are copied into
 * carded_, and the rows receive the hero as their leading item plus one id per card. Both
 * callbacks handed to the rows look a card up by its index in carded_, so that vector must keep
 * the order of the ids and stay unchanged afterwards.
 */
#include "QuorUI/browser/CollectionView.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/browser/CollectionCard.hpp"

namespace quor {
namespace {

// Between the hero and the cards.
constexpr int heroSpacing = 24;

}  // namespace

// Members initialise in declaration order, so node_ is filled before subtitle_ and hero_ read it;
// the parameter is already moved from by then.
CollectionView::CollectionView(AppModel& model, ProjectNode node)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      node_(std::move(node)),
      subtitle_(BrowserText::collectionSubtitle(node_.apps().size())),
      hero_("Collection", node_.name, subtitle_, IllustrationKind::folders,
            {HeroAction("Terminal here", "terminal", PillStyle::quiet, [this] { openTerminal(); })}),
      rows_({}, heroSpacing) {
  std::ranges::copy_if(node_.children, std::back_inserter(carded_), [](const ProjectNode& child) {
    return child.kind == ProjectNode::Kind::collection || child.project.has_value();
  });
  std::vector<std::string> ids;
  for (const ProjectNode& child : carded_) ids.push_back(child.id);
  rows_.setLeading({{&hero_, 0, oneLine(node_.name)}});
  rows_.showCards(
      std::move(ids), [this](std::size_t index) { return NodeCard::make(model_, carded_.at(index)); },
      [this](std::size_t index) { return oneLine(carded_.at(index).name); }, CardRows::CardMotion::liftAndAppear);
  rows_.set_hexpand(true);
  append(rows_);
}

void CollectionView::openTerminal() { model_.showTerminal(node_.url, AppPage::folder(node_.url.string())); }

}  // namespace quor
