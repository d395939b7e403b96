#pragma once

#include "net/api/proto_gen.h"
#include "net/http_mgr.h"

namespace proto_cl {

// The dispatcher: hands each request to the transport, and applies each reply's envelope before the
// API's hook is raised. A receiver subscribes once, and is dropped when it is destroyed:
//
//   api().onCardShow2 += bind(this, &CardMgr::onCardShow2);
//   api().CardLockSend({.uniqid = card->uniqid});
class ProtoMgr : public TSingleton<ProtoMgr, proto::ProtoGen> {
 public:
  ProtoMgr();

  // Options of the next request only. With `needSync` it is dropped unsent.
  void set_ignore_network_error(bool value) { m_ignore_network_error = value; }
  const HttpMgr::RetryFunc& needRetry() const { return needErrorRetry; }
  void set_needRetry(HttpMgr::RetryFunc retry) { needErrorRetry = std::move(retry); }
  bool needSync() const { return needSyncRequest; }
  void set_needSync(bool value) { needSyncRequest = value; }
  // Has the next request sent once more, unchanged, if it fails.
  void EnableRetry();

  // The envelope of the reply being handled; none from each request until the next reply's
  // envelope is read. Hooks are given it too, which stays theirs when they send.
  const std::optional<proto::CommonReceiveData>& common_data() const { return m_common_data; }

 private:
  // 0 once the request is on its way; `kSendRefused` for an id that no API has.
  int32_t SendCall(std::string jsonstr, PROTO_METHOD_DEF id, ProtoRecvFunc func) override;

  // -1 after an error, when the API's own record is not read.
  int32_t onCommon(const proto::CommonReceiveData& data) override;
  void applyError(const proto::CommonReceiveData& cmndata);
  bool stopForUpdate(const proto::CommonReceiveData& cmndata);

  void routeSession();
  void routeBattleCalls();
  void routeUserRecords();
  void OnReceiveLibbattle(const std::string& resultCommand, bool isDisappearCache,
                          const proto::CommonReceiveData& cmndata);

  std::optional<proto::CommonReceiveData> m_common_data;
  bool m_ignore_network_error = false;
  HttpMgr::RetryFunc needErrorRetry;
  bool needSyncRequest = false;
  // The request last handed to the transport, which need not be the one being answered.
  PROTO_METHOD_DEF m_method_id = PROTO_METHOD_DEF::COMMON;

 public:
  // Takes the next battle call's result commands, whether the server has lost the battle, and the
  // reply's envelope (after an error the text is empty). It is emptied before it is called.
  Callback<void(const std::string&, bool, const proto::CommonReceiveData&)> OnLibbattleParam;
};

}  // namespace proto_cl

inline proto_cl::ProtoMgr& api() { return *proto_cl::ProtoMgr::Instance(); }
