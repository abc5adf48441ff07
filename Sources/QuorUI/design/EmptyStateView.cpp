#include "QuorUI/design/EmptyStateView.hpp"

#include "QuorUI/design/Pill.hpp"

namespace quor {

EmptyStateContent EmptyStateContent::of(EmptyStateKind kind, const std::filesystem::path& projectsFolder) {
  if (kind == EmptyStateKind::noResults)
    return {IllustrationKind::telescope,
            "No matches",
            "Try a different search or filter.",
            {{"Clear filters", PillStyle::quiet, EmptyStateAction::clearFilters}}};
  return {IllustrationKind::folders,
          "Nothing here yet",
          "No projects in " + projectsFolder.string() +
              ". Add one, clone a repository, or point Brantic at another folder.",
          {{"Add project", PillStyle::prominent, EmptyStateAction::addProject},
           {"Clone repository", PillStyle::quiet, EmptyStateAction::cloneRepository},
           {"Choose folder", PillStyle::quiet, EmptyStateAction::chooseFolder}}};
}

EmptyStateView::EmptyStateView(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                               std::function<void(EmptyStateAction)> perform)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      kind_(kind),
      perform_(std::move(perform)),
      illustration_(EmptyStateContent::of(kind, projectsFolder).illustration),
      buttons_(Gtk::Orientation::HORIZONTAL, 10),
      theme_(illustration_, [this](const Theme& theme) { illustration_.setPalette(theme.palette); }) {
  const EmptyStateContent content = EmptyStateContent::of(kind, projectsFolder);
  set_hexpand(true);
  set_valign(Gtk::Align::CENTER);
  set_size_request(-1, 320);
  illustration_.set_size_request(180, 180);
  illustration_.set_halign(Gtk::Align::CENTER);
  title_.add_css_class("quor-empty-title");
  message_.add_css_class("quor-secondary");
  message_.set_justify(Gtk::Justification::CENTER);
  message_.set_wrap(true);
  message_.set_max_width_chars(52);
  // Centred at its own width: filling the row, it would run on one line across the page.
  message_.set_halign(Gtk::Align::CENTER);
  buttons_.set_halign(Gtk::Align::CENTER);
  for (const auto& button : content.buttons) {
    const EmptyStateAction action = button.action;
    buttons_.append(*Gtk::make_managed<Pill>(button.title, button.style, std::nullopt, [this, action] {
      if (perform_) perform_(action);
    }));
  }
  append(illustration_);
  append(title_);
  append(message_);
  append(buttons_);
  setProjectsFolder(projectsFolder);
}

void EmptyStateView::setProjectsFolder(const std::filesystem::path& projectsFolder) {
  const EmptyStateContent content = EmptyStateContent::of(kind_, projectsFolder);
  title_.set_text(content.title);
  message_.set_text(content.message);
}

}  // namespace quor
