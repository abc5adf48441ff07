/*
 * Checks how a page becomes a breadcrumb trail, using the project tree, the project list and the
 * projects folder, and how such a trail is turned into the cards to return to. The small builders
 * give a node one string as both id and path and take its name from the last path component, so
 * expected crumbs can be written as literals. Both tests walk a table of cases and print the
 * page's id on a mismatch.
 */
#include <gtest/gtest.h>

#include "QuorUI/app/Breadcrumbs.hpp"

namespace quor {
namespace {

// The node carries a full project, which the first test lifts out of tree[0] to fill its project
// list.
ProjectNode app(const std::string& path, std::vector<ProjectNode> children = {}) {
  auto name = std::filesystem::path(path).filename().string();
  return ProjectNode{path, name, path, ProjectNode::Kind::app, Project{path, name, path, {}}, std::move(children)};
}

// A collection has children but no project, so a trail can name it only from its node.
ProjectNode collection(const std::string& path, std::vector<ProjectNode> children) {
  auto name = std::filesystem::path(path).filename().string();
  return ProjectNode{path, name, path, ProjectNode::Kind::collection, std::nullopt, std::move(children)};
}

Crumb root() { return {"Projects", AppPage::home()}; }
// The last crumb is the page itself, so it holds no page to open.
Crumb here(const std::string& title) { return {title, std::nullopt}; }

TEST(BreadcrumbTrails, FollowTheTreeAndThenTheFoldersBelow) {
  std::vector<ProjectNode> tree = {app("/p/web"),
                                   collection("/p/work", {collection("/p/work/clients", {app("/p/work/clients/shop")})}),
                                   app("/p/b")};
  // "/gone" is in this list but not in the tree. Its crumb reads "Gone", the project's name, and
  // not "gone" from the path. "/nothing" is in neither, so its crumb has an empty title.
  std::vector<Project> projects = {*tree[0].project, Project{"/gone", "Gone", "/gone", {}}};
  struct Case {
    AppPage page;
    std::vector<Crumb> crumbs;
  };
  const std::vector<Case> cases = {
      {AppPage::home(), {}},
      {AppPage::settings(SettingsSection::git), {}},
      {AppPage::project("/p/web"), {root(), here("web")}},
      {AppPage::project("/p/work/clients/shop"),
       {root(), {"work", AppPage::collection("/p/work")}, {"clients", AppPage::collection("/p/work/clients")},
        here("shop")}},
      {AppPage::project("/gone"), {root(), here("Gone")}},
      {AppPage::project("/nothing"), {root(), here("")}},
      {AppPage::folder("/p/web/src/app"),
       {root(), {"web", AppPage::project("/p/web")}, {"src", AppPage::folder("/p/web/src")}, here("app")}},
      {AppPage::folder("/p/web/"), {root(), here("web")}},
      {AppPage::folder("/p"), {root()}},
      {AppPage::folder("/p/loose//notes"), {root(), {"loose", AppPage::folder("/p/loose")}, here("notes")}},
      // "/p/b" is no ancestor of "/p/bc": whole components only.
      {AppPage::folder("/p/bc/x"), {root(), {"bc", AppPage::folder("/p/bc")}, here("x")}},
      // Outside the tree and the projects folder: its own name, no page on the way.
      {AppPage::folder("/elsewhere/new"), {root(), here("new")}},
  };
  // The projects folder is given with a trailing slash, yet the page for "/p" still yields the
  // root crumb alone.
  for (const auto& c : cases) EXPECT_EQ(Breadcrumbs::trail(c.page, tree, projects, "/p/"), c.crumbs) << c.page.id;
}

TEST(BreadcrumbTrails, LeadBackToTheCardOfThePageLeftOrOfWhatHoldsIt) {
  struct Case {
    AppPage left;
    std::vector<Crumb> trail;
    std::vector<std::string> cards;
  };
  const std::vector<Case> cases = {
      {AppPage::project("/p/web"), {root(), here("web")}, {"/p/web"}},
      // Nearest first: the project, then the collections around it, the innermost first.
      {AppPage::project("/p/work/clients/shop"),
       {root(), {"work", AppPage::collection("/p/work")}, {"clients", AppPage::collection("/p/work/clients")},
        here("shop")},
       {"/p/work/clients/shop", "/p/work/clients", "/p/work"}},
      {AppPage::collection("/p/work"), {root(), here("work")}, {"/p/work"}},
      {AppPage::folder("/p/web/src"),
       {root(), {"web", AppPage::project("/p/web")}, here("src")},
       {"/p/web/src", "/p/web"}},
      // Pages that no card opens.
      {AppPage::settings(SettingsSection::git), {}, {}},
      {AppPage::home(), {}, {}},
  };
  // No tree is passed here: the ids of the surrounding cards have to come from the pages held by
  // the crumbs. The root crumb leads home and adds no card.
  for (const auto& c : cases) EXPECT_EQ(Breadcrumbs::cardsLeadingTo(c.left, c.trail), c.cards) << c.left.id;
}

}  // namespace
}  // namespace quor
