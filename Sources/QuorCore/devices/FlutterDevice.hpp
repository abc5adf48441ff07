#pragma once
#include <string>

namespace quor {

// One device Flutter reports as ready to run on: `id` is what `flutter run -d` takes, `name`
// is shown.
struct FlutterDevice {
  std::string id;
  std::string name;

  bool operator==(const FlutterDevice&) const = default;
};

}  // namespace quor
