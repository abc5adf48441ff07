// The Ruby, PHP and Elixir rules.
#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {
namespace {

// A folder the PHP rule finds a framework's project in.
bool runsPhpProject(const Files& files) {
  return files.exists("artisan") ||
         (files.exists("composer.json") && (files.exists("index.php") || files.exists("public/index.php")));
}

}  // namespace

Stacks ruby(const Files& files) {
  if (!files.exists("Gemfile")) return {};
  std::string framework;
  std::string run;
  if (files.exists("config/application.rb")) {
    framework = "Rails";
    run = files.exists("bin/rails") ? "bin/rails server" : "bundle exec rails server";
  } else if (files.exists("config.ru")) {
    framework = "Rack";
    run = "bundle exec rackup";
  } else {
    return {};
  }
  // Bundler installs outside the folder, so there is nothing to look for.
  return {DetectedStack{ServiceKind::backend, std::move(framework), std::move(run), "bundle install",
                        std::nullopt}};
}

Stacks php(const Files& files) {
  const bool composer = files.exists("composer.json");
  auto withComposer = [composer](DetectedStack stack) {
    if (composer) {
      stack.install = "composer install";
      stack.installMarker = "vendor";
    }
    return Stacks{std::move(stack)};
  };
  if (files.exists("artisan"))
    return withComposer(plainStack(ServiceKind::backend, "Laravel", "php artisan serve"));
  const bool ownIndex = files.exists("index.php");
  // A folder of a PHP framework's project (Laravel's public folder, whose index.php is the
  // framework's front controller) is that project's, never a second server of its own.
  if (ownIndex && !composer && liesInFolderWhere(files, runsPhpProject)) return {};
  if (ownIndex || (composer && files.exists("public/index.php")))
    return withComposer(plainStack(ServiceKind::backend, "PHP",
                                   ownIndex ? "php -S localhost:8000" : "php -S localhost:8000 -t public"));
  return {};
}

Stacks elixir(const Files& files) {
  const auto mix = files.text("mix.exs");
  if (!mix) return {};
  const bool phoenix = mix->find(":phoenix") != std::string::npos;
  return {DetectedStack{phoenix ? ServiceKind::backend : ServiceKind::app,
                        phoenix ? "Phoenix" : "Elixir",
                        phoenix ? "mix phx.server" : "mix run --no-halt", "mix deps.get", "deps"}};
}

}  // namespace quor::stackrules
