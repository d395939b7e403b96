/*
 * Keeps the state of the session and passes server replies on to the screens. The constructor
 * subscribes the handlers to the API's events; a handler stores what the reply brought and then
 * raises this class's own event, so listeners already read the new values. After connecting,
 * `onConnect` picks the route for a known or a new user. `ResourceCheck` leads on to the download
 * scene or home, and a pending team battle transition is followed once by `ChangeBattleScene`.
 */
#include "app/session/game_mgr.h"

#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/resource_version_checker.h"

#include "engine/io/stored_settings.h"
#include "net/api/core/home.h"
#include "net/api/core/profile.h"
#include "net/api/shop/items.h"
#include "net/proto_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

constexpr int32_t kHowToGetErrorTexts = 40;

// A scene is open when any of its features is unlocked.
constexpr std::pair<SCENE_ID, FEATURE_TYPE> kSceneFeatures[] = {
    {SCENE_STAGE, FEATURE_TYPE::EXPLORE},
    {SCENE_DECK, FEATURE_TYPE::CARD_DECK},
    {SCENE_CARDEXPFUSION, FEATURE_TYPE::CARD_FUSION},
    {SCENE_CARDEVOFUSION, FEATURE_TYPE::CARD_EVOLUTION},
    {SCENE_CARDSELL, FEATURE_TYPE::CARD_SELL},
    {SCENE_FRIEND, FEATURE_TYPE::FRIEND_FRIEND},
    {SCENE_PROFILE_BG, FEATURE_TYPE::FRIEND_PROFILE},
    {SCENE_CARDCL, FEATURE_TYPE::STORY_COLLECTION},
    {SCENE_SHOP, FEATURE_TYPE::SHOP},
    {SCENE_CARD_EXCHANGE, FEATURE_TYPE::SHOP},
    {SCENE_ITEMINVENTORY, FEATURE_TYPE::ITEM},
    {SCENE_PRESENT, FEATURE_TYPE::HOME_PRESENT},
    {SCENE_TEAM_START_ONE, FEATURE_TYPE::TEAMBATTLE_SOLO},
    {SCENE_TEAM_START_ALCHEMIST, FEATURE_TYPE::TEAMBATTLE_SOLO},
    {SCENE_TEAM_START_MAKE, FEATURE_TYPE::TEAMBATTLE_MULTI},
    {SCENE_TEAM_START_SEARCH, FEATURE_TYPE::TEAMBATTLE_MULTI},
    {SCENE_PVP_START_NPC, FEATURE_TYPE::PVP},
    {SCENE_MISSION, FEATURE_TYPE::MISSION},
    {SCENE_EVENT_PAGE, FEATURE_TYPE::MISSION},
    {SCENE_AVATAR, FEATURE_TYPE::AVATAR_PARTS_SHOP},
    {SCENE_TOWER_QUEST_ENTRY, FEATURE_TYPE::TOWER},
    {SCENE_STORY_MENU, FEATURE_TYPE::STORY_MAIN},
    {SCENE_STORY_MENU, FEATURE_TYPE::STORY_SUB},
    {SCENE_GACHA, FEATURE_TYPE::GACHA_FRIEND},
    {SCENE_GACHA, FEATURE_TYPE::GACHA_BUY}};

}  // namespace

bool HomeNotificationInfoEx::IsUnlockFeature(const proto::HomeNotificationInfo& info,
                                             FEATURE_TYPE type) {
  return Global::bit_and_long(info.unlock_feature_flag, toInt(type));
}

// Reports only the lowest bit that is set: a flag of 0x28 has bits 3 and 5, so the answer is
// feature 3. The first member tells whether the second one can be used.
CoreExtension::Tuple<bool, FEATURE_TYPE> QuestUtility::GetFeatureType(int64_t feature_flag) {
  // The cast is needed because `countr_zero` takes only unsigned types. It yields 64 when no bit
  // is set.
  const auto first = FEATURE_TYPE{std::countr_zero(static_cast<uint64_t>(feature_flag))};
  if (first > FEATURE_TYPE::sizeof_FEATURE_TYPE) return {false, FEATURE_TYPE::DRAVEL_MERCENARY};
  return {true, first};
}

GameMgr::GameMgr() {
  // Subscribed here and not in `initialize`, which would add the handlers again each time it is
  // called.
  api().onNaviSelect += bind(this, &GameMgr::onNaviSelect);
  api().onUpdPushOption += bind(this, &GameMgr::onPushOptionChange);
  api().onUpdGameOption += bind(this, &GameMgr::onGameOptionChange);
  api().onHomeShow += bind(this, &GameMgr::onHomeShow);
  api().onShareCodePublish += bind(this, &GameMgr::onShareCodePublish);
  api().onShareCodeQuit += bind(this, &GameMgr::onShareCodeQuit);

  // After the intro's own handler, which has moved on or shown the refusal by then.
  api().onUserCreate.afterwards += bind(this, [this](const auto& data, const Envelope& cmndata) {
    if (cmndata.ok()) push_option = data->push_option;
  });
  api().onItemUse += bind(this, [this](const auto& data, const Envelope& cmndata) {
    if (!cmndata.ok()) return;
    // Goes through the setters, so the AP and BP listeners hear of the change as well.
    setUserInfoAp(data->ap, data->ap_max, data->ap_next_sec);
    setUserInfoBp(data->bp, data->bp_max, data->bp_next_sec);
  });
}

bool GameMgr::initialize() {
  m_user_id = 0;
  m_user_info = nullptr;
  _revision = -1;
  _is_patch_or_app_update = false;
  _team_battle_scean_transition_info = nullptr;
  _copy_deck_info = nullptr;
  how_to_info_id = towerid = TowerDeckSelectFloor = 0;
  return true;
}

// Kept in both places because `user_id()` prefers the record and falls back on `m_user_id` only
// while there is none.
void GameMgr::set_user_id(int32_t id) {
  m_user_id = id;
  if (m_user_info) m_user_info->userid = id;
}

void GameMgr::setUserInfo(Ptr<proto::UserInfo> info) {
  // Stored before the event is raised, so a listener that calls `user_info()` gets the new record.
  m_user_info = info;
  onUserInfoReceiveCallback(info);
}

void GameMgr::setUserInfoAp(int32_t ap, int32_t ap_max, int32_t ap_next_sec) {
  if (!m_user_info) return;
  m_user_info->ap = ap;
  m_user_info->ap_max = ap_max;
  m_user_info->ap_next_sec = ap_next_sec;
  onUserInfoApReceiveCallback(m_user_info);
}

void GameMgr::setUserInfoBp(int32_t bp, int32_t bp_max, int32_t bp_next_sec) {
  if (!m_user_info) return;
  m_user_info->bp = bp;
  m_user_info->bp_max = bp_max;
  m_user_info->bp_next_sec = bp_next_sec;
  onUserInfoBpReceiveCallback(m_user_info);
}

void GameMgr::setUserInfoCoin(int32_t coin, int32_t coin_free) {
  if (!m_user_info) return;
  m_user_info->coin = coin;
  m_user_info->coin_free = coin_free;
  onUserInfoCoinReceiveCallback(m_user_info);
}

// Unlike the setters above, this changes the record without raising an event.
void GameMgr::setDravelType(DRAVEL_TYPE type) {
  if (m_user_info) m_user_info->active_dravel_type = type;
}

void GameMgr::setNotificationInfo(Ptr<proto::HomeNotificationInfo> info) {
  m_notification_info = std::move(info);
  // `info` has been moved from by now, so the event has to be given the member.
  onNotificationInfoChanged(m_notification_info);
}

// Every feature counts as locked until the first notification info has been set.
bool GameMgr::isUnlockFeature(FEATURE_TYPE type) const {
  return m_notification_info && HomeNotificationInfoEx::IsUnlockFeature(*m_notification_info, type);
}

// Home is open in any case. Another scene needs a row in `kSceneFeatures`, and a scene without one
// is never open. One unlocked row is enough: the story menu opens with the sub stories alone.
bool GameMgr::isUnlockScene(SCENE_ID scene_id) const {
  return scene_id == SCENE_HOME || std::ranges::any_of(kSceneFeatures, [&](const auto& row) {
           return row.first == scene_id && isUnlockFeature(row.second);
         });
}

// The alchemist is listed for completeness of the types but is fixed to false, so
// `GetUnlockBurstDravelNum` can reach 4 at most.
std::vector<GameMgr::BurstCheck> GameMgr::IsBurstDravelChecks() const {
  return {{DRAVEL_TYPE::MERCENARY, isUnlockFeature(FEATURE_TYPE::BURST_DRAVEL_MERCENARY)},
          {DRAVEL_TYPE::GOLDWARDEN, isUnlockFeature(FEATURE_TYPE::BURST_DRAVEL_GOLDWARDEN)},
          {DRAVEL_TYPE::THIEF, isUnlockFeature(FEATURE_TYPE::BURST_DRAVEL_THIEF)},
          {DRAVEL_TYPE::SINGER, isUnlockFeature(FEATURE_TYPE::BURST_DRAVEL_SINGER)},
          {DRAVEL_TYPE::ALCHEMIST, false}};
}

int32_t GameMgr::GetUnlockBurstDravelNum() const {
  return std::ranges::count(IsBurstDravelChecks(), true, &BurstCheck::second);
}

// The start belongs to the period and the end does not: with 100 to 200, second 100 counts and
// second 200 no longer does. The clock is the one that `SVTime` keeps, and without a bonus record
// the answer is false.
bool GameMgr::isRookie() const {
  const int64_t now = SVTime::Instance()->GetNow().unixSeconds();
  return rookie_bonus && rookie_bonus->start_time <= now && now < rookie_bonus->end_time;
}

bool GameMgr::is_clear_avatar() const { return StoredSettings::getInt("Option_iscacheclear") != 0; }

void GameMgr::unlockNaviCharacter(const proto::RewardInfo& reward) {
  if (reward.type != REWARD_TYPE::NAVI_CHARACTER) return;
  Dbg::LogWarning(fmt::format("unlock navi : {}", reward.reward_typeid));
  // The mask keeps the shift within the 64 bits of the flag, as a larger shift is undefined. Id 5
  // sets bit 5, which adds 32. Setting a bit again changes nothing, so a repeated reward does no
  // harm.
  navi_unlock_flag |= int64_t{1} << (reward.reward_typeid & 63);
}

// Call it only once a user record is there. The boxes are tested in turn and only the first full
// one opens its dialog, so a player with several full boxes learns of them one at a time. A box
// with 100 of 100 counts as full.
bool GameMgr::IsCardSizeCheck() const {
  const proto::UserInfo& user = *m_user_info;
  if (user.card_num >= user.card_max) {
    DialogMgr::Instance()->openCardLimitErrorDialog();
  } else if (user.sphr_num >= user.sphr_max) {
    DialogMgr::Instance()->openSphrLimitErrorDialog();
  } else if (user.buddy_num >= user.buddy_max) {
    DialogMgr::Instance()->openBuddyLimitErrorDialog();
  } else {
    return true;
  }
  return false;
}

void GameMgr::OpenHowToGetError(HOW_TO_GET_CARD_TYPE type) const {
  DialogMgr::Instance()->openErrorDialogDefault(
      StrTable::format(StrTable::CARD_INFO, kHowToGetErrorTexts, toInt(type)),
      ERROR_DIALOG_CB::CLOSE);
}

void GameMgr::HomeShowSend(Callback<void(const Ptr<proto::HomeShowReceiveData>&)> callback) {
  // Stored before the request goes out, so it is in place when the reply comes. A call without an
  // argument also replaces the earlier callback.
  onHomeShowReceiveCallback = std::move(callback);
  api().HomeShowSend({});
}

void GameMgr::onHomeShow(const Ptr<proto::HomeShowReceiveData>& data, const Envelope& cmndata) {
  if (!cmndata.ok()) return;
  setUserInfo(data->user);
  setPurchaseBonusTime(data->purchase_bonus_end_time, data->purchase_present_end_time);
  unlockLoginBonusNavigators(*data);
  // Comes last, so the screen that waited finds the user, the bonus times and the navigators up to
  // date.
  onHomeShowReceiveCallback(data);
}

void GameMgr::setPurchaseBonusTime(int32_t bonus_end_time, int32_t present_end_time) {
  purchase_bonus.bonus_end_time = bonus_end_time;
  purchase_bonus.present_end_time = present_end_time;
}

void GameMgr::unlockLoginBonusNavigators(const proto::HomeShowReceiveData& data) {
  if (!data.login_bonus_beginner.empty()) {
    const auto& series = data.login_bonus_beginner.front();
    // `day_num` counts from 1 and the rewards from 0, so day 3 takes `reward[2]`. A day outside
    // the list, such as 0, unlocks nothing.
    if (series.day_num >= 1 && series.day_num <= std::ssize(series.reward)) {
      unlockNaviCharacter(series.reward[series.day_num - 1].reward);
    }
  }
  // These two series have no day to look up: the first entry is taken, if there is one.
  if (!data.login_bonus_daily.empty()) unlockNaviCharacter(data.login_bonus_daily[0].reward.reward);
  if (!data.login_bonus_total.empty()) unlockNaviCharacter(data.login_bonus_total[0].reward.reward);
}

void GameMgr::onNaviSelect(const Envelope& cmndata) {
  onNaviSelectReceiveCallback(cmndata);
  // Emptied after each reply, so a screen has to subscribe again for each request it wants to hear
  // about.
  onNaviSelectReceiveCallback.clear();
}

void GameMgr::onPushOptionChange(const Envelope& cmndata) {
  onPushOptionChangeCallback(cmndata);
  onPushOptionChangeCallback.clear();
}

void GameMgr::onGameOptionChange(const Envelope& cmndata) {
  onGameOptionChangeCallback(cmndata);
  onGameOptionChangeCallback.clear();
}

void GameMgr::NaviSelectSend(int32_t navi_id) {
  // The field is an `int8_t`, so only ids up to 127 arrive unchanged.
  api().NaviSelectSend({.navi_type = static_cast<int8_t>(navi_id)});
}

void GameMgr::PushOptionChangeSend(int32_t push_bit) {
  api().UpdPushOptionSend({.option = {push_bit}});
}

void GameMgr::GameOptionChangeSend(int32_t game_bit) {
  api().UpdGameOptionSend({.game_option = {game_bit}});
}

// Sends two separate requests, and each is answered through its own callback list.
void GameMgr::OptionChangeSend(int32_t push_bit, int32_t game_bit) {
  PushOptionChangeSend(push_bit);
  GameOptionChangeSend(game_bit);
}

void GameMgr::ShareCodePublish() { api().ShareCodePublishSend({}); }

void GameMgr::ShareCodeQuit() { api().ShareCodeQuitSend({}); }

void GameMgr::onShareCodePublish(const Ptr<proto::ShareCodePublishReceiveData>& data,
                                 const Envelope& cmndata) {
  if (cmndata.ok()) {
    // The clock is set first, so listeners that compare the reply's times with the current time
    // use the server's.
    SVTime::Instance()->SetTime(data->now_time);
    // A failure does not reach the listeners. The player sees it only if the server sent a text
    // with it.
    onShareCodePublishCallback(data);
  } else if (!cmndata.res_str.empty()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata.res_str, ERROR_DIALOG_CB::CLOSE);
  }
}

void GameMgr::onShareCodeQuit(const Envelope& /*cmndata*/) {}

void GameMgr::onConnect(const Ptr<proto::ConnectReceiveData>& data, const Envelope& cmndata) {
  if (!cmndata.ok()) {
    // Returns before anything is stored, so a failed connection leaves the revision, options and
    // flags as they were.
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  _revision = cmndata.revision;
  push_option = data->push_option;
  game_option = data->game_option;
  navi_unlock_flag = data->navi_unlock_flag;
  cl_behavior_flag = data->cl_behavior_flag;
  isMultideviceShare = data->is_multidevice_share == 1;
  is_user_created = data->is_user != 0;
  // The route runs last because the screens it leads to may read the values set above.
  is_user_created ? routes.existing_user() : routes.new_user();
}

void GameMgr::ResourceCheck() {
  ResourceVersionChecker::Instance()->checkResource(bind(this, &GameMgr::OnResourceCheckCallback));
}

void GameMgr::OnResourceCheckCallback(bool is_update, bool is_error) {
  // On an error the session stays where it is: no scene change is requested here.
  if (is_error) return;
  const Ref<App> app = App::Instance();
  // The initial assets are requested again if they never completed or a patch has come in.
  // Clearing `_is_patch` keeps the next check from asking once more for the same patch.
  if (app->_initassets_state() != App::INITASSETS_STATE::COMPLETE || app->_is_patch) {
    app->initializeAssetsReq({.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
    app->_is_patch = false;
  }
  if (is_update) {
    // With an update pending, the download scene comes first and the way home is not taken here.
    sceneMgr().setNextSceneID(SCENE_DOWNLOAD);
  } else {
    gotoHomeFromStart(kReLogin);
  }
}

bool GameMgr::isTeamBattleEntry(SCENE_ID scene) {
  return scene == SCENE_TEAM_START_ONE || scene == SCENE_TEAM_START_MAKE ||
         scene == SCENE_STAGE_START || scene == SCENE_TOWER_QUEST_ENTRY ||
         scene == SCENE_TEAM_START_ALCHEMIST;
}

void GameMgr::ChangeBattleScene(bool is_deck_select) {
  // The member is cleared before the route runs, so a transition is followed only once, and one
  // that is set during the call is not wiped afterwards. `pending` keeps the data alive until the
  // call returns.
  if (const auto pending = std::exchange(_team_battle_scean_transition_info, nullptr)) {
    ChangeBattleScene(*pending, is_deck_select);
  }
}
