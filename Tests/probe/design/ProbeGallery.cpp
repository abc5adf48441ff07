// gallery DIR: one PNG per theme and colour scheme (DIR/<theme>-<light|dark>.png) of every
// control of the design system on the theme's canvas, rendered through GTK's own snapshot.
#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Probe.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/ModalPresenter.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/PulsingDot.hpp"
#include "QuorUI/design/ScanningBanner.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/design/SkeletonCard.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace {

using namespace quor;
namespace fs = std::filesystem;

// Managed widgets belong to the container they are added to, so these helpers can hand out plain
// references. The caller has to put each one into a parent.
Gtk::Box& vbox(int spacing) { return *Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, spacing); }
Gtk::Box& hbox(int spacing) { return *Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, spacing); }

// Aligned to the left edge, since GTK centres a label's text by default, which would show wherever
// the label is wider than its text. Without a class the label keeps the theme's plain text style.
Gtk::Label& label(const std::string& text, const char* cssClass = nullptr) {
  auto& shown = *Gtk::make_managed<Gtk::Label>(text);
  shown.set_xalign(0);
  if (cssClass) shown.add_css_class(cssClass);
  return shown;
}

// The padding is set as a margin on the content itself, so it replaces any margin the content had.
// The content must not have a parent yet, because the card takes it in.
CardSurface& paddedCard(Gtk::Widget& content, int padding = 18) {
  content.set_margin(padding);
  return *Gtk::make_managed<CardSurface>(content);
}

// Only the kind and the framework vary between the samples.
ServiceTarget target(ServiceKind kind, std::optional<std::string> framework) {
  return ServiceTarget{kind, "/tmp", std::move(framework), "", std::nullopt};
}

// Covers the shapes a project can take on a card: two services, a single service of various kinds,
// a service without a framework (`infra`) and no service at all (`sketches`).
std::vector<Project> sampleProjects() {
  // The name is used three times, for the id, the title and the path, so it is copied; the targets
  // are used once and can be moved.
  const auto project = [](std::string name, std::vector<ServiceTarget> targets) {
    return Project{"/p/" + name, name, "/p/" + name, std::move(targets)};
  };
  return {
      project("storefront", {target(ServiceKind::frontend, "Next.js"), target(ServiceKind::backend, "Django")}),
      project("landing-page", {target(ServiceKind::frontend, "Vite")}),
      project("billing-api", {target(ServiceKind::backend, "FastAPI")}),
      project("field-notes", {target(ServiceKind::flutter, "Flutter")}),
      project("log-tailer", {target(ServiceKind::app, "Rust")}),
      project("infra", {target(ServiceKind::docker, std::nullopt)}),
      project("sketches", {}),
  };
}

// Each family of controls gets a row of its own, filled first and added to the card at the end.
Gtk::Widget& controlsCard() {
  auto& content = vbox(14);
  auto& pills = hbox(10);
  pills.append(*Gtk::make_managed<Pill>("Run both", PillStyle::prominent, "play.fill"));
  pills.append(*Gtk::make_managed<Pill>("Open terminal", PillStyle::quiet, "terminal"));
  auto& pressed = *Gtk::make_managed<Pill>("Pressed", PillStyle::quiet);
  // A still picture has no pointer to press the pill, so the pressed scale is set by hand.
  pressed.setPressScale(0.95);
  pills.append(pressed);
  pills.append(*Gtk::make_managed<Pill>("Stop", PillStyle::destructive, "stop.fill"));
  auto& badges = hbox(8);
  // The first badge is given no colour and shows the default; the others bring their own.
  badges.append(*Gtk::make_managed<Badge>("main"));
  badges.append(*Gtk::make_managed<Badge>("3 changes", Gdk::RGBA("#e0822b")));
  badges.append(*Gtk::make_managed<Badge>("running :5173", Gdk::RGBA("#2f9e5b")));
  badges.append(*Gtk::make_managed<Badge>("2 behind", Gdk::RGBA("#3584e4")));
  auto& buttons = hbox(8);
  for (const char* symbol : {"plus", "xmark", "terminal", "pin", "arrow.triangle.branch", "arrow.clockwise",
                             "chevron.left.forwardslash.chevron.right", "gearshape"})
    buttons.append(*Gtk::make_managed<IconButton>(symbol, symbol));
  auto& crumbs = label("Home  \u203a  Tolvane  \u203a  storefront");
  crumbs.set_margin_start(14);
  crumbs.set_margin_end(14);
  crumbs.set_margin_top(6);
  crumbs.set_margin_bottom(6);
  // In a vertical box a child is stretched to the full width by default. Aligned to the start, the
  // label keeps its natural width and the capsule fits around the text.
  crumbs.set_halign(Gtk::Align::START);
  Glass::quorGlass(crumbs, QuorGlassStyle::regular(), GlassShape::capsule);
  buttons.append(*Gtk::make_managed<PulsingDot>(Gdk::RGBA("#2f9e5b"), 8));
  buttons.append(*Gtk::make_managed<PulsingDot>(Gdk::RGBA("#e0822b"), 8));
  // The list's type is spelled out because the rows are boxes and a label, whose pointer types
  // differ, so it could not be deduced. The dots were added to `buttons` above and appear in that
  // row.
  for (Gtk::Widget* row : std::initializer_list<Gtk::Widget*>{&pills, &badges, &buttons, &crumbs}) content.append(*row);
  return paddedCard(content);
}

// Takes the symbol and the subtitle from the same design helpers the gallery is there to show, so
// a change to them is visible here without editing the samples.
Gtk::Widget& projectsCard() {
  auto& grid = *Gtk::make_managed<Gtk::Grid>();
  grid.set_row_spacing(14);
  grid.set_column_spacing(16);
  int index = 0;
  for (const Project& project : sampleProjects()) {
    auto& row = hbox(12);
    row.append(*Gtk::make_managed<IconTile>(project.name, ProjectGlyph::symbol(project), 44));
    auto& text = vbox(2);
    text.set_valign(Gtk::Align::CENTER);
    auto& name = label(project.name);
    name.add_css_class("heading");
    text.append(name);
    text.append(label(ProjectSubtitle::text(project), "quor-secondary"));
    row.append(text);
    // Fills two columns row by row: index 5 goes to column 1, row 2. The seven samples take four
    // rows, with the last one, index 6, alone in column 0 of row 3.
    grid.attach(row, index % 2, index / 2);
    ++index;
  }
  return paddedCard(grid);
}

// Draws a small portrait, so the gallery needs no picture file of its own. The caller has to
// delete the file, and an existing file of that name is overwritten.
fs::path writeSamplePhoto(const fs::path& folder) {
  // Wider than tall, so the avatar is shown with a photo that is not square.
  auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 160, 120);
  auto context = Cairo::Context::create(surface);
  auto sky = Cairo::LinearGradient::create(0, 0, 0, 120);
  sky->add_color_stop_rgb(0, 0.98, 0.72, 0.45);
  sky->add_color_stop_rgb(1, 0.55, 0.35, 0.75);
  context->set_source(sky);
  context->paint();
  context->set_source_rgb(0.98, 0.93, 0.85);
  context->arc(80, 52, 22, 0, 2 * M_PI);
  context->fill();
  // Cairo's angles run clockwise on the screen, so the arc from pi to 2 pi is the upper half of a
  // circle. Its top is at 120 - 42 = 78, just below the head, which ends at 52 + 22 = 74.
  context->arc(80, 120, 42, M_PI, 2 * M_PI);
  context->fill();
  const fs::path path = folder / ".gallery-photo.png";
  surface->write_to_png(path.string());
  return path;
}

// Shows the avatar with a photo, with neither photo nor colour set, and with a chosen colour. The
// photo has to exist already, and `gallery` keeps it until the last picture is saved.
Gtk::Widget& avatarsCard(const fs::path& photo) {
  auto& row = hbox(16);
  AppSettings withPhoto("Ada Lovelace", "/tmp", true, {});
  withPhoto.avatarPhotoPath = photo.string();
  AppSettings initials("Ada Lovelace", "/tmp", true, {});
  AppSettings white("Grace Hopper", "/tmp", true, {});
  // White is the hard case for whatever is drawn on top of the colour, which has to stay readable.
  white.avatarColorHex = "#ffffff";
  row.append(*Gtk::make_managed<ProfileAvatar>(withPhoto, 64));
  row.append(*Gtk::make_managed<ProfileAvatar>(initials, 64));
  row.append(*Gtk::make_managed<ProfileAvatar>(white, 64));
  // The same settings as the second avatar at half the size, so the two can be compared for
  // scaling.
  row.append(*Gtk::make_managed<ProfileAvatar>(initials, 32));
  return paddedCard(row);
}

Gtk::Widget& firstColumn(const fs::path& photo) {
  auto& column = vbox(14);
  // The empty handler is enough to have the header's action shown, as nothing is clicked during
  // the run.
  column.append(*Gtk::make_managed<SectionHeader>("Controls", "See all", [] {}));
  column.append(controlsCard());
  column.append(*Gtk::make_managed<SectionHeader>("Projects"));
  column.append(projectsCard());
  column.append(*Gtk::make_managed<SectionHeader>("Profile"));
  column.append(avatarsCard(photo));
  return column;
}

Gtk::Widget& secondColumn() {
  auto& column = vbox(16);
  std::vector<HeroAction> actions{HeroAction("Run storefront", "play.fill", PillStyle::prominent, [] {}),
                                  HeroAction("Add project", "plus", PillStyle::quiet, [] {})};
  // The two banners are the two cases of the layout: one with buttons, one with an empty list of
  // actions.
  column.append(*Gtk::make_managed<HeroBanner>("Good morning", "Welcome back, Ada",
                                               "Three projects are running and two have changes to commit.",
                                               IllustrationKind::rocket, std::move(actions)));
  column.append(*Gtk::make_managed<HeroBanner>("Tasks", "Everything you meant to do, in one list",
                                               "Nothing is due today.", IllustrationKind::checklist,
                                               std::vector<HeroAction>{}));
  column.append(*Gtk::make_managed<ScanningBanner>());
  column.append(*Gtk::make_managed<SkeletonCard>());
  column.append(*Gtk::make_managed<SkeletonCard>());
  return column;
}

// Builds a new set of widgets on each call and serves as the factory for the modal below. The
// widgets are managed and live on after the return, so handing out their address is valid.
Gtk::Widget& dialogContent() {
  auto& content = vbox(12);
  content.set_size_request(300, -1);
  content.set_margin(22);
  content.append(label("Set your git identity", "quor-section-title"));
  auto& text = label("Commits need a name and an e-mail address.", "quor-secondary");
  text.set_wrap(true);
  content.append(text);
  auto& buttons = hbox(10);
  buttons.set_halign(Gtk::Align::END);
  buttons.append(*Gtk::make_managed<Pill>("Cancel", PillStyle::quiet));
  buttons.append(*Gtk::make_managed<Pill>("Save", PillStyle::prominent));
  content.append(buttons);
  return content;
}

// Shows the modal layer over a page inside one column, instead of over the whole window, so the
// rest of the gallery stays visible.
Gtk::Widget& modalOverPage() {
  auto& page = vbox(12);
  page.add_css_class("quor-canvas");
  page.set_margin(0);
  auto& inner = vbox(12);
  inner.set_margin(16);
  inner.append(*Gtk::make_managed<SectionHeader>("Git", "Refresh", [] {}));
  inner.append(*Gtk::make_managed<SkeletonCard>());
  inner.append(*Gtk::make_managed<SkeletonCard>());
  page.append(inner);
  auto& presenter = *Gtk::make_managed<ModalPresenter>(page);
  // A width of -1 leaves the width to the column; the height is given so that there is room for
  // the dialog above the short page.
  presenter.set_size_request(-1, 330);
  // Clips what is drawn beyond the presenter's edges, which would otherwise cover its neighbours
  // in the column.
  presenter.set_overflow(Gtk::Overflow::HIDDEN);
  // Presented while the tree is still being built, so the dialog is already open when the window
  // appears. The handler is empty because nothing closes it during the run.
  presenter.present(ModalContent([] { return &dialogContent(); }), [] {});
  return presenter;
}

// Both empty states are shown on cards with a smaller padding of 10 instead of the usual 18.
Gtk::Widget& thirdColumn() {
  auto& column = vbox(16);
  auto& noProjects = *Gtk::make_managed<EmptyStateView>(EmptyStateKind::noProjects, "/home/ada/Documents/Tolvane",
                                                         [](EmptyStateAction) {});
  column.append(paddedCard(noProjects, 10));
  auto& noResults = *Gtk::make_managed<EmptyStateView>(EmptyStateKind::noResults, "/tmp", [](EmptyStateAction) {});
  column.append(paddedCard(noResults, 10));
  column.append(modalOverPage());
  return column;
}

// Counts frames with a tick callback while the main loop runs, and returns whether `count` frames
// came before the limit. A window that is not drawn gets no ticks, so without the limit this would
// wait forever.
bool waitFrames(Gtk::Widget& widget, int count) {
  int frames = 0;
  const guint id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    ++frames;
    // Keeps the callback installed for the next frame; false would remove it after the first.
    return true;
  });
  const bool ticked = MainThread::iterateUntil([&] { return frames >= count; }, 5000);
  // Must happen before the return: the callback refers to the local `frames`, which is gone
  // afterwards.
  widget.remove_tick_callback(id);
  return ticked;
}

// Records the widget's drawing as a render node, has the window's renderer turn it into a texture
// and saves that as a PNG. The widget must be in a window that is already shown, or it has no
// renderer and no size.
bool screenshot(Gtk::Widget& widget, const fs::path& png) {
  auto paintable = Gtk::WidgetPaintable::create(widget);
  auto snapshot = Gtk::Snapshot::create();
  paintable->snapshot(snapshot, widget.get_width(), widget.get_height());
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  // GTK gives no node when nothing was drawn. Nothing has to be released yet at this point.
  if (!node) return false;
  // Fixes the picture to the widget's own size. Without a viewport the node's bounds would be
  // used, and these can be larger, for example through shadows.
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(widget.get_width()), float(widget.get_height()));
  GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(widget.get_native()->gobj()), node, &viewport);
  const bool saved = gdk_texture_save_to_png(texture, png.c_str());
  g_object_unref(texture);
  // A render node is not a GObject, so it has its own release function, unlike the texture above.
  gsk_render_node_unref(node);
  return saved;
}

// Builds one window with all the controls and photographs it once per theme and scheme. Returns 2
// for wrong arguments, 1 without a display or if any picture failed, and 0 otherwise.
int gallery(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return probe::usageError("gallery DIR");
  // Reports a missing display by returning false, where `gtk_init` would end the program without
  // this message.
  if (!gtk_init_check()) {
    std::fprintf(stderr, "quor-probe: gallery needs a display\n");
    return 1;
  }
  // GTK was started through its C function, so gtkmm has to set up its own wrappers here, before
  // the first C++ widget is created.
  Gtk::init_gtkmm_internals();
  const fs::path folder = arguments[0];
  // Comes before the photo, which is written into this folder.
  fs::create_directories(folder);
  const fs::path photo = writeSamplePhoto(folder);

  // Declared before the window because locals are destroyed in reverse order: the window goes
  // first, while the theme root it is attached to still exists.
  ThemeRoot themeRoot;
  Gtk::Window window;
  WindowContext::attach(window, themeRoot);
  window.set_default_size(1560, 1000);
  auto& columns = hbox(24);
  columns.set_margin(28);
  auto& first = firstColumn(photo);
  first.set_size_request(470, -1);
  auto& second = secondColumn();
  // The middle column takes the width the others leave. At 1560 that is 1560 - 2 * 28 for the
  // margins - 2 * 24 for the gaps - 470 - 420 = 566, as long as the side columns need no more than
  // their requested width.
  second.set_hexpand(true);
  auto& third = thirdColumn();
  third.set_size_request(420, -1);
  columns.append(first);
  columns.append(second);
  columns.append(third);
  window.set_child(columns);
  window.present();
  // Lets the window be laid out and drawn before the first theme is applied, since a screenshot
  // needs its size and renderer.
  waitFrames(window, 3);

  int failures = 0;
  for (const auto& [theme, name] : RawValues<ThemeID>::table) {
    for (const bool dark : {false, true}) {
      // The same widgets are restyled for each picture, not rebuilt, so a control that fails to
      // follow a change of theme shows up in the pictures.
      themeRoot.apply(theme, dark ? AppearanceMode::dark : AppearanceMode::light);
      // Long enough for the entrances to settle.
      const gint64 until = g_get_monotonic_time() + 900'000;
      // The deadline lies 900,000 microseconds, or 0.9 seconds, ahead. Running the main loop
      // meanwhile lets the animations advance; a plain sleep would freeze them.
      MainThread::iterateUntil([&] { return g_get_monotonic_time() >= until; }, 2000);
      // Two further frames, so that the screenshot follows a complete drawing in the new theme.
      waitFrames(window, 2);
      const fs::path png = folder / (std::string(name) + (dark ? "-dark.png" : "-light.png"));
      // A failed picture is counted and the loop goes on, so the other pictures are still made and
      // the photo below is still removed.
      if (!screenshot(window, png)) {
        std::fprintf(stderr, "quor-probe: could not render %s\n", png.c_str());
        ++failures;
      }
    }
  }
  // Only now is the photo no longer needed, as each picture in the loop shows the avatar that uses
  // it.
  fs::remove(photo);
  window.hide();
  return failures == 0 ? 0 : 1;
}

// Nothing at namespace scope here starts GTK; that happens inside `gallery`, so merely registering
// this verb does not ask for a display.
probe::Registration galleryRegistration{"gallery", "DIR", gallery};

}  // namespace
