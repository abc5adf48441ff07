#include "QuorUI/shell/QuitGuard.hpp"

#include <glib-unix.h>

#include <csignal>
#include <string>
#include <utility>

#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/shell/ChildGroups.hpp"
#include "QuorTerminal/TerminalTabs.hpp"

namespace quor {
namespace {

int responseFor(QuitChoice choice) { return static_cast<int>(choice); }

// GTK 4.8 says only of a plain window that it is showing, never of a dialog, and a screen reader
// passes by what does not show: the question is a window named by what it asks, which it reads
// as it comes up, with the rest of its text as its description.
void readAsWindow(Gtk::MessageDialog& question, const std::string& asked) {
  g_object_set(question.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_WINDOW, nullptr);
  gtk_accessible_update_property(GTK_ACCESSIBLE(question.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, asked.c_str(),
                                 GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 std::string(QuitConfirmation::informativeText).c_str(), -1);
}

gboolean onSignal(gpointer self) {
  static_cast<QuitGuard*>(self)->request(QuitGuard::Path::signal);
  return G_SOURCE_CONTINUE;
}

}  // namespace

QuitGuard::QuitGuard(Work work) : work_(std::move(work)) {}

QuitGuard::~QuitGuard() {
  *alive_ = false;
  if (termSource_) g_source_remove(termSource_);
  if (intSource_) g_source_remove(intSource_);
}

void QuitGuard::watchSignals() {
  if (!termSource_) termSource_ = g_unix_signal_add(SIGTERM, &onSignal, this);
  if (!intSource_) intSource_ = g_unix_signal_add(SIGINT, &onSignal, this);
}

QuitFacts QuitGuard::facts() const {
  QuitFacts facts;
  facts.runningServices = work_.processes->runningCount();
  facts.terminalProgram = work_.terminals && work_.terminals->anyForegroundProgram();
  facts.workingAgents = work_.workingAgents ? work_.workingAgents() : 0;
  return facts;
}

void QuitGuard::request(Path path) {
  if (stopping_) return;
  const auto now = facts();
  if (!now.anythingRunning()) {
    if (work_.terminals) work_.terminals->closeAll();
    endOutsideToolsAndQuit().detach();
    return;
  }
  if (path == Path::user) {
    ask(now);
    return;
  }
  // Nobody can be asked at the session's end or on a signal: stop everything.
  question_.reset();
  stopEverythingAndQuit().detach();
}

void QuitGuard::ask(const QuitFacts& facts) {
  if (question_) {
    question_->present();
    return;
  }
  question_ = std::make_unique<Gtk::MessageDialog>(QuitConfirmation::messageText(facts), false,
                                                   Gtk::MessageType::WARNING, Gtk::ButtonsType::NONE, true);
  question_->set_title("Brantic");
  question_->set_secondary_text(std::string(QuitConfirmation::informativeText));
  readAsWindow(*question_, QuitConfirmation::messageText(facts));
  for (const auto& [title, choice] : {std::pair{QuitConfirmation::stopAndQuitTitle, QuitChoice::stopAndQuit},
                                      std::pair{QuitConfirmation::keepRunningTitle, QuitChoice::keepRunning},
                                      std::pair{QuitConfirmation::cancelTitle, QuitChoice::cancel}}) {
    // GTK 4.8 reads a dialog's button by its label and again by the label it holds.
    AccessibleName::set(*question_->add_button(std::string(title), responseFor(choice)), std::string(title));
  }
  question_->set_default_response(responseFor(QuitChoice::stopAndQuit));
  if (auto* parent = work_.dialogParent ? work_.dialogParent() : nullptr) question_->set_transient_for(*parent);
  question_->signal_response().connect(sigc::track_object(
      [this](int response) {
        const bool known =
            response == responseFor(QuitChoice::stopAndQuit) || response == responseFor(QuitChoice::keepRunning);
        answer(known ? static_cast<QuitChoice>(response) : QuitChoice::cancel);
      },
      *this));
  question_->present();
}

void QuitGuard::answer(QuitChoice choice) {
  // The dialog is inside its own signal: it goes from the loop, not from here, and whole. Hidden
  // first, its X11 surface would still ask the window for its size after the window was gone.
  if (question_) MainThread::post([dialog = std::shared_ptr<Gtk::MessageDialog>(std::move(question_))] {});
  switch (choice) {
    case QuitChoice::stopAndQuit:
      stopEverythingAndQuit().detach();
      break;
    case QuitChoice::keepRunning:
      if (work_.closeWindows) work_.closeWindows();
      break;
    case QuitChoice::cancel:
      break;
  }
}

Task<void> QuitGuard::stopEverythingAndQuit() {
  stopping_ = true;
  auto alive = alive_;
  auto services = work_.processes->stopAll();
  co_await services;
  if (!*alive) co_return;
  if (work_.publishSnapshot) work_.publishSnapshot();
  if (work_.stopAllAgents) {
    auto agents = work_.stopAllAgents();
    co_await agents;
    if (!*alive) co_return;
  }
  if (work_.terminals) work_.terminals->closeAll();
  auto rest = endOutsideToolsAndQuit();
  co_await rest;
}

Task<void> QuitGuard::endOutsideToolsAndQuit() {
  stopping_ = true;
  auto alive = alive_;
  // A git run, a clone or a device tool may still be going, or a daemon a service left behind;
  // none may outlive us.
  if (ChildGroups::anyLeft()) {
    auto tools = ChildGroups::end();
    co_await tools;
    if (!*alive) co_return;
  }
  finish();
}

void QuitGuard::finish() {
  if (work_.quit) work_.quit();
}

}  // namespace quor
