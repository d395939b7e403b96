/*
 * Sends the follow and search requests, keeps their replies, and turns each reply into a callback,
 * a dialog or a belt. The requests share one slot, `m_recv_callback`, so a reply runs whatever was
 * stored last. `followerList` gathers the follower pages, and its entries are patched after a
 * follow or unfollow instead of being fetched again. Queued belts go through `beltStackList`,
 * whose front entry stays in place while its belt is on show.
 */
#include "home/friends/friend_mgr.h"

#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(FriendMgr);

namespace {

// The errors whose window only closes; every other one returns to the title.
bool onlyCloses(int32_t res_code) {
  using enum SV_ERR;
  // An error code that is not listed here sends the player to the title, so a new harmless code
  // has to be added by hand.
  static constexpr std::array kCodes{INVITECODE_INPUT_SELF,      INVITECODE_NOT_FOUND,
                                     INVITECODE_ALREADY_INPUTED, INVITECODE_DIFF_LENGTH,
                                     INVITECODE_NOTENOUGH_LV,    INVITECODE_ACCOUNT_BAN,
                                     INVITECODE_ALREADY_MAX,     FOLLOW_ALREADY_FOLLOW_MAX,
                                     FOLLOW_ALREADY_FOLLOW,      FOLLOW_TARGET_FOLLOWER_MAX};
  return std::ranges::any_of(kCodes, [res_code](SV_ERR code) { return toInt(code) == res_code; });
}

}  // namespace

void FriendMgr::onCreate() {
  api().onFollowoFollowShow += bind(this, &FriendMgr::onFollowShow);
  api().onFollowFollowerShow += bind(this, &FriendMgr::onFollowerShow);
  api().onFollowAdd += bind(this, &FriendMgr::OnRecvFollowAdd);
  api().onFollowUnFollow += bind(this, &FriendMgr::OnRecvFollowUnFollow);
  api().onFriendSearch += bind(this, &FriendMgr::onFriendSearch);
}

void FriendMgr::FollowShowSend(Action callback) {
  m_recv_callback = std::move(callback);
  api().FollowoFollowShowSend({});
}

void FriendMgr::FollowerShowSend(int32_t nowPage, Action callback) {
  m_recv_callback = std::move(callback);
  // The list is emptied when the request leaves, not when the reply comes. With 50 entries held,
  // asking for page 1 keeps them for the reply to add to, while asking for page 0 drops them at
  // once.
  if (nowPage == 0) followerList.clear();
  api().FollowFollowerShowSend({.page = nowPage});
}

void FriendMgr::onFollowShow(const Ptr<proto::FollowoFollowShowReceiveData>& data,
                             const Envelope& cmndata) {
  if (!cmndata.ok()) return refuseList(cmndata);
  // A good reply without a record is stored as a blank one; the flag below then tells "no follows"
  // from "not asked yet".
  m_show_follow_data = data ? *data : proto::FollowoFollowShowReceiveData{};
  m_has_follow_data = true;
  m_recv_callback.take()();
}

void FriendMgr::onFollowerShow(const Ptr<proto::FollowFollowerShowReceiveData>& data,
                               const Envelope& cmndata) {
  if (!cmndata.ok()) return refuseList(cmndata);
  m_show_follower_data = data ? *data : proto::FollowFollowerShowReceiveData{};
  m_has_follower_data = true;
  // `m_show_follower_data` holds just the latest page, while this list holds the pages since page
  // 0. It is filled before the callback runs, so the callback can draw from it.
  std::ranges::copy(m_show_follower_data.friends, std::back_inserter(followerList));
  m_recv_callback.take()();
}

// A list that the server would not give keeps the lists held before, and the screen that waits for
// it cannot open: the player is told and taken home.
void FriendMgr::refuseList(const Envelope& cmndata) {
  // The waiting callback belongs to a screen that will not get its list, so it is dropped rather
  // than left for a later reply to run.
  m_recv_callback = nullptr;
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
}

void FriendMgr::FollowUnFollowSend(int32_t userid, Action callback) {
  const auto send = [this, userid, callback] {
    // The player may answer long after the question was put, so the manager is looked up again.
    // The callback is stored only on a yes; until then, one from an earlier request stays in its
    // slot.
    if (!ServiceLocator<FriendMgr>::getInstance()) return;
    m_recv_callback = callback;
    api().FollowUnFollowSend({.userid = userid});
    // The reply does not say who was unfollowed, so the id is kept here until it comes; 0 means
    // that none is waiting.
    m_unfollow_send_userid = userid;
  };
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::COMMON, 0, 13), StrTable::format(StrTable::FRIEND, 11, 6),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10),
      bind(this, send));
}

void FriendMgr::OnRecvFollowUnFollow(const Ptr<proto::FollowUnFollowReceiveData>& /*data*/,
                                     const Envelope& cmndata) {
  // Stored before anything else, because the callback reads the result through `common_data()`.
  m_common_data = cmndata;
  if (cmndata.res_code != 0) {
    OpenFollowErrorDialog(cmndata);
  } else {
    CreateBeltWindow(StrTable::format(StrTable::FRIEND, 11, 5));
    m_recv_callback.take()();
    // Someone in the follower list still follows the player after being unfollowed, so the entry
    // falls back to FOLLOWER and is not removed. This comes after the callback, which therefore
    // still sees the old state.
    if (m_unfollow_send_userid != 0)
      setFollowerState(m_unfollow_send_userid, FRIEND_STATE::FOLLOWER);
  }
  m_unfollow_send_userid = 0;
}

void FriendMgr::FriendSearchSend(std::string inviteid, Action callback) {
  m_recv_callback = std::move(callback);
  api().FriendSearchSend({.inviteid = std::move(inviteid)});
}

void FriendMgr::onFriendSearch(const Ptr<proto::FriendSearchReceiveData>& data,
                               const Envelope& cmndata) {
  m_common_data = cmndata;
  m_search_data = data ? *data : proto::FriendSearchReceiveData{};
  if (cmndata.res_code != 0) return OpenFollowErrorDialog(cmndata);
  m_recv_callback.take()();
}

void FriendMgr::setFollowerState(int32_t userid, FRIEND_STATE state) {
  // Only the pages loaded so far are searched; a player who is not among them is passed over.
  const auto found = std::ranges::find(followerList, userid, &proto::FriendUserInfo::userid);
  if (found != followerList.end()) found->state = state;
}

void FriendMgr::FollowAddSend(int32_t userid, Action callback) {
  // A single follow is sent as a full-sized list, with the id first and zeros behind it.
  std::vector<int32_t> userids(Const::FRIEND_REQUEST_TOGETHER_MAX, 0);
  userids.front() = userid;
  FollowAddSend(std::move(userids), std::move(callback));
}

void FriendMgr::FollowAddSend(std::vector<int32_t> userids, Action callback) {
  m_recv_callback = std::move(callback);
  // Counted before the list is moved into the request. Zeros are padding, so a single follow
  // counts as 1 however long its list is.
  const auto requested = std::ranges::count_if(userids, [](int32_t id) { return id != 0; });
  api().FollowAddSend({.userids = std::move(userids)});
  m_request_num = static_cast<int32_t>(requested);
}

void FriendMgr::clearBeltList() {
  // The queue goes first, so that nothing is left in it for a closing belt to start.
  beltStackList.clear();
  if (beltObj) destroy(beltObj);
  beltObj = nullptr;
}

void FriendMgr::OnRecvFollowAdd(const Ptr<proto::FollowAddReceiveData>& data,
                                const Envelope& cmndata) {
  followAddData = data ? *data : proto::FollowAddReceiveData{};
  m_common_data = cmndata;
  clearBeltList();
  if (cmndata.res_code != 0) {
    OpenFollowErrorDialog(cmndata);
  } else {
    // As many ids back as were asked for means that all went through. If three were asked for and
    // two came back, the result window opens instead, and the callback waits until it is closed.
    if (std::ssize(followAddData.request_userids) == m_request_num) {
      beltStackList.push_back(
          bind(this, [this] { CreateBeltWindow(StrTable::format(StrTable::FRIEND, 11, 4)); }));
      if (followAddData.is_friend_full != 0) {
        beltStackList.push_back(
            bind(this, [this] { CreateBeltWindow(StrTable::format(StrTable::FRIEND, 11, 30)); }));
      }
      m_recv_callback.take()();
      // The callback may have called `clearBeltList()`, hence the test. The entry is run but not
      // removed, since `onCloseBelt` erases it when its belt ends.
      if (!beltStackList.empty()) beltStackList.front()();
    } else {
      OpenResultWindow(StrTable::format(StrTable::FRIEND, 11, 3));
    }
    for (const int32_t id : followAddData.request_userids) {
      if (id != 0) setFollowerState(id, FRIEND_STATE::FRIEND);
    }
  }
  m_request_num = 0;
}

void FriendMgr::OpenFollowErrorDialog(const Envelope& cmndata) {
  if (!onlyCloses(cmndata.res_code)) {
    return DialogMgr::Instance()->openErrorDialog(cmndata, &DialogMgr::onErrorDialogGotoTitle);
  }
  // The callback waits for the player to close the window, and must look at `common_data()` to
  // learn that the request failed. For errors that lead to the title it is not run.
  DialogMgr::Instance()->openErrorDialog(cmndata, bind(this, [this](Ref<SceneObject> dialog) {
                                           DialogMgr::onErrorDialogClose(dialog);
                                           m_recv_callback.take()();
                                           onCloseWindowFunc();
                                         }));
}

void FriendMgr::CreateBeltWindow(std::string message) {
  const auto adopt = [this, message](Ref<SceneObject> made) {
    beltObj = made;
    const Ref<ui::cmn::CmnBeltWindow> belt =
        made ? made->getComponent<ui::cmn::CmnBeltWindow>() : nullptr;
    if (belt) {
      belt->SetText(message);
      belt->deletedWithAnimationEnd = true;
      belt->onCloseFunc += bind(this, &FriendMgr::onCloseBelt);
      return;
    }
    // An object without the belt component is of no use and is destroyed. The close event is
    // raised even so, since listeners would otherwise wait for a belt that never appears.
    if (made) destroy(made);
    beltObj = nullptr;
    onCloseWindowFunc();
  };
  UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N, bind(this, adopt), this);
}

void FriendMgr::onCloseBelt() {
  // The belt deletes itself once its clip has ended.
  beltObj = nullptr;
  // The front entry is the belt that has just closed. With two queued, the first close erases one
  // and starts the other, and the second close leaves the queue empty. The unfollow belt is never
  // queued, so it skips this.
  if (!beltStackList.empty()) {
    beltStackList.erase(beltStackList.begin());
    if (!beltStackList.empty()) beltStackList.front()();
  }
  onCloseWindowFunc();
}

void FriendMgr::OpenResultWindow(std::string message) {
  DialogMgr::Instance()->openOneBtnDialog(
      StrTable::format(StrTable::FRIEND, 11, 0), std::move(message),
      StrTable::format(StrTable::FRIEND, 11, 1), {}, {}, bind(this, [this] {
        m_recv_callback.take()();
        onCloseWindowFunc();
      }));
}
