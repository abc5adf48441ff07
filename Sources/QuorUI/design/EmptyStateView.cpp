/*
 * Works out an empty page's words and buttons as plain data, then shows them as an illustration, a
 * title, a message and a row of pills. The constructor and `show` both get that data from
 * `EmptyStateContent::of`, so a page updated in place reads the same as one built afresh. A
 * pressed pill hands its action to the callback given at construction. The kind is fixed for the
 * view's life and alone decides the illustration, which is why `show` leaves the picture
 * untouched.
 */
#include "QuorUI/design/EmptyStateView.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/layout/WidthCap.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor {
namespace {

// Picks among three wordings by what narrows the list: no search text, a search together with
// filters, or a search alone. Only the last offers `clearSearch`; the others offer `clearFilters`.
EmptyStateContent noResults(const NoResultsCause& cause) {
  using enum EmptyStateAction;
  if (cause.search.empty())
    return {IllustrationKind::telescope,
            "No matches",
            "Try a different search or filter.",
            {{"Clear filters", PillStyle::quiet, clearFilters}}};
  const std::string noneMatch = "No projects match “" + oneLine(cause.search) + "”";
  if (cause.filters)
    return {IllustrationKind::telescope,
            noneMatch + " and the filters",
            "Try a different search or filter.",
            {{"Clear search and filters", PillStyle::quiet, clearFilters}}};
  // A count above zero tells how many projects the search is hiding; with zero, clearing it would
  // reveal none to speak of, so the message only suggests another search.
  return {IllustrationKind::telescope,
          noneMatch,
          cause.hiddenBySearch > 0 ? "The search hides " + HomeText::projectsIn(cause.hiddenBySearch) + " on this page."
                                   : "Try a different search.",
          {{"Clear search", PillStyle::quiet, clearSearch}}};
}

}  // namespace

EmptyStateContent EmptyStateContent::of(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                                        const NoResultsCause& cause) {
  // `projectsFolder` plays no part in this case, and `cause` none in the one below.
  if (kind == EmptyStateKind::noResults) return noResults(cause);
  return {IllustrationKind::folders,
          "Nothing here yet",
          "No projects in " + projectsFolder.string() +
              ". Add one, clone a repository, or point Brantic at another folder.",
          {{"Add project", PillStyle::prominent, EmptyStateAction::addProject},
           {"Clone repository", PillStyle::quiet, EmptyStateAction::cloneRepository},
           {"Choose folder", PillStyle::quiet, EmptyStateAction::chooseFolder}}};
}

// Members are initialised in the order the class declares them: `content_` must come before
// `illustration_`, which is built from it, and `theme_` comes last because its callback uses
// `illustration_`.
EmptyStateView::EmptyStateView(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                               std::function<void(EmptyStateAction)> perform, const NoResultsCause& cause)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      kind_(kind),
      perform_(std::move(perform)),
      content_(EmptyStateContent::of(kind, projectsFolder, cause)),
      illustration_(content_.illustration),
      message_(Gtk::make_managed<Gtk::Label>()),
      buttons_(Gtk::Orientation::HORIZONTAL, 10),
      theme_(illustration_, [this](const Theme& theme) { illustration_.setPalette(theme.palette); }) {
  set_hexpand(true);
  set_valign(Gtk::Align::CENTER);
  // -1 leaves the width to the content; only the height gets a floor.
  set_size_request(-1, 320);
  illustration_.set_size_request(180, 180);
  illustration_.set_halign(Gtk::Align::CENTER);
  title_.add_css_class("quor-empty-title");
  // A long search wraps rather than widening the page.
  title_.set_justify(Gtk::Justification::CENTER);
  title_.set_wrap(true);
  // Breaks inside a word when it is longer than a line, as a search typed without spaces can be.
  title_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(title_);
  title_.set_max_width_chars(52);
  message_->add_css_class("quor-secondary");
  message_->set_justify(Gtk::Justification::CENTER);
  message_->set_wrap(true);
  WrappingText::breakWithoutHyphens(*message_);
  // Centred in a column of its own width: a label's own width in characters holds only as
  // nearly as the font's average character.
  auto* messageColumn = Gtk::make_managed<WidthCap>(*message_, messageMaximumWidth);
  messageColumn->set_halign(Gtk::Align::CENTER);
  buttons_.set_halign(Gtk::Align::CENTER);
  append(illustration_);
  append(title_);
  append(*messageColumn);
  append(buttons_);
  title_.set_text(content_.title);
  message_->set_text(content_.message);
  showButtons();
}

void EmptyStateView::show(const std::filesystem::path& projectsFolder, const NoResultsCause& cause) {
  EmptyStateContent content = EmptyStateContent::of(kind_, projectsFolder, cause);
  // Compared before the move below overwrites the old content. Typing in the search changes the
  // title but often not the buttons, and pills that are kept don't lose keyboard focus or a press
  // in progress.
  const bool sameButtons = content.buttons == content_.buttons;
  content_ = std::move(content);
  title_.set_text(content_.title);
  message_->set_text(content_.message);
  if (!sameButtons) showButtons();
}

// Empties the row before filling it, so it can be called again whenever `content_` changes.
void EmptyStateView::showButtons() {
  while (auto* old = buttons_.get_first_child()) buttons_.remove(*old);
  for (const auto& button : content_.buttons) {
    // Copied for the callback, because `button` refers into `content_`, which `show` replaces.
    const EmptyStateAction action = button.action;
    buttons_.append(*Gtk::make_managed<Pill>(button.title, button.style, std::nullopt, [this, action] {
      if (perform_) perform_(action);
    }));
  }
}

}  // namespace quor
