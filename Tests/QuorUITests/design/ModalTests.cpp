// Which dialog wins, closing through Escape and the content's close action, and the scrim.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>


#include <cstdlib>
#include <set>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/ModalPresenter.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

TEST(ModalPresenter, TheSetupSheetWinsThenTheSheetThenTheGenericModal) {
  struct Case {
    bool setup, sheet, generic;
    ModalSource winner;
  };
  const std::vector<Case> cases{
      {true, true, true, ModalSource::setupSheet}, {true, false, false, ModalSource::setupSheet},
      {false, true, true, ModalSource::sheet},     {false, false, true, ModalSource::generic},
      {false, false, false, ModalSource::none},
  };
  for (const auto& c : cases) EXPECT_EQ(ModalPresenter::winner(c.setup, c.sheet, c.generic), c.winner);
}

TEST(ModalContent, EveryContentMadeWithoutAnIdGetsANewOne) {
  const auto view = [] { return static_cast<Gtk::Widget*>(nullptr); };
  std::set<std::string> ids;
  for (int i = 0; i < 5; ++i) ids.insert(ModalContent(view).id);
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(ModalContent("fixed", view).id, "fixed");
}

// A page with a button, and a presenter over it.
struct ModalFixture {
  Gtk::Box page{Gtk::Orientation::VERTICAL};
  Gtk::Button pageButton{"Under"};
  ModalPresenter presenter{page};
  int closes = 0;

  ModalFixture() {
    pageButton.set_vexpand(true);
    page.append(pageButton);
  }

  int made = 0;

  Gtk::Button* present(const std::string& key = "identity") {
    Gtk::Button* close = nullptr;
    presenter.present(
        key,
        [&] {
          ++made;
          auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
          content->set_margin(20);
          close = Gtk::make_managed<Gtk::Button>("Close");
          close->signal_clicked().connect([close] { ModalCloseAction::closeModal(*close); });
          content->append(*close);
          return content;
        },
        [this] {
          ++closes;
          presenter.dismiss();
        });
    return close;
  }
};

TEST_F(DesignTest, TheContentsCloseActionAndEscapeTakeThePresentersPath) {
  ModalFixture fixture;
  ThemedWindow shown(fixture.presenter, 480, 360);
  auto* close = fixture.present();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(shown.context().modalIsOpen);
  // The dialog that is up, presented again, stays as it is.
  EXPECT_EQ(fixture.present(), nullptr);
  EXPECT_EQ(fixture.made, 1);
  g_signal_emit_by_name(close->gobj(), "clicked");
  EXPECT_EQ(fixture.closes, 1);
  EXPECT_FALSE(fixture.presenter.isOpen());
  EXPECT_FALSE(shown.context().modalIsOpen);

  fixture.present();
  test::waitFrames(shown.window());
  // A real Escape key press on the window.
  ASSERT_TRUE(test::pressKey(shown.window(), "Escape"));
  EXPECT_TRUE(test::waitFor([&] { return fixture.closes == 2; }));
  EXPECT_FALSE(fixture.presenter.isOpen());
}

TEST_F(DesignTest, TheScrimCoversThePageAndSwallowsClicks) {
  ModalFixture fixture;
  ThemedWindow shown(fixture.presenter, 480, 360);
  fixture.present();
  test::waitFrames(shown.window(), 20);
  // Neither the pointer nor the keyboard reaches the page under the scrim.
  EXPECT_FALSE(fixture.pageButton.grab_focus());
  // The point of the page's button, well outside the small panel, picks the scrim.
  Gtk::Widget* picked = fixture.presenter.pick(10, 10, Gtk::PickFlags::DEFAULT);
  EXPECT_EQ(picked, &fixture.presenter.layer()->scrim());
  // The page still reacts once the dialog is gone.
  fixture.presenter.dismiss();
  EXPECT_TRUE(fixture.pageButton.grab_focus());
  EXPECT_TRUE(test::waitFor([&] {
    return fixture.presenter.pick(10, 10, Gtk::PickFlags::DEFAULT) == &fixture.pageButton ||
           fixture.presenter.pick(10, 10, Gtk::PickFlags::DEFAULT)->get_parent() == &fixture.pageButton;
  }));
}

TEST_F(DesignTest, AClosedDialogGivesTheFocusBackToTheControlThatOpenedItElseToThePage) {
  ModalFixture fixture;
  Gtk::Button first("First");
  fixture.page.prepend(first);
  ThemedWindow shown(fixture.presenter, 480, 360);
  test::waitFrames(shown.window());
  auto focus = [&] { return shown.window().get_focus(); };

  ASSERT_TRUE(fixture.pageButton.grab_focus());
  auto* close = fixture.present();
  // The dialog takes the focus, and reads as a dialog.
  EXPECT_EQ(focus(), close);
  EXPECT_EQ(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(fixture.presenter.layer()->panel().gobj())),
            GTK_ACCESSIBLE_ROLE_DIALOG);
  fixture.presenter.dismiss();
  EXPECT_EQ(focus(), &fixture.pageButton);

  // The control that opened it went meanwhile: the page's first control.
  fixture.present();
  fixture.pageButton.hide();
  fixture.presenter.dismiss();
  EXPECT_EQ(focus(), &first);
}

// A dialog opens on its first control, or on the one its content chose as it showed (a name
// field before Cancel), never on the control after that one.
TEST_F(DesignTest, ADialogOpensOnTheControlItsContentChose) {
  ModalFixture fixture;
  ThemedWindow shown(fixture.presenter, 480, 360);
  test::waitFrames(shown.window());
  Gtk::Entry* field = nullptr;
  fixture.presenter.present(
      "new-branch",
      [&] {
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        field = Gtk::make_managed<Gtk::Entry>();
        content->append(*field);
        content->append(*Gtk::make_managed<Gtk::Button>("Cancel"));
        content->signal_map().connect([&] { field->grab_focus(); });
        return content;
      },
      [] {});
  ASSERT_NE(field, nullptr);
  Gtk::Widget* focus = shown.window().get_focus();
  EXPECT_TRUE(focus && (focus == field || focus->is_ancestor(*field))) << "the dialog passed its field by";
}

TEST_F(DesignTest, CloseModalOutsideAnyLayerDoesNothing) {
  Gtk::Button loose("Close");
  ModalCloseAction::closeModal(loose);  // no layer around: nothing to run, nothing breaks
  SUCCEED();
}

}  // namespace
}  // namespace quor
