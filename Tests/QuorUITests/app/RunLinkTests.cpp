/*
 * Checks that a run link yields a project id only when its form is exact, and that a link made
 * from an id gives the same id back.
 */
#include <gtest/gtest.h>

#include "QuorUI/app/RunLink.hpp"

namespace quor {
namespace {

// Scheme and host are compared with their case, while an extra path, other parameters and a
// fragment are ignored. The first project parameter wins, "+" stays a plus, and a broken percent
// escape gives no id.
TEST(RunLinks, OnlyTheExactFormNamesAProject) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"brantic://run?project=/home/u/web", "/home/u/web"},
      {"brantic://run?project=/home/u/my%20app", "/home/u/my app"},
      {"brantic://run?project=/a+b", "/a+b"},
      {"brantic://run?project=/first&project=/second", "/first"},
      {"brantic://run?other=1&project=/x#frag", "/x"},
      {"brantic://run/path?project=/x", "/x"},
      {"Brantic://run?project=/x", std::nullopt},
      {"brantic://Run?project=/x", std::nullopt},
      {"brantic://run", std::nullopt},
      {"brantic://run?", std::nullopt},
      {"brantic://run?project", std::nullopt},
      {"brantic://run?projects=/x", std::nullopt},
      {"brantic:run?project=/x", std::nullopt},
      {"brantic://run?project=%zz", std::nullopt},
  };
  for (const auto& [link, id] : cases) EXPECT_EQ(RunLink::projectID(link), id) << link;
}

// "&" and "=" would end or split the parameter if make left them unescaped.
TEST(RunLinks, AMadeLinkReadsBack) {
  for (std::string id : {"/home/u/my app", "/x/a+b&c=d", "/ünï/cödé"})
    EXPECT_EQ(RunLink::projectID(RunLink::make(id)), id);
}

}  // namespace
}  // namespace quor
