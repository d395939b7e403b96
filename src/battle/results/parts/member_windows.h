/*
 * Declares the member row of a result screen and the two windows that hold such rows, one for a
 * whole team and one for a single partner. A window gives each row its FriendUserInfo through
 * SetData, and the row's getters then tell the team window whom to put in a bulk follow. Both
 * windows obtain their UI_InOut during set-up, and without it neither can slide in or out.
 */
#pragma once

#include "engine/input/box_collider.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/friend.h"
#include "shared/singleton/ozm_component.h"

class UI_InOut;
namespace ui::common {
class CardIcon20_00;
}
namespace ui::decksl {
class Rank;
}

namespace ui::result {

// One member of a finished battle, with a button that follows them.
class Member : public OZMComponent {
 public:
  // The honor's frame and its text, paired in onCreate from the two bound fields.
  struct HONOR_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
  };

  const proto::FriendUserInfo& user_info() const { return m_user_info; }
  bool is_send() const { return m_send; }
  // False until SetData has run, even for the player's own row.
  bool is_player() const { return m_has_info && m_user_info.state == FRIEND_STATE::MYSELF; }
  bool has_info() const { return m_has_info; }

  void SetData(const proto::FriendUserInfo& info);
  void SetDeckRank(int32_t rank);
  void SetDeckGauge() {}
  void SetDravelFace(int32_t type);
  void SetLv(int32_t lv);
  void SetName(std::string_view name);
  void SetFame(int32_t fame);
  void SetCardIcon();
  // Takes a FRIEND_STATE as an integer; it changes the button and not the stored record, so
  // is_player is unaffected.
  void SetFriendStat(int32_t state);
  void SetFirstMatching(bool is_first);
  void SetHonor(std::string_view name);
  void SetFriendErrStat();
  void FollowAddRequest();
  void SetFollowAddRequestStatus();

  void onCreate() override;
  void onDestroyed() override;

 private:
  void OnSetCardIcon();
  void onClickRequest() { FollowAddRequest(); }
  Ref<BoxCollider> buttonCollider() const;

  Ref<decksl::Rank> m_deck_rank;
  Ref<Sprite> m_dravel_face;
  Ref<Label> m_lv;
  Ref<Label> m_name;
  Ref<Label> m_fame;
  Ref<Sprite> m_req_btn;
  Ref<Label> m_req_btn_lbl;
  Ref<SceneObject> m_card_link;
  Ref<SceneObject> m_first_matching_icon;
  Ref<SceneObject> m_honor_obj;
  Ref<Label> m_honor_lbl;
  HONOR_GROUP m_honor_grp;
  Ref<common::CardIcon20_00> m_card_icon;
  // True between the request for the icon and its arrival; keeps a second SetCardIcon from making
  // another icon.
  bool m_is_icon_loading = false;
  proto::FriendUserInfo m_user_info;
  bool m_has_info = false;
  bool m_send = false;
  COMPONENT(Member, OZMComponent,
            BIND(m_deck_rank, m_dravel_face, m_lv, m_name, m_fame, m_req_btn, m_req_btn_lbl,
                 m_card_link, m_first_matching_icon, m_honor_obj, m_honor_lbl),
            HANDLERS(onClickRequest));
};

// Every member of a team battle, petit raid or team race, each to be followed, or all at once.
class TeamBattleMemberWindow : public OZMComponent {
 public:
  // Runs one way: Wait looks for the rows, Init fills them in a single frame, and Run serves
  // requests to open.
  NAMED_ENUM(Step, int32_t, Wait, Init, Run);

  bool is_close_del() const { return m_is_close_del; }
  void set_is_close_del(bool b) { m_is_close_del = b; }
  bool is_open() const { return m_is_open; }
  // Filled from the result, or given up for want of it: an `Open` now is answered at once.
  bool is_ready() const { return m_step == Step::Run; }
  // Meaningful once Init has gone through the records; it starts out true.
  bool is_all_self() const { return m_is_all_self; }
  const std::vector<Ref<Member>>& members() const { return m_member; }

  void Open();
  void Close();
  void FollowAddRequest();

  void onFrame() override;
  void onDestroyed() override;

 private:
  void stepRun();
  void doOpen();
  void onOpen();
  void onClose();
  void onCloseFriendWindow();
  void disablePostButton();
  void onClickClose() { Close(); }
  void onClickBulkPost() { FollowAddRequest(); }

  Ref<SceneObject> m_post_btn;
  std::vector<Ref<Member>> m_member;
  Ref<UI_InOut> m_inout;
  Step m_step = Step::Wait;
  bool m_is_fp_disp = false;
  // Must be set before the closing ends, because onClose reads it then.
  bool m_is_close_del = false;
  // Stays true while the window slides out; onClose clears it.
  bool m_is_open = false;
  // An Open that came before Run, kept until doOpen takes it.
  bool m_is_open_req = false;
  bool m_is_init = false;
  // Set by a bulk follow and not cleared again.
  bool m_is_close_forc = false;
  bool m_is_all_self = true;
  COMPONENT(TeamBattleMemberWindow, OZMComponent, BIND(m_post_btn),
            HANDLERS(onClickClose, onClickBulkPost));
};

// The one partner of an explore.
class ExploreMemberWindow : public OZMComponent {
 public:
  bool is_close_del() const { return m_is_close_del; }
  void set_is_close_del(bool b) { m_is_close_del = b; }
  bool is_open() const { return m_is_open; }

  void Open();
  void Close();

  void onFirstFrame() override;

 private:
  void onOpen();
  void onClose();
  void onClickClose() { Close(); }

  Ref<Member> m_member;
  // Null until onFirstFrame has found the row and its data.
  Ref<UI_InOut> m_inout;
  bool m_is_fp_disp = false;
  bool m_is_close_del = false;
  bool m_is_open = false;
  COMPONENT(ExploreMemberWindow, OZMComponent, HANDLERS(onClickClose));
};

}  // namespace ui::result
