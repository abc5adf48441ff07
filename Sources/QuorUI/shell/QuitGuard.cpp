#include "QuorUI/shell/QuitGuard.hpp"

#include <glib-unix.h>

#include <csignal>

#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/shell/ChildGroups.hpp"
#include "QuorTerminal/TerminalTabs.hpp"

namespace quor {
namespace {

int responseFor(QuitChoice choice) { return static_cast<int>(choice); }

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
  question_->add_button(std::string(QuitConfirmation::stopAndQuitTitle), responseFor(QuitChoice::stopAndQuit));
  question_->add_button(std::string(QuitConfirmation::keepRunningTitle), responseFor(QuitChoice::keepRunning));
  question_->add_button(std::string(QuitConfirmation::cancelTitle), responseFor(QuitChoice::cancel));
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
  // The dialog is inside its own signal: let it go from the loop, not from here.
  if (question_) {
    question_->hide();
    MainThread::post([dialog = std::shared_ptr<Gtk::MessageDialog>(std::move(question_))] {});
  }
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
