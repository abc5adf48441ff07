#include <gtest/gtest.h>

#include "QuorUI/app/NotificationText.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

TEST(NotificationText, AMarkupServerGetsTheOutputEscapedAndEveryServerAShortBody) {
  const std::string output = R"(<b>boom</b> <a href="x">y</a> <img src="file:///etc/passwd"> & more)";
  EXPECT_EQ(NotificationText::body(output, false), output);
  EXPECT_EQ(NotificationText::body(output, true),
            "&lt;b&gt;boom&lt;/b&gt; &lt;a href=&quot;x&quot;&gt;y&lt;/a&gt; "
            "&lt;img src=&quot;file:///etc/passwd&quot;&gt; &amp; more");

  const std::string flood(60'000, 'x');
  EXPECT_EQ(NotificationText::body(flood, false), std::string(NotificationText::bodyCharacters, 'x') + "…");
  // Cut between characters, never inside one.
  std::string accents;
  for (int i = 0; i < 400; ++i) accents += "é";
  const std::string cut = NotificationText::body(accents, true);
  EXPECT_EQ(characterCount(cut), NotificationText::bodyCharacters + 1);
  EXPECT_TRUE(cut.ends_with("é…"));

  // A crash message quotes the service: nothing in it reorders the text or hides as a control.
  EXPECT_EQ(NotificationText::body("Error: user\u202E \u2066admin\u2069\x1b[31m", false), "Error: user admin\u241B[31m");
}

}  // namespace
}  // namespace quor
