#include <iostream>

#include "QuorKit/UserDefaults.hpp"
#include "widgets/WidgetsApp.hpp"

int main(int argc, char** argv) {
  // `-QuorSupportDir DIR`, as the application takes it.
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const auto& argument : arguments)
    if (argument == "--help" || argument == "-h") {
      std::cout << quor::WidgetOptions::usage() << '\n';
      return 0;
    }
  const auto parsed = quor::WidgetOptions::parse(arguments);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    std::cerr << "brantic-widgets: " << *problem << '\n';
    return 2;
  }
  auto app = quor::WidgetsApp::create(std::get<quor::WidgetOptions>(parsed));
  // The options are ours; GTK sees none of them.
  char* programOnly[] = {argv[0], nullptr};
  return app->run(1, programOnly);
}
