/*
 * Checks the texts and drawings that CTACard::of derives from a card id and a context, without
 * building any widget. Two tests vary the context field that a card's wording depends on, and the
 * last goes through cards whose expected texts hold with a default context.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/CTACard.hpp"

namespace quor {
namespace {

TEST(CTACard, TheUnsavedHeadlineCountsWithoutGrouping) {
  CTAContext context;
  for (const auto& [count, headline] : std::vector<std::pair<int, std::string>>{
           {1, "1 project has unsaved changes"},
           {2, "2 projects have unsaved changes"},
           {1200, "1200 projects have unsaved changes"}}) {
    // Only the count changes between rounds: 1 takes the singular "project has", and 1200 must not
    // turn into "1,200".
    context.projectsWithChanges = count;
    EXPECT_EQ(CTACard::of(CTAID::uncommitted, context).headline, headline);
  }
}

TEST(CTACard, TheResumeCardNamesTheLastRunVerbatim) {
  CTAContext context;
  context.lastRunName = " my app ";
  const auto card = CTACard::of(CTAID::resume, context);
  // The name's own spaces are kept beside the sentence's, hence the double spaces on both sides of
  // "my app".
  EXPECT_EQ(card.body, "Start  my app  again with the same setup.");
  EXPECT_EQ(card.button, "Run  my app ");
  context.lastRunName = "";
  // An empty name is not replaced by another word, so the button keeps its trailing space.
  EXPECT_EQ(CTACard::of(CTAID::resume, context).button, "Run ");
}

TEST(CTACard, EveryCardHasItsTextsAndDrawing) {
  const CTAContext context;
  struct Case {
    CTAID id;
    const char* headline;
    const char* button;
    IllustrationKind drawing;
  };
  for (const auto& c : {Case{CTAID::gitIdentity, "Tell git who you are", "Set up", IllustrationKind::branchGraph},
                        Case{CTAID::addProject, "Start something new", "Add project", IllustrationKind::rocket},
                        Case{CTAID::login, "Start with your desktop", "Turn on", IllustrationKind::power},
                        Case{CTAID::themes, "Make it yours", "Choose a theme", IllustrationKind::swatches},
                        Case{CTAID::widgets, "Keep an eye on your servers", "Show me how", IllustrationKind::widgets}}) {
    const auto card = CTACard::of(c.id, context);
    EXPECT_EQ(card.headline, c.headline);
    EXPECT_EQ(card.button, c.button);
    EXPECT_EQ(card.illustration, c.drawing);
    // The body's wording is left open here; it just must not be empty.
    EXPECT_FALSE(card.body.empty());
  }
}

}  // namespace
}  // namespace quor
