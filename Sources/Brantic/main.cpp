#include "QuorKit/UserDefaults.hpp"
#include "QuorUI/shell/BranticApp.hpp"

int main(int argc, char** argv) {
  // GTK's option parser refuses single-dash long names: take `-QuorStartPage value` and the
  // like out first.
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  auto app = quor::BranticApp::create();
  return app->run(argc, argv);
}
