#include "shop/eventpage/event_page.h"
#include "assets/file_loader.h"
#include "engine/widgets/texture_widget.h"
#include "raid/manager/team_bt_mgr.h"
#include "shop/eventpage/event_page_mgr.h"
#include "support/app_test.h"

namespace {

// The running event's page, from the menu's event banner.
class EventPageJourney : public AppTest {
 protected:
  EventPageJourney() { launchInto(SCENE_HOME); }

  void openEventPage() {
    player.wait(1);
    while (player.canSee("OK")) {
      player.tap("OK");
      player.wait(1);
    }
    // At home, or with the menu closed, it offers none.
    EXPECT_FALSE(player.canTap("m_subEventTex"));
    // Away from home the open menu offers the event beside its buttons.
    player.tap("Missions");
    waitForScene(SCENE_MISSION);
    EXPECT_FALSE(player.canTap("m_subEventTex"));
    player.tap("MenuButton");
    player.wait(0.6);
    // Its picture is the event's banner.
    EXPECT_TRUE(SceneObject::find("m_subEventTex")->getComponent<TextureWidget>()->texture());
    player.screenshot("event_menu_banner");
    player.tap("m_subEventTex");
    waitForScene(SCENE_EVENT_PAGE);
    player.sees("Event Raids");
    player.wait(1);
  }

  static Ref<EventPageFunctionBtn> functionButtons() {
    const auto parts = SceneObject::findComponents<EventPageFunctionBtn>();
    return parts.empty() ? nullptr : parts.front();
  }
};

// While the event's rooms are locked the menu keeps its plain buttons and slides in no blank
// banner.
TEST_F(EventPageJourney, WithTheEventsRoomsLockedTheMenuOffersNoEvent) {
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Account>().unlock_feature_flag &=
        ~(int64_t{1} << toInt(FEATURE_TYPE::TEAMBATTLE_MULTI));
  });
  player.wait(1);
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
  player.tap("Missions");
  waitForScene(SCENE_MISSION);
  player.tap("MenuButton");
  player.tap("Menu_Home");
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.tap("Missions");
  waitForScene(SCENE_MISSION);
  player.tap("MenuButton");
  player.wait(0.6);
  EXPECT_FALSE(player.canTap("m_subEventTex"));
}

TEST_F(EventPageJourney, ShowsTheEventAndItsSoloButtonLandsOnTheEventsBosses) {
  openEventPage();
  // Its table had the backdrop fetched and kept while the screen changed.
  EXPECT_TRUE(fileLoader().loadFromCache("05_Image_Assets/eventpage/bg/eventpage_bg_00000000_00"));
  player.sees("Event Points");
  player.sees("Harvest Moon");
  player.sees("Fight the event's bosses alone");
  player.screenshot("event_page");

  // Three buttons, set out from the left; the fourth place stays empty.
  const auto& buttons = functionButtons()->buttons();
  ASSERT_EQ(buttons.size(), 4u);
  std::vector<float> xs;
  for (const auto& button : buttons) {
    if (button->active()) xs.push_back(button->mainObj()->localPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{-330, -230, -130}));
  EXPECT_EQ(buttons[0]->sprite()->spriteName(), "eventpage_btn_00001");
  EXPECT_EQ(buttons[2]->sprite()->spriteName(), "eventpage_btn_00003");

  // A point names its item.
  player.tap("EventPoint01");
  player.sees("Festival Medal");
  player.wait(0.6);
  player.screenshot("event_point_info");
  player.back();
  player.doesNotSee("Earned during events.");

  // Multi turns the panel to the rooms, and back.
  player.tap("Multi");
  player.sees("Create Room");
  player.wait(0.6);
  player.screenshot("event_page_rooms");
  // Both ways into rooms are open.
  EXPECT_FALSE(SceneObject::find("createLock"));
  EXPECT_FALSE(SceneObject::find("searchLock"));
  player.tap("Return");
  player.sees("Solo");

  player.tap("Solo");
  waitForScene(SCENE_TEAM_START_ONE);
  EXPECT_TRUE(EventPageMgr::getInstance()->eventFocusFlg());
  player.sees("Harvest Moon Raid");
  player.wait(1);
  player.screenshot("event_bosses");
  EXPECT_EQ(TeamBtMgr::getInstance()->mp_boss_type, TeamBtMgr::BOSS_TYPE::EVENT);
}

TEST_F(EventPageJourney, TheReturnButtonGoesHomeAndAFailedShowNeverOpensThePage) {
  openEventPage();
  player.tap("Back");
  waitForScene(SCENE_HOME);

  server.inject("EventShow", sandbox::Fault::refusal(SV_ERR::GENERIC, "The festival is over."));
  sceneMgr().setNextSceneID(SCENE_EVENT_PAGE);
  waitForScene(SCENE_EVENT_PAGE);
  player.sees("The festival is over.");
  EXPECT_FALSE(EventPageMgr::getInstance()->showData());
  player.doesNotSee("Event Raids");
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

}  // namespace
