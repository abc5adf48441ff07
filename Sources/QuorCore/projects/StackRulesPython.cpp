// The Python rule: Django, FastAPI, Flask, Streamlit and plain scripts, with the interpreter and
// install step chosen by the project's tool (uv, Poetry, a virtual environment, pip).
#include <algorithm>

#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {
namespace {

// Tried in order, so an interpreter in .venv is taken before one in venv.
constexpr std::array<std::string_view, 2> venvInterpreters{".venv/bin/python", "venv/bin/python"};
constexpr std::array<std::string_view, 3> streamlitScripts{"streamlit_app.py", "app.py", "main.py"};
constexpr std::array<std::string_view, 4> entryFiles{"main.py", "app.py", "run.py", "bot.py"};

// How the project's code is run and its dependencies installed.
struct Toolchain {
  std::string interpreter;
  std::optional<std::string> install;
  // What the install leaves in the project folder; empty when there is no install command or
  // nothing to look for there.
  std::optional<std::string> marker;
};

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 text pass through intact.
std::string asciiLowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
  return text;
}

Toolchain toolchain(const Files& files, const std::optional<std::string>& requirements,
                    const std::optional<std::string>& project) {
  const bool uv = files.exists("uv.lock");
  // A pyproject.toml with a [tool.poetry] table counts even before a lock file exists.
  const bool poetry = files.exists("poetry.lock") ||
                      (project && project->find("[tool.poetry]") != std::string::npos);
  const auto venv = firstExisting(files, venvInterpreters);
  // uv.lock wins over Poetry and requirements.txt. An existing environment's interpreter is called
  // directly; otherwise uv picks one.
  if (uv) return {venv ? std::string(*venv) : "uv run python", "uv sync", ".venv"};
  // Poetry keeps its environment outside the folder by default, so no marker is given.
  if (poetry) return {venv ? std::string(*venv) : "poetry run python", "poetry install", std::nullopt};
  Toolchain chain{venv ? std::string(*venv) : "python3", std::nullopt, std::nullopt};
  // requirements.txt goes before pyproject.toml. With neither, as when only manage.py was found,
  // install and marker both stay empty.
  if (requirements)
    chain.install = "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt";
  else if (project)
    chain.install = "python3 -m venv .venv && .venv/bin/python -m pip install -e .";
  if (chain.install) chain.marker = ".venv";
  return chain;
}

// The dotted module uvicorn imports: app/main.py gives "app.main", run as "app.main:app". With no
// file found it falls back to "main".
std::string fastAPIModule(const Files& files) {
  if (files.exists("main.py")) return "main";
  if (files.exists("app/main.py")) return "app.main";
  if (files.exists("app.py")) return "app";
  return "main";
}

// Unlike the FastAPI lookup, app.py goes before main.py here.
std::string flaskModule(const Files& files) {
  if (files.exists("app.py")) return "app";
  if (files.exists("main.py")) return "main";
  return "app";
}

// The framework and the run command's tail after the interpreter.
std::optional<std::pair<DetectedStack, std::string>> framework(const Files& files,
                                                               bool hasManage,
                                                               const std::string& dependencies) {
  // Each tail starts with a space because it is appended straight to the interpreter.
  auto stack = [](ServiceKind kind, const char* name, std::string tail) {
    return std::make_pair(plainStack(kind, name, {}), std::move(tail));
  };
  // The order of these checks decides: manage.py means Django whatever the dependencies name, and
  // FastAPI goes before Flask and Streamlit.
  if (hasManage) return stack(ServiceKind::backend, "Django", " manage.py runserver");
  if (dependencies.find("fastapi") != std::string::npos)
    return stack(ServiceKind::backend, "FastAPI",
                 " -m uvicorn " + fastAPIModule(files) + ":app --reload");
  if (dependencies.find("flask") != std::string::npos)
    return stack(ServiceKind::backend, "Flask", " -m flask --app " + flaskModule(files) + " run");
  // Without one of these scripts the check falls through, and only run.py or bot.py can still
  // match below.
  if (dependencies.find("streamlit") != std::string::npos)
    if (auto script = firstExisting(files, streamlitScripts))
      return stack(ServiceKind::frontend, "Streamlit", " -m streamlit run " + std::string(*script));
  if (auto entry = firstExisting(files, entryFiles))
    return stack(ServiceKind::app, "Python", " " + std::string(*entry));
  return std::nullopt;
}

}  // namespace

Stacks python(const Files& files) {
  const auto requirements = files.text("requirements.txt");
  const auto project = files.text("pyproject.toml");
  const bool hasManage = files.exists("manage.py");
  if (!hasManage && !requirements && !project) return {};
  // The newline keeps the last word of one file from joining the first of the other. Lowercasing
  // lets "Flask" match "flask".
  const std::string dependencies =
      asciiLowercase(requirements.value_or("") + "\n" + project.value_or(""));
  auto found = framework(files, hasManage, dependencies);
  if (!found) return {};
  auto [stack, tail] = std::move(*found);
  auto chain = toolchain(files, requirements, project);
  // For example, ".venv/bin/python" and " -m flask --app app run" make the whole command.
  stack.run = chain.interpreter + tail;
  stack.install = std::move(chain.install);
  stack.installMarker = std::move(chain.marker);
  return {std::move(stack)};
}

}  // namespace quor::stackrules
