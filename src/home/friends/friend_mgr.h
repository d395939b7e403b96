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

  // The callback runs at most once, with `common_data` the envelope of its reply; after an error
  // whose window returns to the title it never runs.
  void FollowAddSend(int32_t userid, Action callback);
  // Zero entries are sent as they are.
  void FollowAddSend(std::vector<int32_t> userids, Action callback);

  const proto::FollowAddReceiveData& follow_add_data() const { return followAddData; }
  const Envelope& common_data() const { return m_common_data; }
  // False only while a belt is on show with others queued behind it.
  bool DeleteCheck() const { return !(beltObj && !beltStackList.empty()); }
  void clearBeltList();

  void onCreate() override;

 private:
  void OnRecvFollowAdd(const Ptr<proto::FollowAddReceiveData>& data, const Envelope& cmndata);
  void OpenFollowErrorDialog(const Envelope& cmndata);
  void CreateBeltWindow(std::string message);
  void onCloseBelt();
  void OpenResultWindow(std::string message);

  Action m_recv_callback;
  proto::FollowAddReceiveData followAddData;
  Envelope m_common_data;
  int32_t m_request_num = 0;
  std::vector<Action> beltStackList;
  Ref<SceneObject> beltObj;
  COMPONENT(FriendMgr, OZMComponent);
};
