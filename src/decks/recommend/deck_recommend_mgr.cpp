#include "decks/recommend/deck_recommend_mgr.h"

#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "ui/dialogs/dialog_mgr.h"

DeckRecommendMgr::DeckRecommendMgr() {
  api().onTeamBattleRecommendDeckShow +=
      bind(this, &DeckRecommendMgr::OnRecvTeamBattleRecommendDeckShow);
  HttpMgr::Instance()->requests_given_up += bind(this, &DeckRecommendMgr::onGivenUp);
}

bool DeckRecommendMgr::Initialize() {
  m_recv_data = nullptr;
  return true;
}

void DeckRecommendMgr::Request(Action callback) {
  if (m_recv_data) {
    if (callback) callback();
    return;
  }
  recvCallback = std::move(callback);
  if (m_is_busy) return;
  m_is_busy = true;
  api().TeamBattleRecommendDeckShowSend({});
}

void DeckRecommendMgr::OnRecvTeamBattleRecommendDeckShow(
    const Ptr<proto::TeamBattleRecommendDeckShowReceiveData>& data,
    const proto::CommonReceiveData& common) {
  m_is_busy = false;
  if (!data) return;
  // A refused reply is a blank record: the refusal is told, unless the dispatcher has told it
  // already, the window opens saying that no advice came, and the next request asks again.
  if (common.ok()) {
    m_recv_data = data;
  } else if (!isErrorShown(common)) {
    DialogMgr::Instance()->openErrorDialogDefault(common, ERROR_DIALOG_CB::CLOSE);
  }
  if (Action callback = std::exchange(recvCallback, nullptr)) callback();
}

// Nobody answers a request that the transport gave up: the next one may go out.
void DeckRecommendMgr::onGivenUp() {
  m_is_busy = false;
  recvCallback = nullptr;
}

const proto::TeamBattleRecommendDeckInfo& DeckRecommendMgr::GetRecommendData(
    std::string_view name) const {
  if (!m_recv_data) return nullData;
  const auto& all = m_recv_data->recommends;
  const auto found = std::ranges::find(all, name, &proto::TeamBattleRecommendDeckInfo::name);
  return found == all.end() ? nullData : *found;
}

const proto::TeamBattleRecommendDeckInfo& DeckRecommendMgr::GetRecommendData(int32_t index) const {
  if (!m_recv_data || index < 0 || index >= std::ssize(m_recv_data->recommends)) return nullData;
  return m_recv_data->recommends.at(index);
}

int32_t DeckRecommendMgr::GetImportantTypeFromIndex(int32_t index, DRAVEL_TYPE dravel_type) const {
  const auto& ids = GetRecommendData(index).recommendid;
  const int32_t at = toInt(dravel_type) - 1;
  return at >= 0 && at < std::ssize(ids) ? ids.at(at) : 0;
}

std::optional<std::vector<std::string>> DeckRecommendMgr::GetBossNameList() const {
  if (!m_recv_data) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& each : m_recv_data->recommends) names.push_back(each.name);
  return names;
}
