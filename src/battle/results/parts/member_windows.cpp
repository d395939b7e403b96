/*
 * Fills the rows that show the members of a finished battle and sends follow requests for them,
 * one at a time or together. The two windows take their data from the result held by ResultMgr,
 * hand one record to each Member, and then hide themselves until Open brings them in through
 * UI_InOut. TeamBattleMemberWindow gets there in steps run from onFrame, while ExploreMemberWindow
 * does it on its first frame. Follow replies come back through FriendMgr, whose data the rows read
 * to restate their buttons. The first opening of a window also shows the friend points won.
 */
#include "battle/results/parts/member_windows.h"

#include "app/session/game_mgr.h"
#include "battle/results/result_data.h"
#include "battle/results/result_mgr.h"
#include "decks/limit/deck_limit_parts.h"
#include "engine/widgets/controls/tween.h"
#include "home/friends/friend_mgr.h"
#include "home/honors/honor_mgr.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::result {

REGISTER_COMPONENT(Member);
REGISTER_COMPONENT(TeamBattleMemberWindow);
REGISTER_COMPONENT(ExploreMemberWindow);

namespace {

constexpr Color kErrGrey{0.45882353F, 0.45882353F, 0.45882353F, 1};
constexpr float kErrTweenSeconds = 0.1F;
constexpr std::string_view kMissingData = "必要なデータが足りません";

Ref<FriendMgr> friendMgr() { return ServiceLocator<FriendMgr>::Instance(); }

// Greys a button out and stops its touches; its collider sits on the parent of `sprite_obj`.
void greyOut(const Ref<SceneObject>& sprite_obj) {
  if (!sprite_obj) return;
  tweenTo<TweenColor>(sprite_obj, kErrGrey, kErrTweenSeconds);
  const Ref<SceneObject> button = sprite_obj->parent();
  if (!button) return;
  if (const Ref<BoxCollider> collider = button->getComponent<BoxCollider>()) {
    collider->set_enabled(false);
  }
}

// Text 10 doubles as the test for "can still be followed": SetFriendStat compares against it to
// pick the button's sprite and to decide on its collider. A state without a case of its own falls
// to 10, so a new state counts as followable until it gets one.
int32_t followTextId(int32_t state) {
  switch (state) {
    case toInt(FRIEND_STATE::REQUEST_SEND):
    case toInt(FRIEND_STATE::REQUEST_RECEIVE): return 11;
    case toInt(FRIEND_STATE::FRIEND):
    case toInt(FRIEND_STATE::FOLLOW): return 12;
    case toInt(FRIEND_STATE::MYSELF): return 13;
    default: return 10;
  }
}

// The codes after which a member can be followed again.
bool leavesFollowable(int32_t res_code) {
  using enum SV_ERR;
  static constexpr std::array kCodes{FRIEND_ALREADY_MAX_OF_SELF, FRIEND_ALREADY_MAX_OF_OTHER,
                                     FRIEND_ALREADY_FRIEND,      FRIEND_REQUEST_RECEIVE_MAX,
                                     FOLLOW_ALREADY_FOLLOW_MAX,  FOLLOW_TARGET_FOLLOWER_MAX};
  return std::ranges::any_of(kCodes, [res_code](SV_ERR code) { return toInt(code) == res_code; });
}

// Null when there is no ResultMgr or it holds no result yet, so each caller has to check. The
// pointer is borrowed from the manager; use it within the call and don't store it.
const ResultMgr::ResultData* resultData() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  return results && results->res_data() ? results->res_data().get() : nullptr;
}

// The friend points that the battle gave, on a belt that deletes itself.
void showFriendPointBelt(const Ref<Component>& owner, int32_t text_sub, int32_t text_id) {
  const auto* data = resultData();
  if (!data || data->friend_.fp <= 0) return;
  // Copied out of the result because the lambda runs when the belt has been made, and by then the
  // result need not be there.
  const int32_t fp = data->friend_.fp;
  const auto adopt = [text_sub, text_id, fp](Ref<SceneObject> made) {
    if (!made) return;
    const Ref<cmn::CmnBeltWindow> belt = made->getComponent<cmn::CmnBeltWindow>();
    if (!belt) return destroy(made);
    made->set_localPosition({0, 0, -1});
    belt->SetText(StrTable::format(StrTable::FRIEND, text_sub, text_id, fp));
    belt->deletedWithAnimationEnd = true;
  };
  UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N, bind(owner, adopt), owner);
}

}  // namespace

// Member

void Member::onCreate() { m_honor_grp = {m_honor_obj, m_honor_lbl}; }

void Member::onDestroyed() {
  // The icon was created through UIMgr and not bound to the row, so the row destroys it itself.
  if (m_card_icon) destroy(m_card_icon->object());
  OZMComponent::onDestroyed();
}

void Member::SetData(const proto::FriendUserInfo& info) {
  // The record and its flag come before the setters: SetName compares the stored userid,
  // SetCardIcon reads the stored leader card, and SetFriendStat asks is_player, which is false
  // without the flag.
  m_user_info = info;
  m_has_info = true;
  SetDeckRank(info.deck_rank);
  SetDravelFace(toInt(info.dravel_type));
  SetLv(info.lv);
  SetName(info.name);
  SetFame(info.leader_card_fame);
  SetCardIcon();
  SetFriendStat(toInt(info.state));
  SetFirstMatching(info.is_first_matching != 0);
  const auto& ids = info.deck_honorids;
  // A deck may carry fewer than three honors; the absent ones are passed as 0. Two ids 5 and 7
  // give GetHonorDeckName(5, 7, 0).
  const auto id = [&ids](size_t i) { return i < ids.size() ? ids[i] : 0; };
  SetHonor(HonorMgr::GetHonorDeckName(id(0), id(1), id(2)));
}

void Member::SetDeckRank(int32_t rank) {
  if (m_deck_rank) m_deck_rank->SetRank(rank);
}

void Member::SetDravelFace(int32_t type) {
  m_dravel_face->set_spriteName(fmt::format("Result_FriendFace{:02}_00", type));
}

void Member::SetLv(int32_t lv) { m_lv->set_text(std::to_string(lv)); }

void Member::SetName(std::string_view name) {
  // The player's own row shows a fixed text from the table in place of the name, so the `name`
  // argument is ignored there.
  const bool is_self = m_user_info.userid == gameMgr().user_id();
  m_name->set_text(is_self ? StrTable::format(StrTable::DECK, 200, 0) : std::string(name));
}

void Member::SetFame(int32_t fame) { m_fame->set_text(std::to_string(fame)); }

void Member::SetCardIcon() {
  // Three cases: an icon that exists is just refreshed, one under way is left to arrive, and
  // otherwise a load starts. Data set during a load is not lost, since the arrival reads
  // m_user_info as it is then.
  if (m_card_icon) return OnSetCardIcon();
  if (m_is_icon_loading) return;
  m_is_icon_loading = true;
  const auto adopt = [this](Ref<SceneObject> made) {
    // Cleared before the checks, so that a load that brought nothing can be tried again by the
    // next SetCardIcon.
    m_is_icon_loading = false;
    if (!made) return;
    // The icon has a collider of its own; switched off, it takes no touches inside the row.
    if (const Ref<BoxCollider> collider = made->getComponentInChildren<BoxCollider>(Search::All)) {
      collider->set_enabled(false);
    }
    m_card_icon = made->getComponentInChildren<common::CardIcon20_00>(Search::All);
    if (!m_card_icon) return;
    m_card_icon->set_viewMode(common::CardValueIcon::ViewMode::Level);
    OnSetCardIcon();
  };
  UIMgr::create2DAsync("Card/Card20_00", Placement(m_card_link), bind(this, adopt), this);
}

void Member::OnSetCardIcon() {
  // Reached both from new data and from the icon's arrival, in either order; whichever comes
  // second does the work.
  if (!m_has_info || !m_card_icon) return;
  m_card_icon->setDataFromID(m_user_info.leader_cardid);
  m_card_icon->setLevel(m_user_info.leader_card_lv);
}

void Member::SetFriendStat(int32_t state) {
  // For FOLLOW this gives text 12, sprite "Result_FriendBtn_01" and a dead button. For OTHER it
  // gives text 10, sprite "Result_FriendBtn_00", and the collider stays as it was: this method can
  // switch it off but not on again.
  const int32_t text_id = followTextId(state);
  m_req_btn->set_spriteName(fmt::format("Result_FriendBtn_{:02}", text_id == 10 ? 0 : 1));
  m_req_btn_lbl->set_text(StrTable::format(StrTable::RESULT, 12, text_id));
  if (text_id == 10 && !is_player()) return;
  if (const Ref<BoxCollider> collider = buttonCollider()) collider->set_enabled(false);
}

Ref<BoxCollider> Member::buttonCollider() const {
  const Ref<SceneObject> button = m_req_btn->object()->parent();
  return button ? button->getComponent<BoxCollider>() : nullptr;
}

void Member::SetFirstMatching(bool is_first) {
  if (m_first_matching_icon) m_first_matching_icon->setActive(is_first);
}

void Member::SetHonor(std::string_view name) {
  // The honor part is optional in the layout. An empty name hides it, and the label then keeps its
  // former text.
  if (!m_honor_grp.obj) return;
  m_honor_grp.obj->setActive(!name.empty());
  if (!name.empty() && m_honor_grp.lbl) m_honor_grp.lbl->set_text(name);
}

// Keeps the sprite and text of the button and just greys it, unlike SetFriendStat.
void Member::SetFriendErrStat() { greyOut(m_req_btn->object()); }

void Member::FollowAddRequest() {
  if (!m_has_info) return;
  friendMgr()->FollowAddSend(m_user_info.userid, bind(this, [this] {
                               // The reply's code decides the button: 0 marks the request as sent,
                               // a code from leavesFollowable puts the row back to followable, and
                               // any other code leaves the button untouched.
                               const int32_t code = friendMgr()->common_data().res_code;
                               if (code == 0) {
                                 SetFriendStat(toInt(FRIEND_STATE::REQUEST_SEND));
                               } else if (leavesFollowable(code)) {
                                 SetFriendStat(toInt(FRIEND_STATE::OTHER));
                               }
                               // Set for every answer, failures included, so is_send means
                               // "answered" and not "accepted".
                               m_send = true;
                             }));
}

void Member::SetFollowAddRequestStatus() {
  if (!m_has_info) return Dbg::Log("ステータス設定に必要な情報がありません");
  // Used after a bulk request, where one reply covers all rows: each row looks for its own userid
  // among the accepted ones and greys its button when it is not there.
  const auto& accepted = friendMgr()->follow_add_data().request_userids;
  if (std::ranges::count(accepted, m_user_info.userid) > 0) {
    SetFriendStat(toInt(FRIEND_STATE::REQUEST_SEND));
  } else {
    SetFriendErrStat();
  }
}

// TeamBattleMemberWindow

void TeamBattleMemberWindow::onFrame() {
  switch (m_step) {
    case Step::Wait:
      // Looked up again on each frame until at least one row is found.
      m_member = getComponentsInChildren<Member>(Search::All);
      if (!m_member.empty()) m_step = Step::Init;
      return;
    case Step::Init: {
      // Moved on before the checks, so missing data is not retried and is_ready still becomes
      // true. m_inout then stays null, which makes doOpen return with is_open false.
      m_step = Step::Run;
      const auto* data = resultData();
      // Rows and records are paired by index below, so their counts must match exactly.
      if (!data || data->friend_.members.size() != m_member.size()) {
        Dbg::Log(kMissingData);
        disablePostButton();
        // Never opened now: left up, its empty rows would cover the result screen.
        object()->setActive(false);
        return;
      }
      const auto& members = data->friend_.members;
      for (size_t i = 0; i < members.size(); ++i) m_member[i]->SetData(members[i]);
      m_is_all_self = std::ranges::all_of(
          members, [](const auto& member) { return member.state == FRIEND_STATE::MYSELF; });
      // With nobody in state OTHER there is no one left to follow, so the bulk button is dead from
      // the start.
      if (std::ranges::none_of(
              members, [](const auto& member) { return member.state == FRIEND_STATE::OTHER; })) {
        disablePostButton();
      }
      m_inout = object()->getOrAddComponent<UI_InOut>();
      friendMgr()->onCloseWindowFunc += bind(this, &TeamBattleMemberWindow::onCloseFriendWindow);
      object()->setActive(false);
      // Set after the subscription above; onDestroyed relies on it to unsubscribe just those
      // windows that subscribed.
      m_is_init = true;
      return;
    }
    case Step::Run: return stepRun();
    default: return;
  }
}

void TeamBattleMemberWindow::stepRun() {
  if (m_is_open_req) doOpen();
}

void TeamBattleMemberWindow::onDestroyed() {
  if (m_is_init) {
    if (const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::getInstance()) {
      friends->onCloseWindowFunc.remove(this, &TeamBattleMemberWindow::onCloseFriendWindow);
    }
  }
  OZMComponent::onDestroyed();
}

void TeamBattleMemberWindow::Open() {
  m_is_open = false;
  // Before Run there are no filled rows and no m_inout, so the request is remembered for stepRun.
  if (m_step == Step::Run) return doOpen();
  m_is_open_req = true;
}

void TeamBattleMemberWindow::doOpen() {
  m_is_open_req = false;
  if (!m_inout) return;
  m_is_open = true;
  m_inout->ChangeInOut(UI_InOut::ANIMATION::In, bind(this, &TeamBattleMemberWindow::onOpen));
}

void TeamBattleMemberWindow::onOpen() {
  // The points are shown once in the window's life, however often it is reopened.
  if (m_is_fp_disp) return;
  m_is_fp_disp = true;
  showFriendPointBelt(this, 10, 10);
}

void TeamBattleMemberWindow::Close() {
  if (m_inout) {
    m_inout->ChangeInOut(UI_InOut::ANIMATION::Out, bind(this, &TeamBattleMemberWindow::onClose));
  }
}

void TeamBattleMemberWindow::onClose() {
  m_is_open = false;
  if (m_is_close_del) destroy(object());
}

void TeamBattleMemberWindow::FollowAddRequest() {
  if (!m_member.empty()) {
    // The list has a fixed length and unused places stay 0. The player's own row takes up a place
    // but sends 0: for members 21, self and 23 it starts 21, 0, 23. Rows beyond the length are not
    // sent.
    std::vector<int32_t> userids(Const::FRIEND_REQUEST_TOGETHER_MAX, 0);
    size_t next = 0;
    for (const Ref<Member>& member : m_member) {
      if (!member->has_info() || next >= userids.size()) continue;
      userids[next++] = member->is_player() ? 0 : member->user_info().userid;
    }
    // Makes the closing of the friend window, reported through onCloseWindowFunc, close this
    // window too.
    m_is_close_forc = true;
    friendMgr()->FollowAddSend(std::move(userids), bind(this, [this] {
                                 for (const Ref<Member>& member : m_member) {
                                   member->SetFollowAddRequestStatus();
                                 }
                               }));
  }
  disablePostButton();
}

void TeamBattleMemberWindow::disablePostButton() { greyOut(m_post_btn); }

void TeamBattleMemberWindow::onCloseFriendWindow() {
  stepRun();
  if (m_is_close_forc) Close();
}

// ExploreMemberWindow

void ExploreMemberWindow::onFirstFrame() {
  m_member = getComponentInChildren<Member>(Search::All);
  const auto* data = resultData();
  if (!data || !m_member || data->friend_.members.empty()) return Dbg::Log(kMissingData);
  // An explore has one partner, so the first record is the one shown.
  m_member->SetData(data->friend_.members.front());
  m_inout = object()->getOrAddComponent<UI_InOut>();
  object()->setActive(false);
}

void ExploreMemberWindow::Open() {
  m_is_open = false;
  // Unlike the team window, an Open before set-up is dropped, not remembered.
  if (!m_inout) return;
  m_is_open = true;
  m_inout->ChangeInOut(UI_InOut::ANIMATION::In, bind(this, &ExploreMemberWindow::onOpen));
}

void ExploreMemberWindow::onOpen() {
  if (m_is_fp_disp) return;
  m_is_fp_disp = true;
  showFriendPointBelt(this, 11, 10);
}

void ExploreMemberWindow::Close() {
  if (m_inout)
    m_inout->ChangeInOut(UI_InOut::ANIMATION::Out, bind(this, &ExploreMemberWindow::onClose));
}

void ExploreMemberWindow::onClose() {
  m_is_open = false;
  // Destroys the whole window object, so no reopening is possible when m_is_close_del is set.
  if (m_is_close_del) destroy(object());
}

}  // namespace ui::result
