// The rules of compiled ecosystems: Go, Rust, Java (Spring Boot) and .NET.
#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {
namespace {

namespace fs = std::filesystem;

struct Label {
  std::string_view needle;
  std::string_view label;
};

constexpr std::array<Label, 5> goFrameworks{{
    {"gin-gonic/gin", "Gin"},
    {"labstack/echo", "Echo"},
    {"gofiber/fiber", "Fiber"},
    {"go-chi/chi", "Chi"},
    {"gorilla/mux", "Gorilla"},
}};

constexpr std::array<Label, 4> rustFrameworks{{
    {"actix-web", "Actix"},
    {"axum", "Axum"},
    {"rocket", "Rocket"},
    {"warp", "Warp"},
}};

bool contains(const std::string& text, std::string_view needle) {
  return text.find(needle) != std::string::npos;
}

// Backend "<ecosystem> · <label>" for the first framework the manifest names, else app
// "<ecosystem>".
template <std::size_t N>
DetectedStack labelled(std::string_view ecosystem, const std::array<Label, N>& table,
                       const std::string& manifest, std::string run) {
  for (const auto& [needle, label] : table)
    if (contains(manifest, needle))
      return plainStack(ServiceKind::backend,
                        std::string(ecosystem) + " \u00B7 " + std::string(label), std::move(run));
  return plainStack(ServiceKind::app, std::string(ecosystem), std::move(run));
}

// A Go file of package main directly in the folder (test files do not count).
bool hasMain(const fs::path& folder, StackDetector::Memo& memo) {
  const Files files(folder, memo);
  for (const auto& name : files.names()) {
    if (!name.ends_with(".go") || name.ends_with("_test.go")) continue;
    if (auto text = files.text(name); text && contains(*text, "package main")) return true;
  }
  return false;
}

std::optional<std::string> goRun(const Files& files) {
  if (hasMain(files.dir(), files.memo())) return "go run .";
  // The memo lists names in code point order, the order in which commands are tried.
  const fs::path cmd = files.path("cmd");
  for (const auto& name : files.memo().names(cmd))
    if (hasMain(cmd / name, files.memo())) return "go run " + shellWord("./cmd/" + name);
  return std::nullopt;
}

// A crate `cargo run` can start: cargo's own places for a program, or one the manifest declares.
// A library crate, and a workspace manifest that declares no package, have none.
bool hasBinaryTarget(const Files& files, const std::string& manifest) {
  return files.exists("src/main.rs") || files.exists("src/bin") || contains(manifest, "[[bin]]");
}

std::string_view trimmedOf(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// `<packaging>pom</packaging>`: a POM that makes no artifact of its own, only gathers its
// modules (and the settings they inherit).
bool packagedAsPom(std::string_view pom) {
  constexpr std::string_view open = "<packaging>";
  const auto start = pom.find(open);
  if (start == std::string_view::npos) return false;
  const auto value = pom.substr(start + open.size());
  return trimmedOf(value.substr(0, value.find('<'))) == "pom";
}

// `include 'api', 'web'` or `include("api")` on a line of its own in settings.gradle(.kts).
bool includesSubprojects(std::string_view settings) {
  for (std::size_t start = 0; start < settings.size();) {
    const auto end = std::min(settings.find('\n', start), settings.size());
    const auto line = trimmedOf(settings.substr(start, end - start));
    for (const std::string_view keyword : {"include", "includeFlat"})
      if (line.starts_with(keyword) && line.size() > keyword.size() &&
          std::string_view(" \t(").find(line[keyword.size()]) != std::string_view::npos)
        return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

Stacks go(const Files& files) {
  const auto module = files.text("go.mod");
  if (!module) return {};
  auto run = goRun(files);
  if (!run) return {};
  return {labelled("Go", goFrameworks, *module, std::move(*run))};
}

Stacks rust(const Files& files) {
  const auto manifest = files.text("Cargo.toml");
  if (!manifest || !hasBinaryTarget(files, *manifest)) return {};
  return {labelled("Rust", rustFrameworks, *manifest, "cargo run")};
}

bool buildsOnlyModules(const Files& files) {
  if (const auto pom = files.text("pom.xml")) return packagedAsPom(*pom);
  auto settings = files.text("settings.gradle");
  if (!settings) settings = files.text("settings.gradle.kts");
  return settings && includesSubprojects(*settings) && !files.exists("src/main");
}

Stacks java(const Files& files) {
  if (buildsOnlyModules(files)) return {};
  if (auto pom = files.text("pom.xml"); pom && contains(*pom, "spring-boot"))
    return {plainStack(ServiceKind::backend, "Spring Boot",
                       files.exists("mvnw") ? "./mvnw spring-boot:run" : "mvn spring-boot:run")};
  auto gradle = files.text("build.gradle");
  if (!gradle) gradle = files.text("build.gradle.kts");
  if (gradle && contains(*gradle, "org.springframework.boot"))
    return {plainStack(ServiceKind::backend, "Spring Boot",
                       files.exists("gradlew") ? "./gradlew bootRun" : "gradle bootRun")};
  return {};
}

Stacks dotnet(const Files& files) {
  // Names come in code point order, so the project file chosen does not depend on the
  // file system's listing order.
  for (const auto& name : files.names()) {
    if (!name.ends_with(".csproj") && !name.ends_with(".fsproj")) continue;
    const auto project = files.text(name);
    const bool web = project && contains(*project, "Microsoft.NET.Sdk.Web");
    return {DetectedStack{web ? ServiceKind::backend : ServiceKind::app, web ? "ASP.NET" : ".NET",
                          "dotnet run", "dotnet restore", "obj"}};
  }
  return {};
}

}  // namespace quor::stackrules
