/*
 * Shows the challenge list, the cleared-challenge window and the drop list with the same three
 * sample rewards. Each exhibit waits for the data tables first. The list and the drops pull their
 * data through static hooks, which are set before the interface is built and cleared after the
 * final wait; the cleared window is handed its result directly.
 */
#include "battle/windows/drop_list_item.h"
#include "gallery/gallery.h"
#include "raid/challenges/challenge_clear_window.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "shared/masterdata/data_container.h"
#include "ui/factory/ui_mgr.h"

namespace gallery {
namespace {

using namespace ui::cmn;

// Lives as long as the program, so the drop list can view it through a span without a copy.
const std::vector<proto::RewardInfo> kRewards = {
    {.type = REWARD_TYPE::GOLD, .num = 5000},
    {.type = REWARD_TYPE::ITEM, .num = 3, .reward_typeid = 1001},
    {.type = REWARD_TYPE::COIN, .num = 10}};

void loadTables(Stage& stage) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
}

// Globals in one file are initialised from top to bottom, so the path must stand above the exhibit
// that takes it.
const std::string kList = UIMgr::getAssetPath("Cmn_ChallengeConfirmWindow");
const Exhibit kConfirm(kList, [](Stage& stage) {
  loadTables(stage);
  const auto data = makePtr<proto::ChallengeShowReceiveData>();
  // One challenge is cleared, one has a time limit 10,000 seconds ahead (about 2 hours 46
  // minutes), and two are plain. Fields left out keep their defaults.
  data->infos = {{.is_clear = 1, .message = "Win the battle", .rewards = {kRewards[0]}},
                 {.limit_time = truncateToInt(Time::unixNow()) + 10'000,
                  .message = "Win within six turns without a commander falling",
                  .rewards = kRewards},
                 {.message = "Make a chain of three cards", .rewards = {kRewards[1], kRewards[2]}},
                 {.message = "Win without a continue", .rewards = {kRewards[2]}}};
  // The lambda holds its own pointer, so the data lives as long as the hook is set.
  ChallengeHost::show_data = [data] { return data; };
  stage.show<CmnChallengeConfirmWindow>(kList)->Open();
  stage.wait(0.8);
  ChallengeHost::show_data = nullptr;
});

const std::string kCleared = UIMgr::getAssetPath("Cmn_WindowChallenge");
const Exhibit kClear(kCleared, [](Stage& stage) {
  loadTables(stage);
  proto::ChallengeResultRewardInfo entry{.idx = 1, .message = "Win within six turns"};
  for (const proto::RewardInfo& reward : kRewards) entry.reward.push_back({.reward = reward});
  results::ResultData result;
  result.challenge = {.rewards = {entry}};
  const auto window = stage.show<CmnChallengeClearWindow>(kCleared);
  window->setReward(result, 0);
  window->Open();
  stage.wait(0.8);
});

const Exhibit kDrops("skin/drops", [](Stage& stage) {
  loadTables(stage);
  // Set before the list gets its item count, since the items take their rewards from this hook.
  CmnWindowContinueListItem::rewardinfo_list = [] { return std::span(kRewards); };
  stage.showXml(R"(<Plate style="well" size="620 232"><DropList/></Plate>)")
      ->getComponentInChildren<ui::common::DynamicList>()
      ->setItemCount(std::ssize(kRewards));
  stage.wait(0.8);
  CmnWindowContinueListItem::rewardinfo_list = nullptr;
});

}  // namespace
}  // namespace gallery
