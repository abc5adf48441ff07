/*
 * Shows the AI settings in three cards and writes the user's changes back. An edit modifies the
 * settings, whose change signal runs sync, and sync puts the stored values into the controls; the
 * syncing_ flag keeps the agent picker and the command field from taking that for a new edit. The
 * sign-in rows go by a second path: coming on screen starts a search for the agents, and a change
 * of their statuses runs syncSignIn.
 */
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/settings/AISection.hpp"

#include <gtkmm/stringlist.h>

#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/settings/SettingsControls.hpp"

namespace quor {
namespace {

constexpr auto agentKinds = allCases<AgentKind>();

template <class List, class Value>
std::size_t indexOf(const List& list, Value value) {
  for (std::size_t index = 0; index < list.size(); ++index)
    if (list[index] == value) return index;
  // A value that is not in the list gives 0, the same as a match on the first entry, so a caller
  // cannot tell the two apart.
  return 0;
}

}  // namespace

AISection::AISection(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20), model_(model), commandSave_([&model] { model.settings().save(); }) {
  buildDefaults();
  buildCustom();
  buildSignIn();
  for (auto* card : {&defaults_, &custom_, &signInCard_}) append(*card);
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &AISection::sync));
  // The signal tells of later changes, so the first values are put in by a direct call.
  sync();
}

void AISection::buildDefaults() {
  std::vector<Glib::ustring> names;
  for (const auto kind : agentKinds) names.emplace_back(std::string(displayName(kind)));
  agent_.set_model(Gtk::StringList::create(names));
  AccessibleName::nameDropDown(agent_, "Agent");
  agent_.property_selected().signal_changed().connect(sigc::track_object(
      [this] {
        const auto index = agent_.get_selected();
        // With no row selected GTK reports a position far beyond the list, which the range test
        // turns away before it is used as an index.
        if (syncing_ || index >= agentKinds.size()) return;
        model_.settings().settings().modify([&](AppSettings& settings) { settings.defaultAgent = agentKinds[index]; });
        model_.settings().save();
      },
      *this));
  defaults_.append(SettingsControls::spreadRow(SettingsControls::label("Agent", "quor-settings-label"), agent_));

  AccessibleName::set(autonomy_, "Autonomy");
  autonomy_.signalChosen().connect(sigc::track_object(
      [this](AgentAutonomy level) {
        model_.settings().settings().modify([&](AppSettings& settings) { settings.agentAutonomy = level; });
        model_.settings().save();
      },
      *this));
  defaults_.append(SettingsControls::spreadRow(SettingsControls::label("Autonomy", "quor-settings-label"), autonomy_));
  explanation_.add_css_class("quor-settings-caption");
  explanation_.add_css_class("quor-settings-secondary");
  explanation_.set_xalign(0);
  explanation_.set_wrap(true);
  defaults_.append(explanation_);
}

void AISection::buildCustom() {
  command_.set_placeholder_text(R"(e.g. aider --message "$QUOR_TASK")");
  command_.add_css_class("quor-settings-mono");
  command_.set_hexpand(true);
  AccessibleName::set(command_, "Custom agent command");
  command_.signal_changed().connect(sigc::track_object(
      [this] {
        if (syncing_) return;
        const std::string typed = command_.get_text();
        model_.settings().settings().modify([&](AppSettings& settings) { settings.customAgentCommand = typed; });
        commandSave_.request();
      },
      *this));
  custom_.append(command_);
}

// Each agent offers Sign in once the catalog has found it, as its tile on the AI page does; one
// it did not find says so instead.
void AISection::buildSignIn() {
  for (const auto kind : agentKinds) {
    // The custom agent gets no entry in either map, so signInPill and missingLabel throw for it.
    if (kind == AgentKind::custom) continue;
    const std::string name(displayName(kind));
    auto& pill = SettingsControls::pill("Sign in", PillStyle::quiet, [this, kind] { model_.signIn(kind); },
                                        "Sign in to " + name);
    auto& missing = SettingsControls::label("", "quor-settings-secondary");
    auto* state = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    state->append(missing);
    state->append(pill);
    signIn_[kind] = &pill;
    missing_[kind] = &missing;
    signInCard_.append(SettingsControls::spreadRow(SettingsControls::label(name, "quor-settings-label"), *state));
  }
  auto& agents = model_.agents();
  agents.statuses().signalChanged().connect(sigc::mem_fun(*this, &AISection::syncSignIn));
  signal_map().connect(sigc::track_object([this] { model_.agents().refresh().detach(); }, *this));
  syncSignIn();
}

void AISection::syncSignIn() {
  auto& agents = model_.agents();
  const auto& looked = agents.statuses().get();
  for (const auto& [kind, pill] : signIn_) {
    const auto facts = AgentTileFacts::of(kind, agents.status(kind), agents.hasCommandLine(AgentKind::antigravity),
                                          model_.currentSettings().customAgentCommand);
    // A row has three states: the pill where sign-in is offered, the status text where it is not
    // and the agent has been looked for, and neither where it is not and no look is recorded, so
    // an agent is not called missing too early.
    pill->set_visible(facts.offersSignIn);
    missing_[kind]->set_visible(!facts.offersSignIn && looked.contains(kind));
    missing_[kind]->set_text(facts.statusLine);
  }
}

void AISection::sync() {
  const auto& settings = model_.currentSettings();
  // Set before the controls are touched, since set_selected and set_text emit the same signals as
  // the user's own input.
  syncing_ = true;
  const auto agent = static_cast<guint>(indexOf(agentKinds, settings.defaultAgent));
  if (agent_.get_selected() != agent) agent_.set_selected(agent);
  autonomy_.show(settings.agentAutonomy);
  explanation_.set_text(std::string(quor::explanation(settings.agentAutonomy)));
  // While the user types, an edit comes back here with the stored command equal to the field;
  // leaving equal text alone keeps the cursor from jumping.
  if (command_.get_text().raw() != settings.customAgentCommand) command_.set_text(settings.customAgentCommand);
  syncing_ = false;
}

}  // namespace quor
