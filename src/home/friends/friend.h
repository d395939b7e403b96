#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/friend.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/sliding/ui_in_out.h"

// The players whom the player follows, and those who follow the player, in two tabs of one list.
// A row opens that player's profile, which the scene holds as a sub-scene.
class Friend : public TSceneBaseBehaviourSingleton<Friend> {
 public:
  NAMED_ENUM(TAB, int32_t, None, Follow, Follower, sizeof_TAB);

  TAB tab() const { return m_tab_type; }
  void Open();
  void Close();
  void SetTab(TAB tab, bool init);
  void SwitchTab();
  void SetNotificationNum(int32_t num);
  void SetInfoNum(int32_t num, int32_t max);
  void SetInfoNum(std::string_view text) { m_num_info_label->set_text(text); }

  void FollowShowSend();
  void FollowerShowSend(int32_t page = 0);
  void ShowSend();
  // From the profile, when it closes after a follow changed.
  void onNotifyShow() { ShowSend(); }
  void onProfileClose();

  void notifyBack() override;
  void onDestroyed() override;

 private:
  Routine PostStart() override;
  void registAddScenes() override;
  void InOut(UI_InOut::ANIMATION anim);
  void onClickBack();
  void onClickTab() { SwitchTab(); }
  void onClickSearch();
  void ReturnHome();

  Ref<UI_InOut> m_list_inout;
  Ref<ui::common::DynamicPicker> m_friend_list;
  Ref<UI_InOut> m_num_info_inout;
  Ref<Label> m_num_info_label;
  Ref<UI_InOut> m_search_btn_inout;
  Ref<UI_InOut> m_back_btn_inout;
  Ref<Sprite> m_notice_btn_sprite;
  Ref<Label> m_notice_pop_lable;
  Ref<Label> m_brank_label;
  TAB m_tab_type = TAB::None;
  std::array<int32_t, toInt(TAB::sizeof_TAB)> m_tab_scr_idx{};
  COMPONENT(Friend, SceneBaseBehaviour,
            BIND(m_list_inout, m_friend_list, m_num_info_inout, m_num_info_label,
                 m_search_btn_inout, m_back_btn_inout, m_notice_btn_sprite, m_notice_pop_lable,
                 m_brank_label),
            HANDLERS(onClickBack, onClickTab, onClickSearch));
};

// One followed player or follower.
class FriendListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifyClick(bool b) override;
  void onClickDetail() { OpenProfile(); }
  void OpenProfile();
  void SetFriend(bool b) { m_friend_mark->object()->setActive(b); }
  void SetPlayerLv(int32_t lv) { m_player_lv->set_text(std::to_string(lv)); }
  void SetPlayerName(std::string_view name) { m_player_name->set_text(name); }
  void SetPlayerRequestTime(int32_t time);
  void SetPlayerComment(std::string_view text) { m_player_comment->set_text(text); }
  void SetPlayerCard(int32_t card_id, int32_t card_lv);
  void SetPvPPoint(int32_t pvp_point);
  void SetHonor(const std::string& honor_name);

  void onDestroyed() override;

 private:
  void onClickRelease() {}
  void onClickOK() {}
  void adoptIcon(Ref<SceneObject> made);
  const proto::FriendUserInfo* entry() const;

  Ref<SceneObject> m_info_btn;
  Ref<SceneObject> m_ok_btn;
  Ref<Label> m_player_lv;
  Ref<Label> m_player_name;
  Ref<Label> m_player_time_num;
  Ref<Label> m_player_comment;
  Ref<SceneObject> m_player_card_link;
  // The honor group: its object, and its label.
  Ref<SceneObject> m_player_honor_obj;
  Ref<Label> m_player_honor_lbl;
  Ref<ui::common::CardIcon20_00> m_player_card_icon;
  bool m_is_icon_asked = false;
  int32_t m_player_user_id = 0;
  int32_t m_player_card_id = -1;
  int32_t m_player_card_lv = -1;
  Ref<Label> m_rank_label;
  Ref<Sprite> m_friend_mark;
  COMPONENT(FriendListItem, DynamicPickerItem,
            BIND(m_info_btn, m_ok_btn, m_player_lv, m_player_name, m_player_time_num,
                 m_player_comment, m_player_card_link, m_player_honor_obj, m_player_honor_lbl,
                 m_rank_label, m_friend_mark),
            HANDLERS(onClickDetail, onClickRelease, onClickOK));
};

namespace friends {

// The rank of the PvP rank table that the points reach, or nothing.
std::optional<int32_t> pvpRankOf(int32_t pvp_point);
// Nine characters as three groups of three.
std::string inviteIdText(std::string_view inviteid);

}  // namespace friends
