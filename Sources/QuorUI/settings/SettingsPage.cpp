#include "QuorUI/settings/SettingsPage.hpp"

#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/settings/AISection.hpp"
#include "QuorUI/settings/AppearanceSection.hpp"
#include "QuorUI/settings/GeneralSection.hpp"
#include "QuorUI/settings/GitSection.hpp"
#include "QuorUI/settings/NotificationsSection.hpp"
#include "QuorUI/settings/ProfileSection.hpp"
#include "QuorUI/settings/ProjectsSection.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsStyle.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUI/design/layout/WidthCap.hpp"

namespace quor {
namespace {

constexpr int railPadding = 24;
constexpr int railExtraTop = 8;
constexpr int columnTop = 28;
constexpr int columnBottom = 28;
constexpr int columnTrailing = 32;

}  // namespace

SettingsPage::SettingsPage(AppModel& model, SettingsSection section)
    : Gtk::Box(Gtk::Orientation::VERTICAL), model_(model), pageSection_(section), selected_(section) {
  SettingsStyle::install();
  add_css_class("quor-settings");
  buildRail();

  column_->set_margin_top(PageHeader::barHeight + columnTop);
  column_->set_margin_bottom(columnBottom);
  column_->set_margin_end(columnTrailing);
  // In a wide window the column stands in the middle of the room beside the rail, not against
  // the rail with the rest of the window empty.
  auto* capped = Gtk::make_managed<WidthCap>(*column_, contentMaximum, WidthCap::Place::centre);
  capped->set_hexpand(true);
  // The column never widens the window: at its narrowest the trailing margin gives way.
  scroller_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_hexpand(true);
  scroller_.set_vexpand(true);
  scroller_.set_child(*capped);
  split_.append(rail_);
  split_.append(scroller_);
  AccessibleName::focusInChildOrder(split_);

  header_ = std::make_unique<PageHeader>(
      split_, SettingsTexts::crumbs(), [this](const AppPage& target) { model_.page.set(target); },
      [this] { model_.page.set(AppPage::home()); });
  header_->followScrolling(scroller_.get_vadjustment());
  header_->set_vexpand(true);
  append(*header_);

  model_.page.signalChanged().connect(sigc::mem_fun(*this, &SettingsPage::followPage));
  // A key another program held when it was asked for may be free by now.
  signal_map().connect(sigc::track_object([this] { model_.retakeQuickPanelShortcut(); }, *this));
  // Once, as it comes in: shown again later (the window back from the tray), the window keeps
  // the focus where it was.
  opening_ = signal_map().connect(sigc::track_object(
      [this] {
        opening_.disconnect();
        focusSection();
      },
      *this));
  select(section);
}

void SettingsPage::buildRail() {
  rail_.add_css_class("quor-settings-rail");
  rail_.set_size_request(railWidth + 2 * railPadding, -1);
  // The rows' labels stretch across the rail; the rail itself keeps its width.
  rail_.set_hexpand(false);
  rail_.set_margin_top(PageHeader::barHeight + railPadding + railExtraTop);
  for (const auto section : allCases<SettingsSection>()) {
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(Symbols::iconName(SettingsTexts::railSymbol(section)));
    const std::string title(rawValue(section));
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_xalign(0);
    label->set_hexpand(true);
    content->append(*image);
    content->append(*label);
    auto* row = Gtk::make_managed<Gtk::Button>();
    row->add_css_class("quor-settings-rail-row");
    row->set_child(*content);
    AccessibleName::set(*row, title);
    // The section that comes in is heard on its row, which keeps the focus, as it is when
    // the page opens on it.
    row->signal_clicked().connect(sigc::track_object(
        [this, section, row] {
          select(section);
          Spoken::say(*row, SettingsTexts::openedLine(section));
        },
        *this, *row));
    rail_.append(*row);
    rows_[section] = row;
  }
}

void SettingsPage::select(SettingsSection section) {
  selected_ = section;
  for (auto& [each, row] : rows_) {
    const bool chosen = each == section;
    if (chosen) row->add_css_class("selected");
    else row->remove_css_class("selected");
    AccessibleName::setSelected(*row, chosen);
  }
  while (auto* child = column_->get_first_child()) column_->remove(*child);
  const auto hero = SettingsTexts::hero(section);
  hero_ = Gtk::make_managed<HeroBanner>(std::string(rawValue(section)), hero.title, hero.subtitle, hero.illustration,
                                        std::vector<HeroAction>{});
  view_ = makeSection(section);
  column_->append(*hero_);
  column_->append(*view_);
  scroller_.get_vadjustment()->set_value(0);
}

void SettingsPage::followPage() {
  const auto& page = model_.page.get();
  if (page.kind != AppPage::Kind::settings || page.section == pageSection_) return;
  pageSection_ = page.section;
  // Onto the new section's row before the section the focus may be in goes.
  selected_ = page.section;
  focusSection();
  select(page.section);
}

void SettingsPage::focusSection() {
  Gtk::Button& row = *rows_.at(selected_);
  if (!row.get_mapped() || !row.grab_focus()) return;
  Spoken::say(row, SettingsTexts::openedLine(selected_));
}

Gtk::Widget* SettingsPage::makeSection(SettingsSection section) {
  switch (section) {
    case SettingsSection::profile: return Gtk::make_managed<ProfileSection>(model_);
    case SettingsSection::git: return Gtk::make_managed<GitSection>(model_);
    case SettingsSection::ai: return Gtk::make_managed<AISection>(model_);
    case SettingsSection::appearance: return Gtk::make_managed<AppearanceSection>(model_);
    case SettingsSection::notifications: return Gtk::make_managed<NotificationsSection>(model_);
    case SettingsSection::general: return Gtk::make_managed<GeneralSection>(model_);
    case SettingsSection::projects: return Gtk::make_managed<ProjectsSection>(model_);
  }
  return Gtk::make_managed<ProfileSection>(model_);
}

}  // namespace quor
