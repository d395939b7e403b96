#include "raid/stage_select/team_sl_st_windows.h"
#include "support/window_test.h"

namespace {

using Row = TeamSlStDeckLimitCardInfoListItem;

proto::DeckLimitCardInfo card(int32_t cardid) {
  return {.reward = {.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = cardid}};
}

class DeckLimitCards : public WindowTest {
 protected:
  Ref<TeamSlStDeckLimitCardInfoWindow> open(std::vector<proto::DeckLimitCardInfo> cards) {
    const auto window = create<TeamSlStDeckLimitCardInfoWindow>("TeamSlSt_CardInfoWindow");
    window->setCardInfoList(cards);
    window->Open([this] { ++closings; });
    player.wait(0.5);
    return window;
  }
  int closings = 0;
};

// The rows' shared lookups belong to the window that is made; one made after another has gone
// looks up its own cards, and a held card still opens its details.
TEST_F(DeckLimitCards, TheNextWindowMadeTakesOverTheRowsLookups) {
  const auto first = open({card(10001001), card(10002001)});
  EXPECT_TRUE(Row::OnGetCardInfoFunc.belongsTo(&*first));
  EXPECT_TRUE(Row::OnOpenRewardInfoFunc.belongsTo(&*first));
  ASSERT_TRUE(Row::OnGetCardInfoFunc(1));
  EXPECT_EQ(Row::OnGetCardInfoFunc(1)->reward.reward_typeid, 10002001);
  EXPECT_FALSE(Row::OnGetCardInfoFunc(2));
  first->OnClickClose();
  player.wait(1);
  EXPECT_EQ(closings, 1);
  destroy(first->object());
  step();
  EXPECT_FALSE(Row::OnOpenRewardInfoFunc) << "dead with its window";

  const auto second = open({card(10004001)});
  EXPECT_TRUE(Row::OnGetCardInfoFunc.belongsTo(&*second));
  EXPECT_TRUE(Row::OnOpenRewardInfoFunc.belongsTo(&*second));
  ASSERT_TRUE(Row::OnGetCardInfoFunc(0));
  EXPECT_EQ(Row::OnGetCardInfoFunc(0)->reward.reward_typeid, 10004001);
  // A second close runs no callback again.
  second->OnClickClose();
  player.wait(1);
  second->OnClickClose();
  player.wait(1);
  EXPECT_EQ(closings, 2);
}

}  // namespace
