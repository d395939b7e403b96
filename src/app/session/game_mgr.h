#pragma once

#include "app/session/session_types.h"
#include "net/api/core/session.h"
#include "shared/global/scene_id.h"
#include "shared/singleton/singleton.h"

enum class HOW_TO_GET_CARD_TYPE : int32_t;

namespace proto {
struct HomeShowReceiveData;
struct PartnerDeckInfo;
struct RewardInfo;
struct RookieBonusInfo;
struct TeamBattleSceneTransitionInfo;
}  // namespace proto

// The session: the logged-in user, what they have unlocked, their options, and what one screen
// leaves for the next. It decides where the player goes after connecting and after a team battle.
class GameMgr : public TSingleton<GameMgr> {
 public:
  using Envelope = proto::CommonReceiveData;
  using UserEvent = Event<const Ptr<proto::UserInfo>&>;
  // A commander type, and whether its burst is unlocked.
  using BurstCheck = CoreExtension::Tuple<DRAVEL_TYPE, bool>;

  // How the navigator greets a new and a returning player: the home scene's page data.
  static constexpr int32_t kFirstLogin = 1;
  static constexpr int32_t kReLogin = 2;

  GameMgr();
  // Starts a clean session. Unlocks, options and subscribers stay.
  bool initialize();
  void release() { delete_(); }

  // Absent until a reply has brought it.
  const Ptr<proto::UserInfo>& user_info() const { return m_user_info; }
  int32_t user_id() const { return m_user_info ? m_user_info->userid : m_user_id; }
  void set_user_id(int32_t id);
  std::string tag_name() const { return m_user_info ? m_user_info->tag_name : ""; }
  std::string bridgeid() const { return m_user_info ? m_user_info->bridgeid : ""; }
  // Paid and free crystals together.
  int32_t coin() const { return m_user_info->coin + m_user_info->coin_free; }

  void setUserInfo(Ptr<proto::UserInfo> info);
  // These do nothing without a user.
  void setUserInfoAp(int32_t ap, int32_t ap_max, int32_t ap_next_sec);
  void setUserInfoBp(int32_t bp, int32_t bp_max, int32_t bp_next_sec);
  void setUserInfoCoin(int32_t coin, int32_t coin_free);
  void setPurchaseBonusTime(int32_t bonus_end_time, int32_t present_end_time);
  void setDravelType(DRAVEL_TYPE type);

  const Ptr<proto::HomeNotificationInfo>& notification_info() const { return m_notification_info; }
  void setNotificationInfo(Ptr<proto::HomeNotificationInfo> info);
  bool isUnlockFeature(FEATURE_TYPE type) const;
  bool isUnlockScene(SCENE_ID scene_id) const;
  std::vector<BurstCheck> IsBurstDravelChecks() const;
  int32_t GetUnlockBurstDravelNum() const;
  bool isRookie() const;
  bool is_clear_avatar() const;
  void unlockNaviCharacter(const proto::RewardInfo& reward);

  // False when a box is full; its dialog has then been opened.
  bool IsCardSizeCheck() const;
  void OpenHowToGetError(HOW_TO_GET_CARD_TYPE type) const;

  // The callback replaces the previous one, and hears only a successful reply.
  void HomeShowSend(Callback<void(const Ptr<proto::HomeShowReceiveData>&)> callback = {});
  void NaviSelectSend(int32_t navi_id);
  void PushOptionChangeSend(int32_t push_bit);
  void GameOptionChangeSend(int32_t game_bit);
  void OptionChangeSend(int32_t push_bit, int32_t game_bit);
  void ShareCodePublish();
  void ShareCodeQuit();

  // Where the session leads, to the screens that serve each way. Start-up sets them.
  struct Routes {
    // After `Connect`, for a user that the server knows, and for one that it does not.
    Action existing_user;
    Action new_user;
    Callback<void(int32_t navi_behaviour_id)> home_from_start;
    Callback<bool()> load_save;
    Callback<void(const proto::TeamBattleSceneTransitionInfo&, bool is_deck_select)> battle_scene;
  };
  static inline Routes routes;

  void onConnect(const Ptr<proto::ConnectReceiveData>& data, const Envelope& cmndata);
  void ResourceCheck();
  // Resumes an unfinished battle, or else goes home.
  void gotoHomeFromStart(int32_t navi_behaviour_id) { routes.home_from_start(navi_behaviour_id); }
  // Restores the resume save and enters the scene that sends its request again; false when the
  // save is refused, and the dialog whose closing deletes it is open. A save that cannot be read
  // throws.
  bool loadSaveData() { return routes.load_save(); }
  void ChangeBattleScene(const proto::TeamBattleSceneTransitionInfo& st_info, bool is_deck_select) {
    routes.battle_scene(st_info, is_deck_select);
  }
  // Follows the pending transition, if there is one.
  void ChangeBattleScene(bool is_deck_select);
  // Whether a screen left for another (a deck edit, the palette) is a team battle's entry, to which
  // the way back is the pending transition rather than the page stack; a transition left over
  // from an earlier visit must not lead a player who came from elsewhere into a team battle.
  static bool isTeamBattleEntry(SCENE_ID scene);

 private:
  void onHomeShow(const Ptr<proto::HomeShowReceiveData>& data, const Envelope& cmndata);
  void unlockLoginBonusNavigators(const proto::HomeShowReceiveData& data);
  // Each hands the reply to the callbacks that waited for it, and forgets them.
  void onNaviSelect(const Envelope& cmndata);
  void onPushOptionChange(const Envelope& cmndata);
  void onGameOptionChange(const Envelope& cmndata);
  void onShareCodePublish(const Ptr<proto::ShareCodePublishReceiveData>& data,
                          const Envelope& cmndata);
  // The code's end is only told to the server; its envelope has been applied already.
  void onShareCodeQuit(const Envelope& cmndata);

  void OnResourceCheckCallback(bool is_update, bool is_error);

  int32_t m_user_id = 0;
  Ptr<proto::UserInfo> m_user_info;
  Ptr<proto::HomeNotificationInfo> m_notification_info;

 public:
  bool is_user_created = false;
  bool intro_mode = false;
  Ptr<proto::TeamBattleSceneTransitionInfo> _team_battle_scean_transition_info;
  Ptr<proto::PartnerDeckInfo> _copy_deck_info;
  // From `Connect`; -1 until then.
  int32_t _revision = -1;
  int32_t towerid = 0;
  menu::Menu_LastSelectedItem last_sel_item;

 private:
  Callback<void(const Ptr<proto::HomeShowReceiveData>&)> onHomeShowReceiveCallback;

 public:
  // The whole record was replaced; or these values in it have changed.
  UserEvent onUserInfoReceiveCallback;
  UserEvent onUserInfoApReceiveCallback;
  UserEvent onUserInfoBpReceiveCallback;
  UserEvent onUserInfoCoinReceiveCallback;
  // Each hears the next reply, good or bad, and is then emptied.
  Event<const Envelope&> onNaviSelectReceiveCallback;
  Event<const Envelope&> onPushOptionChangeCallback;
  Event<const Envelope&> onGameOptionChangeCallback;
  // Hears every successful reply.
  Event<const Ptr<proto::ShareCodePublishReceiveData>&> onShareCodePublishCallback;
  Ptr<proto::RookieBonusInfo> rookie_bonus;
  Ptr<TeamRoomData> last_room_data;
  Ptr<RoomPasswordData> pvp_last_room_data;
  Ptr<RoomPasswordData> teamrace_last_room_data;
  bool isMultideviceShare = false;
  bool confirmedPresent = false;
  proto::PushOption push_option;
  proto::GameOption game_option;
  // A bit for each navigator id.
  int64_t navi_unlock_flag = 0;
  int64_t cl_behavior_flag = 0;
  // The where-to-get target that the next screen jumps to, and resets.
  int32_t how_to_info_id = 0;
  // While set, the only scene that can be entered is the title.
  bool _is_patch_or_app_update = false;
  int32_t TowerDeckSelectFloor = 0;

  // The end times of the purchase bonus periods, from the home reply.
  proto::PurchaseBonusInfo purchase_bonus;
  // The home notices have been replaced.
  Event<const Ptr<proto::HomeNotificationInfo>&> onNotificationInfoChanged;
};

inline GameMgr& gameMgr() { return *GameMgr::Instance(); }
