// A terminal's text to read after a long output, in a window under a display: the last 1,000
// rows read from a terminal that holds its full 10,000 rows of short lines, and of lines that
// each wrap over several rows. The reader reads them again up to four times a second while a
// program prints, on the main thread, so one read must stay well under a frame (aim: under
// 10 ms with every row full of text; the time grows with the characters read). Run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <gtkmm/init.h>
#include <vte/vte.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "QuorKit/MainThread.hpp"
#include "QuorTerminal/TerminalHostView.hpp"
#include "QuorTerminal/TerminalSession.hpp"

namespace {

void setUpGtk() {
  static const bool ready = [] {
    if (!gtk_init_check()) std::abort();
    Gtk::init_gtkmm_internals();
    return true;
  }();
  (void)ready;
}

// A shown terminal that has printed `lines` lines of `width` characters; no shell runs in it.
struct PrintedTerminal {
  std::shared_ptr<quor::TerminalSession> session;
  Gtk::Window window;
  std::unique_ptr<quor::TerminalHostView> host;

  PrintedTerminal(int lines, std::size_t width)
      : session((setUpGtk(), std::make_shared<quor::TerminalSession>(std::filesystem::temp_directory_path()))) {
    host = std::make_unique<quor::TerminalHostView>(session);
    window.set_default_size(900, 560);
    window.set_child(*host);
    window.present();
    std::string output;
    for (int line = 1; line <= lines; ++line) {
      std::string text = std::to_string(line);
      text.resize(std::max(width, text.size()), 'x');
      output += text + "\r\n";
    }
    vte_terminal_feed(session->view(), output.data(), static_cast<gssize>(output.size()));
    const auto printed = [&] {
      long column = 0, row = 0;
      vte_terminal_get_cursor_position(session->view(), &column, &row);
      return row >= lines;
    };
    if (!quor::MainThread::iterateUntil(printed, 60000)) std::abort();
  }
  ~PrintedTerminal() { window.unset_child(); }
};

void ReadTheLastRows(benchmark::State& state) {
  PrintedTerminal terminal(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto text = terminal.session->recentText(1000);
    rows = text.lines.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(ReadTheLastRows)->Args({20000, 20})->Args({20000, 300})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
