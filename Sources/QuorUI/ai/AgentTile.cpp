/*
 * Builds one selectable agent tile and refreshes it from facts. The constructor assembles the
 * fixed parts once: a main button holding symbol, name, status and notice, and under it a row of
 * text buttons, with clicks passed on to the callbacks in actions_. show() then changes only
 * texts, style classes, visibility and spoken state, so it can be called again whenever the facts
 * or the selection change. Until its first call the status and notice have no text.
 */
#include "QuorUI/ai/AgentTile.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

constexpr double tileRadius = 18;
constexpr int tileMinimumHeight = 150;

// Captures the action by reference, so the function object must outlive the button; here it is a
// member of actions_, which is declared before the buttons and so destroyed after them. It is read
// at each click, and an empty one does nothing.
void textButton(Gtk::Button& button, const char* title, std::function<void()>& action) {
  button.set_label(title);
  button.add_css_class("quor-ai-text-button");
  button.set_cursor("pointer");  // drawn as a link
  button.signal_clicked().connect(sigc::track_object(
      [&action] {
        if (action) action();
      },
      button));
}

}  // namespace

AgentTile::AgentTile(AgentKind kind, Actions actions) : kind_(kind), actions_(std::move(actions)) {
  AIStyle::install();
  tile_.add_css_class("quor-ai-tile");
  tile_.set_size_request(-1, tileMinimumHeight);

  check_.set_from_icon_name(Symbols::iconName("checkmark.circle.fill"));
  check_.add_css_class("quor-ai-tile-check");
  check_.set_hexpand(true);
  check_.set_halign(Gtk::Align::END);
  check_.set_valign(Gtk::Align::START);
  top_.append(*AIStyle::symbolSquare(AgentLook::symbol(kind), "quor-ai-tile-icon"));
  top_.append(check_);

  name_.set_text(std::string(displayName(kind)));
  name_.add_css_class("quor-ai-tile-name");
  status_.add_css_class("quor-ai-caption");
  // The limit takes effect only on a label that both wraps and ellipsizes, which the loop below
  // sets up.
  status_.set_lines(2);
  notice_.add_css_class("quor-ai-caption2");
  for (Gtk::Label* label : {&name_, &status_, &notice_}) {
    AIStyle::wrapping(*label);
    label->set_ellipsize(Pango::EllipsizeMode::END);
  }
  // Has to follow the loop, which makes all three labels wrap: the name stays on one line and ends
  // in an ellipsis when too long.
  name_.set_wrap(false);
  // A notice says what the user must know before choosing the agent: it shows whole, the tile
  // growing for it where its room does not hold it.
  notice_.set_ellipsize(Pango::EllipsizeMode::NONE);
  auto* noticeSymbol = AIStyle::symbolImage("exclamationmark.circle");
  noticeSymbol->set_valign(Gtk::Align::START);
  noticeRow_.add_css_class("quor-ai-warn");
  noticeRow_.append(*noticeSymbol);
  noticeRow_.append(notice_);
  content_.append(top_);
  content_.append(name_);
  content_.append(status_);
  content_.append(noticeRow_);
  content_.set_valign(Gtk::Align::START);

  main_.add_css_class("quor-ai-tile-main");
  main_.set_child(content_);
  AccessibleName::makeOption(main_);
  // When the tile is given more height than it needs, as beside a taller one in its row, the main
  // button takes the spare room and the text buttons stay at the bottom.
  main_.set_vexpand(true);
  main_.signal_clicked().connect(sigc::track_object(
      [this] {
        if (actions_.choose) actions_.choose();
      },
      *this));
  AccessibleName::set(main_, std::string(displayName(kind)));

  textButton(signIn_, "Sign in", actions_.signIn);
  textButton(copy_, "Copy install command", actions_.copyInstall);
  // Each tile has its own: the name says whose.
  AccessibleName::set(signIn_, "Sign in to " + std::string(displayName(kind)));
  AccessibleName::set(copy_, "Copy install command for " + std::string(displayName(kind)));
  buttons_.append(signIn_);
  buttons_.append(copy_);
  buttons_.add_css_class("quor-ai-tile-buttons");

  tile_.append(main_);
  tile_.append(buttons_);
  // The main button is the tile's upper part: its ring goes round the whole tile.
  FocusRing::drawAround(main_, tile_);
  setChild(tile_);
  hoverLift(tileRadius);
  pressable(main_);
}

void AgentTile::show(const AgentTileFacts& facts, bool selected) {
  selected_ = selected;
  if (selected) tile_.add_css_class("selected");
  else tile_.remove_css_class("selected");
  // Opacity rather than visibility: the check keeps its room, so selecting a tile does not shift
  // its layout.
  check_.set_opacity(selected ? 1 : 0);
  AccessibleName::setChosen(main_, selected);
  status_.set_text(oneLine(facts.statusLine));
  // A notice (Gemini CLI's replacement) is read after the status.
  Spoken::describe(main_, Spoken::description("", facts.statusLine, facts.notice.value_or("")));
  // The opposite class goes first, so repeated calls leave just one. When installed turns from
  // false to true, quor-ai-faint is removed and quor-ai-good added.
  status_.remove_css_class(facts.installed ? "quor-ai-faint" : "quor-ai-good");
  status_.add_css_class(facts.installed ? "quor-ai-good" : "quor-ai-faint");
  noticeRow_.set_visible(facts.notice.has_value());
  notice_.set_text(facts.notice.value_or(""));
  signIn_.set_visible(facts.offersSignIn);
  copy_.set_visible(facts.offersInstallCopy);
  // Bare means neither button applies; a tile offering only sign-in keeps its row with that one
  // button.
  const bool bare = !facts.offersSignIn && !facts.offersInstallCopy;
  buttons_.set_visible(!bare);
  if (bare) tile_.add_css_class("bare");
  else tile_.remove_css_class("bare");
}

}  // namespace quor
