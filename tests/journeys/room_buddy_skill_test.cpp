#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/burst_cutin.h"
#include "journeys/room_roles.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"

namespace {

using Member = BATTLE5_MEMBER_TYPE;

constexpr std::string_view kHostDevice = "00000000-0000-4000-8000-000000000301";
constexpr std::string_view kGuestDevice = "00000000-0000-4000-8000-000000000302";
constexpr std::string_view kHostName = "Oriel";
constexpr std::string_view kGuestName = "Pellam";
constexpr double kJourneySeconds = 300;

// Two clients, each a process with its own data folder, fight a raid together: the host's burst
// gauge fills, it fires its buddy's skill, and the guest sees it on its own screen as a
// team-mate's, while the room goes on.
class TwoPlayersBurst : public RoomRoles {
 protected:
  static Ptr<battle::MemberData::Dravel> commander(Member member) {
    const auto data = battle::BattleParamMgr::getInstance()->getMemberData(member);
    return data ? data->dravel : nullptr;
  }
  static Ref<ui::battle::BurstCutin> cutin() {
    return Global::getUIRoot()->getComponentInChildren<ui::battle::BurstCutin>(Search::All);
  }
  // The turn's cards that it can pay for; false once the battle is over.
  bool playATurn() {
    if (!waitReal([] { return isInput() || isOver(); }, "the input")) return false;
    if (isOver()) return false;
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    return waitReal([] { return !isInput() || isOver(); }, "the turn to be played");
  }
};

TEST_F(TwoPlayersBurst, TheHostsBuddySkillFiresAndTheGuestSeesItAsATeamMates) {
  const int32_t host =
      server.createUser(kHostDevice, std::string(kHostName), DRAVEL_TYPE::MERCENARY);
  const int32_t guest =
      server.createUser(kGuestDevice, std::string(kGuestName), DRAVEL_TYPE::GOLDWARDEN);
  // Both stand long enough for a gauge to fill.
  for (const int32_t userid : {host, guest}) {
    server.edit(
        [](sandbox::Call& call) {
          for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
            card->hp = 20'000;
          }
        },
        userid);
  }
  playEachRole({{"host", "TwoPlayersBurst.DISABLED_Host", kHostDevice},
                {"guest", "TwoPlayersBurst.DISABLED_Guest", kGuestDevice}},
               kJourneySeconds);
}

// Plays its cards until its commander bursts, then fires its buddy's skill and plays on.
TEST_F(TwoPlayersBurst, DISABLED_Host) {
  playAsChild();
  if (!hostAndStartWith(kGuestName, "Buddies welcome")) return;
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle")) return;
  waitForScene(SCENE_BATTLE);
  const Member self = battle::BattleDefs::getPlayerMemberType();
  for (int32_t turns = 0; turns < 12 && !commander(self)->isUseBurstSkill(); ++turns) {
    ASSERT_TRUE(playATurn()) << "turn " << turns;
  }
  ASSERT_TRUE(commander(self)->isUseBurstSkill()) << "gauge " << commander(self)->burst_gauge;
  if (!waitReal([] { return isInput() || isOver(); }, "the input")) return;
  ASSERT_TRUE(isInput());
  player.wait(0.6);
  const int64_t gauge = commander(self)->burst_gauge;
  aimFirstBurstSkill();
  player.tap("OK");
  if (!waitReal([&] { return commander(self)->burst_gauge < gauge; }, "the gauge spent")) return;
  // The room goes on: the turn is played by hand, and the next input comes.
  if (!waitReal([] { return !cutin() && isInput(); }, "the hand again")) return;
  player.wait(1);
  player.screenshot("two_players_host_after_burst");
  EXPECT_TRUE(playATurn());
}

// Passes its turns, watching for the host's buddy skill.
TEST_F(TwoPlayersBurst, DISABLED_Guest) {
  playAsChild();
  if (!room_journeys::enterByTheLobby(player, kHostName, kWaitSeconds)) return;
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle")) return;
  waitForScene(SCENE_BATTLE);
  const Member self = battle::BattleDefs::getPlayerMemberType();
  // Whose burst skill the room tells of.
  Member fired = Member::NONE;
  Object listener;
  battle::BattleResultCmdMgr::getInstance()->events().batch +=
      bind(&listener, [&](const battle::CommandBatch& batch) {
        if (!batch.group || batch.group->res_cmd_list.empty()) return;
        const battle::ResultCmd& head = batch.group->res_cmd_list.front();
        if (head.cmd == BATTLE5_RESULT_CMD::BURST_SKILL) fired = head.firstMember();
      });
  for (int32_t turns = 0; turns < 30 && !cutin(); ++turns) {
    if (!waitReal([] { return isInput() || isOver() || cutin(); }, "the input")) return;
    ASSERT_FALSE(isOver());
    if (cutin()) break;
    // It waits a little in each input, so that the host's skill comes while it chooses.
    ClientProcesses::stepUntil([] { return bool(cutin()) || !isInput(); }, 3);
    if (cutin()) break;
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    waitReal([] { return !isInput() || isOver() || cutin(); }, "the turn to be played");
  }
  ASSERT_TRUE(cutin()) << "the team-mate's buddies cut in";
  player.wait(0.5);
  player.screenshot("two_players_mates_burst");
  ASSERT_TRUE(waitReal([&] { return fired != Member::NONE; }, "the team-mate's skill"));
  // The host sits in the mercenary's seat.
  EXPECT_NE(fired, self);
  EXPECT_EQ(fired, Member::USER1) << "the skill is the host's";
  // The room goes on to the next input.
  waitReal([] { return !cutin(); }, "the cut-in to end");
  EXPECT_TRUE(waitReal([] { return isInput() || isOver(); }, "the next input"));
}

}  // namespace
