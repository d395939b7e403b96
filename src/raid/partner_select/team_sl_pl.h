#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "raid/partner_select/partner_data.h"
#include "raid/select/team_sl_pl_auto_btn_window.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"

class TeamSlPlMember;
class TeamSlPlList;

// One partner slot of the member row: a commander type and the candidate chosen for it.
class TeamSlPlInfo : public OZMComponent {
 public:
  static constexpr std::string_view FRIEND_ICON_SPRITE_NAME = "FriendMark";
  static constexpr std::string_view FOLLOW_ICON_SPRITE_NAME = "FollowMark";

  void SetInfo(const Ptr<teamslpl::PartnerData>& info, int32_t info_idx);
  void Clear();
  void SetBG(bool select);
  void SetDravel(DRAVEL_TYPE type);
  void onClick();

  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }
  const Ptr<teamslpl::PartnerData>& partner_info() const { return m_partner_info; }
  int32_t partner_info_idx() const { return m_partner_info_idx; }
  bool is_mydeck() const { return m_partner_info ? m_partner_info->is_mydeck : m_is_my_deck; }
  int32_t idx = -1;

 private:
  void SetFriendState(FRIEND_STATE state);
  void SetCard(int32_t cardid, int32_t lv);

  Ref<Sprite> m_bg;
  Ref<Label> m_name;
  Ref<Label> m_type_label;
  Ref<Sprite> m_dravel;
  Ref<Sprite> m_friend_mark;
  Ref<Sprite> m_deckRank;
  Ref<ui::common::RewardIcon> m_card_icon;
  Ref<SceneObject> m_empty_obj;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  Ptr<teamslpl::PartnerData> m_partner_info;
  int32_t m_partner_info_idx = -1;
  int32_t m_my_deck_idx = -1;
  bool m_is_my_deck = false;
  COMPONENT(TeamSlPlInfo, OZMComponent,
            BIND(m_bg, m_name, m_type_label, m_dravel, m_friend_mark, m_deckRank, m_card_icon,
                 m_empty_obj),
            HANDLERS(onClick));
};

// The player's own commander, with the deck chosen on the deck select.
class TeamSlPlPlayerInfo : public OZMComponent {
 public:
  void SetInfo(const Ptr<teamslpl::PartnerData>& data);
  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }

 private:
  Ref<Label> m_name;
  Ref<Label> m_deck_label;
  Ref<Sprite> m_dravel_type_spr;
  Ref<ui::common::RewardIcon> m_card_icon;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(TeamSlPlPlayerInfo, OZMComponent,
            BIND(m_name, m_deck_label, m_dravel_type_spr, m_card_icon));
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
  Ref<TeamSlPlInfo> GetMemberInfo(int32_t idx) const;
  Ref<TeamSlPlInfo> GetMemberInfo(DRAVEL_TYPE type) const;
  Ref<TeamSlPlInfo> GetSelectMember() const { return GetMemberInfo(m_select_idx); }
  void Recommended();
  static int32_t StrongestPartnerSelection(const teamslpl::PartnerDataList* list);
  void Clear();
  void onFirstFrame() override;

 private:
  Ref<TeamSlPlPlayerInfo> m_player;
  // The partner slots, in slot order.
  std::vector<Ref<TeamSlPlInfo>> m_infos;
  int32_t m_select_idx = -1;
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
  void Close(Action callback = {}) override;
  void DravelSelectionChange(int32_t item_count, int32_t data_idx);
  void DisplaySwitch();
  Display display() const { return m_display; }
  void updateItems() { m_picker->updateItems(); }

 private:
  Ref<ui::common::DynamicPicker> m_picker;
  Ref<Label> m_empty_label;
  Display m_display = Display::Deck;
  COMPONENT(TeamSlPlList, UI_InOutObject, BIND(m_picker, m_empty_label));
};

class TeamSlPlListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifyClick(bool hit) override;

 private:
  void applyDisplay();

  Ref<Sprite> m_bg;
  Ref<Label> m_name;
  Ref<Sprite> m_friend_mark;
  Ref<Label> m_friend_point;
  Ref<Sprite> m_deckRank;
  Ref<ui::common::RewardIcon> m_card_icon;
  Ref<SceneObject> m_warningPlate;
  std::vector<Ref<SceneObject>> m_views;
  Ref<Label> m_deck_name;
  Ref<Label> m_honor;
  std::vector<Ref<Label>> m_status;
  Ref<Label> m_comment;
  std::vector<Ref<Label>> attrLabels;
  std::vector<Ref<Label>> skillTypeNumLabels;
  bool m_active = false;
  bool m_warned = false;
  COMPONENT(TeamSlPlListItem, DynamicPickerItem,
            BIND(m_bg, m_name, m_friend_mark, m_friend_point, m_deckRank, m_card_icon,
                 m_warningPlate, m_views, m_deck_name, m_honor, m_status, m_comment, attrLabels,
                 skillTypeNumLabels));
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

  Event<const Party&, NEXT> next_callback;
  Event<> return_callback;

  void setMode(MODE mode) { m_mode = mode; }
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
  void onReturn();
  // The candidates of the selected slot under the current tag.
  std::vector<Ptr<PartnerData>>* data();
  DECK_TAG now_deck_tag() const { return m_now_deck_tag; }
  const Party& select_partners() const { return m_select_partners; }
  std::vector<Ptr<proto::DeckInfo>> select_partners_mydecks() const;
  Ref<TeamSlPlMember> member() const { return m_member; }
  const std::vector<PartnerDataList>& partners_list() const { return m_partners_list; }
  void notifyBack() override { onReturn(); }

  void OnClickBattle() { onNext(NEXT::QUEST); }
  void OnClickRecommend();
  void OnClickDisplaySwitch();
  void OnClickBack() { onReturn(); }
  void OnClickFollowTag() { setTag(DECK_TAG::FOLLOW_DECK); }
  void OnClickMyDeckTag() { setTag(DECK_TAG::MY_DECK); }
  void onClickAutoBtn();
  void onChangeOperateMode(::battle::DRAVEL_OPERATE_MODE mode);
  void onCloseAutoBtnWindow();
  Ref<ui::teamsl::TeamSlPlAutoBtn> auto_btn() const { return m_auto_btn; }
  Ref<ui::teamsl::TeamSlPlAutoBtnWindow> auto_btn_window() const { return m_auto_btn_window; }

 protected:
  Routine PostStart() override;

 private:
  void setTag(DECK_TAG tag);
  void showTags();

  Ref<TeamSlPlMember> m_member;
  Ref<TeamSlPlList> m_list;
  Ref<UI_InOutObject> m_sidebtn;
  Ref<UI_InOutObject> m_backbtn;
  Ref<UI_InOutObject> m_deck_tag;
  std::vector<Ref<Sprite>> m_tag_sprites;
  Ref<TextureWidget> m_bg_tex;
  Ref<ui::teamsl::TeamSlPlAutoBtn> m_auto_btn;
  Ref<ui::teamsl::TeamSlPlAutoBtnWindow> m_auto_btn_window;
  MODE m_mode = MODE::QUEST;
  DECK_TAG m_now_deck_tag = DECK_TAG::FOLLOW_DECK;
  bool m_is_open = false;
  int32_t m_last_select_member_index = 0;
  std::vector<PartnerDataList> m_partners_list;
  // The list of the selected slot's commander type in `m_partners_list`, or -1.
  int32_t m_partners = -1;
  Party m_select_partners;
  COMPONENT(TeamSlPl, SceneBaseBehaviour,
            BIND(m_member, m_list, m_sidebtn, m_backbtn, m_deck_tag, m_tag_sprites, m_bg_tex,
                 m_auto_btn, m_auto_btn_window),
            HANDLERS(OnClickBattle, OnClickRecommend, OnClickDisplaySwitch, OnClickBack,
                     OnClickFollowTag, OnClickMyDeckTag));
};
