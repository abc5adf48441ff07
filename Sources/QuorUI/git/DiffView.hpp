#pragma once
#include <giomm/simpleaction.h>
#include <gtkmm/box.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/label.h>
#include <gtkmm/gridview.h>
#include <gtkmm/noselection.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

// The background of one diff line.
enum class DiffTint { clear, added, removed, hunk };

// One file's unified diff as git prints it, line by line in a monospaced font on the theme's
// surface, added, removed and hunk lines tinted, a line too long for the width wrapped under
// itself, so its end shows at any width. It knows nothing of git: lines are told apart by
// their first characters and their place, a file's header lines (before its first hunk) never
// tinted, whatever they start with. Rows are made only for the lines on screen, and a line longer than
// `shownCharacters` shows its beginning and how much more there is, so a minified file of
// megabytes on one line stays as quick as any other. From the keyboard it is one stop of Tab:
// the focus goes from line to line with Up, Down, Home, End and the Page keys, and the line
// with the focus is what a screen reader reads; Escape, Left and Shift+Tab go back the way the
// focus came (`setWayBack`). With the pointer, the text cursor's, a drag picks whole lines
// (the window stays where it is, and the lines scroll past an edge), and Ctrl+C or the Copy of
// a secondary click copies their text, or the text of the line with the focus when none is
// picked.
class DiffView : public Gtk::Box {
 public:
  // A line of the shown text, sharing the text it comes from, with its tint.
  struct Line {
    std::shared_ptr<const std::string> text;
    std::size_t offset = 0;
    std::size_t length = 0;
    DiffTint tint = DiffTint::clear;
    std::string_view view() const { return std::string_view(*text).substr(offset, length); }
    bool operator==(const Line& other) const = default;
  };

  static constexpr std::size_t shownCharacters = 2000;
  static constexpr const char* emptyText = "Select a file to see its changes";

  DiffView();
  ~DiffView() override;

  // The tint of a line in a file's header (`inHunk` false) or inside a hunk, where its first
  // character decides: "--- a/x" heads a file, "--- sql comment" is a removed comment.
  static DiffTint background(std::string_view line, bool inHunk);
  // The text split at every line feed, empty pieces kept: k line feeds give k + 1 lines, each
  // tinted by its place.
  static std::vector<Line> lines(std::shared_ptr<const std::string> text);
  // What a row shows: a space for an empty line, the first `shownCharacters` of a long one
  // followed by how many more there are.
  static std::string shownLine(std::string_view line);
  // What a screen reader reads of a row: what it shows, "Blank line" for nothing but spaces.
  static std::string spokenLine(std::string_view shown);

  // Shows a diff as `shownCode` shows text.
  void setText(std::string text);
  // The diff as shown.
  const std::string& text() const { return *text_; }
  std::size_t lineCount() const { return model_->values().size(); }
  bool showsPlaceholder() const { return empty_.get_visible(); }
  Gtk::Label& placeholder() { return empty_; }
  // Gives the keyboard focus to the line it last had, the first of a new diff; false while
  // there is no line.
  bool takeFocus();
  // Where Escape, Left and Shift+Tab take the focus from a line: `back` moves it and answers
  // whether it could; when it could not, Shift+Tab goes on as Tab goes back anywhere.
  void setWayBack(std::function<bool()> back) { wayBack_ = std::move(back); }
  Gtk::ScrolledWindow& scroller() { return scroller_; }
  Gtk::GridView& list() { return list_; }
  Gtk::PopoverMenu& menu() { return menu_; }
  // Picks the lines from `from` to `to` (positions, either way round), as a drag between them
  // does; none drops the lines picked.
  void pick(std::optional<std::size_t> from, std::optional<std::size_t> to);
  // The lines a drag picked, first to last (as the diff shows them); none when none are.
  std::optional<std::pair<std::size_t, std::size_t>> pickedLines() const;
  // What Copy puts on the clipboard: the picked lines, else the line with the focus, as they
  // stand in the diff (a long line whole), one line feed between two.
  std::string copiedText();

 private:
  // Entered at the line it last had the focus on, left at the next Tab (`ListFocus`).
  class LineGrid : public Gtk::GridView {
   public:
    LineGrid();
  };

  // The drag that picks lines, from the line pressed.
  void pressed(double x, double y);
  void dragged(double offsetX, double offsetY);
  // The line at a point of the list, once it is past the list's edge the nearest line shown
  // there, the lines scrolled on by as far as the point is past it.
  std::optional<std::size_t> lineNear(double x, double y);
  // The position of the line whose row has the focus.
  std::optional<std::size_t> focusedLine();
  void copy();
  // A secondary click picks the line under it, unless it is among those picked.
  void pickUnder(double x, double y);
  void openMenu(double x, double y);

  std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
  // Where a press began, in the list, and on which line; the lines picked since, in the order
  // the pointer went (none until it moved).
  double pressX_ = 0, pressY_ = 0;
  std::optional<std::size_t> pressedLine_;
  std::optional<std::size_t> pickedFrom_, pickedTo_;
  Glib::RefPtr<ValueListModel<Line>> model_;
  // The list stays in place under the placeholder, so showing the first diff builds nothing.
  Gtk::Overlay area_;
  Gtk::Label empty_;
  Gtk::ScrolledWindow scroller_;
  LineGrid list_;
  Glib::RefPtr<Gtk::GestureDrag> picking_;
  Glib::RefPtr<Gio::SimpleAction> copyAction_;
  Gtk::PopoverMenu menu_;
  std::function<bool()> wayBack_;
};

}  // namespace quor
