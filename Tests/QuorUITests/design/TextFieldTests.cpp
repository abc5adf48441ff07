// The design system's one text field, as the places that ask for one draw it: the settings, the
// Git tab's commit box, the git identity sheet, the add-project sheet and the walkthrough.
#include <gtest/gtest.h>
#include <gtkmm/overlay.h>

#include <string>
#include <vector>

#include "QuorCore/settings/HexColor.hpp"
#include "QuorKit/RawValue.hpp"
#include "QuorUI/git/CommitBox.hpp"
#include "QuorUI/git/IdentitySheet.hpp"
#include "QuorUI/onboarding/AddProjectSheet.hpp"
#include "QuorUI/onboarding/OnboardingPages.hpp"
#include "QuorUI/settings/AISection.hpp"
#include "QuorUI/settings/GitSection.hpp"
#include "QuorUITests/git/GitPanelFixture.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

// A placeholder of solid blocks: wherever a glyph lies, the rendering shows the placeholder's
// colour itself, unthinned by the edges of letters.
constexpr const char* solidText = "\u2588\u2588\u2588\u2588\u2588\u2588";

// One field: the box drawn as the field, and the label that shows its placeholder.
struct Field {
  std::string where;
  Gtk::Widget* box;
  Gtk::Label* placeholder;
};

// GTK draws an entry's placeholder with a label of its own inside the entry.
Gtk::Label* placeholderOf(Gtk::Widget& entry) {
  for (Gtk::Label* label : findAll<Gtk::Label>(entry))
    if (std::string(gtk_widget_get_css_name(GTK_WIDGET(label->gobj()))) == "placeholder") return label;
  return nullptr;
}

Field entryField(const std::string& where, Gtk::Entry& entry) {
  entry.set_text("");
  entry.set_placeholder_text(solidText);
  return {where, &entry, placeholderOf(entry)};
}

// The commit box's description: a text view inside a box drawn as the field, under a label.
Field descriptionField(CommitBox& box) {
  auto* area = box.descriptionField().get_parent()->get_parent();
  Gtk::Label* placeholder = nullptr;
  for (auto* child = area->get_first_child(); child; child = child->get_next_sibling())
    if (auto* label = dynamic_cast<Gtk::Label*>(child)) placeholder = label;
  if (placeholder) placeholder->set_text(solidText);
  return {"the commit box's description", area, placeholder};
}

// Where a field draws its fill (just inside its right edge) and its outline (its left edge),
// halfway down: a widget's own coordinates start inside its padding, its box starts before.
struct FieldLook {
  std::string fill;
  std::string outline;
};
FieldLook lookOf(const Rendering& shown, Gtk::Widget& box) {
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(box.gobj(), box.gobj(), &bounds)) return {};
  const int left = int(bounds.origin.x), right = int(bounds.origin.x + bounds.size.width) - 1;
  const int middle = int(bounds.origin.y + bounds.size.height / 2);
  return {shown.at(box, right - 4, middle), shown.at(box, left, middle)};
}

// The pixel of the placeholder that stands out most from the field's fill: a block's own colour.
HexColor strongestPixel(const Rendering& shown, Gtk::Label& label, const HexColor& fill) {
  HexColor strongest = fill;
  for (int y = 0; y < label.get_height(); ++y)
    for (int x = 0; x < std::min(label.get_width(), 24); ++x)
      if (const auto pixel = shown.at(label, x, y); !pixel.empty() && HexColor::contrast(HexColor(pixel), fill) >
                                                                            HexColor::contrast(strongest, fill))
        strongest = HexColor(pixel);
  return strongest;
}

class TextFieldTest : public SettingsFixture {
 protected:
  // Every kind of field, side by side in one themed window, none of them focused.
  void showAll() {
    makeModel();
    git = GitModel::create(repo.path(), GitService());
    auto* columns = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    columns->add_css_class("quor-settings");
    gitSection = Gtk::make_managed<GitSection>(*model);
    aiSection = Gtk::make_managed<AISection>(*model);
    commitBox = Gtk::make_managed<CommitBox>(git);
    identity = Gtk::make_managed<IdentitySheet>(GitIdentity{}, [](const GitIdentity&, GitScope) {});
    addProject = Gtk::make_managed<AddProjectSheet>(*model, AddProjectMode::newFolder);
    walkthrough = OnboardingModel::make(*model);
    namePage = OnboardingPages::make(OnboardingStep::name, *walkthrough);
    // Three columns, which the test display holds whole.
    const std::pair<Gtk::Widget*, Gtk::Widget*> pairs[]{{gitSection, commitBox}, {aiSection, identity},
                                                        {addProject, namePage}};
    for (const auto& [top, bottom] : pairs) {
      auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
      column->set_size_request(480, -1);
      column->append(*top);
      column->append(*bottom);
      columns->append(*column);
    }
    shown = std::make_unique<ThemedWindow>(*columns, 1500, 990);
    ASSERT_TRUE(waitFor([&] { return !gitSection->isLoading(); }));
    fields = {entryField("the settings' default branch", gitSection->branchField()),
              entryField("the settings' custom agent command", aiSection->commandField()),
              entryField("the commit box's summary", commitBox->summaryField()),
              descriptionField(*commitBox),
              entryField("the identity sheet's name", identity->nameField()),
              entryField("the add-project sheet's name", addProject->nameEntry()),
              entryField("the walkthrough's name", *findFirst<Gtk::Entry>(*namePage))};
    shown->window().unset_focus();
    waitFrames(shown->window(), 5);
    for (const Field& field : fields) ASSERT_NE(field.placeholder, nullptr) << field.where;
  }

  GitRepo repo;
  std::shared_ptr<GitModel> git;
  GitSection* gitSection = nullptr;
  AISection* aiSection = nullptr;
  CommitBox* commitBox = nullptr;
  IdentitySheet* identity = nullptr;
  AddProjectSheet* addProject = nullptr;
  std::shared_ptr<OnboardingModel> walkthrough;
  Gtk::Widget* namePage = nullptr;
  std::vector<Field> fields;
};

// The same fill inside the same hairline, wherever a field is: the platform's own grey fill
// would read as a disabled field on a white card.
TEST_F(TextFieldTest, EveryFieldIsFilledAndOutlinedAlike) {
  showAll();
  for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    shown->themeRoot().apply(ThemeID::ember, appearance);
    waitFrames(shown->window(), 3);
    const Rendering rendering(shown->window());
    const Palette palette = Theme::resolve(ThemeID::ember, appearance == AppearanceMode::dark).palette;
    for (const Field& field : fields) {
      const FieldLook look = lookOf(rendering, *field.box);
      const std::string where = field.where + (appearance == AppearanceMode::dark ? ", dark" : ", light");
      EXPECT_EQ(look.fill, palette.canvas.hexString()) << where;
      EXPECT_EQ(look.outline, palette.line.hexString()) << where;
    }
  }
}

// Every placeholder reads at 4.5:1 on its field, in each theme, light and dark, as small text
// must: the platform fades placeholders by half, past reading.
TEST_F(TextFieldTest, EveryPlaceholderReadsOnItsFieldInEveryTheme) {
  showAll();
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      shown->themeRoot().apply(id, appearance);
      waitFrames(shown->window(), 3);
      const Rendering rendering(shown->window());
      for (const Field& field : fields) {
        const HexColor fill(lookOf(rendering, *field.box).fill);
        const HexColor text = strongestPixel(rendering, *field.placeholder, fill);
        EXPECT_GE(HexColor::contrast(text, fill), 4.5)
            << field.where << ", " << rawValue(id) << (appearance == AppearanceMode::dark ? " dark: " : " light: ")
            << text.hexString() << " on " << fill.hexString();
      }
    }
}

}  // namespace
}  // namespace quor::test
