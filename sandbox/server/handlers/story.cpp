#include "sandbox/server/handlers/story.h"

#include "net/api/story/story_lists.h"
#include "net/api/story/story_play.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

// The content has one story, and no sub, event or team-battle stories.
constexpr int32_t kFirstStory = 10001;
constexpr int32_t kFirstSection = 100;
// What clearing the first story brings: enough experience for a new level, a card and a tonic.
const std::vector<RewardInfo> kFirstClearRewards = {
    {.type = REWARD_TYPE::GOLD, .num = 1'000},
    {.type = REWARD_TYPE::EXP, .num = 150},
    {.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = 10005001, .card_lv = 1},
    {.type = REWARD_TYPE::ITEM, .num = 2, .reward_typeid = 1001},
};
constexpr int32_t kTableValue = -1;
constexpr SV_ERR kNoSuchStory = SV_ERR::STORY_MAIN_PLAY_UNABLE;

bool hasCleared(Call& call, int32_t story_id) {
  return std::ranges::count(call.state<StoryProgress>().cleared, story_id) > 0;
}

void storyMainShow(Call& call, const StoryMainShowSendData&, StoryMainShowReceiveData& reply) {
  const auto state =
      hasCleared(call, kFirstStory) ? STORY_STATE_BIT::CLEARED : STORY_STATE_BIT::NEW;
  const StoryMainInfo story{kFirstStory, 1 << toInt(state), "The Last Lamp"};
  reply.parts = {{1, "The Long Night", {{kFirstSection, "Prologue", {story}}}}};
}

void storyMainStart(Call& call, const StoryMainStartSendData& request,
                    StoryMainStartReceiveData& reply) {
  require(request.story_mainid == kFirstStory, kNoSuchStory, "There is no such story.");
  call.state<StoryProgress>().playing = request.story_mainid;
  reply.seed = call.now;
  reply.cost_initial = reply.hold_max = kTableValue;
}

void storyStart(Call& call, const StoryStartSendData&) {
  require(call.state<StoryProgress>().playing != 0, kNoSuchStory, "No story is being played.");
}

void storyMainEnd(Call& call, const StoryMainEndSendData& request, StoryMainEndReceiveData& reply) {
  const int32_t story_id = std::exchange(call.state<StoryProgress>().playing, 0);
  require(story_id != 0, kNoSuchStory, "No story is being played.");
  if (request.is_clear && !hasCleared(call, story_id)) {
    call.state<StoryProgress>().cleared.push_back(story_id);
    Gains gains;
    for (const RewardInfo& reward : kFirstClearRewards) {
      reply.clear_rewards.push_back(grantReward(call, reward, gains));
    }
    reply.new_cards = gains.cards;
    reply.new_items = gains.items;
  }
  reply.user = call.user();
}

template <class Request, class Reply>
void emptyList(Call&, const Request&, Reply&) {}

template <class Request, class Reply>
void noSuchStory(Call&, const Request&, Reply&) {
  throw Refusal(kNoSuchStory, "There is no such story.");
}

const Handlers kHandlers(storyMainShow, storyMainStart, storyStart, storyMainEnd,
                         emptyList<StorySubShowSendData, StorySubShowReceiveData>,
                         emptyList<StoryEventShowSendData, StoryEventShowReceiveData>,
                         noSuchStory<StorySubStartSendData, StorySubStartReceiveData>,
                         noSuchStory<StorySubEndSendData, StorySubEndReceiveData>,
                         noSuchStory<StoryEventUnlockSendData, StoryEventUnlockReceiveData>,
                         noSuchStory<StoryTeamBattleStartSendData, StoryTeamBattleStartReceiveData>,
                         noSuchStory<StoryTeamBattleEndSendData, StoryTeamBattleEndReceiveData>);

}  // namespace
}  // namespace sandbox
