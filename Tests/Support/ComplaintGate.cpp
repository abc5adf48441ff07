#include "ComplaintGate.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "QuorKit/TextCut.hpp"
#include "StderrWatch.hpp"
#include "TestEnvironment.hpp"

namespace quor::test {
namespace {

namespace fs = std::filesystem;

constexpr auto complaintLevels = G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING;
// A report names its fault in its first lines; the whole report stays in its file.
constexpr std::size_t shownReportBytes = 16 * 1024;

std::atomic<bool> testsOver{false};

void writeToRealStderr(const std::string& text) {
  for (std::string_view rest = text; !rest.empty();) {
    const auto written = write(StderrWatch::realStderr(), rest.data(), rest.size());
    if (written <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Every message of GLib, GTK and libadwaita comes here, the old g_log() ones included (GLib's
// default handler hands them to the writer), from whichever thread logs it.
GLogWriterOutput failOnComplaint(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  if (!(level & complaintLevels)) return g_log_writer_default(level, fields, count, nullptr);
  gchar* formatted = g_log_writer_format_fields(level, fields, count, false);
  std::string text = formatted;
  g_free(formatted);
  text.erase(0, text.find_first_not_of('\n'));
  // Straight to the real standard error: the watch would pick it a second time.
  writeToRealStderr(text + "\n");
  if (testsOver) {
    writeToRealStderr("The test program complained after its last test.\n");
    _exit(EXIT_FAILURE);
  }
  ADD_FAILURE() << "GLib complained: " << text;
  return G_LOG_WRITER_HANDLED;
}

// The sanitizers' report files of the processes a test starts. The run names where reports go
// (`log_path`); each test's processes are pointed at a name of the test's own in that folder,
// so a report tells which test made it. Without a `log_path` reports go to standard error,
// where the watch reads them.
class ChildReports {
 public:
  ChildReports() {
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      const char* value = std::getenv(variable);
      if (!value) continue;
      const std::string options = value;
      const auto at = options.rfind("log_path=");
      if (at == std::string::npos) continue;
      const auto start = at + std::string_view("log_path=").size();
      const fs::path path = options.substr(start, options.find(':', start) - start);
      options_.push_back({variable, options, path.parent_path()});
    }
  }

  void nameAfter(const std::string& test) {
    prefix_ = test + ".";
    before_ = files();
    for (const auto& option : options_)
      setenv(option.variable, (option.original + ":log_path=" + (option.folder / test).string()).c_str(), 1);
  }

  // Each report written under the test's name since it started: its file and its beginning.
  // Told apart by name from those there before (a test run again into the same folder), not by
  // time: the file system stamps a file with a coarser clock than the one read here, so a report
  // written within milliseconds of the start may look older than it.
  std::vector<std::string> written() const {
    std::vector<std::string> reports;
    for (const auto& file : files())
      if (!std::binary_search(before_.begin(), before_.end(), file))
        reports.push_back(file.string() + ":\n" + readFile(file).substr(0, shownReportBytes));
    return reports;
  }

 private:
  struct Option {
    const char* variable;
    std::string original;
    fs::path folder;
  };
  // The files under the test's name, sorted.
  std::vector<fs::path> files() const {
    std::vector<fs::path> found, folders;
    for (const auto& option : options_)
      if (std::find(folders.begin(), folders.end(), option.folder) == folders.end()) folders.push_back(option.folder);
    std::error_code error;
    for (const auto& folder : folders)
      for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with(prefix_)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

  std::vector<Option> options_;
  std::string prefix_ = "\n";  // no test yet: no file starts so
  std::vector<fs::path> before_;
};

ChildReports& childReports() {
  static auto& reports = *new ChildReports;
  return reports;
}

std::string fullName(const testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// Complaints that reached standard error or a report file while the test ran fail it.
class Listener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override { childReports().nameAfter(fullName(test)); }
  // Listeners hear a test's end in the reverse of the order they were added: this one, added
  // after the printer, adds its failures before the printer tells the result.
  void OnTestEnd(const testing::TestInfo&) override {
    for (const auto& line : StderrWatch::collect()) ADD_FAILURE() << "A process complained: " << line;
    for (const auto& report : childReports().written()) ADD_FAILURE() << "A sanitizer reported in " << report;
  }
};

}  // namespace

void ComplaintGate::install() {
  StderrWatch::start(&ComplaintGate::isComplaint);
  childReports();
  g_log_set_writer_func(&failOnComplaint, nullptr, nullptr);
  testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

bool ComplaintGate::quietAfterTheTests() {
  testsOver = true;
  const auto lines = StderrWatch::collect();
  for (const auto& line : lines) writeToRealStderr("A process complained after the last test: " + line + "\n");
  return lines.empty();
}

bool ComplaintGate::isComplaint(std::string_view line) {
  const auto has = [line](std::string_view part) { return line.find(part) != std::string_view::npos; };
  // GLib's "Gtk-CRITICAL **: ...", "GLib-GObject-WARNING **: ...", "** (name:pid): WARNING **: ..."
  if (has("CRITICAL **") || has("WARNING **") || has("ERROR **")) return true;
  // "==pid==ERROR: AddressSanitizer: ...", "==pid==ERROR: LeakSanitizer: ...", and UBSan's
  // "file:line:column: runtime error: ..."
  return (has("==ERROR: ") && has("Sanitizer")) || has(": runtime error: ");
}

std::vector<std::string> ComplaintGate::complaintsIn(std::string_view output) {
  std::vector<std::string> found;
  for (const auto line : nonEmptyPieces(output, '\n'))
    if (isComplaint(line)) found.emplace_back(line);
  return found;
}

}  // namespace quor::test
