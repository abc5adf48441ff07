// The Swift package, Dart and Flutter rules.
#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {

Stacks swift(const Files& files) {
  const auto package = files.text("Package.swift");
  if (!package) return {};
  // A package of libraries only has nothing to run.
  if (package->find("executableTarget") == std::string::npos &&
      package->find(".executable(") == std::string::npos)
    return {};
  return {plainStack(ServiceKind::app, "Swift", "swift run")};
}

Stacks dart(const Files& files) {
  const auto pubspec = files.text("pubspec.yaml");
  if (!pubspec) return {};
  // The device argument is the scanner's to add: a chosen device replaces it.
  if (pubspec->find("flutter:") != std::string::npos)
    return {DetectedStack{ServiceKind::flutter, "Flutter", "flutter run", "flutter pub get",
                          ".dart_tool"}};
  if (files.exists("bin") || files.exists("lib/main.dart"))
    return {DetectedStack{ServiceKind::app, "Dart", "dart run", "dart pub get", ".dart_tool"}};
  return {};
}

}  // namespace quor::stackrules
