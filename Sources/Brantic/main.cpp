#include <cstdio>

#include "QuorKit/UserDefaults.hpp"

int main(int argc, char** argv) {
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  std::printf(
      "Brantic: the libraries are built and tested, but the main window is not there yet.\n"
      "Run `make test` to exercise what exists so far.\n");
  return 0;
}
