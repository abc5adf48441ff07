#include "QuorUI/shell/QuitGuard.hpp"

#include <adwaita.h>
#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>

#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/shell/ChildGroups.hpp"
#include "QuorTerminal/TerminalTabs.hpp"

namespace quor {
namespace {

// GTK 4.8 says only of a plain window that it is showing, never of a dialog, and a screen reader
// passes by what does not show: the question is a window named by what it asks, which it reads
// as it comes up, with the rest of its text as its description.
GtkWidget* makeQuestion(Gtk::Window* parent, const std::string& asked, std::string_view explanation) {
  const std::string body(explanation);
  GtkWidget* question = GTK_WIDGET(g_object_new(ADW_TYPE_MESSAGE_DIALOG, "transient-for",
                                                parent ? parent->gobj() : nullptr, "accessible-role",
                                                GTK_ACCESSIBLE_ROLE_WINDOW, "heading", asked.c_str(), "body",
                                                body.c_str(), nullptr));
  gtk_accessible_update_property(GTK_ACCESSIBLE(question), GTK_ACCESSIBLE_PROPERTY_LABEL, asked.c_str(),
                                 GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, body.c_str(), -1);
  return question;
}

// GTK 4.8 reads a dialog's button by its label and again by the label it holds: each answer's
// button is named once, by its text.
void nameAnswerButtons(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_BUTTON(child))
      if (const char* label = gtk_button_get_label(GTK_BUTTON(child)))
        AccessibleName::set(*Glib::wrap(child), label);
    nameAnswerButtons(child);
  }
}

// GLib watches only a few signals, SIGQUIT not among them: its handler hands it on to the whole
// process as the SIGTERM GLib does watch (kill is safe in a handler).
void quitAsTerminate(int) { kill(getpid(), SIGTERM); }

void setQuitHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGQUIT, &action, nullptr);
}

// Started under nohup, the hang-up of the terminal is meant to pass Brantic by.
bool hangUpIgnored() {
  struct sigaction current {};
  return sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// libadwaita 1.2 lays the answers out twice, in a row and in a column, and shows the one that
// fits: assistive technologies are told only of the one shown, or they list every answer twice.
void hideTheLayoutNotShown(GObject* squeezer, GParamSpec*, gpointer) {
  GtkWidget* shown = adw_squeezer_get_visible_child(ADW_SQUEEZER(squeezer));
  for (GtkWidget* layout = gtk_widget_get_first_child(GTK_WIDGET(squeezer)); layout;
       layout = gtk_widget_get_next_sibling(layout))
    gtk_accessible_update_state(GTK_ACCESSIBLE(layout), GTK_ACCESSIBLE_STATE_HIDDEN, layout != shown, -1);
}

void showOneAnswerLayout(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (ADW_IS_SQUEEZER(child)) {
      hideTheLayoutNotShown(G_OBJECT(child), nullptr, nullptr);
      g_signal_connect(child, "notify::visible-child", G_CALLBACK(hideTheLayoutNotShown), nullptr);
    }
    showOneAnswerLayout(child);
  }
}

// Without a focus of its own the dialog starts on its first answer and then moves to the
// default one, and a screen reader reads out both. libadwaita names the default answer's button
// as the dialog maps, and again once it has laid out its answers: the focus starts there, and
// follows it while nobody has moved it. A screen reader reads the window's name as it comes, and
// then only what the focus lands on: the answer the focus starts on carries the explanation, so
// the question is heard with it before the answer is taken.
constexpr const char* startedOnKey = "quor-started-on";

void startOnTheDefaultAnswer(GObject* dialog, GParamSpec*, gpointer) {
  auto* window = GTK_WINDOW(dialog);
  GtkWidget* focus = gtk_window_get_focus(window);
  GtkWidget* answer = gtk_window_get_default_widget(window);
  if (!answer || (focus && focus != g_object_get_data(dialog, startedOnKey))) return;
  g_object_set_data(dialog, startedOnKey, answer);
  Spoken::describe(*Glib::wrap(answer), adw_message_dialog_get_body(ADW_MESSAGE_DIALOG(dialog)));
  gtk_window_set_focus(window, answer);
}

gboolean onSignal(gpointer self) {
  static_cast<QuitGuard*>(self)->request(QuitGuard::Path::signal);
  return G_SOURCE_CONTINUE;
}

}  // namespace

QuitGuard::QuitGuard(Work work) : work_(std::move(work)) {}

QuitGuard::~QuitGuard() {
  *alive_ = false;
  dropQuestion();
  for (unsigned source : {termSource_, intSource_, hangUpSource_})
    if (source) g_source_remove(source);
  if (watchesQuit_) setQuitHandler(SIG_DFL);
}

void QuitGuard::watchSignals() {
  if (!termSource_) termSource_ = g_unix_signal_add(SIGTERM, &onSignal, this);
  if (!intSource_) intSource_ = g_unix_signal_add(SIGINT, &onSignal, this);
  // The terminal Brantic was started from closing, or Ctrl+\ in it, ends it as SIGTERM does:
  // services run in sessions of their own, which the terminal's end does not reach.
  if (!hangUpSource_ && !hangUpIgnored()) hangUpSource_ = g_unix_signal_add(SIGHUP, &onSignal, this);
  if (!watchesQuit_) setQuitHandler(&quitAsTerminate);
  watchesQuit_ = true;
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
    closeTerminals();
    endOutsideToolsAndQuit().detach();
    return;
  }
  if (path == Path::user) {
    ask(now);
    return;
  }
  // Nobody can be asked at the session's end or on a signal: stop everything.
  dropQuestion();
  stopEverythingAndQuit().detach();
}

void QuitGuard::ask(const QuitFacts& facts) {
  if (question_) {
    gtk_window_present(GTK_WINDOW(question_));
    return;
  }
  auto* parent = work_.dialogParent ? work_.dialogParent() : nullptr;
  asker_.set(parent);
  const bool tray = !work_.trayShown || work_.trayShown();
  question_ = makeQuestion(parent, QuitConfirmation::messageText(facts), QuitConfirmation::explanation(tray));
  // The dialog destroys itself as it answers or closes; the pointer clears with it.
  g_object_add_weak_pointer(G_OBJECT(question_), reinterpret_cast<gpointer*>(&question_));
  auto* dialog = ADW_MESSAGE_DIALOG(question_);
  for (const QuitChoice choice : QuitConfirmation::answers)
    adw_message_dialog_add_response(dialog, std::string(QuitConfirmation::responseID(choice)).c_str(),
                                    std::string(QuitConfirmation::title(choice, tray)).c_str());
  const auto id = [](QuitChoice choice) { return std::string(QuitConfirmation::responseID(choice)); };
  adw_message_dialog_set_response_appearance(dialog, id(QuitChoice::stopAndQuit).c_str(), ADW_RESPONSE_DESTRUCTIVE);
  // Return stops and quits, as it always has; Escape and the window's close cancel.
  adw_message_dialog_set_default_response(dialog, id(QuitChoice::stopAndQuit).c_str());
  adw_message_dialog_set_close_response(dialog, id(QuitChoice::cancel).c_str());
  nameAnswerButtons(question_);
  showOneAnswerLayout(question_);
  g_signal_connect(question_, "notify::default-widget", G_CALLBACK(&startOnTheDefaultAnswer), nullptr);
  // The guard outlives the dialog but for the application's end, when its destructor takes the
  // handler off with the dialog.
  g_signal_connect(question_, "response", G_CALLBACK(&QuitGuard::onResponse), this);
  gtk_window_present(GTK_WINDOW(question_));
}

void QuitGuard::onResponse(GtkWidget*, const char* response, gpointer guard) {
  static_cast<QuitGuard*>(guard)->answer(QuitConfirmation::choiceOf(response));
}

void QuitGuard::dropQuestion() {
  if (!question_) return;
  GtkWidget* question = question_;
  g_object_remove_weak_pointer(G_OBJECT(question), reinterpret_cast<gpointer*>(&question_));
  question_ = nullptr;
  g_signal_handlers_disconnect_by_data(question, this);
  gtk_window_destroy(GTK_WINDOW(question));
}

void QuitGuard::answer(QuitChoice choice) {
  // The dialog closes itself as it answers; it is no longer the guard's question.
  if (question_) {
    g_signal_handlers_disconnect_by_data(question_, this);
    g_object_remove_weak_pointer(G_OBJECT(question_), reinterpret_cast<gpointer*>(&question_));
    question_ = nullptr;
  }
  switch (choice) {
    case QuitChoice::stopAndQuit:
      stopEverythingAndQuit().detach();
      break;
    case QuitChoice::keepRunning:
      if (work_.closeWindows) work_.closeWindows();
      break;
    case QuitChoice::cancel:
      // The window that asked takes the keyboard back, its focus where it was, also where no
      // window manager hands it back as the question goes.
      if (auto* window = dynamic_cast<Gtk::Window*>(asker_.get())) window->present();
      break;
  }
}

// Every service and agent run is asked at once, so the quit waits one grace in all, not one for
// each of them.
Task<void> QuitGuard::stopEverythingAndQuit() {
  stopping_ = true;
  auto alive = alive_;
  auto services = work_.processes->stopAll();
  auto agents = stopAgents();
  closeTerminals();
  co_await services;
  if (!*alive) co_return;
  if (work_.publishSnapshot) work_.publishSnapshot();
  co_await agents;
  if (!*alive) co_return;
  auto rest = endOutsideToolsAndQuit();
  co_await rest;
}

Task<void> QuitGuard::stopAgents() {
  if (!work_.stopAllAgents) co_return;
  auto stopping = work_.stopAllAgents();
  co_await stopping;
}

// As a terminal window that closes: each shell's session hears the hang-up, and what the user
// set apart from it lives on.
void QuitGuard::closeTerminals() {
  if (work_.terminals) work_.terminals->closeAll();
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
