#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "decks/select/deck_sl.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/core/session.h"
#include "net/api/records/boss.h"
#include "net/api/records/envelope.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st_background.h"
#include "raid/stage_select/team_sl_st_drop_info_window.h"
#include "raid/stage_select/team_sl_st_info.h"
#include "raid/stage_select/team_sl_st_lists.h"
#include "raid/stage_select/team_sl_st_side_btns.h"
#include "raid/stage_select/team_sl_st_windows.h"
#include "script/scriptor.h"
#include "shared/masterdata/user_buff_table.h"
#include "shop/windows/cmn_window_item_use.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/windows/lazy_window.h"

class UI_InOutObject;

// Where a team battle's boss is chosen: a tab, a boss group of its list, then a boss of the group.
// The lists and the selection live in `TeamBtMgr`; this scene reads and writes them there.
class TeamSlSt : public TSceneBaseBehaviourSingleton<TeamSlSt> {
 public:
  enum class PAGE { HOME, LARGE_ITEM, MIDDLE_ITEM };
  using BOSS_TYPE = TeamBtMgr::BOSS_TYPE;

  // Points the beginner's guide at the switch once the scene has faded in.
  void Initialize();
  void Open();
  void Close();
  // Restores a boss group, boss or story by id; `page_in` 1 confirms it at once.
  void InitializePage(int32_t id, int64_t page_in);
  void SetType(BOSS_TYPE type);
  void SetPage(PAGE next_page, bool is_first_page);
  void NotifySelectLargeItem(int32_t idx, bool is_click);
  void NotifySelectMiddleItem(int32_t idx, bool is_click);
  void NotifySelectMiddleItemFromBossID(int32_t bossid, bool is_click);
  void notifyBack() override;
  void ChangeType();
  // To the alchemist's decks, and back here after; the partner select goes the same way.
  static void MoveAlchemistDeckEdit();
  TeamSlStBackground& bg() { return m_bg; }
  void OnChangeKeyQuest();
  void OnChangeEventQuest();
  void OnChangeSchedule();
  void OnChangePushState();
  void OnClickInfo();
  void OnClickEntry();

  void SetLockInfoWindow(const proto::TeamBattleBossInfo& boss);
  void SetLockInfoWindow(const proto::StoryTeamBattleInfo& story);
  static std::string SetText(const proto::TeamBattleBossUnlockInfo& unlock);
  static std::string SetText(const proto::StoryTeamBattleUnlockInfo& unlock);

  // Shows the boss's information; its entry button confirms the boss.
  void OpenStageInfoWindow(const proto::TeamBattleBossInfo& boss_info,
                           const proto::TeamBattleBossGroupInfo& boss_group_info,
                           Action close_callback = {});
  bool IsOpenStageInfoWindow() const;
  void OpenDefeatRankingWindow();
  void OpenPetitRaidRewardWindow(
      const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& lineup_data,
      const proto::TeamBattleBossInfo& boss_info,
      const proto::TeamBattleBossGroupInfo& boss_group_info);
  bool isOpenPetitRaidRewardWindow() const;
  void OpenDeckLimitCardListWindow(const proto::DeckLimitCardShowReceiveData& data);
  void OpenChallengeConfirmWindow(Action close_callback);
  bool IsOpenChallengeConfirmWindow() const;
  // A card, sphere or buddy in its own view, anything else in the item details.
  void OpenRewardWindow(const proto::RewardInfo& reward);
  bool IsOpenRewardWindow() const;
  // The view of a card, sphere or buddy; false for a reward of another kind, which has none.
  static bool openRewardView(const proto::RewardInfo& reward, bool is_max_level_view);
  // The decks that felled the boss, in the deck select's view; closing it comes back here.
  void OpenClearDeckView(const DeckSl::PartnerDecks& decks);
  void OpenRankingDeckView(const DeckSl::PartnerDecks& decks, int32_t user_id, int32_t max_decks);
  bool isShowingDeckView() const { return m_is_deck_view; }
  void CloseDeckView();

  PAGE mp_page = PAGE::HOME;
  Event<> me_next_callback;
  Event<> me_back_callback;

 protected:
  void onCreate() override;
  void onDestroyed() override;

 private:
  void OnSelectMiddleItem();
  void OnScheduleShow(const proto::CommonReceiveData& cmndata);
  void OnOpenLockInfoWindow();
  void OnUnlockButton();
  void OnCancelUnlockButton();
  void ClearLockInfoWindowEvents();
  void OnUnlockReply(const proto::CommonReceiveData& cmndata);
  void OnOpenNotHaveBossKeyWindow();
  void OnDecisionNotHaveBossKey();
  // The reminder of the chosen schedule; with push notices off it first asks to switch them on.
  void sendPushState();
  void OnOpenPushSetWindow();
  void OnDecisionPushSet();
  void OnCancelPushSet();
  void ClearPushSetWindowEvents();
  void OnPushOptionChange(const proto::CommonReceiveData& cmndata);
  void OnUpdatePushState(const proto::CommonReceiveData& cmndata);
  void OnOpenPetitRaidRewardWindow(
      const Ptr<proto::TeamBattleScoreRewardLineupReceiveData>& lineup_data,
      const proto::TeamBattleBossInfo& boss_info,
      const proto::TeamBattleBossGroupInfo& boss_group_info);
  void SetKeyAndReserveBtn(BOSS_TYPE type);
  void SetEventBtn(BOSS_TYPE type);
  void SetMenuTitle();
  void SetTutorialGuide();
  void OnScriptPause(ScriptorBase& scriptor);
  // The event tabs and their buttons wait for this.
  static bool hasEventUnlock();
  void refreshEntryPanel();
  void refreshTab();
  // The tutorial of a page, run once in solo play; the other page's one goes on.
  void teach(Ptr<Scriptor>& held, TUTORIAL_FLAG step, const Ptr<Scriptor>& other);
  void openDeckView(const DeckSl::PartnerDecks& decks, int32_t user_id, int32_t max_decks,
                    bool reopen_ranking);

  TeamSlStBackground m_bg;
  Ref<TeamSlStBackgroundSt> m_bg_st;
  Ref<TeamSlStBackgroundEn> m_bg_en;
  Ref<TeamSlStBackBtn> m_back_btn;
  Ref<TeamSlStSwitchBtn> m_siwtch_btn;
  Ref<TeamSLStEventChangeBtn> m_eventSiwtch_btn;
  Ref<TeamSlStAlchemistDeckEditBtn> m_alchemist_deckedit_btn;
  Ref<TeamSlStLItemList> m_large_item_list;
  Ref<TeamSlStMItemList> m_middle_item_list;
  Ref<TeamSlStKeyScheduleBtn> m_key_schedule_btns;
  Ref<UI_InOutObject> m_reserve_btn;
  Ref<TeamSlStInfoController> m_info_controler;
  // The chosen group's name and time, with the boss's information and entry buttons.
  Ref<UI_InOutObject> m_entry_panel;
  Ref<Label> m_tab_label;
  Ref<Label> m_empty_label;
  Ref<Label> m_group_label;
  Ref<Label> m_group_time_label;
  LazyWindow<TeamSlStDropInfoWindow> m_stage_info_window{"TeamSlSt_StageInfo"};
  LazyWindow<TeamSlStDefeatRankingWindow> m_defeat_ranking_window{"TeamSlSt_DefeatRanking"};
  LazyWindow<TeamSlStPetitRaidRewardWindow> m_petit_raid_reward_window{"TeamSlSt_RewardWindow"};
  LazyWindow<TeamSlStDeckLimitCardInfoWindow> m_limit_card_info_window{"TeamSlSt_CardInfoWindow"};
  LazyWindow<ui::cmn::CmnWindowItemUse> m_item_use_window{"Cmn_WindowItemUse"};
  LazyWindow<GachaLineupItemInfoWindow> m_item_info_window{
      "Gacha_WindowInfo", {Global::ANCHOR::C, Global::LAYER::N}, LoadingWall::Plain};
  LazyWindow<ui::cmn::CmnWindow02> m_boss_key_use_window{"Cmn_Window02"};
  LazyWindow<ui::cmn::CmnWindow06> m_boss_key_not_have_window{"Cmn_Window06"};
  LazyWindow<ui::cmn::CmnWindow02> m_push_set_window{"Cmn_Window02"};
  int32_t m_middle_item_idx = -1;
  int32_t m_start_large_idx = 0;
  int32_t m_start_middle_id = 0;
  Ptr<const UserBuffCsvData> m_select_buff_data;
  Ptr<Scriptor> m_stage_select_scriptor;
  Ptr<Scriptor> m_floor_select_scriptor;
  bool m_is_busy = false;
  bool m_is_deck_view = false;
  bool m_reopen_ranking = false;
  COMPONENT(TeamSlSt, SceneBaseBehaviour,
            BIND(m_bg_st, m_bg_en, m_back_btn, m_siwtch_btn, m_eventSiwtch_btn,
                 m_alchemist_deckedit_btn, m_large_item_list, m_middle_item_list,
                 m_key_schedule_btns, m_reserve_btn, m_info_controler, m_entry_panel, m_tab_label,
                 m_empty_label, m_group_label, m_group_time_label),
            HANDLERS(ChangeType, OnChangeKeyQuest, OnChangeEventQuest, OnChangeSchedule,
                     OnChangePushState, OnClickInfo, OnClickEntry));
};
