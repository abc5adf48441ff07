#pragma once
#include <optional>
#include <string>
#include <variant>

namespace quor {

// One step of an agent run: something the agent said, a tool it used, or its final result.
struct AgentEvent {
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  struct Tool {
    std::string name;
    std::string detail;  // what the tool was used on, short
    bool operator==(const Tool&) const = default;
  };
  struct Result {
    bool success = false;
    std::string summary;
    std::optional<double> costUSD;
    bool operator==(const Result&) const = default;
  };

  std::variant<Text, Tool, Result> value;

  static AgentEvent text(std::string text) { return {Text{std::move(text)}}; }
  static AgentEvent tool(std::string name, std::string detail) {
    return {Tool{std::move(name), std::move(detail)}};
  }
  static AgentEvent result(bool success, std::string summary, std::optional<double> costUSD) {
    return {Result{success, std::move(summary), costUSD}};
  }

  const Text* asText() const { return std::get_if<Text>(&value); }
  const Tool* asTool() const { return std::get_if<Tool>(&value); }
  const Result* asResult() const { return std::get_if<Result>(&value); }

  bool operator==(const AgentEvent&) const = default;
};

}  // namespace quor
