#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/quest/pvp.h"
#include "raid/partner_select/partner_data.h"
#include "raid/partner_select/team_sl_pl_list_item_parts.h"
#include "raid/partner_select/team_sl_pl_side_btn.h"
#include "raid/partner_select/team_sl_st_battle_setup.h"
#include "raid/select/team_sl_pl_auto_btn_window.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

class TeamSlPlMember;
class TeamSlPlList;
class WidgetChildColorChange;

// One partner slot of the member row: a commander type and the candidate chosen for it.
class TeamSlPlInfo : public OZMComponent {
 public:
  static constexpr std::string_view FRIEND_ICON_SPRITE_NAME = "FriendMark";
  static constexpr std::string_view FOLLOW_ICON_SPRITE_NAME = "FollowMark";

  void SetInfo(const Ptr<teamslpl::PartnerData>& info, int32_t info_idx);
  void Clear();
  void SetBG(bool select);
  void SetName(const std::string& name) { m_name->set_text(name); }
  void SetMyDeckIndex(int32_t index) { m_my_deck_idx = index; }
  void SetDravel(DRAVEL_TYPE type);
  void SetJob(bool select);
  void SetFriendState(FRIEND_STATE state);
  void SetCard(const proto::PartnerCardInfo& card);
  void SetCard(const proto::CardInfo& card);
  void OnSetCard();
  void SetCardHide(bool is_hide);
  void onCreate() override;
  void onClick();
  void onPress();
  void onRelease();

  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }
  const Ptr<teamslpl::PartnerData>& partner_info() const { return m_partner_info; }
  int32_t partner_info_idx() const { return m_partner_info_idx; }
  bool is_mydeck() const { return m_partner_info ? m_partner_info->is_mydeck : m_is_my_deck; }
  bool player = false;
  Ref<TeamSlPlMember> admin;
  int32_t idx = -1;

 private:
  Ref<SceneObject> m_button;
  Ref<Sprite> m_bg;
  Ref<Label> m_name;
  Ref<Label> m_type_label;
  Ref<Sprite> m_dravel;
  Ref<Sprite> m_job;
  Ref<Sprite> m_friend_mark;
  Ref<TeamSlPlListItemDeckRank> m_deckRank;
  Ref<TeamSlPlListItemPlayLog> m_playlog;
  Ref<ui::common::RewardIcon> m_card_icon;
  Ref<SceneObject> m_empty_obj;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  Ptr<teamslpl::PartnerData> m_partner_info;
  int32_t m_partner_info_idx = -1;
  int32_t m_cardid = 0;
  int32_t m_cardlv = 0;
  int32_t m_my_deck_idx = -1;
  bool m_is_my_deck = false;
  COMPONENT(TeamSlPlInfo, OZMComponent,
            BIND(m_button, m_bg, m_name, m_type_label, m_dravel, m_job, m_friend_mark, m_deckRank,
                 m_playlog, m_card_icon, m_empty_obj),
            HANDLERS(onClick));
};

// The player's own commander, with the deck chosen on the deck select.
class TeamSlPlPlayerInfo : public OZMComponent {
 public:
  void SetInfo(const Ptr<teamslpl::PartnerData>& data);
  // The commander's portrait, in its costume when the costume table knows it.
  void SetDravel(DRAVEL_TYPE type, int32_t costume_id);
  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }

 private:
  Ref<Label> m_name;
  Ref<Label> m_deck_label;
  Ref<TextureWidget> m_dravel;
  Ref<Sprite> m_dravel_type_spr;
  Ref<ui::common::RewardIcon> m_card_icon;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(TeamSlPlPlayerInfo, OZMComponent,
            BIND(m_name, m_deck_label, m_dravel, m_dravel_type_spr, m_card_icon));
};

// The row of the player and the partner slots.
class TeamSlPlMember : public UI_InOutObject {
 public:
  // What a slot held: its commander type, the candidate's place in its list and which list.
  struct Choice {
    DRAVEL_TYPE type{};
    int32_t index = -1;
    bool is_mydeck = false;
    bool operator==(const Choice&) const = default;
  };
  // The choices that the slots of the new commander types take over from the slots that had
  // those types before; none for a type that no slot had.
  static std::vector<Choice> carryChoices(const std::vector<Choice>& before,
                                          const std::vector<DRAVEL_TYPE>& types);

  int32_t member_num() const { return static_cast<int32_t>(m_infos.size()); }
  void SetPlayerDravel(const Ptr<teamslpl::PartnerData>& data);
  void MoveCursorMember(int32_t start_idx, bool is_forcus);
  void SelectMemeber(int32_t idx, bool is_forcus);
  void SetMemberInfo(int32_t idx, const Ptr<teamslpl::PartnerData>& info, int32_t info_idx,
                     bool next);
  void SetMemberInfo(DRAVEL_TYPE type, const Ptr<teamslpl::PartnerData>& info, int32_t info_idx);
  void SetSelectMemberInfo(const Ptr<teamslpl::PartnerData>& info, int32_t info_idx) {
    SetMemberInfo(m_select_idx, info, info_idx, true);
  }
  bool MemberSelectionExitConfirmation() const;
  void Open(Action callback = {}) override;
  Ref<TeamSlPlInfo> GetMemberInfo(int32_t idx) const;
  Ref<TeamSlPlInfo> GetMemberInfo(DRAVEL_TYPE type) const;
  Ref<TeamSlPlInfo> GetSelectMember() const { return GetMemberInfo(m_select_idx); }
  void Recommended();
  static int32_t StrongestPartnerSelection(const teamslpl::PartnerDataList* list);

  // A candidate as the recommendation weighs it.
  struct SortData {
    Ptr<teamslpl::PartnerData> data;
    int32_t idx = 0;
    // A follow partner that has beaten the boss before.
    int32_t isLog = 0;
    // An own deck that breaks the boss's deck limit.
    int32_t isWarning = 0;
  };
  // Negative when `a` comes first.
  static int32_t PartnerDeckSort(const SortData& a, const SortData& b);
  static int32_t RookiePartnerDeckSort(const SortData& a, const SortData& b);

  // A held slot opens its deck.
  void onPressItem(const proto::PartnerInfo& partner);
  void onPressItem(DRAVEL_TYPE type, int32_t index);
  void onReleaseItem();
  void Clear();
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void forgetPress();

  Ref<TeamSlPlPlayerInfo> m_player;
  // The partner slots, in slot order.
  std::vector<Ref<TeamSlPlInfo>> m_infos;
  int32_t m_select_idx = -1;
  std::optional<proto::PartnerInfo> m_select_user_info;
  Vec3 m_press_pos{};
  double m_press_time = 0;
  bool m_is_long_press = false;
  DRAVEL_TYPE m_my_deck_dravel_type = DRAVEL_TYPE::NULL_;
  int32_t m_my_deck_index = 0;
  COMPONENT(TeamSlPlMember, UI_InOutObject, BIND(m_player, m_infos));
};

// The candidates of the selected slot's commander type under the current tag.
class TeamSlPlList : public UI_InOutObject {
 public:
  enum class Display { Deck, Status, Comment, Attr, SkillKind };
  static constexpr std::string_view DECK_CHANGE_TOGGLE_STATE_KEY = "DeckChangeToggleStateKey";
  static constexpr int32_t sizeof_Display = 5;

  void onCreate() override;
  void onDestroyed() override;
  void onFrame() override;
  void Open(Action callback = {}) override;
  void Close(Action callback = {}) override;
  void DravelSelectionChange(int32_t item_count, int32_t data_idx);
  void setDisplaySwitch(Display display);
  void DisplaySwitch();
  void onSelectItem(int32_t index);
  void onPressItem(int32_t index);
  void onReleaseItem();
  bool isDrag() const;
  Display display() const { return m_display; }
  int32_t select_idx() const { return m_select_idx; }
  int32_t select_dravel_data_idx() const { return m_select_dravel_data_idx; }
  void updateItems() { m_picker->updateItems(); }

 private:
  void forgetPress();

  Ref<ui::common::DynamicPicker> m_picker;
  Ref<Label> m_empty_label;
  Display m_display = Display::Deck;
  int32_t m_select_idx = -1;
  int32_t m_select_dravel_data_idx = -1;
  int32_t m_press_idx = -1;
  Vec3 m_press_pos{};
  double m_press_time = 0;
  COMPONENT(TeamSlPlList, UI_InOutObject, BIND(m_picker, m_empty_label));
};

class TeamSlPlListItem : public ui::common::DynamicPickerItem {
 public:
  static constexpr std::string_view FRIEND_ICON_SPRITE_NAME = "FriendMark";
  static constexpr std::string_view FOLLOW_ICON_SPRITE_NAME = "FollowMark";

  bool updateItem() override;
  void notifyClick(bool hit) override;
  void notifyPress(bool hit) override;
  void notifyRelease(bool hit) override;
  void onFrame() override;
  void DisplaySwitch(TeamSlPlList::Display display);
  void SetBG(bool is_select, int32_t playlog_turn);
  void SetBG(bool is_select);
  void SetFriendPoint(int32_t point);
  void SetFriendState(FRIEND_STATE state);
  bool isWarningDeck() const { return m_warningPlate->activeSelf(); }
  bool is_select() const { return m_select; }

 private:
  Ref<TeamSlPlListItemComment> comment();

  Ref<Sprite> m_bg;
  Ref<Sprite> m_friend_point;
  Ref<Sprite> m_friend_mark;
  Ref<TeamSlPlListItemDeckRank> m_deckRank;
  Ref<TeamSlPlListItemPlayLog> m_playlog;
  Ref<Label> m_name;
  Ref<TeamSlPlListItemDeck> m_deck;
  Ref<TeamSlPlListItemStatus> m_status;
  // Its label takes the name of this field in a template, so it is found by its type.
  Ref<TeamSlPlListItemComment> m_comment;
  Ref<TeamSlPlListItemAttr> m_attr;
  Ref<TeamSlPlListItemSkillKind> m_skill_kind;
  Ref<ui::common::RewardIcon> m_card_icon;
  Ref<SceneObject> m_warningPlate;
  Ref<WidgetChildColorChange> m_warningFilterColorTarget;
  Color m_warningFilterColor{0.5f, 0.5f, 0.5f, 1};
  Ref<SceneObject> buddyMark;
  bool m_active = false;
  bool m_select = false;
  bool m_is_mydeck = false;
  COMPONENT(TeamSlPlListItem, DynamicPickerItem,
            BIND(m_bg, m_friend_point, m_friend_mark, m_deckRank, m_playlog, m_name, m_deck,
                 m_status, m_attr, m_skill_kind, m_card_icon, m_warningPlate,
                 m_warningFilterColorTarget, m_warningFilterColor, buddyMark));
};

namespace teamslpl {
// What the partner select leads to: a quest, or a PvP battle.
enum class SelectMode { QUEST, PVP };
}  // namespace teamslpl

namespace ui::teamsl {

// The partner select's button that shows how the commanders are operated in battle and opens
// the choice. The mode is kept in the stored settings, where the battle reads it.
class TeamSlPlAutoBtn : public UI_InOutObject {
 public:
  Event<> m_on_click_callback;

  void onCreate() override;
  void Open(Action callback = {}) override;
  DRAVEL_OPERATE_MODE operate_mode() const { return m_operate_mode; }
  // Shows a mode without storing it.
  void set_operate_mode(DRAVEL_OPERATE_MODE mode);
  // Shows and stores a mode.
  void setDravelOperateMode(DRAVEL_OPERATE_MODE mode);
  void setMode(teamslpl::SelectMode screen_mode) { mode = screen_mode; }
  void onClick() { m_on_click_callback(); }

 private:
  void update();

  Ref<Sprite> m_btn_img;
  DRAVEL_OPERATE_MODE m_operate_mode = DRAVEL_OPERATE_MODE::ONE_MANUAL;
  teamslpl::SelectMode mode = teamslpl::SelectMode::QUEST;
  COMPONENT(TeamSlPlAutoBtn, UI_InOutObject, BIND(m_btn_img), HANDLERS(onClick));
};

}  // namespace ui::teamsl

// Choosing the partner decks of the commander types other than the player's: another player's
// rental deck or one of the player's own decks for each.
class TeamSlPl : public TSceneBaseBehaviourSingleton<TeamSlPl> {
 public:
  using MODE = teamslpl::SelectMode;
  enum class DECK_TAG { FOLLOW_DECK, MY_DECK };
  enum class NEXT { QUEST, PVP_RANK, PVP_FREE, PVP_OFFLINE };
  using PartnerData = teamslpl::PartnerData;
  using PartnerDataList = teamslpl::PartnerDataList;
  using Party = std::vector<Ptr<PartnerData>>;

  // What the scene that shows the screen does for it, filled in by that scene as it takes the
  // screen; a scene leaves out what it does not offer.
  struct Host {
    // The deck views of a held candidate: another player's rental deck, or an own deck.
    Callback<void(int32_t user_id, int32_t rental_idx)> open_deck_view;
    Callback<void(DRAVEL_TYPE type, int32_t list_idx)> open_my_deck_view;
    // The arena's online match, with the party in the slots, and the routines that follow its
    // schedule.
    Callback<void(const Party&)> matching_click;
    Callback<void(PVP_BATTLE_TYPE type, bool is_go_home)> schedule_check;
    Callback<void()> schedule_update;
  };

  Event<const Party&, NEXT> next_callback;
  Event<> return_callback;

  void setMode(MODE mode);
  void setHost(Host host) { m_host = std::move(host); }
  const Host& host() const { return m_host; }
  void SetDravelPartnerInfo(const std::vector<proto::DravelPartnerInfo>& dravels,
                            bool is_only_my_deck);
  void SetDravelPartnerInfoMyDeckOnly();
  void setDravelPartnerInfo(const proto::PartnerDeckInfo& info);
  PartnerDataList* GetDravelPartnerList(DRAVEL_TYPE type);
  void Open(bool is_forcus_space);
  void Close();
  bool isOpen() const { return m_is_open; }
  void onMembersDecision(int32_t idx);
  void onMembersDecision(const proto::PartnerDeckInfo& info);
  void onMyDeckMembersDecision(DRAVEL_TYPE type, int32_t idx);
  void onMemberSelection(const Ref<TeamSlPlInfo>& member);
  void onNext(NEXT next_type);
  void next(NEXT next_type);
  // The arena's online match: its settings open for a party whose decks can fight together, and
  // their button starts the entry with the party in the slots, empty ones included.
  void openMatchingSettings();
  void notifyMatchingClick();
  // `on_leave` runs on the window's button, not when the match closes it.
  void openMatchingWindow(Action on_leave);
  void closeMatchingWindow();
  bool isOpenMatchingWindow() const;
  void updateMatchingProgress(std::string_view text);
  void confirmationWindowOpen(NEXT next_type);
  void onRecommended();
  void onDisplaySwitch();
  void onReturn();
  void MoveAlchemistDeckEdit();
  // The deck views of a held candidate, which the flow scene that owns the screen opens.
  void openDeckView(MODE mode, int32_t user_id, int32_t rental_idx, int32_t list_idx);
  void openMyDeckView(MODE mode, int32_t list_idx, DRAVEL_TYPE dravel_type);
  // The candidates of the selected slot under the current tag.
  std::vector<Ptr<PartnerData>>* data();
  const PartnerDataList* partners() const;
  DECK_TAG now_deck_tag() const { return m_now_deck_tag; }
  const Party& select_partners() const { return m_select_partners; }
  std::vector<Ptr<proto::DeckInfo>> select_partners_mydecks() const;
  Ref<TeamSlPlMember> member() const { return m_member; }
  Ref<TeamSlPlList> list() const { return m_list; }
  const std::vector<PartnerDataList>& partners_list() const { return m_partners_list; }
  ::battle::DRAVEL_OPERATE_MODE dravel_operate_mode() const { return m_auto_btn->operate_mode(); }
  void notifyBack() override { onReturn(); }

  void OnChangeDeckDispState(Ref<ui::common::ToggleBase> toggle, int32_t index);
  void onClickAutoBtn();
  void onChangeOperateMode(::battle::DRAVEL_OPERATE_MODE mode);
  void onCloseAutoBtnWindow();
  Ref<ui::teamsl::TeamSlPlAutoBtn> auto_btn() const { return m_auto_btn; }
  Ref<ui::teamsl::TeamSlPlAutoBtnWindow> auto_btn_window() const { return m_auto_btn_window; }

 protected:
  Routine PostStart() override;

 private:
  // The candidate of every slot, in slot order; none for an empty one.
  Party slotParty() const;
  static bool canFightTogether(const Party& party);

  Ref<TeamSlPlMember> m_member;
  Ref<TeamSlPlList> m_list;
  Ref<TeamSlPlSideBtn> m_sidebtn;
  Ref<TeamSlPlBackBtn> m_backbtn;
  Ref<TeamSlPlRank> m_rank;
  Ref<UI_InOutObject> m_deck_tag;
  Ref<ui::common::ToggleGroup> m_deck_change_toggle;
  Ref<TextureWidget> m_bg_tex;
  Ref<ui::teamsl::TeamSlPlAutoBtn> m_auto_btn;
  Ref<ui::teamsl::TeamSlPlAutoBtnWindow> m_auto_btn_window;
  Host m_host;
  MODE m_mode = MODE::QUEST;
  DECK_TAG m_now_deck_tag = DECK_TAG::FOLLOW_DECK;
  bool m_is_open = false;
  int32_t m_last_select_member_index = 0;
  std::vector<PartnerDataList> m_partners_list;
  // The list of the selected slot's commander type in `m_partners_list`, or -1.
  int32_t m_partners = -1;
  Party m_select_partners;
  LazyWindow<TeamSlStBattleSetup> m_battle_setup{"TeamSlSt_BattleSetup"};
  LazyWindow<ui::cmn::CmnWindow06> m_matching{"Cmn_Window06"};
  // The progress that arrived before the window had loaded.
  std::string m_matching_text;
  COMPONENT(TeamSlPl, SceneBaseBehaviour,
            BIND(m_member, m_list, m_sidebtn, m_backbtn, m_rank, m_deck_tag, m_deck_change_toggle,
                 m_bg_tex, m_auto_btn, m_auto_btn_window));
};
