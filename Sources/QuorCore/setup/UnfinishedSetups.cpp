#include "QuorCore/setup/UnfinishedSetups.hpp"

#include <nlohmann/json.hpp>

#include "QuorKit/FileURL.hpp"

namespace quor {

UnfinishedSetups::UnfinishedSetups(std::filesystem::path file) : file_(std::move(file)) { load(); }

void UnfinishedSetups::load() {
  const auto bytes = file_.read();
  if (!bytes) return;
  const auto json = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!json.is_array()) return file_.markUnreadable();
  for (const auto& record : json) {
    const auto folder = record.is_object() && record.value("folder", nlohmann::json()).is_string()
                            ? pathFromURLString(record["folder"].get<std::string>())
                            : std::nullopt;
    const auto command = record.is_object() ? record.value("command", nlohmann::json()) : nlohmann::json();
    if (!folder || !command.is_string()) {
      file_.markUnreadable();
      continue;
    }
    plans_.insert({withoutTrailingSlash(*folder), command.get<std::string>()});
  }
}

void UnfinishedSetups::save() {
  auto json = nlohmann::ordered_json::array();
  for (const auto& plan : plans_)
    json.push_back({{"folder", fileURLString(plan.folder)}, {"command", plan.command}});
  file_.write(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

void UnfinishedSetups::remember(const CommandBuilder::InstallPlan& plan) {
  if (plans_.insert(plan).second) save();
}

void UnfinishedSetups::forget(const CommandBuilder::InstallPlan& plan) {
  if (plans_.erase(plan) > 0) save();
}

}  // namespace quor
