#include <cstdio>

#include "QuorKit/UserDefaults.hpp"
#include "QuorUI/illustrations/IllustrationExporter.hpp"

int main(int argc, char** argv) {
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  // The export start mode runs before any window or tray item and needs no display.
  if (auto status = quor::IllustrationExporter::runStartMode()) return *status;
  std::printf(
      "Brantic: the libraries are built and tested, but the main window is not there yet.\n"
      "Run `make test` to exercise what exists so far.\n");
  return 0;
}
