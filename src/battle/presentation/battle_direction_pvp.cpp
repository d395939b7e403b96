/*
 * Presents an arena battle, in which commanders stand on both sides. The base class supplies the
 * general staging and FieldActions the work on the field; what is added here is the start script
 * with both players' names and ranks, the opposing commanders' hands, target names in their side's
 * colour, and separate burst scripts for the opponent. battleStart prepares the screen and clears
 * old staging, notifyBattleStartEnd runs the start script, and from then on _cbActionDirectEnd
 * moves the battle's step on as actions end. The count of running model actions, m_action_num, is
 * shared by the burst staging, its end callback and clearStaging.
 */
#include "battle/presentation/battle_direction_pvp.h"

#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_pvp.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/anim/animation.h"
#include "models/camera/camera_mgr.h"
#include "script/display/scene_object_variable.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(battle::BattleDirectionPvP);

namespace battle {
namespace {

using staging_values::setInt;
using staging_values::setText;

// Gives 0 when the rank table is not there or has no row for the points, so the start script has
// to allow for rank 0 on either side.
int32_t rankOf(int32_t points) {
  const Ref<PvPRankContainer> ranks = PvPRankContainer::getInstance();
  const auto row = ranks ? ranks->getRankDataByTotalPoint(points) : nullptr;
  return row ? row->rank : 0;
}

// The arena's start reply of the battle; an empty one without the arena manager.
proto::PvpStart2ReceiveData arenaStart() {
  // The reply is returned by value, so the caller can go on reading it whatever happens to the
  // manager. The default one has an empty enemy deck, which setStartValues checks for.
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  return arena ? arena->mp_pvp_start_data : proto::PvpStart2ReceiveData{};
}

}  // namespace

// The result of the shared field set-up is passed on as it is, so a failure there is a failure of
// this presentation.
bool BattleDirectionPvP::initialize(BATTLE5_MODE battle_mode) {
  return FieldActions::initialize(*this, battle_mode);
}

// Looks the main camera up on every call and keeps nothing, so the result follows a change of
// camera. It is null while the camera manager or its main camera is missing, and getCamera below
// behaves the same way.
Ref<SceneObject> BattleDirectionPvP::getCameraObj() const {
  const Ref<CameraMgr> cameras = CameraMgr::getInstance();
  const Ref<MainCamera> main = cameras ? cameras->mp_main_camera() : nullptr;
  return main ? main->mp_camera_trans() : nullptr;
}

Ref<Camera> BattleDirectionPvP::getCamera() const {
  const Ref<CameraMgr> cameras = CameraMgr::getInstance();
  const Ref<MainCamera> main = cameras ? cameras->mp_main_camera() : nullptr;
  return main ? main->mp_camera : nullptr;
}

std::string BattleDirectionPvP::getEnemyName() const {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  return arena ? arena->mp_pvp_start_data.enemy_info.name : "";
}

// The base goes first, then the hand and the enemies are set up where they exist, and what an
// earlier battle left staged is cleared. The battle screen is hidden last; the start script later
// gets it as btl_ui.
void BattleDirectionPvP::battleStart() {
  BattleDirectionBase::battleStart();
  if (const auto hand = ui::battle::HandSlotSet::getInstance()) hand->initialize();
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->initialize(false);
  clearStaging();
  // Set up only when there is none yet, so a panel manager that is already there is not
  // initialised a second time.
  if (!ui::battle::SkillInfoPanelMgr::getInstance()) {
    ui::battle::SkillInfoPanelMgr::Instance()->initialize();
  }
  if (m_battle_ui) m_battle_ui->setActive(false);
}

void BattleDirectionPvP::turnphase() {
  BattleDirectionBase::turnphase();
  BattleDirectionExtendPvP::showTurnsLeft();
}

// Shows the enemies with their HP gauges when a script signals for it. Empty places in the list
// are skipped, and an enemy for which no animation comes back is left without the entry clip.
void BattleDirectionPvP::notifySignalShowEnemyUI(ScriptorBase&) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  if (!enemies) return;
  for (const Ref<ui::battle::Enemy>& enemy : enemies->_enemy_list()) {
    if (!enemy) continue;
    if (const Ref<Animation> anim = showEnemyWithHp(*enemy)) anim->play(ENHP_IN00_ANIM_NAME);
  }
}

// The values are set between loading and starting, because the script is to find them as soon as
// it runs.
void BattleDirectionPvP::notifyBattleStartEnd() {
  const Ptr<BattleScriptor> scriptor = loadStartScriptor();
  if (!scriptor) return;
  setStartValues(*scriptor);
  startDirect(scriptor);
}

// Does more than load: it runs the base's part of the notice, hides the UI and marks the entry as
// set up and ended. All of that comes before the load, so it holds even when null is returned.
Ptr<BattleScriptor> BattleDirectionPvP::loadStartScriptor() {
  BattleDirectionBase::notifyBattleStartEnd();
  showUI(false);
  _entry_setup = _entry_end = true;
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_START_FILE_PATH);
  // Without its script the start is over at once, and the battle goes on.
  if (!scriptor) return nullptr;
  scriptor->setValue(DIRECT_BATTLE_UI_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_battle_ui));
  return scriptor;
}

// The field stays as the last blow left it: no fall is waited for, and the camera does not sweep
// back over the field, as nobody's win follows. The battle's end then locks the retire button.
Routine BattleDirectionPvP::notifyBattleEnd() {
  // An open retire window is closed before the base stages the end, so it does not stay up over
  // it.
  if (ui::battle::RetireBtn::getInstance()) ui::battle::RetireBtn::RetirePvPWindowClose();
  co_await BattleDirectionBase::notifyBattleEnd();
}

// Runs when a staged action has ended. It moves the step on and then acts on the step just
// entered; the result is false in one case, when the charge staging is begun at the end of the
// turn phase.
bool BattleDirectionPvP::_cbActionDirectEnd() {
  // Has to be read before advanceActionStep, which changes what step() gives. The screen effect is
  // cleared for the step that ended, while the switch below looks at the new one.
  const STEP ended_in = step();
  advanceActionStep();
  if (ended_in == STEP::USER_PHASE_INPUTSTART) {
    if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearWall();
  }
  // Told after the step has moved on, so the extension sees the new step if it asks.
  if (m_extend_direction) m_extend_direction->cbActionDirectEnd();
  switch (step()) {
    case STEP::USER_PHASE_END: turnEnd(); return true;
    case STEP::USER_PHASE_ATTACK: {
      const auto panels = ui::battle::DravelPanelSet::getInstance();
      // Members count from 1 and BATTLE5_USER_MAX is included, so the loop covers the whole user
      // side. Without the panel set the condition fails at once and nothing is hidden.
      for (int32_t user = 1; panels && user <= Const::BATTLE5_USER_MAX; ++user) {
        const auto panel = panels->getDravelPanel(static_cast<BATTLE5_MEMBER_TYPE>(user));
        if (panel) panel->setActive(false);
      }
      return true;
    }
    case STEP::TURN_PHASE_END: {
      const Ref<BattleParamMgr> battle = BattleParamMgr::getInstance();
      // A battle that is over gets no charge staging. Without the parameter manager the battle
      // counts as still running, and the charge is staged.
      if (battle && battle->is_end) return true;
      notifyChargeDirection();
      return false;
    }
    default: return true;
  }
}

// Finds an opposing commander's panel in the enemy set, where the arena keeps them. It can be
// null, and both callers below test for that.
Ref<ui::battle::EnemyDravel> BattleDirectionPvP::opponentPanel(BATTLE5_MEMBER_TYPE member) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies ? enemies->getEnemyForMemberType(member).as<ui::battle::EnemyDravel>() : nullptr;
}

void BattleDirectionPvP::placeEnemyCard(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                                        BATTLE5_SPHR_SLOT sphr_slot, CardStaging staging) {
  const auto panel = opponentPanel(member);
  if (!panel) return;
  // The old row is cleared before the card is placed, so the card is the first of the new row and
  // is not cleared with the old one.
  if (showsNewRow(member)) panel->resetHand();
  if (staging == CardStaging::SCRIPT) {
    panel->setHand(card, sphr_slot);
  } else {
    panel->setSelectHand(card, sphr_slot);
  }
}

void BattleDirectionPvP::logCardPlay(BATTLE5_MEMBER_TYPE member) {
  Dbg::LogBattle(fmt::format("CARD_PLAY : member_type = {}", enumName(member)));
}

// Leaves scriptor untouched unless a script was really made for a user's play. For an opposing
// commander, or when playCardOnPanel gives nothing, the caller keeps what it passed in.
void BattleDirectionPvP::popActionDirectCardPlay(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                                                 BATTLE5_SPHR_SLOT sphr_slot,
                                                 int32_t handslotstate_flags, int32_t state_flags,
                                                 Ptr<ScriptorBase>& scriptor) {
  logCardPlay(member);
  // The opposing commander's play runs by itself: the action does not wait for it.
  if (BattleDefs::isEnemyMember(member)) {
    return placeEnemyCard(member, card, sphr_slot, CardStaging::SCRIPT);
  }
  // A player's commander without a panel shows nothing of its play, and its hand stays as it is.
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (!panels || !panels->getDravelPanel(member)) return;
  if (auto played =
          playCardOnPanel(member, card, sphr_slot, handslotstate_flags, state_flags, true)) {
    scriptor = std::move(played);
  }
}

void BattleDirectionPvP::popActionDirectCardPass(BATTLE5_MEMBER_TYPE member,
                                                 Ptr<ScriptorBase>& /*scriptor*/) {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const auto data = params ? params->getMemberData(member) : nullptr;
  // The play state is set before a panel is looked for, so a pass is recorded in the member's data
  // even when there is nothing to show it on.
  if (data && data->dravel) data->dravel->hands_data->play_state = HAND_PLAY_STATE::PLAY_SHOW;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  // A commander without a panel in the user set is looked for among the enemies, so one call
  // serves both sides.
  if (const auto panel = panels ? panels->getDravelPanel(member) : nullptr) {
    panel->pass();
  } else if (const auto rival = opponentPanel(member)) {
    rival->pass();
  }
  // Only the player's own pass, and only once input has ended, sets off the chosen cards. A pass
  // by another member, or in another step, is just shown.
  if (step() == STEP::USER_PHASE_INPUTEND && BattleDefs::isPlayerMemberType(member)) {
    playChosenCards();
  }
}

std::string BattleDirectionPvP::getTargetName(BATTLE5_MEMBER_TYPE member_type) const {
  const bool is_user = BattleDefs::isUserMember(member_type);
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member_type) : nullptr;
  // A member of either side is named in its side's colour, even one without a name.
  if (!data || (!is_user && !BattleDefs::isEnemyMember(member_type))) {
    return BattleDirectionBase::getTargetName(member_type);
  }
  // The tag opens the colour and [-] closes it, so text joined on behind keeps its own. With an
  // empty name the two tags are all that is returned.
  const std::string_view color = is_user ? PLAYER_TARGET_FONT_COLOR : ENEMY_TARGET_FONT_COLOR;
  return fmt::format("{}{}[-]", color, data->name);
}

namespace {

// A whole side by the side of the member aimed at, in its colour; none for a member of neither.
std::optional<std::string> sideName(BATTLE5_MEMBER_TYPE target_member) {
  using PvP = BattleDirectionPvP;
  // The side is read from the member aimed at and not from the target kind, because an enemy is
  // relative to who acts. An opposing commander's ENEMY_ALL aimed at a user member lands here and
  // is named with USER_ALL_TEXT in the players' colour.
  if (BattleDefs::isUserMember(target_member)) {
    return fmt::format("{}{}[-]", PvP::PLAYER_TARGET_FONT_COLOR,
                       PvP::targetText(PvP::USER_ALL_TEXT));
  }
  if (BattleDefs::isEnemyMember(target_member)) {
    return fmt::format("{}{}[-]", PvP::ENEMY_TARGET_FONT_COLOR,
                       PvP::targetText(PvP::ENEMY_ALL_TEXT));
  }
  return std::nullopt;
}

}  // namespace

// Kinds that reach a whole side are named by that side. Other kinds, and a target on neither side,
// go to the base's naming.
std::string BattleDirectionPvP::getSkillTargetName(SKILL_TARGET target,
                                                   BATTLE5_MEMBER_TYPE target_member) const {
  switch (target) {
    case SKILL_TARGET::USER_ALL:
    case SKILL_TARGET::ENEMY_ALL:
    case SKILL_TARGET::DEAD_ENEMY_ALL:
    case SKILL_TARGET::USER_ALL_INVOLVE_DEAD:
    case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD:
      if (auto name = sideName(target_member)) return *std::move(name);
      break;
    default: break;
  }
  return BattleDirectionBase::getSkillTargetName(target, target_member);
}

// The same for one role of a skill: the role's target decides, and the skill's own target is used
// only when the base is asked.
std::string BattleDirectionPvP::getSkillTargetName(SKILL_TARGET target,
                                                   SKILL_ROLE_TARGET role_target,
                                                   BATTLE5_MEMBER_TYPE member_type,
                                                   BATTLE5_MEMBER_TYPE target_member) const {
  using R = SKILL_ROLE_TARGET;
  switch (role_target) {
    case R::FRIEND_ALL:
    case R::ENEMY_ALL:
    case R::TEAMBATTLE_FRIEND_ALL:
    case R::TEAMBATTLE_ENEMY_ALL:
    case R::PVP_FRIEND_ALL:
    case R::PVP_ENEMY_ALL:
    case R::FRIEND_ALL_INVOLVE_DEAD:
    case R::ENEMY_ALL_INVOLVE_DEAD:
    case R::FRIEND_HAND_ALL:
      if (auto name = sideName(target_member)) return *std::move(name);
      break;
    default: break;
  }
  return BattleDirectionBase::getSkillTargetName(target, role_target, member_type, target_member);
}

// An opposing commander has scripts of its own for entering and breaking a burst. Its other states
// share FieldActions' choice, which is told through is_user that this is not a user.
std::string_view BattleDirectionPvP::burstScriptName(USER_BURST_GAUGE_STATE state, bool is_user) {
  if (is_user) return FieldActions::playerBurstScriptName(state, is_user);
  switch (state) {
    case USER_BURST_GAUGE_STATE::BURST: return DIRECT_ENEMY_DRAVEL_BURST_ENTRY_FILE_PATH;
    case USER_BURST_GAUGE_STATE::BREAK: return DIRECT_ENEMY_DRAVEL_BURST_BREAK_FILE_PATH;
    default: return FieldActions::playerBurstScriptName(state, is_user);
  }
}

void BattleDirectionPvP::stageBurst(Staging& staging) {
  // Static, so the looks outlive the call, whatever the field actions keep of them.
  // burstScriptName goes in as a plain function pointer and therefore cannot use the
  // presentation's state.
  static constexpr FieldActions::BurstLooks kLooks{
      .script_name = &burstScriptName, .moves_user_model = false, .merges_by_side = true};
  m_field.stageBurst(*this, staging, kLooks,
                     bind(this, &BattleDirectionPvP::notifySignalPlayPreRegistAction));
}

void BattleDirectionPvP::notifySignalPlayPreRegistAction(ScriptorBase& scriptor) {
  // The end callback is handed over before the action is played. When preregistOwn gives false
  // nothing is played, and the count stays as it is.
  if (m_field.preregistOwn(scriptor, bind(this, &BattleDirectionPvP::cbModelActionDirectEnd))) {
    FieldActions::playPreRegistAction(m_action_num);
  }
}

// The action's end routine looks again once nothing runs; an end without a start counts nothing.
void BattleDirectionPvP::cbModelActionDirectEnd() {
  // An end that arrives after clearStaging finds 0 and leaves it there, so the count cannot go
  // below zero and swallow a later action.
  if (m_action_num > 0) --m_action_num;
}

// The count is reset along with the field's staging; otherwise an action whose end does not come
// any more would keep it above 0.
void BattleDirectionPvP::clearStaging() {
  m_field.clearStaging(*this);
  m_action_num = 0;
}

// Fills the start script with name, rank and commander type of both players. Whatever cannot be
// found becomes an empty name or a 0, so the script gets all six values in any case.
void BattleDirectionPvP::setStartValues(ScriptorBase& scriptor) const {
  const Ref<GameMgr> game = GameMgr::getInstance();
  setText(scriptor, DIRECT_PLAYER_NAME,
          game && game->user_info() ? game->user_info()->name : std::string());
  const proto::PvpStart2ReceiveData start = arenaStart();
  setInt(scriptor, DIRECT_PLAYER_RANK_NAME, rankOf(start.bf_pvp_point));
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const auto self = params ? params->getMemberData(BattleDefs::getPlayerMemberType()) : nullptr;
  setInt(scriptor, DIRECT_PLAYER_DRAVEL_NAME,
         self && self->dravel ? toInt(DRAVEL_TYPE(self->dravel->user_data.dravel_type)) : 0);
  setText(scriptor, DIRECT_ENEMY_NAME, getEnemyName());
  // The opponent's points come from the same copy of the reply as the player's own, so both ranks
  // belong to one battle.
  setInt(scriptor, DIRECT_ENEMY_RANK_NAME, rankOf(start.enemy_info.pvp_point));
  // The first entry of the opponent's deck list decides the commander shown. The list is tested
  // first, because front() on an empty one is undefined.
  setInt(scriptor, DIRECT_ENEMY_DRAVEL_NAME,
         start.pvp_enemy_deck.empty() ? 0 : toInt(start.pvp_enemy_deck.front().dravel_type));
}

}  // namespace battle
