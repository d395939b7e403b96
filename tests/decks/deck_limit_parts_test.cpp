/*
 * Builds two deck widgets from layouts and checks what their setters do to the objects below them.
 * The warning window is the real layout, so its sizes and places are compared with those read
 * before the first call. The rank and commander pictures sit in a small layout written in the
 * test.
 */
#include "decks/limit/deck_limit_parts.h"
#include "support/window_test.h"

namespace {

using ui::decksl::DeckLimitWarningWindow;
using ui::decksl::DeckSlDravelLimitIcon;
using ui::decksl::Rank;

using DeckLimitParts = WindowTest;

TEST_F(DeckLimitParts, TheWarningGrowsPastItsLinesAndCentresALoneButton) {
  const auto made = create("Deck_WindowCaution");
  ASSERT_TRUE(made);
  const auto window = made->getComponentInChildren<DeckLimitWarningWindow>(Search::All);
  ASSERT_TRUE(window);
  const auto base = made->findDescendant("m_windowBase");
  const float height = base->localScale().y;
  window->setWarningText("One\nTwo\nThree");
  EXPECT_FLOAT_EQ(base->localScale().y, height);
  // Three lines fit the base as it is; the fourth adds 30 to the height, measured from the
  // original height.
  window->setWarningText("One\nTwo\nThree\nFour");
  EXPECT_FLOAT_EQ(base->localScale().y, height + 30);

  const auto edit = made->findDescendant("m_deckEditBtn");
  const auto avatar = made->findDescendant("m_avatarCustomBtn");
  const float edit_x = edit->localPosition().x;
  // A button shown alone moves to x = 0. Showing both must bring back the places from the layout,
  // which is why edit_x is read before the first call.
  window->setBtnActive(false, true);
  EXPECT_FALSE(edit->activeSelf());
  EXPECT_EQ(avatar->localPosition().x, 0);
  window->setBtnActive(true, true);
  EXPECT_EQ(edit->localPosition().x, edit_x);
  EXPECT_NE(avatar->localPosition().x, 0);
}

TEST_F(DeckLimitParts, RankAndCommanderPicturesTakeTheirNumbers) {
  const auto shown = show(R"(
    <Object>
      <Object component="Rank"><Sprite id="m_rank" sprite="Deck_Rank_00"/><Sprite id="m_rank_back" sprite="Deck_Rank_00"/></Object>
      <Object component="DeckSlDravelLimitIcon"><Sprite id="m_icon_sprite" sprite="Card20_Job_01"/></Object>
    </Object>)");
  const auto rank = shown->getComponentInChildren<Rank>();
  const auto picture = rank->object()->getComponentInChildren<Sprite>();
  rank->SetRank(13);
  EXPECT_EQ(picture->spriteName(), "Deck_Rank_13");
  // 13 is the last rank with a picture here; 14 hides the sprite instead of naming one that does
  // not exist.
  rank->SetRank(14);
  EXPECT_FALSE(picture->object()->activeSelf());

  const auto icon = shown->getComponentInChildren<DeckSlDravelLimitIcon>();
  const auto face = icon->object()->getComponentInChildren<Sprite>();
  icon->SetDravel(DRAVEL_TYPE::THIEF);
  EXPECT_EQ(face->spriteName(), "Card20_Job_03");
  // The null type keeps the picture set before it, so the thief's stays.
  icon->SetDravel(DRAVEL_TYPE::NULL_);
  EXPECT_EQ(face->spriteName(), "Card20_Job_03");
  icon->Open();
  EXPECT_FALSE(icon->is_open);
}

}  // namespace
