/*
 * Runs the profile screen of one player, from the request to the server to the edits and follow
 * requests made on it. Open stores whose profile is wanted and sends the request; the reply fills
 * the widgets in Setup, and then InOut brings the parts in. The back and side buttons choose their
 * action from the m_user that Open stored. Name and comment go out with the text kept in
 * m_send_string, from which the replies update the labels. The background scene at the end loads
 * the PvP rank table first and then picks the profile from the page id.
 */
#include "home/profile/profile.h"

#include "net/room/room_wire.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "home/friends/friend.h"
#include "home/friends/friend_mgr.h"
#include "home/honors/honor_mgr.h"
#include "home/profile/profile_detail_window.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(profile::Profile);
REGISTER_COMPONENT(profile::ProfileBG);

namespace profile {
namespace {

using In = UI_InOut::ANIMATION;

constexpr std::string_view kHomeSprite = "SideBtn_Home_00";
constexpr std::string_view kBackSprite = "SideBtn_Back_00";
constexpr std::string_view kFollowSprite = "SideBtn_FriendApply_00";
constexpr std::string_view kUnfollowSprite = "SideBtn_FrCancel_00";
constexpr std::string_view kCommentSprite = "SideBtn_Comment_00";
constexpr Color kGrey{117 / 255.0f, 117 / 255.0f, 117 / 255.0f, 1};
constexpr float kTintSeconds = 0.1f;
// The texts of the profile: (HOME, 180, n).
constexpr int32_t kTexts = 180;
constexpr int32_t kNameTitle = 0, kCommentTitle = 1, kFollowText = 2, kUnfollowText = 3,
                  kHomeText = 4, kBackText = 5, kCommentTooLong = 6;

// For these three the way the profile was opened does not tell the relation, so onClickSide has to
// read the friend state of the reply.
bool isOthersWithState(USER user) {
  return user == USER::Others_SearchFriend || user == USER::Others_SearchMenu ||
         user == USER::Follower;
}

// Both the look of the back button in Setup and its action in onClickBack ask this, so that icon
// and effect agree.
bool returnsHome(USER user) { return user == USER::Player || user == USER::Others_SearchMenu; }

struct SideLook {
  std::string_view sprite;
  bool shown;
  bool follows;
};

// The way the profile was opened decides first, and the friend state counts just for the users
// that the switch does not name. Others_SearchMenu with FOLLOW gives the unfollow sprite, shown;
// the same user with REQUEST_SEND gives the follow sprite, hidden.
SideLook sideLookOf(USER user, FRIEND_STATE state) {
  using enum FRIEND_STATE;
  switch (user) {
    case USER::Player: return {kCommentSprite, false, false};
    case USER::Friend:
    case USER::Follow: return {kUnfollowSprite, true, false};
    case USER::Others_NoticeFriend: return {"", false, false};
    default: break;
  }
  if (state == REQUEST_SEND || state == REQUEST_RECEIVE) return {kFollowSprite, false, true};
  if (state == FRIEND || state == FOLLOW) return {kUnfollowSprite, true, false};
  return {kFollowSprite, true, true};
}

// The follow errors after which the player may try again.
bool mayRetry(int32_t res_code) {
  using enum SV_ERR;
  static constexpr std::array kCodes{FRIEND_ALREADY_MAX_OF_SELF, FRIEND_ALREADY_MAX_OF_OTHER,
                                     FRIEND_ALREADY_FRIEND,      FRIEND_REQUEST_RECEIVE_MAX,
                                     FOLLOW_ALREADY_FOLLOW_MAX,  FOLLOW_TARGET_FOLLOWER_MAX};
  return std::ranges::any_of(kCodes, [res_code](SV_ERR code) { return toInt(code) == res_code; });
}

}  // namespace

// A loaded profile is closed first if it is open, so that its host hears of the close before the
// next request goes out. Otherwise the id travels as the page id and kBackToCaller as the page
// data, and openProfile reads both.
void Profile::OpenUser(int32_t userid) {
  if (const Ref<Profile> shown = getInstance()) {
    if (shown->is_open()) shown->Close();
    return shown->Open(USER::Others_SearchFriend, userid);
  }
  sceneMgr().pushNowAndChange(SCENE_PROFILE_BG, userid, 0, kBackToCaller);
}

void Profile::onCreate() {
  TSceneBaseBehaviourSingleton<Profile>::onCreate();
  api().onUserProfileShow += bind(this, &Profile::onUserProfileShow);
  api().onUserSetName += bind(this, &Profile::onUserSetName);
  api().onUserSetComment += bind(this, &Profile::onUserSetComment);
  m_name_input.created += bind(this, [this](Ref<ui::cmn::CmnInputWindow> window) {
    window->OnCenterButtonFunc += bind(this, &Profile::onSubmitEdit);
  });
  m_comment_input.created += bind(this, [this](Ref<ui::cmn::CmnInputWindow> window) {
    window->OnCenterButtonFunc += bind(this, &Profile::onSubmitComment);
  });
}

// The widgets found here are null until this has run, and Open uses m_bg_box without a check, so
// Open must come later.
Routine Profile::PreStart() {
  m_player_info = m_info->object()->getComponentInChildren<Profile_Info>(Search::All);
  m_player_status = m_status->object()->getComponentInChildren<Profile_Status>(Search::All);
  m_bg_box = m_bg->object()->getComponentInChildren<BoxCollider>(Search::All);
  m_bg_texture = m_bg->object()->getComponentInChildren<TextureWidget>(Search::All);
  m_side_btn_sprite = m_side_btn->object()->findDescendant("Icon")->getComponent<Sprite>();
  m_side_btn_label = m_side_btn->object()->getComponentInChildren<Label>(Search::All);
  m_bg_box->set_enabled(false);
  // The honor window arrives at some later time. If it could not be made, honorEditWindow stays
  // null and openHonorEditWindow does nothing. It is hidden at once and shown again by its own
  // SetHonor.
  const auto keep = [this](Ref<SceneObject> made) {
    honorEditWindow = made ? made->getComponent<Profile_DetailWindow>() : nullptr;
    if (made) made->setActive(false);
  };
  UIMgr::create2DAsync("Profile_HonorEditorWindow", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, keep), this);
  co_await nextFrame();
}

Routine Profile::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Result00", m_bg_texture, this);
  // Listening before the request goes, so that its answer cannot slip by.
  const auto honors_shown = reply(api().onHonorShow);
  HonorMgr::Instance()->HonorShowSend();
  co_await honors_shown;
  co_await nextFrame();
}

// Finds the friends' screen by the name of its scene object and keeps it. A miss is not kept, so
// the next call searches again. Null makes Close raise the closed event instead of calling the
// host.
Ref<Friend> Profile::friend_instance() {
  if (!m_friend_instance) {
    if (const Ref<SceneObject> root = SceneObject::find("Instance"))
      m_friend_instance = root->getComponent<Friend>();
  }
  return m_friend_instance;
}

// Nothing is brought in yet: the parts move when the reply has come, and is_open stays false until
// the card calls back in InOut.
void Profile::Open(USER open_user, int32_t userid) {
  m_user = open_user;
  m_userid = userid;
  m_bg_box->set_enabled(true);
  m_bg->object()->setActive(true);
  UserProfileShowSend();
}

void Profile::UserProfileShowSend() { api().UserProfileShowSend({.userid = m_userid}); }

void Profile::onUserProfileShow(const Ptr<proto::UserProfileShowReceiveData>& data,
                                const Envelope& cmndata) {
  if (cmndata.res_code != 0) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  m_show_data = data;
  // Setup comes before onOpen because it sets m_side_btn_shown, which InOut reads to decide
  // whether the side button comes in.
  Setup();
  onOpen();
}

void Profile::Setup() {
  if (!m_show_data) return;
  const proto::UserProfileInfo& info = m_show_data->profile;
  const SideLook look = sideLookOf(m_user, info.friend_state);
  m_side_btn->object()->setActive(true);
  m_side_btn_sprite->set_spriteName(look.sprite);
  // The sprite name is empty for Others_NoticeFriend. The label then keeps its former text, which
  // stays unseen because the button is hidden below.
  if (!look.sprite.empty())
    m_side_btn_label->set_text(
        StrTable::format(StrTable::HOME, kTexts, look.follows ? kFollowText : kUnfollowText));
  // A request made on the profile shown before may have left the button grey and without
  // colliders, so it is made usable again for this player.
  SetSideBtnActive(true);
  m_side_btn_shown = look.shown;
  m_side_btn->object()->setActive(look.shown);
  const bool home = returnsHome(m_user);
  m_back_btn_sprite->set_spriteName(home ? kHomeSprite : kBackSprite);
  m_back_btn_label->set_text(
      StrTable::format(StrTable::HOME, kTexts, home ? kHomeText : kBackText));
  m_player_info->Setup(m_user, info);
  m_player_status->Setup(m_user, info);
  SetCardTex();
}

// A leader card without a row in the card table leaves the former picture in place.
void Profile::SetCardTex() {
  if (!m_show_data) return;
  const Ptr<const CardCsvData> row =
      CardDataContainer::Instance()->getCardCsvData(m_show_data->profile.deck.leader_cardid);
  if (row) m_card->SetImage(row->pict_id.normal);
}

void Profile::onOpen() {
  InOut(In::In);
  const Ref<menu::Menu> menu = menu::Menu::getInstance();
  if (menu && !menu->is_open()) menu->title()->SetTitle(menu::Title::Profile, true);
}

// Moves the parts in or out together. The card is the one part that reports back, and its callback
// marks the profile as open; Close clears that mark itself before it calls this.
void Profile::InOut(UI_InOut::ANIMATION anim) {
  if (anim == In::In) {
    m_card->Open(bind(this, [this] { m_open = true; }));
  } else {
    m_card->Close();
  }
  for (const Ref<UI_InOut>& part : {m_status, m_info, m_back_btn, m_tower}) part->ChangeInOut(anim);
  if (m_show_data) m_rankingBase->setActive(false);
  // In its own background scene the background stays when the profile leaves; over another scene
  // it has to go too, to uncover what lies behind.
  if (anim == In::In || !sceneMgr().isNowSceneID(SCENE_PROFILE_BG)) m_bg->ChangeInOut(anim);
  if (m_user == USER::Player) m_name_edit_btn->ChangeInOut(anim);
  const bool has_side = m_user != USER::Player && m_user != USER::Others_NoticeFriend;
  // The id is compared as well, since a profile opened as another's may be the player's own.
  if (has_side && m_userid != gameMgr().user_id()) {
    // On the way in the button follows what Setup decided; on the way out it is moved whatever
    // that was.
    if (anim == In::Out || m_side_btn_shown) m_side_btn->ChangeInOut(anim);
  }
}

void Profile::SetSideBtnActive(bool b) {
  for (const Ref<BoxCollider>& collider :
       m_side_btn->object()->getComponentsInChildren<BoxCollider>(Search::All))
    collider->set_enabled(b);
  startRoutine(TintSideBtn(b ? kWhite : kGrey));
}

// Fades from the color the icon has now, over 0.1 s. With frames of 0.04 s the mix is 0, 0.4 and
// 0.8, and then the loop ends at 0.12.
Routine Profile::TintSideBtn(Color to) {
  const Color from = m_side_btn_sprite->color();
  for (float passed = 0; passed < kTintSeconds; passed += static_cast<float>(Time::delta())) {
    m_side_btn_sprite->set_color(glm::mix(from, to, passed / kTintSeconds));
    co_await nextFrame();
  }
  // The loop stops before a full mix, so the exact color is set here.
  m_side_btn_sprite->set_color(to);
}

// The order matters to the host: the parts are already leaving when it is told. The friends'
// screen is called directly, and any other host hears the closed event.
void Profile::Close() {
  m_open = false;
  m_bg_box->set_enabled(false);
  InOut(In::Out);
  if (const Ref<Friend> host = friend_instance()) {
    // The exchange clears the flag as it reads it, so one follow or unfollow is reported to the
    // friends' screen once, and before the close.
    if (std::exchange(m_notify_send, false)) host->onNotifyShow();
    host->onProfileClose();
    return;
  }
  closed();
}

void Profile::onClickBack() { returnsHome(m_user) ? ReturnHome() : Close(); }

// Between sending a name or comment and its reply the click is dropped, so the player does not go
// home with the edit still unanswered.
void Profile::ReturnHome() {
  if (m_isBusy) return;
  sceneMgr().setNextSceneID(SCENE_HOME);
  Close();
}

// Friend and Follow mean that a relation exists, so the click removes it without a look at the
// state. For the others the state that came with the profile decides. It is not updated after a
// request, which is why the senders below disable the button.
void Profile::onClickSide() {
  if (m_user == USER::Friend || m_user == USER::Follow) return RemoveSend();
  if (!isOthersWithState(m_user) || !m_show_data) return;
  switch (m_show_data->profile.friend_state) {
    case FRIEND_STATE::REQUEST_SEND: return;
    case FRIEND_STATE::FRIEND:
    case FRIEND_STATE::FOLLOW: return RemoveSend();
    default: return RequestSend();
  }
}

void Profile::RequestSend() {
  const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::Instance();
  // The callback reads the result code itself. Code 0 marks a change that Close passes on to the
  // friends' screen. A code in mayRetry, such as a full friend list, turns the button on again;
  // other errors leave it grey until the next Setup.
  friends->FollowAddSend(m_userid, bind(this, [this] {
                           SetSideBtnActive(false);
                           const Ref<FriendMgr> mgr = ServiceLocator<FriendMgr>::getInstance();
                           const int32_t res_code = mgr ? mgr->common_data().res_code : 0;
                           if (res_code == 0) m_notify_send = true;
                           if (mayRetry(res_code)) SetSideBtnActive(true);
                         }));
}

// The button stays disabled after the callback until the next Setup, so one showing of the profile
// does not send the same removal again.
void Profile::RemoveSend() {
  ServiceLocator<FriendMgr>::Instance()->FollowUnFollowSend(m_userid, bind(this, [this] {
                                                              SetSideBtnActive(false);
                                                              m_notify_send = true;
                                                            }));
}

void Profile::onClickNameEdit() {
  openInput(m_name_input, kNameTitle, m_show_data ? m_show_data->profile.name : "");
}

void Profile::onClickCommentEdit() {
  openInput(m_comment_input, kCommentTitle, m_show_data ? m_show_data->profile.comment : "");
}

// The setup is handed over as a function that owns its copy of the text, so it does not depend on
// the caller's string if the window is ready later.
void Profile::openInput(LazyWindow<ui::cmn::CmnInputWindow>& window, int32_t title,
                        std::string text) {
  window.use([title, text = std::move(text)](Ref<ui::cmn::CmnInputWindow> input) {
    input->SetTitleText(StrTable::format(StrTable::HOME, kTexts, title));
    // Clears the error that an earlier refused try left in the body.
    input->SetBodyText("");
    input->set_defaultInputText(text);
    input->Open();
  });
}

void Profile::onSubmitEdit(const std::string& name) {
  // An empty name is dropped without a request or a message.
  if (name.empty()) return;
  // A room shows names in fields that a comma would shift; the server judges the rest.
  if (!room::wire::isSafeText(name)) {
    if (const auto input = m_name_input.get()) input->SetBodyText(StrTable::format(200, 10, 23));
    return;
  }
  UserSetNameSend(name);
}

void Profile::onSubmitComment(const std::string& text) {
  if (!text.empty()) UserSetCommentSend(text);
}

void Profile::UserSetNameSend(const std::string& name) {
  m_isBusy = true;
  // The reply handler gets just the envelope, so the text is kept here for it to show and store.
  m_send_string = name;
  api().UserSetNameSend({.name = name});
}

void Profile::UserSetCommentSend(const std::string& text) {
  // The limit is in bytes and a UTF-16 unit takes two. Ten plain letters count as 20, and an emoji
  // made of a surrogate pair counts as 4.
  if (utf16Length(text) * 2 > Const::USER_COMMENT_MAX_BLEN) {
    return Error(StrTable::format(StrTable::HOME, kTexts, kCommentTooLong));
  }
  m_isBusy = true;
  m_send_string = text;
  api().UserSetCommentSend({.comment = text});
}

void Profile::onUserSetName(const Envelope& cmndata) {
  m_isBusy = false;
  if (cmndata.res_code != 0) {
    // The field stays open for another try, with the server's reason.
    if (const auto input = m_name_input.get()) input->SetBodyText(cmndata.res_str);
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  // The user's record may be null, and then just the label and the profile data take the new name.
  if (const Ptr<proto::UserInfo>& user = gameMgr().user_info()) user->name = m_send_string;
  m_name->set_text(m_send_string);
  // Keeps the loaded profile in step, so that the next edit starts from the new name.
  if (m_show_data) m_show_data->profile.name = m_send_string;
  if (const auto input = m_name_input.get()) input->Close();
}

// Works like the reply to a new name, but the comment goes to the label and the loaded profile and
// not into the user's record.
void Profile::onUserSetComment(const Envelope& cmndata) {
  m_isBusy = false;
  if (cmndata.res_code != 0) {
    if (const auto input = m_comment_input.get()) input->SetBodyText(cmndata.res_str);
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  m_comment->set_text(m_send_string);
  if (m_show_data) m_show_data->profile.comment = m_send_string;
  if (const auto input = m_comment_input.get()) input->Close();
}

void Profile::openHonorEditWindow() {
  if (honorEditWindow) honorEditWindow->OpenWindow();
}

// The honor window calls this after it has put the saved deck into HonorMgr.
void Profile::updateHonor() { m_player_info->UpdateHonor(); }

void Profile::Error(const std::string& msg) {
  // The message is captured by value because the belt is made later, when the caller's string may
  // be gone. If no belt comes, the message is not shown.
  const auto show = [msg](Ref<SceneObject> made) {
    const Ref<ui::cmn::CmnBeltWindow> belt =
        made ? made->getComponent<ui::cmn::CmnBeltWindow>() : nullptr;
    if (!belt) return;
    belt->SetText(msg);
    belt->deletedWithAnimationEnd = true;
  };
  UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N, bind(this, show), this);
}

void ProfileBG::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // Loads the Profile scene along with this one; openProfile looks for its instance and does
  // nothing without it.
  m_addscene_list.emplace_back("Profile");
}

Routine ProfileBG::PostStart() {
  // The profile opens from the callback of the rank table, not from this routine, so the table's
  // loading comes first.
  PvPRankContainer::Instance()->initialize(bind(this, &ProfileBG::openProfile));
  co_await nextFrame();
}

// Page id 0 stands for the player's own profile, and any other value is the id of the player to
// show.
void ProfileBG::openProfile(bool) {
  const Ref<Profile> shown = Profile::getInstance();
  if (!shown) return;
  const int32_t page_id = sceneMgr().now_page_id();
  if (page_id == 0) return shown->Open(USER::Player, gameMgr().user_id());
  // The stack is asked too, because the way back pops a scene and needs one below.
  if (sceneMgr().page_data() == Profile::kBackToCaller && sceneMgr().isStack()) {
    // Opened over another screen, such as a ranking: back leads there, not home.
    shown->closed += bind(this, &ProfileBG::backToCaller);
    // Others_SearchFriend makes returnsHome false, so the back button calls Close, which raises
    // the closed event and so reaches backToCaller. The last case, Others_SearchMenu, leads home
    // instead.
    return shown->Open(USER::Others_SearchFriend, page_id);
  }
  shown->Open(USER::Others_SearchMenu, page_id);
}

void ProfileBG::backToCaller() { sceneMgr().pop(); }

// Takes the same path as the button on the screen, with its check for an unanswered edit.
void ProfileBG::notifyBack() {
  if (const Ref<Profile> shown = Profile::getInstance()) shown->onClickBack();
}

}  // namespace profile
