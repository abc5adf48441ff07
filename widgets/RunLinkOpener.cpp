/*
 * Passes a link on by the first route available. open() asks the desktop for a handler of the
 * scheme, and only without one does it look for a program with fallbackProgram() and start it with
 * launch(). An empty result means the link was handed on; otherwise the caller gets a text to
 * show, and the details go to stderr.
 */
#include "widgets/RunLinkOpener.hpp"

#include <giomm/appinfo.h>
#include <glibmm/miscutils.h>
#include <glibmm/shell.h>
#include <unistd.h>

#include <iostream>

#include "QuorUI/app/RunLink.hpp"
#include "QuorUI/browser/DesktopOpener.hpp"

namespace quor::RunLinkOpener {
namespace {

constexpr const char* branticProgramName = "brantic";

bool isExecutable(const std::filesystem::path& file) {
  // With the error code, a missing file gives false instead of an exception. Symbolic links are
  // followed, and the regular-file test rules out folders, which can carry the execute bit too.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

std::filesystem::path ownFolder() {
  std::error_code error;
  // The link names the running file itself, so the result does not depend on the working directory
  // or on how the program was called.
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Starts the program with the link as a desktop entry's `Exec=program %u` would: detached from
// this process, in the desktop's environment.
bool launch(const std::filesystem::path& program, const std::string& link) {
  try {
    // Quoted because the command line is split by shell rules: a space in a folder name would cut
    // the path in two.
    auto app = Gio::AppInfo::create_from_commandline(Glib::shell_quote(program.string()) + " %u", "Brantic",
                                                     Gio::AppInfo::CreateFlags::SUPPORTS_URIS);
    return app && app->launch_uri(link);
  } catch (const Glib::Error& error) {
    std::cerr << "brantic-widgets: could not start " << program << ": " << error.what() << '\n';
    return false;
  }
}

}  // namespace

std::optional<std::filesystem::path> fallbackProgram(const std::filesystem::path& besideFolder) {
  if (const auto beside = besideFolder / branticProgramName; isExecutable(beside)) return beside;
  const std::string onPath = Glib::find_program_in_path(branticProgramName);
  if (!onPath.empty()) return std::filesystem::path(onPath);
  return std::nullopt;
}

std::optional<std::string> open(const std::string& link) {
  if (Gio::AppInfo::get_default_for_uri_scheme(std::string(RunLink::scheme))) {
    DesktopOpener::open(link);
    return std::nullopt;
  }
  // No program and a failed start end the same way, in the message below.
  if (const auto program = fallbackProgram(ownFolder()); program && launch(*program, link)) return std::nullopt;
  std::cerr << "brantic-widgets: nothing takes brantic:// links and no brantic program was found\n";
  return nothingTakesLinks;
}

}  // namespace quor::RunLinkOpener
