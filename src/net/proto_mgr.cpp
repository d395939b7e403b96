#include "net/proto_mgr.h"

#include "net/api/core/home.h"
#include "net/api/core/libbattle.h"
#include "net/api/gacha/draw.h"
#include "net/api/presents/present_box.h"
#include "net/api/quest/explore.h"
#include "net/api/shop/items.h"
#include "net/api/story/story_play.h"
#include "net/login_mgr.h"
#include "net/net_host.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"

using proto::CommonReceiveData;

namespace proto_cl {
namespace {

constexpr int32_t kErrActionTitle = 1;
constexpr int32_t kErrActionHome = 2;

constexpr int32_t kUpdateTexts = 100;
constexpr int32_t kDataChangedText = 0;
constexpr int32_t kAppOutdatedText = 1;

}  // namespace

ProtoMgr::ProtoMgr() {
  routeSession();
  routeBattleCalls();
  routeUserRecords();
}

void ProtoMgr::EnableRetry() {
  // One function serves every such request: it sends the same text again.
  static const HttpMgr::RetryFunc kSameAgain = [] { return std::optional<std::string>(); };
  needErrorRetry = kSameAgain;
}

int32_t ProtoMgr::SendCall(std::string jsonstr, PROTO_METHOD_DEF id, ProtoRecvFunc func) {
  // Refused before the one-shot options are taken: they stay for the next request.
  if (!func) {
    logError("No API has the method id {}: {}", toInt(id), jsonstr);
    return kSendRefused;
  }
  m_method_id = id;
  HttpMgr::SendArgs request{
      .jsonstr = std::move(jsonstr),
      .method = id,
      .func = std::move(func),
      .ignore_network_error = std::exchange(m_ignore_network_error, false),
      .needRetry = needErrorRetry.take(),
      .needSync = std::exchange(needSyncRequest, false),
  };
  m_common_data.reset();
  HttpMgr::Instance()->send(std::move(request));
  return 0;
}

int32_t ProtoMgr::onCommon(const CommonReceiveData& data) {
  m_common_data = data;
  if (!data.ok()) {
    applyError(data);
    return -1;
  }
  if (stopForUpdate(data)) return 0;
  const Ref<NetHost> host = NetHost::Instance();
  if (!data.missions.empty()) host->missionsProgressed(data.missions);
  if (!data.notification.empty()) host->notificationReceived(data.notification.front());
  return 0;
}

void ProtoMgr::applyError(const CommonReceiveData& cmndata) {
  const Ref<NetHost> host = NetHost::Instance();
  if (cmndata.res_is_del_savedata == 1) host->deleteSaveData();
  if (cmndata.res_err_action == kErrActionHome) {
    host->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::GOTO_HOME);
  } else if (cmndata.res_err_action == kErrActionTitle) {
    host->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::GOTO_TITLE);
  }
}

bool ProtoMgr::stopForUpdate(const CommonReceiveData& cmndata) {
  const Ref<NetHost> host = NetHost::Instance();
  if (host->ignoresUpdate(answeredId())) return false;
  const bool is_app_outdated = cmndata.is_appupdate > 0;
  const int32_t revision = host->revision();
  if (!is_app_outdated && (revision == -1 || revision == cmndata.revision)) return false;

  // The reply is still read and handed on as usual: the dialog leads to the title, the one scene
  // that can still be entered.
  const int32_t text = is_app_outdated ? kAppOutdatedText : kDataChangedText;
  host->openErrorDialog(StrTable::getString(StrTable::SYSTEM, kUpdateTexts, text),
                        ERROR_DIALOG_CB::GOTO_TITLE);
  host->updateRequired();
  return true;
}

void ProtoMgr::routeSession() {
  onConnect += [](const Ptr<proto::ConnectReceiveData>& data, const CommonReceiveData& cmndata) {
    LoginMgr::Instance()->onConnect(data, cmndata);
  };
  onPing += [](const Ptr<proto::PingReceiveData>&, const CommonReceiveData& cmndata) {
    if (!cmndata.is(SV_ERR::PING_SESSION_EXPIRE)) return;
    if (const Ref<HttpMgr> transport = HttpMgr::getInstance()) transport->reconnect();
  };
  // Before anyone reads the home reply, so that its periods are judged by the new time.
  onHomeShow += [](const Ptr<proto::HomeShowReceiveData>& data, const CommonReceiveData& cmndata) {
    if (cmndata.ok()) SVTime::Instance()->SetTime(data->server_time);
  };
}

void ProtoMgr::routeBattleCalls() {
  const auto deliver = [this](const auto& data, const CommonReceiveData& cmndata) {
    OnReceiveLibbattle(data->result_cmd, false, cmndata);
  };
  onLibbattleParam += bind(this, deliver);
  onLibbattlePvp += bind(this, deliver);
  onLibbattleTeamBattle += bind(this, [this](const auto& data, const CommonReceiveData& cmndata) {
    OnReceiveLibbattle(data->result_cmd, data->disappear_cache == 1, cmndata);
  });
}

void ProtoMgr::OnReceiveLibbattle(const std::string& resultCommand, bool isDisappearCache,
                                  const CommonReceiveData& cmndata) {
  OnLibbattleParam.take()(resultCommand, isDisappearCache, cmndata);
}

// A receiver that shows what a reply has changed compares with the old user record, so it goes
// first. Being the first to subscribe, the dispatcher precedes the others.
void ProtoMgr::routeUserRecords() {
  const auto adoptUser = [](const auto& data, const CommonReceiveData& cmndata) {
    if (cmndata.ok()) NetHost::Instance()->userReceived(data->user);
  };
  onCoinUse += adoptUser;
  onItemExchange += adoptUser;
  onPresentBoxMultiRecv2 += adoptUser;
  onExploreEnd.afterwards += adoptUser;
  onGachaPlay2.afterwards += adoptUser;
  onPresentBoxRecv.afterwards += adoptUser;
  onStoryMainEnd.afterwards += adoptUser;
  onStorySubEnd.afterwards += adoptUser;
  onStoryTeamBattleEnd.afterwards += adoptUser;
}

}  // namespace proto_cl
