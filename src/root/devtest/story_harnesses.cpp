/*
 * Builds the reply that would start an exploration, out of the values bound in the scene.
 * createExploreStartData fills in the leader, stage and avatar, adds an event for each configured
 * find, and appends the event from treasureEvent. With the default three finds the reply therefore
 * holds four events, the treasure last.
 */
#include "root/devtest/story_harnesses.h"

#include "shared/global/const.h"

REGISTER_COMPONENT(test_exproler);
REGISTER_COMPONENT(test_exproler_settings);
REGISTER_COMPONENT(test_story_script);

namespace {

constexpr int32_t kTreasureItemId = 10030;

}  // namespace

proto::ExploreStartReceiveData test_exproler::createExploreStartData() {
  proto::ExploreStartReceiveData data{
      .dravel_type = dravelType,
      .leader_cardid = leaderCardID,
      .stage = {.stage_name = "探索テスト", .stage_mapid = mapID},
      .avatar = {costumeId, {avatarParts.begin(), avatarParts.end()}}};
  // Only the first floor gets a name; the others keep their defaults. The constant must be at
  // least 1, or front() would have no element to refer to.
  data.stage.floors.resize(Const::EXPLORE_STAGE_FLOOR_MAX);
  data.stage.floors.front().floor_name = "探索テストフロア";
  for (const Find& find : events) {
    data.events.emplace_back().symbols.push_back(
        {.reward = {{.type = find.type, .num = find.num}}});
  }
  data.events.push_back(treasureEvent());
  return data;
}

proto::ExploreEventInfo test_exproler::treasureEvent() const {
  // Only a card uses the scene's cardID. With the default GOLD, the reward carries
  // kTreasureItemId, and the card level fields are filled in all the same.
  const bool is_card = treasureBox.type == REWARD_TYPE::CARD;
  const proto::RewardInfo reward{.type = treasureBox.type,
                                 .num = treasureBox.num,
                                 .reward_typeid = is_card ? treasureBox.cardID : kTreasureItemId,
                                 .card_lv = 1,
                                 .card_fame = 1,
                                 .card_skill_lv = {1}};
  return {.treasureboxes = {
              {.reward = {reward}, .talk_cardid = leaderCardID, .is_rare = treasureBox.isRare}}};
}
