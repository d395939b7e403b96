#include "battle/hud/battle_hud.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "fx/game/effect_mgr.h"
#include "gallery/battle_state.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

using N = battle::DIRECTION_NOTICE;

// The battle screen at the player's input against three oozes: the second card chosen and aimed,
// the third lifted and waiting for its target.
const Exhibit kBattleHud("scenes/BattleUI", [](Stage& stage) {
  EffectMgr::Instance()->initialize();
  loadBattleTables();
  Stage::wait(0.5);
  fillShowBattle();
  const auto hud = stage.show<ui::battle::BattleHud>("scenes/BattleUI");
  for (const N notice : {N::BATTLE_START, N::BATTLE_START_END, N::TURN_PHASE, N::USER_PHASE}) {
    hud->onPhase(notice);
    Stage::wait(0.3);
  }
  // The HUD takes taps only while the presentation stands at the input.
  const auto direction = battle::BattleDirectionMgr::Instance();
  direction->initialize(BATTLE5_MODE::STORY, true);
  direction->_direction()->setStep(battle::BattleDirectionBase::STEP::USER_PHASE_INPUT);
  hud->onPhase(N::INPUT_START);
  Stage::wait(0.6);
  const auto hand = ui::battle::HandSlotSet::getInstance();
  hand->selectDecide(hand->handslots().at(1)->hand());
  hand->selectTarget(BATTLE5_MEMBER_TYPE::ENEMY2);
  hand->selectDecide(hand->handslots().at(2)->hand());
  Stage::wait(0.8);
  direction->release();
});

}  // namespace
}  // namespace gallery
