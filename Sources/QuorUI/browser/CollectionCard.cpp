/*
 * Builds the card of a browser node and opens a collection's page from it. The constructor fills
 * the card once from its own copy of the node, so later changes to the caller's node don't reach
 * it. Pointer and press handlers both end in `open()`, which changes only the model's page.
 */
#include "QuorUI/browser/CollectionCard.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/design/Click.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {

// `tile_` reads `node_`, not the moved-from parameter, so `node_` must stay declared before it.
CollectionCard::CollectionCard(AppModel& model, ProjectNode node)
    : Glib::ObjectBase("QuorCollectionCard"), model_(model), node_(std::move(node)), tile_(node_.name, "folder.fill", 60) {
  BrowserStyle::install();
  add_css_class("quor-collection-card");
  column_.set_margin(18);
  append(column_);
  name_.set_text(oneLine(node_.name));
  name_.add_css_class("quor-card-name");
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  CutLabel::showWholeOnHover(name_);
  const std::vector<Project> apps = node_.apps();
  count_.set_text(BrowserText::collectionLine(apps.size()));
  count_.add_css_class("quor-card-subtitle");
  count_.set_wrap(true);
  for (Gtk::Label* label : {&name_, &count_}) {
    label->set_xalign(0);
    texts_.append(*label);
  }
  constexpr int glyphSize = 24, glyphStep = 14;  // each chip overlaps the one before by 10
  // The count line covers all the apps, but chips stop at `shownGlyphs`: with seven apps, five
  // chips start at 0, 14, 28, 42 and 56.
  for (std::size_t index = 0; index < apps.size() && index < shownGlyphs; ++index) {
    // `glyphs_` owns the chips; the heap allocation keeps their addresses steady for `glyphRow_`
    // as the vector grows.
    glyphs_.push_back(std::make_unique<IconTile>(apps[index].name, ProjectGlyph::symbol(apps[index]), glyphSize));
    glyphs_.back()->add_css_class("quor-glyph-chip");
    glyphRow_.put(*glyphs_.back(), double(index) * glyphStep, 0);
  }
  glyphRow_.set_halign(Gtk::Align::START);
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::CENTER);
  chevron_.set_from_icon_name(Symbols::iconName("chevron.right"));
  chevron_.add_css_class("quor-card-chevron");
  top_.append(tile_);
  top_.append(texts_);
  top_.append(chevron_);
  column_.append(top_);
  column_.append(glyphRow_);

  auto click = Gtk::GestureClick::create();
  Click::onRelease(*this, *click, [this](double, double) { open(); });
  add_controller(click);
  AccessibleName::makePressable(*this, [this] { open(); });
  AccessibleName::set(*this, node_.name);
}

void CollectionCard::open() { model_.page.set(AppPage::collection(node_.id)); }

namespace NodeCard {

// The result may be null, so check it before use. A card is managed: the container it is added to
// takes ownership.
Gtk::Widget* make(AppModel& model, const ProjectNode& node) {
  if (node.kind == ProjectNode::Kind::collection) return Gtk::make_managed<CollectionCard>(model, node);
  if (node.project) return Gtk::make_managed<ProjectCard>(model, *node.project);
  return nullptr;
}

}  // namespace NodeCard
}  // namespace quor
