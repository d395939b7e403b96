/*
 * Opens the battle scene, starts the session that BattleMgr holds, and puts back on leaving what
 * the scene changed. onCreate sets the session up, notifyBeginScene sets frame rate and speed and
 * starts the battle, and notifyUpdateDisplay reports the end of the preload. A set-up that fails,
 * at once or later from a battle function, goes through leaveUnstarted, whose flag turns the begin
 * and display steps into no-ops. onDestroyed runs in either case, so it has to cope with managers
 * that were never made.
 */
#include "battle/session/battle_scene.h"

#include "arena/pvpsv_mgr.h"

#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/story_battle.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "quest/stage/stage_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(Battle);

namespace {

using battle::BattleMgr;
using Mode = BATTLE5_MODE;

constexpr std::string_view kStoredSpeed = "BattleGameSpeed";
// Beside the belt's text of a wait for the other players.
constexpr int32_t kSetUpFailedSub = 2;
constexpr int32_t kSetUpFailedText = 1;
// Of `GameMgr::cl_behavior_flag`: the player's speed is neither restored nor kept.
constexpr int64_t GAMESPEED_BOOST_OFF = 1 << 2;

// Tests the bit of value 4: a flag of 6 contains it and switches the boost off, a flag of 3 does
// not. No GameMgr counts as off too, which onDestroyed has to tell apart.
bool isSpeedBoostOff() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return !game || (game->cl_behavior_flag & GAMESPEED_BOOST_OFF) != 0;
}

// A sub-scene whose screens are not there yet is left out.
bool isMade(std::string_view scene) { return Resources::contains(fmt::format("scenes/{}", scene)); }

}  // namespace

bool Battle::IsSoloBattleMode() {
  const auto scenes = scene::SimpleSceneMgr::getInstance();
  if (!scenes) return false;
  // The mode comes from the scene's page and not from BattleMgr, so the answer does not depend on
  // a session being there. PVP_ONLINE falls to the default.
  switch (static_cast<Mode>(scenes->now_page_id())) {
    case Mode::EXPLORE:
    case Mode::STORY:
    case Mode::PVP:
    case Mode::ALCHEMIST:
    case Mode::STORY_ALCHEMIST: return true;
    default: return false;
  }
}

void Battle::onCreate() {
  const auto mode = static_cast<Mode>(sceneMgr().now_page_id());
  const bool is_2d = sceneMgr().page_data() != 0;
  m_cam_2d->setActive(is_2d);
  m_cam_3d->setActive(!is_2d);
  if (!RewardMgr::getInstance()) RewardMgr::Instance()->initialize();
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  if (!BattleMgr::Instance()->initialize(mode, is_2d)) leaveUnstarted();
  // Kept even when the set-up failed, because onDestroyed sets this rate again in every case.
  m_old_target_framerate = Time::targetFrameRate();
  TSceneBaseBehaviourSingleton<Battle>::onCreate();
}

void Battle::leaveUnstarted() {
  // Several steps of the set-up can fail and call this; the exchange lets only the first call open
  // the dialog.
  if (std::exchange(m_is_unstarted, true)) return;
  // Copied into the callback, so closing the dialog needs no session to know where to go back to.
  const SCENE_ID origin = BattleMgr::Instance()->setup().origin;
  logWarning("the battle of mode {} could not be set up",
             enumName(BattleMgr::Instance()->_battle_mode()));
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::BATTLE, kSetUpFailedSub, kSetUpFailedText),
      bind(this, [origin](Ref<SceneObject> dialog) {
        if (dialog) dialog->setActive(false);
        sceneMgr().setNextSceneID(origin);
      }));
}

void Battle::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  for (const std::string_view name : {"Party", "GetItem", "BattleUI"}) {
    if (isMade(name)) m_addscene_list.emplace_back(name);
  }
  const auto mode = static_cast<Mode>(sceneMgr().now_page_id());
  // A team battle or team race can get both TeamBtUI and Chat, an online PvP battle only TeamBtUI.
  if (mode == Mode::TEAMBATTLE || mode == Mode::TEAMRACE || mode == Mode::PVP_ONLINE) {
    if (isMade("TeamBtUI")) m_addscene_list.emplace_back("TeamBtUI");
  }
  if ((mode == Mode::TEAMBATTLE || mode == Mode::TEAMRACE) && isMade("Chat")) {
    m_addscene_list.emplace_back("Chat");
  }
}

void Battle::notifyBeginScene() {
  if (m_is_unstarted) return;
  const Ref<BattleMgr> mgr = BattleMgr::Instance();
  if (!mgr->_is_2d()) Global::set_targetFrameRate(TARGET_FRAMERATE_3D);
  if (!isSpeedBoostOff()) {
    if (IsSoloBattleMode()) {
      // With nothing stored the value is 0. SPEED_UP_SV_NUM, the speed of battles with other
      // players, is not taken over into a solo battle, and a tutorial runs at the default whatever
      // was stored.
      auto speed = static_cast<battle::BATTLE_SPEED_MODE>(StoredSettings::getInt(kStoredSpeed, 0));
      if (speed == battle::BATTLE_SPEED_MODE::SPEED_UP_SV_NUM || mgr->_is_tutorial()) {
        speed = battle::BATTLE_SPEED_MODE::SPEED_DEFAULT;
      }
      mgr->set_battle_speed_mode(speed);
    } else {
      mgr->set_battle_speed_mode(battle::BATTLE_SPEED_MODE::SPEED_UP_SV_NUM);
    }
  }
  mgr->battleStart();
}

void Battle::notifyBack() {
  const Ref<ui::battle::RetireBtn> button = ui::battle::RetireBtn::getInstance();
  // While the button is hidden the back key does nothing.
  if (button && button->isShown()) button->onClick();
}

void Battle::notifyUpdateDisplay() {
  if (m_is_unstarted) return;
  // A story leaves for its battle letting the battle bring the picture back. Its own fade to black
  // ends with the story; the one that the change of scene lays when the story was skipped before
  // its fade was over outlasts it, and is lifted here.
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  Color cover;
  // A cover that is already fading is left to finish; one that merely stands is faded to clear in
  // its own colour.
  if (effects && effects->getFadeColor(cover) && !effects->isFade()) effects->fade(cover, kClear);
  if (const Ref<BattleMgr> mgr = BattleMgr::getInstance()) mgr->notifyPreLoadEnd();
}

void Battle::onDestroyed() {
  const Ref<BattleMgr> mgr = BattleMgr::getInstance();
  // Without a GameMgr isSpeedBoostOff() is true, so the second test is what still resets the time
  // scale. It is left alone only when a GameMgr exists and has the flag set.
  if (!isSpeedBoostOff() || !GameMgr::getInstance()) {
    if (const Ref<App> app = App::getInstance()) app->battle_timescale_game = 0;
    Time::set_scale(1);
    if (IsSoloBattleMode() && mgr) {
      // The speed is read from the session, so this has to come before mgr->release() below.
      StoredSettings::setInt(kStoredSpeed, toInt(mgr->_battle_speed_mode()));
    }
  }
  // The result scene still needs the results, so they are released only when the battle leaves for
  // another scene.
  if (sceneMgr().next_scene_id() != SCENE_RESULT) {
    if (const auto results = ResultMgr::getInstance()) results->release();
  }
  if (const auto rewards = RewardMgr::getInstance()) rewards->release();
  if (const auto rooms = BattlesvMgr::getInstance()) rooms->Disconnect(true);
  if (mgr) {
    TeamBtMgr::delete_();
    mgr->release();
    StageMgr::delete_();
  }
  if (const auto race = TeamRaceMgr::getInstance()) race->release();
  if (const auto arena_room = PvPsvMgr::getInstance()) {
    arena_room->Delete();
    if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearWaitWall();
  }
  Global::set_targetFrameRate(m_old_target_framerate);
  // Undoes what the battle function set at its start, so no side of this battle stays on after the
  // scene.
  battle::BattleDefs::setSelfMemberType(BATTLE5_MEMBER_TYPE::NONE);
  battle::BattleDefs::setPlayerMemberType(BATTLE5_MEMBER_TYPE::NONE);
  TSceneBaseBehaviourSingleton<Battle>::onDestroyed();
}
