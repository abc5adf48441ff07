// home --scan-root DIR [--filter F] [--search S] [--mode M] [--pin ID]... [--page PAGE]
// The real model scans DIR, then the arguments go through the model's own setters (the sidebar
// filter through `select`, then the search, the collection mode and the page); it prints the
// home grid's tiles, its empty state, the filter counts and the page's breadcrumbs.
#include <cstdio>

#include "Probe.hpp"
#include "ProbeModelSupport.hpp"

namespace {

using nlohmann::ordered_json;
using quor::AppPage;

// Holds the raw text of the arguments; `apply` turns it into the model's types later. An empty
// optional means the option was absent and its setter is not called, whereas `--search ""` does
// set an empty search.
struct HomeOptions {
  std::string scanRoot;
  std::optional<std::string> filter, search, mode, page;
  std::vector<std::string> pins;
};

// Checks only the shape of the arguments: known option names, each with a value, and a scan root.
// Whether a filter, mode or page exists is found out in `apply`. A repeated option overwrites the
// earlier one, except `--pin`, which collects.
std::optional<HomeOptions> parseHomeOptions(const std::vector<std::string>& arguments) {
  HomeOptions options;
  // An even count is what makes `index + 1` valid for each option in the loop.
  if (arguments.size() % 2 != 0) return std::nullopt;
  for (std::size_t index = 0; index < arguments.size(); index += 2) {
    const auto& option = arguments[index];
    const auto& value = arguments[index + 1];
    if (option == "--scan-root") options.scanRoot = value;
    else if (option == "--filter") options.filter = value;
    else if (option == "--search") options.search = value;
    else if (option == "--mode") options.mode = value;
    else if (option == "--pin") options.pins.push_back(value);
    else if (option == "--page") options.page = value;
    else return std::nullopt;
  }
  // Catches both a missing `--scan-root` and one given as an empty string.
  if (options.scanRoot.empty()) return std::nullopt;
  return options;
}

// Cuts off the prefix and keeps the rest as the id, unchecked, so an id may itself contain colons:
// `project:/p/a` loses 8 characters and gives `/p/a`. Other text, even a name `pageText` prints
// such as `tasks`, gives no page.
std::optional<AppPage> pageFrom(const std::string& text) {
  if (text == "home") return AppPage::home();
  if (text.starts_with("project:")) return AppPage::project(text.substr(8));
  if (text.starts_with("folder:")) return AppPage::folder(text.substr(7));
  return std::nullopt;
}

// Writes home, project and folder pages in the form `pageFrom` reads, so such a page from the
// report can be passed back as `--page`.
std::string pageText(const AppPage& page) {
  switch (page.kind) {
    case AppPage::Kind::home: return "home";
    case AppPage::Kind::tasks: return "tasks";
    case AppPage::Kind::ai: return "ai";
    case AppPage::Kind::settings: return "settings:" + std::string(quor::rawValue(page.section));
    case AppPage::Kind::collection: return "collection:" + page.id;
    case AppPage::Kind::project: return "project:" + page.id;
    case AppPage::Kind::folder: return "folder:" + page.id;
  }
  // Reached only by a kind outside the enumeration. With no default case above, the compiler can
  // warn when a new kind lacks a name.
  return {};
}

ordered_json homeReport(quor::AppModel& model) {
  auto tiles = ordered_json::array();
  for (const auto& item : model.homeItems())
    tiles.push_back({{"id", item.id()}, {"title", item.title()}, {"kind", item.isCollection() ? "collection" : "project"}});
  // Stays null when the model has no empty state to show, which a reader can tell from the two
  // named states.
  ordered_json empty = nullptr;
  if (auto state = model.emptyState()) empty = *state == quor::EmptyStateKind::noProjects ? "noProjects" : "noResults";
  ordered_json counts = ordered_json::object();
  for (const auto& [filter, count] : model.derived().filterCounts) counts[std::string(quor::rawValue(filter))] = count;
  auto crumbs = ordered_json::array();
  // The trail is that of the page the model is on now, so it follows `--page`. A crumb that leads
  // to no page prints null for it.
  for (const auto& crumb : model.breadcrumbs(model.page.get()))
    crumbs.push_back({{"title", crumb.title}, {"page", crumb.page ? ordered_json(pageText(*crumb.page)) : ordered_json(nullptr)}});
  return {{"tiles", tiles},          {"emptyState", empty}, {"isFiltering", model.isFiltering()},
          {"counts", counts},        {"crumbs", crumbs},    {"page", pageText(model.page.get())}};
}

// The arguments through the model's setters; false for a value the model does not know.
bool apply(quor::AppModel& model, const HomeOptions& options) {
  // An unknown value ends the work at once and leaves the earlier setters in effect; that does no
  // harm because `home` then prints no report and drops the model.
  if (options.filter) {
    auto filter = quor::fromRaw<quor::ProjectFilter>(*options.filter);
    if (!filter) return false;
    model.select(*filter);
  }
  if (options.search) model.searchText.set(*options.search);
  if (options.mode) {
    auto mode = quor::fromRaw<quor::CollectionMode>(*options.mode);
    if (!mode) return false;
    // Changes the collection mode inside the current set, so the other fields of the set keep
    // their values.
    model.filters.modify([&](quor::ProjectFilterSet& set) { set.collections = *mode; });
  }
  if (options.page) {
    auto page = pageFrom(*options.page);
    if (!page) return false;
    model.page.set(*page);
  }
  return true;
}

// The scan finishes before the options are applied, so the filter, search and page act on loaded
// projects. It also means that a wrong filter, mode or page name is reported only after the scan,
// with the same exit code 2 as a malformed command line.
int home(const std::vector<std::string>& arguments) {
  const char* usage = "home --scan-root DIR [--filter F] [--search S] [--mode M] [--pin ID]... [--page PAGE]";
  auto options = parseHomeOptions(arguments);
  if (!options) return quor::probe::usageError(usage);
  auto model = quor::probe::makeProbeModel(options->scanRoot, options->pins,
                                           std::make_shared<quor::probe::RecordingNotifier>());
  quor::blockOn(model->refresh());
  if (!apply(*model, *options)) return quor::probe::usageError(usage);
  return quor::probe::printJSONLine(homeReport(*model));
}

quor::probe::Registration homeVerb{
    "home", "--scan-root DIR [--filter F] [--search S] [--mode M] [--pin ID]... [--page PAGE]", home};

}  // namespace
