#include "models/avatar_mgr.h"

#include "net/proto_mgr.h"
#include "shared/masterdata/battle_voice_table.h"
#include "shared/masterdata/costume_table.h"
#include "support/window_test.h"

namespace {

using testing::ElementsAre;

template <class Table>
Ref<Table> fill(std::string text) {
  Table::Instance()->loadNow([&](const std::string&) { return text; });
  return Table::Instance();
}

class Avatars : public WindowTest {
 protected:
  Avatars() {
    fill<AvatarPartsContainer>(
        "1,Blade,1,0,0,1,0,0,0,1,0,0,0,77,1,5,\n"
        "2,Hat,1,1,1,1,1,0,0,0,0,0,0,0,0,3,\n"
        "3,Cap,1,1,1,1,1,0,0,0,0,0,0,0,0,2,\n"
        "4,Hood,1,1,1,1,1,0,0,0,0,0,0,0,0,3,\n");
  }

  Ref<AvatarMgr> avatars = AvatarMgr::Instance();
  proto::CommonReceiveData success;
};

TEST_F(Avatars, TablesReadMasksRewardsAndVoices) {
  const auto blade = AvatarPartsContainer::Instance()->getData(1);
  EXPECT_THAT((std::array<int32_t, 3>{blade->dravel_mask, blade->slot_mask, blade->icon_pict_id}),
              ElementsAre(chr::DravelTypeMask::Mercenary | chr::DravelTypeMask::Singer,
                          chr::SlotMask::Weapon, 77));

  // Asked before the series are read, the part is in no set yet, and finds its set once they are.
  EXPECT_FALSE(blade->completeInfo());
  const auto series = fill<AvatarSeriesContainer>("9,Set,1,99,2,0,0,0,0,GOLD,500,0,,COSTUME,1,4");
  // Only its own two files are read.
  EXPECT_FALSE(series->loadCsvData("8,Other", "Container/avatar/other.csv"));
  EXPECT_FALSE(series->getData(8));
  EXPECT_THAT(blade->completeInfo()->parts_id_list(), ElementsAre(1, 2));
  // The empty reward keeps its place; the one after it starts at the next field.
  const auto& rewards = blade->completeInfo()->rewards;
  ASSERT_TRUE(rewards.at(0) && rewards.at(2));
  EXPECT_FALSE(rewards.at(1));
  const proto::RewardInfo third = rewards.at(2)->getRewardInfo();
  EXPECT_EQ(third.type, REWARD_TYPE::COSTUME);
  EXPECT_EQ(third.reward_typeid, 4);

  fill<CostumeContainer>("7,First,0,0,0,102\n7,Second,0,0,0,103");
  const auto voices = fill<BattleVoiceCsvDataContainer>("WIN,,5{0}0\nODD,1,x{0}");
  const auto cue = [&](std::string_view key, int32_t costume) {
    return voices->getBattleVoiceID(key, DRAVEL_TYPE::THIEF, costume);
  };
  EXPECT_THAT((std::array{cue("WIN", 0), cue("WIN", 7), cue("WIN", 8), cue("ODD", 0), cue("", 0)}),
              ElementsAre(530, 51020, 530, 0, 0));
  EXPECT_EQ(voices->find("WIN")->event_id, -1);
}

TEST_F(Avatars, TheShopSortsBySeriesAndLosesWhatIsBought) {
  const auto shop = makePtr<proto::AvatarShopShowReceiveData>();
  for (const int32_t id : {1, 2, 3, 4, 99}) shop->lineup.push_back({.partsid = id});
  api().onAvatarShopShow(shop, success);
  ASSERT_EQ(avatars->mp_new_series_lineup_list().size(), 1u);
  EXPECT_EQ(avatars->mp_new_series_lineup_list()[0]->partsid, 1);
  ASSERT_EQ(avatars->mp_old_series_list().size(), 2u);
  EXPECT_EQ(avatars->mp_old_series_list()[0].lineup_list.size(), 2u);

  AvatarMgr::Part bought;
  avatars->avatarShopBuySend(4, 0, [&](AvatarMgr::Part part) { bought = part; });
  api().onAvatarShopBuy(makePtr<proto::AvatarShopBuyReceiveData>(), success);
  EXPECT_EQ(bought->name, "Hood");
  EXPECT_TRUE(avatars->isHaveParts(4));
  EXPECT_FALSE(avatars->getLineupInfo(4));

  // A code above 0 comes with no record read, so it is refused as a negative one is.
  for (const int32_t code : {-1, 1}) {
    avatars->avatarShopBuySend(2, 0, [&](AvatarMgr::Part part) { bought = part; });
    proto::CommonReceiveData refusal;
    refusal.res_code = code;
    api().onAvatarShopBuy(makePtr<proto::AvatarShopBuyReceiveData>(), refusal);
    EXPECT_FALSE(bought || avatars->isHaveParts(2) || avatars->mp_buy_data) << code;
    EXPECT_TRUE(avatars->getLineupInfo(2)) << code;
  }
  step(10);
  EXPECT_FALSE(isScreenFree());
}

TEST_F(Avatars, ALookIsSentWheneverItDiffersFromTheSavedOne) {
  const auto shown = makePtr<proto::AvatarPartsShowReceiveData>();
  shown->decks.push_back({DRAVEL_TYPE::THIEF, 0, {2, 0}});
  shown->decks.push_back({DRAVEL_TYPE::THIEF, 1, {2}});
  // Owned parts are listed as the reply gives them; an id without a row is left out.
  for (const int32_t id : {3, 99, 1, 3}) shown->partsids.push_back({id});
  api().onAvatarPartsShow(shown, success);
  std::vector<int32_t> owned;
  for (const AvatarMgr::Part& part : avatars->mp_parts_list()) owned.push_back(part->id);
  EXPECT_THAT(owned, ElementsAre(3, 1, 3));
  EXPECT_FALSE(avatars->avatarPartsDeckSetSend({}));

  // The comparison is with the last shown decks, also after a save.
  const auto edited = avatars->getPartsDeckInfo(DRAVEL_TYPE::THIEF, 0);
  edited->avatar_partsids[0] = 3;
  EXPECT_TRUE(avatars->avatarPartsDeckSetSend({}));
  api().onAvatarPartsDeckSet(success);
  EXPECT_TRUE(avatars->avatarPartsDeckSetSend({}));
  edited->avatar_partsids[0] = 2;
  EXPECT_FALSE(avatars->avatarPartsDeckSetSend({}));
  // Only the deck's own ids are compared; a shown deck too short for them counts as changed.
  edited->avatar_partsids.pop_back();
  EXPECT_FALSE(avatars->avatarPartsDeckSetSend({}));
  avatars->getPartsDeckInfo(DRAVEL_TYPE::THIEF, 1)->avatar_partsids.push_back(0);
  EXPECT_TRUE(avatars->avatarPartsDeckSetSend({}));
}

}  // namespace
