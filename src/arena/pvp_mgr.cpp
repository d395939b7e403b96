#include "arena/pvp_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/pvp_battle.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "raid/partner_select/partner_data.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;
using RENDITION = scene::SimpleSceneMgr::RENDITION;

namespace {

constexpr std::string_view kNoReplayText = "戦闘データが見つからないため、回想できませんでした。";

// The arena's requests of each kind that were sent and that were answered, whichever manager sent
// them. The replies of one kind come in the order of their requests, so the n-th reply answers the
// n-th request.
struct Wire {
  std::array<uint64_t, 3> sent{};
  std::array<uint64_t, 3> answered{};
};

Wire& wire() {
  static Wire counts;
  return counts;
}

DRAVEL_TYPE typeAt(int32_t index) { return static_cast<DRAVEL_TYPE>(index + 1); }

// The deck index of a commander type: the player's own selection for its own type, else the first
// partner of that type; none when no partner has it.
std::optional<int8_t> deckIndexOf(DRAVEL_TYPE type, DRAVEL_TYPE own_type,
                                  const PvPMgr::Partners& partners) {
  if (type == own_type) return cardMgr().select_deck_dravel_type_idx;
  const auto found = std::ranges::find_if(partners, [type](const teamslpl::PartnerData& partner) {
    return partner.select_info.dravel_type == type;
  });
  if (found == partners.end()) return std::nullopt;
  return found->select_info.deck_idx;
}

std::string entryPassword(PVP_BATTLE_TYPE type) {
  const auto& room = gameMgr().pvp_last_room_data;
  if (type != PVP_BATTLE_TYPE::FREE || !room || room->is_password == 0) return {};
  return room->password;
}

}  // namespace

PvPMgr::PvPMgr() {
  api().onPvpShow += bind(this, &PvPMgr::onPvpShow);
  api().onPvpStart2 += bind(this, &PvPMgr::onPvpStart);
  api().onPvpOnlineEntry += bind(this, &PvPMgr::onPvPOnlineEntry);
  api().onDebugPvpStart += bind(this, &PvPMgr::onDebugPvpStart);
  battle::PvPBattle::battle_ended = bind(this, &PvPMgr::PvPEnd);
  battle::PvPBattle::skipped = bind(this, &PvPMgr::PvPSkip);
  HttpMgr::Instance()->requests_given_up += bind(this, &PvPMgr::onGivenUp);
}

// The transport has dropped every request on its way and told the player itself: no reply comes
// for them, so the wait ends without a word to its asker, and the next request can go.
void PvPMgr::onGivenUp() {
  m_soc_proto_callback = {};
  m_ticket.reset();
  wire().answered = wire().sent;
}

bool PvPMgr::setSocProtEndCallback(EndCallback callback) {
  if (!callback) return false;
  if (isBusy()) {
    callback(nullptr);
    return false;
  }
  m_soc_proto_callback = std::move(callback);
  return true;
}

void PvPMgr::takeTicket(Kind kind) {
  m_ticket = Ticket{kind, ++wire().sent.at(static_cast<size_t>(kind))};
}

bool PvPMgr::isOwnReply(Kind kind) {
  const auto at = static_cast<size_t>(kind);
  // A reply to a request that no manager sent counts for none.
  const uint64_t number = wire().answered.at(at) =
      std::min(wire().answered.at(at) + 1, wire().sent.at(at));
  if (!m_ticket || m_ticket->kind != kind || m_ticket->number != number) return false;
  m_ticket.reset();
  return true;
}

// The callback is forgotten before it runs, so that it may ask again at once.
void PvPMgr::socProtEndCallback(const Envelope& cmndata) {
  EndCallback waiting = std::exchange(m_soc_proto_callback, {});
  if (waiting) waiting(&cmndata);
}

void PvPMgr::pvpShow(EndCallback callback) {
  mp_is_change_schedule = false;
  if (!setSocProtEndCallback(std::move(callback))) return;
  takeTicket(Kind::SHOW);
  api().PvpShowSend({});
}

void PvPMgr::pvpStartSend(PVP_BATTLE_TYPE type, const Partners& partners, EndCallback callback) {
  if (!setSocProtEndCallback(std::move(callback))) return;
  selectDecks(type, partners);
  const DRAVEL_TYPE own_type{mp_select_dravel_type};
  PvpStart2SendData send{.type = type, .select_dravel_type = own_type};
  // A type that nobody was chosen for goes with no deck.
  for (int32_t i = 0; i < Const::DRAVEL_TYPE_MAX; ++i) {
    const DRAVEL_TYPE t = typeAt(i);
    const auto idx = deckIndexOf(t, own_type, partners);
    send.pvp_my_deck.push_back(
        idx ? createPvPDeckInfo(t, *idx, false)
            : PvpDeckInfo{.dravel_type = t, .job_type = static_cast<JOB_TYPE>(toInt(t))});
  }
  takeTicket(Kind::START);
  api().PvpStart2Send(send);
}

void PvPMgr::pvpEntrySend(PVP_BATTLE_TYPE type, const Partners& partners, EndCallback callback) {
  if (!setSocProtEndCallback(std::move(callback))) return;
  selectDecks(type, partners);
  // A type that nobody was chosen for goes with index 0.
  std::vector<int8_t> deck_idx;
  for (int32_t i = 0; i < Const::DRAVEL_TYPE_MAX; ++i)
    deck_idx.push_back(
        deckIndexOf(typeAt(i), DRAVEL_TYPE{mp_select_dravel_type}, partners).value_or(0));
  sendEntry(std::move(deck_idx));
}

void PvPMgr::pvpEntrySendRetry(EndCallback callback) {
  if (!setSocProtEndCallback(std::move(callback))) return;
  std::vector<int8_t> deck_idx;
  for (const std::optional<DeckInfo>& deck : m_select_deck_list)
    deck_idx.push_back(deck ? deck->idx : int8_t{0});
  sendEntry(std::move(deck_idx));
}

// Keeps the decks by commander type, so that a retry finds each under its own type also when a
// type had no partner.
void PvPMgr::selectDecks(PVP_BATTLE_TYPE type, const Partners& partners) {
  m_select_deck_list = {};
  mp_pvp_battle_mode = type;
  const DRAVEL_TYPE own_type = cardMgr().select_deck_dravel_type();
  mp_select_dravel_type = static_cast<int8_t>(own_type);
  for (int32_t i = 0; i < Const::DRAVEL_TYPE_MAX; ++i) {
    const DRAVEL_TYPE t = typeAt(i);
    if (const auto idx = deckIndexOf(t, own_type, partners)) {
      createPvPDeckInfo(t, *idx, true);
    }
  }
}

void PvPMgr::sendEntry(std::vector<int8_t> deck_idx) {
  const PvpOnlineEntrySendData send{.type = mp_pvp_battle_mode,
                                    .pass = entryPassword(mp_pvp_battle_mode),
                                    .dravel_type = DRAVEL_TYPE{mp_select_dravel_type},
                                    .deck_idx = std::move(deck_idx)};
  takeTicket(Kind::ENTRY);
  api().PvpOnlineEntrySend(send);
}

PvpDeckInfo PvPMgr::createPvPDeckInfo(DRAVEL_TYPE type, int8_t deck_idx, bool is_add) {
  PvpDeckInfo info{
      .dravel_type = type, .job_type = static_cast<JOB_TYPE>(toInt(type)), .deck_idx = deck_idx};
  const Ptr<DeckInfo> deck = cardMgr().GetDeckInfo(type, deck_idx);
  if (!deck) return info;
  info.leader_card_idx = deck->leader_card_idx;
  info.card_uniqid = deck->card_uniqid;
  info.support_card_uniqid = deck->support_card_uniqid;
  info.sphr_uniqid = deck->sphr_uniqid;
  info.buddy_uniqid = deck->buddy_uniqid;
  const int32_t slot = toInt(type) - 1;
  if (is_add && slot >= 0 && slot < std::ssize(m_select_deck_list))
    m_select_deck_list.at(slot) = *deck;
  return info;
}

std::vector<DeckInfo> PvPMgr::mp_select_deck_list() const {
  std::vector<DeckInfo> decks;
  for (const std::optional<DeckInfo>& deck : m_select_deck_list) {
    if (deck) decks.push_back(*deck);
  }
  return decks;
}

void PvPMgr::set_mp_pvp_show_data(PvpShowReceiveData data) {
  m_show_data = std::move(data);
  m_has_show_data = true;
}

// A refusal comes with an empty record, which would wipe the points and the room known so far.
void PvPMgr::onPvpShow(const Ptr<PvpShowReceiveData>& data, const Envelope& cmndata) {
  if (!isOwnReply(Kind::SHOW)) return;
  if (cmndata.ok()) set_mp_pvp_show_data(*data);
  socProtEndCallback(cmndata);
}

void PvPMgr::onPvPOnlineEntry(const Ptr<PvpOnlineEntryReceiveData>& data, const Envelope& cmndata) {
  if (!isOwnReply(Kind::ENTRY)) return;
  if (cmndata.ok()) mp_pvp_entry_data = *data;
  socProtEndCallback(cmndata);
}

// A refused start keeps the battle before it, which the result screen may still replay.
void PvPMgr::onPvpStart(const Ptr<PvpStart2ReceiveData>& data, const Envelope& cmndata) {
  if (!isOwnReply(Kind::START)) return;
  if (!cmndata.ok()) return socProtEndCallback(cmndata);
  mp_pvp_start_data = *data;
  battle::PvPBattleLog split = battle::PvPBattleLog::fromReply(data->result_cmds);
  pvpTrunLogDataList = std::move(split.pvpTrunLogDataList);
  // A reply without a start of its own has none: the start of the battle before would stage that
  // battle's opening in this one's replay.
  pvpInitLogData = std::move(split.pvpInitLogData);
  pvpEndData = PvPEndData{.battle_mode = toInt(mp_pvp_battle_mode),
                          .bf_pvp_point = data->bf_pvp_point,
                          .af_pvp_point = data->af_pvp_point,
                          .is_win = data->result > 0};
  socProtEndCallback(cmndata);
}

void PvPMgr::onDebugPvpStart(const Ptr<DebugPvpStartReceiveData>& /*data*/,
                             const Envelope& /*cmndata*/) {}

int32_t PvPMgr::costumeId() const {
  const auto& avatars = cardMgr().cardshow_data().avatars;
  const int32_t slot = toInt(cardMgr().select_deck_dravel_type()) - 1;
  return slot >= 0 && slot < std::ssize(avatars) ? avatars.at(slot).costumeid : 0;
}

void PvPMgr::PvPEnd() {
  if (!pvpEndData) {
    sceneMgr().setNextSceneID(SCENE_HOME);
    return;
  }
  ResultMgr::Instance()->onPvPEnd(mp_pvp_battle_mode, pvpEndData->af_pvp_point,
                                  pvpEndData->bf_pvp_point, costumeId(), pvpEndData->is_win);
}

void PvPMgr::PvPReplay() {
  if (!pvpEndData) {
    DialogMgr::Instance()->openErrorDialog(std::string(kNoReplayText),
                                           &DialogMgr::onErrorDialogClose);
    return;
  }
  goToBattle();
}

// The player's decks stand for the user members in commander-type order, the opponent's for the
// enemy members.
battle::BattleSetup PvPMgr::battleSetup() const {
  battle::BattleSetup setup{.mode = BATTLE5_MODE::PVP, .is_2d = false};
  for (const std::optional<DeckInfo>& deck : m_select_deck_list)
    setup.decks.push_back(deck ? makePtr<const DeckInfo>(*deck) : nullptr);
  setup.origin = SCENE_PVP_START_NPC;
  setup.pvp = battle::PvPBattleStart{.start = mp_pvp_start_data,
                                     .log = replayLog(),
                                     .select_dravel_type = DRAVEL_TYPE{mp_select_dravel_type}};
  return setup;
}

Ptr<const battle::PvPBattleLog> PvPMgr::replayLog() const {
  if (!pvpEndData) return nullptr;
  return makePtr<battle::PvPBattleLog>(
      battle::PvPBattleLog{.pvpInitLogData = pvpInitLogData,
                           .pvpTrunLogDataList = pvpTrunLogDataList,
                           .is_win = pvpEndData->is_win});
}

void PvPMgr::goToBattle() {
  const Ref<PvPMgr> arena = getInstance();
  if (arena) battle::prepareBattle(arena->battleSetup());
  sceneMgr().setNextSceneID(
      SCENE_BATTLE,
      {.page_id = toInt(BATTLE5_MODE::PVP), .page_data = 0, .rendition = RENDITION::ONEWAY});
}

// The player's decks stand for the user members; the room's records give every commander.
battle::BattleSetup PvPMgr::onlineBattleSetup() const {
  battle::BattleSetup setup{.mode = BATTLE5_MODE::PVP_ONLINE, .is_2d = false};
  for (const std::optional<DeckInfo>& deck : m_select_deck_list)
    setup.decks.push_back(deck ? makePtr<const DeckInfo>(*deck) : nullptr);
  setup.max_turn = mp_pvp_entry_data.turn_max > 0 ? mp_pvp_entry_data.turn_max : -1;
  setup.origin = SCENE_PVP_START_NPC;
  return setup;
}

void PvPMgr::goToOnlineBattle() {
  const Ref<PvPMgr> arena = getInstance();
  if (arena) battle::prepareBattle(arena->onlineBattleSetup());
  sceneMgr().setNextSceneID(
      SCENE_BATTLE,
      {.page_id = toInt(BATTLE5_MODE::PVP_ONLINE), .page_data = 0, .rendition = RENDITION::ONEWAY});
}

void PvPMgr::release() {
  Dbg::Log("release");
  delete_();
}
