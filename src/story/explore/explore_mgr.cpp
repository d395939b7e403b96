#include "story/explore/explore_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "shared/log/dbg.h"
#include "shared/singleton/singleton.h"
#include "shop/windows/cmn_window_item_use.h"
#include "story/explore/explore_stage_map.h"
#include "title/save_data_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(ExploreMgr);

using proto::CommonReceiveData;

namespace {

constexpr int32_t kDefaultBgm = 10020;

bool isSelectable(DRAVEL_TYPE type) {
  return type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER;
}

// The position among the decks of that type of the first active one, or -1.
int32_t activeDeckIndex(const CardMgr& cards, DRAVEL_TYPE type) {
  int32_t position = 0;
  for (const Ptr<proto::DeckInfo>& deck : cards.cardshow_data().decks) {
    if (deck->dravel_type != type) continue;
    if (deck->is_active != 0) return position;
    ++position;
  }
  return -1;
}

bool isCardListLoaded(CardMgr& cards) {
  const auto& decks = cards.cardshow_data().decks;
  const bool all_alchemist = std::ranges::all_of(decks, [](const Ptr<proto::DeckInfo>& deck) {
    return deck->dravel_type == DRAVEL_TYPE::ALCHEMIST;
  });
  return cards.select_deck_dravel_type() != DRAVEL_TYPE::NULL_ && !decks.empty() && !all_alchemist;
}

void changeScene(SCENE_ID scene) {
  // Page 0, the default rendition, forced, with the page stack cleared.
  sceneMgr().setNextSceneID(scene, {});
}

}  // namespace

Ref<ExploreMgr> exploreMgrIfAny() { return ServiceLocator<ExploreMgr>::getInstance(); }

std::string ExploreMgr::ExploreExecuteData::stage_name() const {
  return enter_data ? enter_data->stage.stage_name : std::string();
}

std::string ExploreMgr::ExploreExecuteData::floor_name() const {
  if (!enter_data || enter_data->stage.floors.empty()) return {};
  return enter_data->stage.floors.front().floor_name;
}

int32_t ExploreMgr::ExploreExecuteData::event_count_max() const {
  return enter_data ? static_cast<int32_t>(enter_data->events.size()) : -1;
}

EXPLORE_EVENT_TYPE ExploreMgr::GetEventType(const proto::ExploreEventInfo* info) {
  if (!info) return EXPLORE_EVENT_TYPE::NONE;
  if (!info->symbols.empty()) return EXPLORE_EVENT_TYPE::SYMBOL;
  if (!info->treasureboxes.empty()) return EXPLORE_EVENT_TYPE::TREASUREBOX;
  return EXPLORE_EVENT_TYPE::NONE;
}

void ExploreMgr::onCreate() {
  ExploreStageMapDataContainer::Instance()->initialize();
  api().onExploreStart += bind(this, &ExploreMgr::onExploreStart);
  api().onExploreEnd += bind(this, &ExploreMgr::onExploreEnd);
  // A request that the transport gives up gets no reply, after its dialog: without this the
  // manager would stay busy, and no explore could set out or end again.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] { m_is_busy = false; });
}

ExploreMgr::ExploreExecuteData& ExploreMgr::exec_data() {
  if (!m_exec_data) m_exec_data.emplace();
  return *m_exec_data;
}

Ptr<const ExploreStageMapCsvData> ExploreMgr::select_stage_map_data() const {
  if (!m_exec_data) return nullptr;
  return ExploreStageMapDataContainer::Instance()->getExploreStageMapData(
      m_exec_data->stage_mapid());
}

int32_t ExploreMgr::stage_bgm_id() const {
  const Ptr<const ExploreStageMapCsvData> row = select_stage_map_data();
  return row ? row->bgmID : kDefaultBgm;
}

const proto::ExploreEventInfo* ExploreMgr::GetEventInfo() const {
  if (!m_exec_data || !m_exec_data->enter_data) return nullptr;
  const int32_t index = m_exec_data->event_count;
  if (index < 0 || index >= m_exec_data->event_count_max()) return nullptr;
  return &m_exec_data->enter_data->events.at(index);
}

void ExploreMgr::AddReward(const proto::RewardInfo& reward) {
  if (m_exec_data) m_exec_data->reward_list.push_back(reward);
}

void ExploreMgr::ExploreStartSend() { sendStart(true); }

void ExploreMgr::sendStart(bool may_fetch_cards) {
  // A second start in flight would enter the stage twice.
  if (m_is_busy) return;
  CardMgr& cards = cardMgr();
  // A card list that is still of no use once fetched is not asked for again, which would go on
  // for good: the start goes out, and the server's refusal tells the player.
  if (may_fetch_cards && !isCardListLoaded(cards)) {
    cards.notify_show_recv += bind(this, &ExploreMgr::OnCardShow);
    cards.CardShowSend({.deck_info_type = 1});
    return;
  }
  m_is_busy = true;
  DRAVEL_TYPE type = cards.select_deck_dravel_type();
  int32_t index = cards.select_deck_dravel_type_idx;
  if (type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST) {
    type = DRAVEL_TYPE::MERCENARY;
    if (const auto& user = gameMgr().user_info()) type = user->active_dravel_type;
    index = activeDeckIndex(cards, type);
  }
  if (!isSelectable(type)) {
    Dbg::LogWarning(fmt::format("ExploreStartSend Warning : dravel_type is {}", toInt(type)));
    type = DRAVEL_TYPE::MERCENARY;
    index = activeDeckIndex(cards, type);
  }
  if (!cards.isValidDeckInfo(type, index)) {
    if (const Ptr<proto::DeckInfo> deck = cards.GetValidDeckInfo(type)) {
      type = deck->dravel_type;
      index = deck->idx;
    }
  }
  api().ExploreStartSend({.dravel_type = type, .deck_idx = static_cast<int8_t>(index)});
}

void ExploreMgr::OnCardShow(bool success) {
  cardMgr().notify_show_recv.removeAll(this);
  if (success) sendStart(false);
}

void ExploreMgr::onExploreStart(const Ptr<proto::ExploreStartReceiveData>& data,
                                const CommonReceiveData& cmndata) {
  m_is_busy = false;
  if (!cmndata.ok()) return refuseStart(cmndata);
  m_exec_data = ExploreExecuteData{.enter_data = data};
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  ResultMgr::Instance()->setTempInfoExplore(data);
  // The run is kept on the device until its end has been answered.
  SaveDataMgr::Instance()->saveExplore();
  changeScene(SCENE_STAGE);
}

// A refused start brings a blank record. Unless the request layer's dialog already says why, the
// menu says it here: without it the menu would do nothing that the player could see.
void ExploreMgr::refuseStart(const CommonReceiveData& cmndata) {
  if (isErrorShown(cmndata)) return;
  if (cmndata.is(SV_ERR::SPHR_SIZE_OVER)) return DialogMgr::Instance()->openSphrLimitErrorDialog();
  if (cmndata.is(SV_ERR::CARD_SIZE_OVER)) return DialogMgr::Instance()->openCardLimitErrorDialog();
  if (cmndata.is(SV_ERR::USER_NOTENOUGH_AP)) {
    return ui::cmn::CmnWindowItemUse::openOnce(ITEM_TYPE::AP_HEAL);
  }
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
}

void ExploreMgr::ExploreEndSend() {
  if (m_is_busy) return;
  m_is_busy = true;
  api().ExploreEndSend(proto::ExploreEndSendData{});
}

void ExploreMgr::onExploreEnd(const Ptr<proto::ExploreEndReceiveData>& data,
                              const CommonReceiveData& cmndata) {
  m_is_busy = false;
  // An answer, good or not, ends the save; an end that got no answer keeps it for the next start.
  if (cmndata.res_code != proto::kNetworkFailure && ResumeSave::delete_all) {
    ResumeSave::delete_all();
  }
  // A refused end changes nothing: the server still holds the run, and the next start takes it up.
  // Unless the request layer's dialog already leads away, this one does: without it the stage
  // would wait for good.
  if (!cmndata.ok()) {
    if (!isErrorShown(cmndata))
      DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
    return;
  }
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  ResultMgr::Instance()->setExploreEndData(data);
  changeScene(SCENE_RESULT);
}
