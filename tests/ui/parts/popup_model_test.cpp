/*
 * Checks how a pop-up record becomes the dictionary of texts and flags that its window is filled
 * from, and how a quest's destination yields a boss id. No scene is needed, since the functions
 * under test are static. The flags work by presence: a key that is in the dictionary means yes,
 * whatever its value.
 */
#include "ui/parts/popups/popup_model.h"

#include <gtest/gtest.h>

#include "net/api/core/popup.h"

namespace {

using Keys = PopupModel::UpdateParam;

// Takes the record by value, so each test can write just the fields it cares about and leave the
// rest at their defaults.
PopupParam dictionaryOf(proto::PopupInfo info) {
  return PopupModel::CreateUpdateDictionaly(makePtr<proto::PopupInfo>(std::move(info)));
}

// An empty record still gives the crystal count, whereas a null one gives an empty dictionary.
TEST(PopupModel, TheTextsAreThoseThatTheRecordHasAndTheCrystalsAlways) {
  EXPECT_EQ(dictionaryOf({}), (PopupParam{{"crystal num", "0"}}));
  EXPECT_TRUE(PopupModel::CreateUpdateDictionaly(nullptr).empty());
  const PopupParam full = dictionaryOf({.banner_url = "b",
                                        .open_url = "o",
                                        .title_text = "t",
                                        .body_text = "x",
                                        .button_text = "y",
                                        .mission = {{.title = "m"}}});
  EXPECT_EQ(full, (PopupParam{{"body", "x"},
                              {"button", "y"},
                              {"title", "t"},
                              {"crystal num", "0"},
                              {"banner url", "b"},
                              {"banner open url", "o"},
                              {"mission name", "m"}}));
}

constexpr int8_t kDaily = 1;  // a stock that is limited

// With no crystals at all, any price is short.
TEST(PopupModel, TheItemIsJudgedBeforeTheGachaAndThePriceIsTheGachas) {
  // The item is free but has no stock left, and the gacha costs 7: the sold-out flag comes from
  // the item, the price from the gacha.
  const PopupParam both =
      dictionaryOf({.item_lineup = {{.price = 0, .stock_remain_num = 0, .stock_type = kDaily}},
                    .gacha = {{.price = 7}}});
  EXPECT_TRUE(both.contains(std::string(Keys::NotRemainStock)));
  EXPECT_EQ(both.at(std::string(Keys::Price)), "7");
  // An offer without a stock is never sold out.
  EXPECT_FALSE(dictionaryOf({.item_lineup = {{.price = 0, .stock_remain_num = 0}}})
                   .contains(std::string(Keys::NotRemainStock)));

  struct Case {
    proto::GachaInfo gacha;
    bool sold_out;
  };
  // A maximum of 0 means no limit, so 5 plays of 0 are fine. Otherwise reaching the maximum, 3 of
  // 3 in total or 2 of 2 in a day, sells the offer out, while 2 of 3 does not.
  for (const Case& test : {Case{{.play_count_1day = 5, .play_count_1day_max = 0}, false},
                           Case{{.play_count = 3, .play_count_max = 3}, true},
                           Case{{.play_count_1day = 2, .play_count_1day_max = 2}, true},
                           Case{{.play_count = 2, .play_count_max = 3}, false}}) {
    const PopupParam param = dictionaryOf({.gacha = {test.gacha}});
    EXPECT_EQ(param.contains(std::string(Keys::NotRemainStock)), test.sold_out);
    // These cases have no price, and 0 crystals are enough for 0.
    EXPECT_FALSE(param.contains(std::string(Keys::NotEnoughMoney)));
  }
  EXPECT_TRUE(dictionaryOf({.gacha = {{.price = 1}}}).contains(std::string(Keys::NotEnoughMoney)));
}

// Both the prefix and a number after it are required; anything else gives 0, which stands for no
// boss.
TEST(PopupModel, AQuestLeadsToTheBossThatItsDestinationNames) {
  EXPECT_EQ(PopupModel::questBossId("teambattle:123"), 123);
  EXPECT_EQ(PopupModel::questBossId("123"), 0);
  EXPECT_EQ(PopupModel::questBossId("teambattle:dragon"), 0);
  EXPECT_EQ(PopupModel::questBossId(""), 0);
}

}  // namespace
