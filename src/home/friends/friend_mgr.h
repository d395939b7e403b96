#pragma once

#include "net/api/core/friends.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/singleton.h"

// The one owner of the follow relation between players: it sends the follow requests, keeps their
// replies, and turns each reply into what the player sees: an error window, notice belts or a
// result window. Reached through `ServiceLocator<FriendMgr>`.
class FriendMgr : public OZMComponent {
 public:
  using Envelope = proto::CommonReceiveData;

  // Raised whenever one of the manager's windows or belts has ended.
  Event<> onCloseWindowFunc;

  // Each send replaces the callback of the one before, whose reply then calls nobody.
  void FollowShowSend(Action callback);
  // Page 0 starts the follower list afresh.
  void FollowerShowSend(int32_t nowPage, Action callback);
  // The callback runs at most once, with `common_data` the envelope of its reply; after an error
  // whose window returns to the title it never runs.
  void FollowAddSend(int32_t userid, Action callback);
  // Zero entries are sent as they are.
  void FollowAddSend(std::vector<int32_t> userids, Action callback);

  // Asks first; nothing is sent when the player says no.
  void FollowUnFollowSend(int32_t userid, Action callback);
  void FriendSearchSend(std::string inviteid, Action callback);

  const proto::FollowoFollowShowReceiveData& show_follow_data() const { return m_show_follow_data; }
  const proto::FollowFollowerShowReceiveData& show_follower_data() const {
    return m_show_follower_data;
  }
  // Whether each show reply has come, even an empty one.
  bool has_follow_data() const { return m_has_follow_data; }
  bool has_follower_data() const { return m_has_follower_data; }
  const std::vector<proto::FriendUserInfo>& follower_list() const { return followerList; }
  const proto::FriendSearchReceiveData& search_data() const { return m_search_data; }
  const proto::FollowAddReceiveData& follow_add_data() const { return followAddData; }
  const Envelope& common_data() const { return m_common_data; }
  // False only while a belt is on show with others queued behind it.
  bool DeleteCheck() const { return !(beltObj && !beltStackList.empty()); }
  void clearBeltList();

  void onCreate() override;

 private:
  void onFollowShow(const Ptr<proto::FollowoFollowShowReceiveData>& data, const Envelope& cmndata);
  void onFollowerShow(const Ptr<proto::FollowFollowerShowReceiveData>& data,
                      const Envelope& cmndata);
  void OnRecvFollowAdd(const Ptr<proto::FollowAddReceiveData>& data, const Envelope& cmndata);
  // The reply has no record to give.
  void OnRecvFollowUnFollow(const Ptr<proto::FollowUnFollowReceiveData>& data,
                            const Envelope& cmndata);
  void onFriendSearch(const Ptr<proto::FriendSearchReceiveData>& data, const Envelope& cmndata);
  void setFollowerState(int32_t userid, FRIEND_STATE state);
  void OpenFollowErrorDialog(const Envelope& cmndata);
  void refuseList(const Envelope& cmndata);
  void CreateBeltWindow(std::string message);
  void onCloseBelt();
  void OpenResultWindow(std::string message);

  Action m_recv_callback;
  proto::FollowoFollowShowReceiveData m_show_follow_data;
  proto::FollowFollowerShowReceiveData m_show_follower_data;
  bool m_has_follow_data = false;
  bool m_has_follower_data = false;
  proto::FollowAddReceiveData followAddData;
  Envelope m_common_data;
  proto::FriendSearchReceiveData m_search_data;
  int32_t m_request_num = 0;
  int32_t m_unfollow_send_userid = 0;
  std::vector<proto::FriendUserInfo> followerList;
  std::vector<Action> beltStackList;
  Ref<SceneObject> beltObj;
  COMPONENT(FriendMgr, OZMComponent);
};
