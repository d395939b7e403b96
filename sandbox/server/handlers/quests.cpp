/*
 * Walks the player through a fixed list of beginner quests, with a saved count of cleared quests
 * as the position in it. After a request, a step puts the current quest, and whether its condition
 * holds, into the notification. When the home reply is built, addQuests pays for the quests that
 * are met, in list order, and then names the next one.
 */
#include "sandbox/server/handlers/quests.h"

#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/story.h"

namespace sandbox {
namespace {

using namespace proto;

struct Quest {
  int32_t id;
  std::string title;
  std::string description;
  RewardInfo reward;
  std::vector<std::string> receive_comment;
  std::vector<std::string> clear_comment;
  bool (*isMet)(Call&);
};

// The saved count is an index into this list, so an entry inserted or moved would shift existing
// players to another quest. Append new ones at the end.
const Quest kQuests[] = {
    {101,
     "Answer the call",
     "Reach the citadel and enter your name in the roll of commanders.",
     {.type = REWARD_TYPE::GOLD, .num = 3'000},
     {"The roll is by the gate. All it needs is your name."},
     {"Your name is in the roll. That makes you a commander. And commanders get paid!",
      "I will find you a task whenever you finish one."},
     [](Call& call) { return call.hasUser(); }},
    {102,
     "Read the chronicle",
     "Play a main story to its end.",
     {.type = REWARD_TYPE::GOLD, .num = 5'000},
     {"I write down all that happens to us. You will find it under Story."},
     {"You read it all the way through! I hope I spelled your name right."},
     [](Call& call) { return !call.state<StoryProgress>().cleared.empty(); }},
};

const Quest* questUnderWay(Call& call) {
  const int32_t index = call.state<BeginnerQuests>().cleared;
  return index < std::ssize(kQuests) ? &kQuests[index] : nullptr;
}

void reportProgress(Call& call) {
  if (const Quest* quest = questUnderWay(call)) {
    call.notification().quest_progress = {{quest->id, quest->isMet(call)}};
  }
}

const Step kReportProgress(Step::When::AfterRequest, reportProgress);

}  // namespace

void addQuests(Call& call, HomeShowReceiveData& reply) {
  const Quest* quest = questUnderWay(call);
  // One home screen can clear several quests: with both met and a count of 0, it pays 101, then
  // 102, and stops on null.
  for (; quest && quest->isMet(call); quest = questUnderWay(call)) {
    ++call.state<BeginnerQuests>().cleared;
    reply.quests.emplace_back().clear_quest = {{.questid = quest->id,
                                                .reward = {grantReward(call, quest->reward)},
                                                .title = quest->title,
                                                .description = quest->description,
                                                .clear_comment = quest->clear_comment}};
  }
  if (!quest) return;
  // The next quest shares the first entry with the first cleared one.
  if (reply.quests.empty()) reply.quests.emplace_back();
  reply.quests.front().now_quest = {{.questid = quest->id,
                                     .reward = {quest->reward},
                                     .title = quest->title,
                                     .description = quest->description,
                                     .receive_comment = quest->receive_comment}};
}

}  // namespace sandbox
