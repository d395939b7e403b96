#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "sandbox/server/handlers/collection.h"
#include "support/app_test.h"

namespace {

using decksl::DISPLAY;
using decksl::OpenType;

class DeckSelect : public AppTest {
 protected:
  void open(OpenType type = OpenType::DeckSelect) {
    createUser();
    // The mercenary's starter deck gets a buddy leader, which its open burst commander asks for.
    server.edit([](sandbox::Call& call) {
      auto& collection = call.state<sandbox::Collection>();
      collection.decks.front()->buddy_uniqid.front() = collection.buddys.front()->uniqid;
    });
    launchInto(SCENE_DECKSELECT);
    player.waitFor([] { return DeckSl::getInstance() && DeckSl::getInstance()->isInitialize(); },
                   "the panel to be prepared");
    // The screen that loads the panel brings the box.
    cardMgr().CardShowSend(0, {}, true, true);
    player.waitFor([] { return !cardMgr().is_busy(); }, "the box");
    scene()->Open(type);
    player.wait(0.5);
  }

  static Ref<DeckSl> scene() { return DeckSl::getInstance(); }
};

TEST_F(DeckSelect, SwipingChoosesTheCommanderAndItsDeck) {
  open();
  player.sees("Mercenary");
  player.sees("Starter");
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::MERCENARY);
  player.screenshot("deck_select_open");

  player.drag("dravelList", {-400, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDravelType(), DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(cardMgr().select_deck_dravel_type(), DRAVEL_TYPE::GOLDWARDEN);
  player.sees("Goldwarden");

  // The deck list follows, and the empty second deck takes its default name.
  player.drag("deckList", {-500, 0});
  player.wait(1);
  EXPECT_EQ(scene()->selectedDeckIndex(), 1);
  player.sees("Shield 2");
  // The kept selection changes only with the OK button.
  EXPECT_NE(GameMgr::Instance()->user_info()->active_dravel_type, DRAVEL_TYPE::GOLDWARDEN);
}

TEST_F(DeckSelect, TheOkButtonRefusesAnIncompleteDeckAndKeepsACompleteOne) {
  open();
  int clicks = 0;
  Object listener;
  const auto button = SceneObject::findComponent<ui::decksl::DeckSlOkBtn>();
  button->click_callback += bind(&listener, [&] { ++clicks; });

  player.tap("Use deck");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cardMgr().select_deck_dravel_type_idx, 0);

  player.tap("deckRightSwipeObject");
  player.wait(1);
  player.tap("Use deck");
  player.sees("Fill all ten main slots with cards that you hold.");
  player.tap("Close");
  EXPECT_EQ(clicks, 1);
}

TEST_F(DeckSelect, TheDisplaySwitchCyclesThroughThePartsOfTheDeck) {
  open();
  EXPECT_EQ(scene()->display(), DISPLAY::Deck);
  std::vector<DISPLAY> seen;
  for (int i = 0; i < 4; ++i) {
    player.tap("dispSwitchBtn");
    seen.push_back(scene()->display());
    player.screenshot(fmt::format("deck_select_display_{}", i));
  }
  EXPECT_THAT(
      seen, testing::ElementsAre(DISPLAY::Support, DISPLAY::Sphere, DISPLAY::Buddy, DISPLAY::Deck));
  player.sees("Main deck");
}

}  // namespace
