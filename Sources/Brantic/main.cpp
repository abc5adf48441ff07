#include <chrono>

#include "QuorKit/FileSizeLimit.hpp"
#include "QuorKit/LaunchWatcher.hpp"
#include "QuorKit/UserDefaults.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/illustrations/IllustrationExporter.hpp"
#include "QuorUI/shell/BranticApp.hpp"

int main(int argc, char** argv) {
  quor::failWritesPastFileSizeLimit();
  // GTK's option parser refuses single-dash long names: take `-QuorStartPage value` and the
  // like out first.
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  // The export start mode runs before any window or tray item and needs no display.
  if (auto status = quor::IllustrationExporter::runStartMode()) return *status;
  // Forked while this is the only thread, before GTK starts any.
  quor::LaunchWatcher::start(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(quor::AppModel::killTimeoutSeconds)));
  auto app = quor::BranticApp::create();
  return app->run(argc, argv);
}
