/*
 * Builds the parts of the stage select screen from inline layouts and checks them one by one: the
 * map's icons and zoom, the conditions plate, the event buttons, the hint panel and the challenge
 * stars. The tests call the components directly, let frames or seconds pass where something moves,
 * and read back positions, scales, texts and sprite names. Many expected numbers follow from those
 * in the layouts, so a change to a layout has to be carried into the checks below it.
 */
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st_background.h"
#include "raid/stage_select/team_sl_st_info.h"
#include "raid/stage_select/team_sl_st_items.h"
#include "support/ui_test.h"
#include "support/window_test.h"

namespace {

using StageSelectMap = UiTest;

// The last two icons share a sprite and so an id, which lets a test ask which of them a selection
// takes.
constexpr std::string_view kIcons = R"(
  <Object component="TeamSlStMapIconMgr">
    <Object id="m_icons" component="TeamSlStMapIcon" pos="100 50"><Sprite id="m_icon_sprite" sprite="Map_0101_00" size="64"/></Object>
    <Object id="m_icons" component="TeamSlStMapIcon" pos="-80 20"><Sprite id="m_icon_sprite" sprite="Map_0104_00" size="64"/></Object>
    <Object id="m_icons" component="TeamSlStMapIcon"><Sprite id="m_icon_sprite" sprite="Map_0104_00" size="64"/></Object>
  </Object>)";

std::vector<Ref<TeamSlStMapIcon>> iconsOf(const Ref<TeamSlStMapIconMgr>& map) {
  return map->getComponentsInChildren<TeamSlStMapIcon>(Search::All);
}

TEST_F(StageSelectMap, IconsReadTheirIdsFromTheirSpritesAndOneAtMostIsSelected) {
  // The sprite for variation 12, asked for at the end of this test, does not exist. The error has
  // to be announced before it happens.
  expectError("no sprite \"Map_0101_12\"");
  const auto map = show<TeamSlStMapIconMgr>(kIcons);
  const auto icons = iconsOf(map);
  ASSERT_EQ(icons.size(), 3u);
  // Map_0104_00 splits into map 1, icon 4 and variation 0, and the id 104 joins the first two.
  EXPECT_EQ(icons[1]->id, 104);
  EXPECT_EQ(icons[1]->map_id, 1);
  EXPECT_EQ(icons[1]->icon_id, 4);
  EXPECT_EQ(icons[1]->variation_id, 0);

  // The selection goes by icon_id, so 1 finds the icon of Map_0101_00 and not an id of 101.
  map->SelectIcon(1);
  EXPECT_EQ(map->select_icon(), icons[0]);
  // Of several with one id the last stays chosen, and -1 or an unknown id keeps the choice.
  map->SelectIcon(4);
  EXPECT_EQ(map->select_icon(), icons[2]);
  EXPECT_FALSE(icons[0]->is_select);
  map->SelectIcon(-1);
  map->SelectIcon(42);
  EXPECT_EQ(map->select_icon(), icons[2]);
  EXPECT_TRUE(icons[2]->is_select);

  // 100 and -1 are both refused and leave the variation at 0, while the two-digit 12 below is
  // taken.
  icons[0]->SetVariation(100);
  icons[0]->SetVariation(-1);
  EXPECT_EQ(icons[0]->variation_id, 0);
  icons[0]->SetVariation(12);
  // The number is kept even though no sprite of that name was found.
  EXPECT_EQ(icons[0]->variation_id, 12);
}

constexpr std::string_view kMap = R"(
  <Object component="TeamSlStBackgroundSt" m_zoom_icon_offset="516 -424">
    <Object id="m_icom_mgr" component="TeamSlStMapIconMgr">
      <TextureWidget id="m_bg_texture" size="1600 900"/>
      <Object id="m_icons" component="TeamSlStMapIcon" pos="200 -120"><Sprite id="m_icon_sprite" sprite="Map_0101_00" size="64"/></Object>
    </Object>
    <Object id="m_stage_name" component="TeamSlStStageName" slide="Top">
      <Sprite id="m_sprite_trans" sprite="Cmn_Panel_00" size="320 60" pos="300 170"/>
      <Label id="m_name_label"/>
    </Object>
  </Object>)";

TEST_F(StageSelectMap, ZoomingBringsTheChosenAreaUnderItsNameAndAJumpBackStopsTheZoom) {
  const auto map = show<TeamSlStBackgroundSt>(kMap);
  const Ref<SceneObject> area = map->icom_mgr()->object();
  map->ZoomIn(true);
  stepSeconds(1);
  // ZoomIn without a selected icon does nothing, so the scale is still 1 after the second it was
  // given.
  EXPECT_EQ(area->localScale(), Vec3(1)) << "no area is chosen";

  map->SelectIcon(1);
  map->ZoomIn(true);
  stepSeconds(1);
  EXPECT_EQ(area->localScale(), TeamSlStBackgroundSt::ZOOM_SCALE_VECTORE);
  // The area stands where the offset puts it, under the name plate.
  const Vec3 icon = area->localPosition() + Vec3(200, -120, 0) * 2.0f;
  // Doubled by the zoom, the icon lies at (400, -240) within the area, so the area itself has to
  // move to (-100, 280) to bring it to (300, 40). The name plate stands at the same x, 300, and
  // higher up at y 170.
  EXPECT_NEAR(icon.x, 300, 0.01);
  EXPECT_NEAR(icon.y, 40, 0.01);

  // Another tab resets the map at once, even while its zoom still runs.
  map->ZoomIn(true);
  map->ZoomOut(false);
  // The wait gives a zoom that was still running time to move the map again; scale and position
  // must stay at their resting values.
  stepSeconds(1);
  EXPECT_EQ(area->localScale(), Vec3(1));
  EXPECT_EQ(area->localPosition(), Vec3(0));
}

TEST_F(StageSelectMap, AStageNumberNamesItsAreaByItsThousands) {
  EXPECT_EQ(TeamSlStBackgroundSt::iconOf(1'000), 1);
  // 123'456 has 123 thousands, of which the last two digits, 23, name the area. Below 1'000 there
  // are none and the result is 0.
  EXPECT_EQ(TeamSlStBackgroundSt::iconOf(123'456), 23);
  EXPECT_EQ(TeamSlStBackgroundSt::iconOf(999), 0);
}

TEST_F(StageSelectMap, TheConditionsPlateGrowsByALineForEachLineBeyondItsLeast) {
  const auto panel = show<TeamSlStJoinInfo>(R"(
    <Object component="TeamSlStJoinInfo" m_lineHeight="20" m_minLine="2">
      <Sprite id="m_base" sprite="Cmn_Panel_00" size="400 60" y="10"/>
      <Label id="m_conditionsLabel" width="380"/>
    </Object>)");
  panel->setText("one");
  // One line is within the least of 2, so nothing is added to the 70. Three lines are one more
  // than the least and add one m_lineHeight: 70 + 20 = 90.
  EXPECT_EQ(panel->getHeight(), 70);
  panel->setText("one\ntwo\nthree");
  EXPECT_EQ(panel->getHeight(), 90);
}

TEST_F(StageSelectMap, ALoneEventButtonStandsInTheMiddleAndNoneOpensNothing) {
  const auto group = show<TeamSlStEventBtnGroup>(R"(
    <Object component="TeamSlStEventBtnGroup">
      <Object id="leftEventBtn" component="TeamSlStEventBtn" x="-110"><Label id="lbl"/></Object>
      <Object id="rightEventBtn" component="TeamSlStEventBtn" x="110"><Label id="lbl"/></Object>
    </Object>)");
  const auto buttons = group->getComponentsInChildren<TeamSlStEventBtn>(Search::All);
  ASSERT_EQ(buttons.size(), 2u);
  group->Open(nullptr, nullptr);
  EXPECT_FALSE(group->is_open);

  const proto::TeamBattleBossGroupButtonInfo trade{.type = TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE::TRADE,
                                                   .moveto = "trade:1"};
  group->Open(nullptr, &trade);
  EXPECT_TRUE(group->is_open);
  EXPECT_FALSE(buttons[0]->active());
  // The lone button moves from 110 to half of that. When both are given, each returns to the x of
  // its layout, so the move must not overwrite the stored place.
  EXPECT_EQ(buttons[1]->position(), Vec3(55, 0, 0));
  group->Open(&trade, &trade);
  EXPECT_EQ(buttons[0]->position(), Vec3(-110, 0, 0));
  EXPECT_EQ(buttons[1]->position(), Vec3(110, 0, 0));
}

// Bosses and stories are numbered apart: choosing the boss that shares the story's id still
// brings up that boss's hint.
class StageSelectInfo : public WindowTest {};

TEST_F(StageSelectInfo, TheHintFollowsTheChoiceFromAStoryToABossOfTheSameId) {
  const auto panel = show<TeamSlStInfoController>(R"(
    <Object component="TeamSlStInfoController">
      <Object id="enemy_info" component="TeamSlStEnInfo">
        <Object id="baseObject"/>
        <Label id="labelEnemyInfo" width="400"/>
      </Object>
      <Object id="join_info" component="TeamSlStJoinInfo">
        <Sprite id="m_base" sprite="Cmn_Panel_00" size="400 60"/>
        <Label id="m_conditionsLabel" width="380"/>
      </Object>
      <Object id="event_btn_group_transform">
        <Object id="event_btn_group" component="TeamSlStEventBtnGroup">
          <Object id="leftEventBtn" component="TeamSlStEventBtn"><Label id="lbl"/></Object>
          <Object id="rightEventBtn" component="TeamSlStEventBtn"><Label id="lbl"/></Object>
        </Object>
      </Object>
    </Object>)");
  ASSERT_TRUE(panel);
  const auto hint = panel->getComponentInChildren<TeamSlStEnInfo>(Search::All)
                        ->object()
                        ->getComponentInChildren<Label>(Search::All);
  TeamBtMgr& teams = *TeamBtMgr::Instance();
  // Boss and story are set as a pair, one chosen and the other cleared, since the panel reads both
  // from the manager.
  teams.mp_select_bossid = 0;
  teams.mp_select_boss_info.reset();
  teams.mp_select_storyid = 7;
  teams.mp_select_story_info = proto::StoryTeamBattleInfo{};
  panel->Open();
  panel->onFrame();
  EXPECT_EQ(hint->text(), "A chapter of the story waits on this floor.");

  // The id stays 7 while its kind changes, so a panel that compared only the number would keep the
  // story's text. Open is not called again: onFrame alone has to notice the change.
  teams.mp_select_storyid = 0;
  teams.mp_select_story_info.reset();
  teams.mp_select_bossid = 7;
  teams.mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 7, .hint = "Strike its wings."};
  panel->onFrame();
  EXPECT_EQ(hint->text(), "Strike its wings.");
}

}  // namespace

namespace {

// Unseen challenges show the mark; seen ones a star each, lit once cleared, with the row's right
// end where the full row ends.
TEST_F(StageSelectMap, ChallengeStarsAreLitByTheirBitsAndTheRowKeepsItsRightEnd) {
  const auto icon = show<TeamSlStChallengeProgressIcon>(R"(
    <Object component="TeamSlStChallengeProgressIcon" spaceWidth="24">
      <Object id="newIcon"/>
      <Object id="progressIcon" pos="10 0">
        <Repeat count="5"><Sprite id="spriteNum" sprite="TeamSlSt_Star_00" size="22" x="{i*24}"/></Repeat>
      </Object>
    </Object>)");
  ASSERT_TRUE(icon);
  // The children are taken by their order in the layout, the mark first and the row of stars
  // second.
  const Ref<SceneObject> mark = icon->object()->child(0);
  const Ref<SceneObject> row = icon->object()->child(1);
  const auto stars = row->getComponentsInChildren<Sprite>(Search::All);
  ASSERT_EQ(stars.size(), 5u);

  // A state_bit of 5 is 101 in binary, so the first and third stars are lit. With num at 3 the
  // last two stars are hidden.
  icon->updateIcon({.num = 3, .state_bit = 5, .is_new = 0});
  const std::array<std::string_view, 5> names = {"TeamSlSt_Star_01", "TeamSlSt_Star_00",
                                                 "TeamSlSt_Star_01", "TeamSlSt_Star_00",
                                                 "TeamSlSt_Star_00"};
  for (size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(stars[i]->spriteName(), names[i]) << i;
    EXPECT_EQ(stars[i]->object()->activeSelf(), i < 3) << i;
  }
  EXPECT_TRUE(row->activeSelf());
  EXPECT_FALSE(mark->activeSelf());
  // Two of five stars are hidden, so the row moves right by two spaces of 24, from 10 to 58, and
  // its last visible star stands where the fifth would.
  EXPECT_FLOAT_EQ(row->localPosition().x, 10 + 2 * 24);

  // The row is placed for its five stars even while the mark hides it, so its x returns to 10 and
  // does not build on the earlier shift.
  icon->updateIcon({.num = 5, .state_bit = 0, .is_new = 1});
  EXPECT_FLOAT_EQ(row->localPosition().x, 10);
  EXPECT_FALSE(row->activeSelf());
  EXPECT_TRUE(mark->activeSelf());
}

}  // namespace
