/*
 * Shows the user's name, photo and avatar colour and writes changes to the model's settings. Each
 * edit goes through modify(), and the settings' change signal leads to sync(), which brings the
 * name field, avatar, Remove button and swatches back in line with what is stored. syncing_ keeps
 * that refresh from counting as typing. A chosen photo takes a longer path: choosePhoto() opens
 * the file chooser, usePhoto() copies the file on a worker, and only a successful copy reaches the
 * settings. Each swatch is a button around a Dot that draws itself from a fixed colour or the
 * theme's accent.
 */
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/settings/ProfileSection.hpp"

#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/overlay.h>
#include <gtkmm/separator.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/window.h>

#include "QuorKit/Async.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/AvatarPhotos.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/settings/AvatarPhotoCopy.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int avatarSize = 88;
constexpr float swatchDiameter = 28;
constexpr float ringGap = 3;

// A chosen photo's copy in the support folder, or why there is none, and whether it draws.
struct PhotoCopy {
  std::optional<std::filesystem::path> copy;
  std::string failure;
  bool drawn = false;
};

}  // namespace

// Draws the swatch: its colour in a circle, and around it a ring in the text colour while the
// swatch is chosen.
class AvatarSwatch::Dot : public Gtk::Widget {
 public:
  explicit Dot(std::optional<std::string> hex)
      : Glib::ObjectBase("QuorAvatarSwatchDot"), hex_(std::move(hex)), theme_(*this, [this](const Theme& theme) {
          palette_ = theme.palette;
          queue_draw();
        }) {}

  void setSelected(bool selected) {
    selected_ = selected;
    queue_draw();
  }

 protected:
  void measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    // 28 across plus a gap of 3 on both sides gives 34, chosen or not, so choosing a swatch does
    // not shift its neighbours.
    minimum = natural = static_cast<int>(swatchDiameter + 2 * ringGap);
    minimumBaseline = naturalBaseline = -1;
  }

  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override {
    GtkSnapshot* shot = snapshot->gobj();
    // Without a hex the dot takes the accent of the current palette, so it changes with the theme.
    const HexColor fill = hex_ ? HexColor(*hex_) : palette_.accent;
    graphene_rect_t disc = GRAPHENE_RECT_INIT(ringGap, ringGap, swatchDiameter, swatchDiameter);
    GskRoundedRect circle;
    gsk_rounded_rect_init_from_rect(&circle, &disc, swatchDiameter / 2);
    gtk_snapshot_push_rounded_clip(shot, &circle);
    const GdkRGBA colour = *Theme::rgba(fill).gobj();
    gtk_snapshot_append_color(shot, &colour, &disc);
    // Popped before the early return below, since each push on a snapshot needs its pop.
    gtk_snapshot_pop(shot);
    if (!selected_) return;
    const float side = swatchDiameter + 2 * ringGap;
    graphene_rect_t outer = GRAPHENE_RECT_INIT(0, 0, side, side);
    GskRoundedRect ring;
    gsk_rounded_rect_init_from_rect(&ring, &outer, side / 2);
    // The border is drawn inward from the 34 wide outline, so a width of 2 within the gap of 3
    // leaves 1 clear between ring and disc.
    const float widths[] = {2, 2, 2, 2};
    const GdkRGBA edge = *Theme::rgba(palette_.fg).gobj();
    const GdkRGBA edges[] = {edge, edge, edge, edge};
    gtk_snapshot_append_border(shot, &ring, widths, edges);
  }

 private:
  std::optional<std::string> hex_;
  bool selected_ = false;
  Palette palette_ = Theme::standard().palette;
  // Declared after palette_, which its callback writes: members are made in this order and
  // destroyed in reverse, so palette_ exists for as long as the follower does.
  ThemeFollower theme_;
};

AvatarSwatch::AvatarSwatch(std::optional<std::string> hex, std::function<void()> action)
    : hex_(std::move(hex)), dot_(Gtk::make_managed<Dot>(hex_)) {
  add_css_class("quor-swatch");
  if (hex_) {
    set_child(*dot_);
  } else {
    // The theme's own colour is one of the fixed ones in some themes: its mark tells it apart.
    auto* marked = Gtk::make_managed<Gtk::Overlay>();
    marked->set_child(*dot_);
    auto* mark = Gtk::make_managed<Gtk::Image>();
    mark->set_from_icon_name(Symbols::iconName("paintpalette"));
    mark->add_css_class("quor-swatch-theme-mark");
    mark->set_can_target(false);
    AccessibleName::decorative(*mark);
    marked->add_overlay(*mark);
    set_child(*marked);
  }
  Tooltip::set(*this, SettingsTexts::swatchName(hex_));
  AccessibleName::set(*this, SettingsTexts::swatchName(hex_));
  AccessibleName::makeOption(*this);
  signal_clicked().connect(sigc::track_object(std::move(action), *this));
}

void AvatarSwatch::setSelected(bool selected) {
  selected_ = selected;
  dot_->setSelected(selected);
  AccessibleName::setChosen(*this, selected);
}

ProfileSection::ProfileSection(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20),
      model_(model),
      avatar_(model.currentSettings(), avatarSize),
      nameSave_([&model] { model.settings().save(); }) {
  append(card_);

  auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
  auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
  column->set_valign(Gtk::Align::CENTER);
  name_.set_placeholder_text("Name");
  name_.set_size_request(280, -1);
  name_.set_halign(Gtk::Align::START);
  AccessibleName::set(name_, "Name");
  name_.signal_changed().connect(sigc::mem_fun(*this, &ProfileSection::nameChanged));
  column->append(name_);
  column->append(SettingsControls::label("Used in the greeting and on your avatar.", "quor-settings-caption"));
  auto* photoRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  choose_ = &SettingsControls::pill("Choose photo", PillStyle::quiet, [this] { choosePhoto(); });
  remove_ = &SettingsControls::pill("Remove", PillStyle::quiet, [this] { removePhoto(); }, "Remove photo");
  photoRow->append(*choose_);
  photoRow->append(*remove_);
  column->append(*photoRow);
  top->append(avatar_);
  top->append(*column);
  card_.append(*top);

  auto* divider = Gtk::make_managed<Gtk::Separator>();
  divider->add_css_class("quor-settings-divider");
  card_.append(*divider);
  auto& colourTitle = SettingsControls::label("Avatar colour", "quor-settings-strong");
  card_.append(colourTitle);
  auto* swatchRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  std::vector<std::optional<std::string>> choices{std::nullopt};
  for (const auto colour : SettingsTexts::avatarColours) choices.emplace_back(std::string(colour));
  for (const auto& hex : choices) {
    // hex is captured by value, as the loop's choices are gone by the time a swatch is clicked.
    auto* swatch = Gtk::make_managed<AvatarSwatch>(hex, [this, hex] { pick(hex); });
    swatchRow->append(*swatch);
    swatches_.push_back(swatch);
  }
  card_.append(*swatchRow);

  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &ProfileSection::sync));
  sync();
}

void ProfileSection::sync() {
  const auto& settings = model_.currentSettings();
  // set_text() emits changed at once, so without the flag a refresh would come back through
  // nameChanged() as an edit and ask for a save. Text that already matches is left alone, which
  // keeps the cursor in place while typing.
  syncing_ = true;
  if (name_.get_text().raw() != settings.displayName) name_.set_text(settings.displayName);
  syncing_ = false;
  avatar_.setSettings(settings);
  remove_->set_visible(settings.avatarPhotoPath.has_value());
  // Two empty optionals compare equal, so the theme swatch is chosen when no colour is stored. A
  // stored colour outside the list, or written differently, leaves every swatch unchosen.
  for (auto* swatch : swatches_) swatch->setSelected(swatch->hex() == settings.avatarColorHex);
}

void ProfileSection::nameChanged() {
  if (syncing_) return;
  const std::string typed = name_.get_text();
  model_.settings().settings().modify([&](AppSettings& settings) { settings.displayName = typed; });
  // The setting changes with each keystroke; the save is only requested here, whereas pick() and
  // removePhoto() save directly.
  nameSave_.request();
}

void ProfileSection::pick(const std::optional<std::string>& hex) {
  model_.settings().settings().modify([&](AppSettings& settings) { settings.avatarColorHex = hex; });
  model_.settings().save();
}

void ProfileSection::removePhoto() {
  // The copy stays in the support folder: choosing it again needs no copy.
  model_.settings().settings().modify([](AppSettings& settings) { settings.avatarPhotoPath.reset(); });
  model_.settings().save();
}

void ProfileSection::choosePhoto() {
  auto chooser = Gtk::FileChooserNative::create("Choose a photo", Gtk::FileChooser::Action::OPEN, "Choose", "Cancel");
  if (auto* window = dynamic_cast<Gtk::Window*>(get_root())) chooser->set_transient_for(*window);
  chooser->set_modal(true);
  auto images = Gtk::FileFilter::create();
  images->set_name("Images");
  for (const char* type : {"image/png", "image/jpeg", "image/heic"}) images->add_mime_type(type);
  for (const char* suffix : {"png", "jpg", "jpeg", "heic"}) images->add_suffix(suffix);
  chooser->add_filter(images);
  chooser->signal_response().connect(sigc::track_object(
      [this, chooser](int response) {
        if (response != Gtk::ResponseType::ACCEPT || !chooser->get_file()) return;
        usePhoto(chooser->get_file()->get_path()).detach();
      },
      *this));
  chooser->show();
}

// chosen is taken by value because the coroutine frame needs its own copy: the caller detaches the
// task and returns without waiting for the copying.
Task<void> ProfileSection::usePhoto(std::filesystem::path chosen) {
  // Taken before the first suspension. The section can be destroyed while the worker runs, and
  // alive_ goes with it, so the check after co_await must come before anything touches this.
  std::weak_ptr<bool> alive = alive_;
  // The worker gets copies of the paths and no this, so it touches neither widgets nor settings.
  auto copying = onWorker([chosen, folder = AppSettings::supportDirectory()] {
    PhotoCopy made;
    made.copy = AvatarPhotoCopy::store(chosen, folder, &made.failure);
    made.drawn = made.copy && AvatarPhotos::canDraw(made.copy->string());
    return made;
  });
  auto made = co_await copying;
  if (alive.expired()) co_return;
  // A photo that did not change, or that shows as the initials, is never left unsaid.
  const auto tell = [this](const std::string& text) { model_.statusMessage.set(StatusMessage::make(text, true)); };
  // A failed copy leaves the settings alone, so the previous photo stays in use.
  if (!made.copy) {
    tell(SettingsTexts::photoNotSaved(made.failure));
    co_return;
  }
  model_.settings().settings().modify([&](AppSettings& settings) { settings.avatarPhotoPath = made.copy->string(); });
  model_.settings().save();
  // A copy that cannot be drawn is still stored as the photo; the message names the file the user
  // picked, not the copy.
  if (!made.drawn) tell(SettingsTexts::photoNotShown(shownOnOneLine(chosen.filename().string())));
}

}  // namespace quor
