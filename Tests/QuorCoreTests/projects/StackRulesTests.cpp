/*
 * Runs tables of tiny project folders through `StackDetector::detect`, by way of `checkCases`, and
 * compares the whole list of stacks found: kind, framework, run command, install command and
 * install marker. A row gives a name, the files to write and the expected stacks; the fields it
 * leaves out keep detection in the case's own folder with fallbacks allowed. An empty expected
 * list is therefore a real check that neither a stack rule nor a fallback answers. The rows of one
 * test share a temporary folder and the name becomes the case's folder, so names must differ
 * within a test or the files of two cases would mix.
 */
#include <gtest/gtest.h>

#include "StackFixture.hpp"

namespace quor {
namespace {

using test::stack;
using Kind = ServiceKind;

// Compared as a whole string, so a change in the detector's spacing or order fails each row using
// it. It calls the pip inside `.venv`, so nothing has to be activated first, and `&&` stops before
// pip if making the environment fails. Rows using it also expect the marker `.venv`, the folder it
// creates.
const std::string pipInstall = "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt";
// Expected where a `pyproject.toml` is present without `requirements.txt`, Poetry or uv: there is
// no list to pass to `-r`, so pip installs the project folder itself.
const std::string editableInstall = "python3 -m venv .venv && .venv/bin/python -m pip install -e .";

// The run command and the install step are chosen separately. An interpreter found in `.venv` or
// `venv` replaces `python3`, `poetry run` or `uv run`, yet `poetryLockWithVenv` still installs
// with `poetry install` and `uvFlaskVenv` with `uv sync`. The entry file becomes a module path, so
// `app/main.py` gives `app.main:app`; with no entry file FastAPI falls back to `main` and Flask to
// `app`. Streamlit needs a script it knows: with just `bot.py` the folder counts as a plain Python
// app. `manage.py` is enough alone, but `main.py` without a manifest gives nothing.
TEST(StackRules, PythonFrameworkInterpreterAndInstallStep) {
  test::checkCases({
      {"djangoOnly", {{"manage.py", ""}},
       {stack(Kind::backend, "Django", "python3 manage.py runserver")}},
      {"djangoVenv", {{"manage.py", ""}, {"requirements.txt", "django\n"}, {".venv/bin/python", ""}},
       {stack(Kind::backend, "Django", ".venv/bin/python manage.py runserver", pipInstall, ".venv")}},
      {"fastapiMain", {{"requirements.txt", "fastapi==0.110\nuvicorn\n"}, {"main.py", ""}},
       {stack(Kind::backend, "FastAPI", "python3 -m uvicorn main:app --reload", pipInstall, ".venv")}},
      {"poetryFastapi",
       {{"pyproject.toml", "[tool.poetry]\nname='x'\n[tool.poetry.dependencies]\nfastapi='*'\n"},
        {"app/main.py", ""}},
       {stack(Kind::backend, "FastAPI", "poetry run python -m uvicorn app.main:app --reload",
              "poetry install")}},
      {"poetryLockWithVenv", {{"pyproject.toml", "fastapi"}, {"poetry.lock", ""}, {"app.py", ""},
                              {"venv/bin/python", ""}},
       {stack(Kind::backend, "FastAPI", "venv/bin/python -m uvicorn app:app --reload", "poetry install")}},
      {"uvFlask", {{"uv.lock", ""}, {"pyproject.toml", "dependencies = [\"flask\"]"}, {"main.py", ""}},
       {stack(Kind::backend, "Flask", "uv run python -m flask --app main run", "uv sync", ".venv")}},
      {"uvFlaskVenv",
       {{"uv.lock", ""}, {"pyproject.toml", "flask"}, {"main.py", ""}, {"venv/bin/python", ""}},
       {stack(Kind::backend, "Flask", "venv/bin/python -m flask --app main run", "uv sync", ".venv")}},
      {"capitalFlask", {{"requirements.txt", "Flask==3.0\n"}},
       {stack(Kind::backend, "Flask", "python3 -m flask --app app run", pipInstall, ".venv")}},
      {"capitalPoetryIsNotPoetry", {{"pyproject.toml", "[Tool.Poetry]\nflask"}, {"app.py", ""}},
       {stack(Kind::backend, "Flask", "python3 -m flask --app app run", editableInstall, ".venv")}},
      {"flaskBeatsStreamlit", {{"requirements.txt", "streamlit\nflask\n"}, {"app.py", ""}},
       {stack(Kind::backend, "Flask", "python3 -m flask --app app run", pipInstall, ".venv")}},
      {"streamlit", {{"requirements.txt", "streamlit\n"}, {"streamlit_app.py", ""}, {"app.py", ""}},
       {stack(Kind::frontend, "Streamlit", "python3 -m streamlit run streamlit_app.py", pipInstall, ".venv")}},
      {"streamlitWithoutScript", {{"requirements.txt", "streamlit\n"}, {"bot.py", ""}},
       {stack(Kind::app, "Python", "python3 bot.py", pipInstall, ".venv")}},
      {"fastapiNoFiles", {{"pyproject.toml", "fastapi"}},
       {stack(Kind::backend, "FastAPI", "python3 -m uvicorn main:app --reload", editableInstall, ".venv")}},
      {"unknownFramework", {{"requirements.txt", "requests\n"}}, {}},
      {"onlyVenv", {{".venv/bin/python", ""}}, {}},
      {"entryWithoutManifest", {{"main.py", ""}}, {}},
  });
}

// The near misses fix which files must occur together: `config.ru` needs a Gemfile, a Gemfile
// alone proves nothing, and `public/index.php` counts here only beside `composer.json`. An
// `index.php` at the top wins over the one in `public`, so `phpIndex` is served without `-t
// public`. For PHP and Laravel the install step comes from `composer.json`; without it both still
// run, with no install expected.
TEST(StackRules, RubyAndPhp) {
  test::checkCases({
      {"rails", {{"Gemfile", ""}, {"config/application.rb", ""}, {"bin/rails", ""}},
       {stack(Kind::backend, "Rails", "bin/rails server", "bundle install")}},
      {"railsNoBinstub", {{"Gemfile", ""}, {"config/application.rb", ""}},
       {stack(Kind::backend, "Rails", "bundle exec rails server", "bundle install")}},
      {"rack", {{"Gemfile", ""}, {"config.ru", ""}},
       {stack(Kind::backend, "Rack", "bundle exec rackup", "bundle install")}},
      {"gemfileAlone", {{"Gemfile", ""}}, {}},
      {"rackWithoutGemfile", {{"config.ru", ""}}, {}},
      {"phpPublic", {{"composer.json", "{}"}, {"public/index.php", ""}},
       {stack(Kind::backend, "PHP", "php -S localhost:8000 -t public", "composer install", "vendor")}},
      {"phpIndex", {{"index.php", ""}, {"public/index.php", ""}},
       {stack(Kind::backend, "PHP", "php -S localhost:8000")}},
      {"publicIndexAlone", {{"public/index.php", ""}}, {}},
      {"laravelWithoutComposer", {{"artisan", ""}},
       {stack(Kind::backend, "Laravel", "php artisan serve")}},
      {"laravel", {{"artisan", ""}, {"composer.json", "{}"}},
       {stack(Kind::backend, "Laravel", "php artisan serve", "composer install", "vendor")}},
  });
}

// Several rows list files or dependencies in the opposite order to the expected pick, to show that
// the result doesn't follow it. Gin wins although echo comes first in `go.mod`, and `a.csproj`
// wins over the web project `b.csproj`. Folders under `cmd` go by byte order, so `Z` (90) comes
// before `b` (98); in `cmdSorted`, `Zeta` would lead but holds no main package, so `api` is taken.
// A plain `pom.xml` lets Gradle be tried, while a plain `build.gradle` hides `build.gradle.kts`.
TEST(StackRules, GoRustJavaDotnet) {
  test::checkCases({
      {"gin", {{"go.mod", "require github.com/gin-gonic/gin v1.9\n"}, {"main.go", "package main\n"}},
       {stack(Kind::backend, "Go \u00B7 Gin", "go run .")}},
      {"echoAndGin",
       {{"go.mod", "require (\n github.com/labstack/echo/v4 v4\n github.com/gin-gonic/gin v1\n)\n"},
        {"main.go", "package main"}},
       {stack(Kind::backend, "Go \u00B7 Gin", "go run .")}},
      {"cmdSorted",
       {{"go.mod", "module x"}, {"lib.go", "package x"}, {"cmd/worker/main.go", "package main"},
        {"cmd/api/main.go", "package main"}, {"cmd/Zeta/doc.go", "package zeta"}},
       {stack(Kind::app, "Go", "go run ./cmd/api")}},
      {"cmdUpperCaseFirst",
       {{"go.mod", "module x"}, {"cmd/b/main.go", "package main"}, {"cmd/Z/main.go", "package main"}},
       {stack(Kind::app, "Go", "go run ./cmd/Z")}},
      {"testFileOnly", {{"go.mod", "module x"}, {"main_test.go", "package main"}}, {}},
      {"noMain", {{"go.mod", "module x"}, {"x.go", "package x"}}, {}},
      {"rocketTemplates", {{"Cargo.toml", "[dependencies]\nrocket_dyn_templates = \"0.1\"\n"}, {"src/main.rs", ""}},
       {stack(Kind::backend, "Rust \u00B7 Rocket", "cargo run")}},
      {"plainRust", {{"Cargo.toml", "[package]\nname = \"tool\"\n"}, {"src/main.rs", ""}},
       {stack(Kind::app, "Rust", "cargo run")}},
      // `cargo run` needs a binary target: a library crate or a workspace's own manifest has none.
      {"libraryCrate", {{"Cargo.toml", "[package]\nname = \"core\"\n[dependencies]\naxum = \"0.7\"\n"},
                        {"src/lib.rs", ""}}, {}},
      {"workspaceManifest", {{"Cargo.toml", "[workspace]\nmembers = [\"server\", \"core\"]\n"}}, {}},
      {"binFolder", {{"Cargo.toml", "[package]\nname = \"tools\"\n"}, {"src/lib.rs", ""}, {"src/bin/cli.rs", ""}},
       {stack(Kind::app, "Rust", "cargo run")}},
      {"declaredBin", {{"Cargo.toml", "[package]\nname = \"x\"\n[[bin]]\nname = \"x\"\npath = \"cli.rs\"\n"}},
       {stack(Kind::app, "Rust", "cargo run")}},
      {"mavenWrapper", {{"pom.xml", "<artifactId>spring-boot-starter</artifactId>"}, {"mvnw", ""}},
       {stack(Kind::backend, "Spring Boot", "./mvnw spring-boot:run")}},
      {"maven", {{"pom.xml", "spring-boot"}}, {stack(Kind::backend, "Spring Boot", "mvn spring-boot:run")}},
      {"plainPomThenGradle",
       {{"pom.xml", "<project/>"}, {"build.gradle", "id 'org.springframework.boot'"}, {"gradlew", ""}},
       {stack(Kind::backend, "Spring Boot", "./gradlew bootRun")}},
      {"gradleBeforeKts", {{"build.gradle", "plain"}, {"build.gradle.kts", "org.springframework.boot"}}, {}},
      {"gradleKts", {{"build.gradle.kts", "org.springframework.boot"}},
       {stack(Kind::backend, "Spring Boot", "gradle bootRun")}},
      {"plainMaven", {{"pom.xml", "<project/>"}}, {}},
      {"aspnet", {{"Web.csproj", "<Project Sdk=\"Microsoft.NET.Sdk.Web\">"}},
       {stack(Kind::backend, "ASP.NET", "dotnet run", "dotnet restore", "obj")}},
      {"console", {{"Tool.fsproj", "<Project Sdk=\"Microsoft.NET.Sdk\">"}},
       {stack(Kind::app, ".NET", "dotnet run", "dotnet restore", "obj")}},
      {"twoProjectsFirstByName",
       {{"b.csproj", "Microsoft.NET.Sdk.Web"}, {"a.csproj", "Microsoft.NET.Sdk"}},
       {stack(Kind::app, ".NET", "dotnet run", "dotnet restore", "obj")}},
  });
}

// A manifest is not enough for Swift or Dart, since a library has nothing to run: Swift needs an
// executable target and Dart a `bin` folder. The entry `bin/` ends in a slash, so it is made as an
// empty folder, which shows that the folder's presence decides. The Flutter row has no `bin` and
// is still found, through its `flutter` dependency.
TEST(StackRules, ElixirSwiftDartFlutter) {
  test::checkCases({
      {"phoenix", {{"mix.exs", "{:phoenix, \"~> 1.7\"}"}},
       {stack(Kind::backend, "Phoenix", "mix phx.server", "mix deps.get", "deps")}},
      {"elixir", {{"mix.exs", "defmodule X"}}, {stack(Kind::app, "Elixir", "mix run --no-halt", "mix deps.get", "deps")}},
      {"swiftLibrary", {{"Package.swift", ".library(name: \"X\")"}}, {}},
      {"swiftTool", {{"Package.swift", ".executableTarget(name: \"x\")"}}, {stack(Kind::app, "Swift", "swift run")}},
      {"flutter", {{"pubspec.yaml", "dependencies:\n  flutter:\n    sdk: flutter\n"}},
       {stack(Kind::flutter, "Flutter", "flutter run", "flutter pub get", ".dart_tool")}},
      {"dartBin", {{"pubspec.yaml", "name: x\n"}, {"bin/", ""}},
       {stack(Kind::app, "Dart", "dart run", "dart pub get", ".dart_tool")}},
      {"dartLibOnly", {{"pubspec.yaml", "name: x\n"}, {"lib/x.dart", ""}}, {}},
  });
}

// The first `web:` line of a Procfile decides, trimmed of spaces, tabs and a carriage return. If
// it is blank, the later `web: later` is not used and the Makefile gets its turn. Make targets are
// tried in the detector's order, so `dev` beats a `run` written above it. In `indentedAndPhony`
// the tabbed `dev:`, the indented `start:` and the `.PHONY` mention don't count as rules, but
// `serve :` does, despite the space before its colon. With no usable target, `index.html` yields
// the static site.
TEST(StackRules, FallbacksProcfileMakefileStaticSite) {
  test::checkCases({
      {"procfile", {{"Procfile", "worker: x\nweb:\t gunicorn app:app \nweb: other\n"}},
       {stack(Kind::backend, "Procfile", "gunicorn app:app")}},
      {"procfileCrLf", {{"Procfile", "release: x\r\nweb: bin/serve\r\n"}},
       {stack(Kind::backend, "Procfile", "bin/serve")}},
      {"emptyWebFallsThrough", {{"Procfile", "web:   \nweb: later\n"}, {"Makefile", "run:\n\tgo run .\n"}},
       {stack(Kind::app, "Make", "make run")}},
      {"makeTableOrder", {{"Makefile", "run: build\n\t./x\ndev: build\n\t./x --dev\n"}},
       {stack(Kind::app, "Make", "make dev")}},
      {"indentedAndPhony", {{"makefile", ".PHONY: dev\n\tdev: x\n start:\nVERSION := 1\nserve :\n"}},
       {stack(Kind::app, "Make", "make serve")}},
      // A variable's assignment in any of make's forms is no rule.
      {"assignmentsAreNoRules",
       {{"Makefile", "dev := 1\nstart ::= 1\nserve :::= 1\nrun ?= 1\ndev += 2\nstart != date\n"
                     "serve = http://localhost:8000\nrun:\n\tgo run .\n"}},
       {stack(Kind::app, "Make", "make run")}},
      {"onlyAssignments", {{"Makefile", "dev := 1\nURL = http://localhost:8000\n"}, {"index.html", ""}},
       {stack(Kind::frontend, "Static site", "python3 -m http.server 8000")}},
      {"noKnownTarget", {{"Makefile", "all:\n"}, {"index.html", ""}},
       {stack(Kind::frontend, "Static site", "python3 -m http.server 8000")}},
      {"composeYaml", {{"compose.yaml", ""}}, {stack(Kind::docker, "Docker", "docker compose up")}},
  });
}

}  // namespace
}  // namespace quor
