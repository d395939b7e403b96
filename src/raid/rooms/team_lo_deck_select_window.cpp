/*
 * Lets the player pick a deck for a reserved room, and asks for the entry with that deck or, when
 * the time is up, with the one already chosen. IsCanOpen looks at the reservation first, DoOpen
 * hooks up the rows and starts the clock, and onFrame calls SetTimer when the shown seconds are
 * due to change. The outcome leaves through OnRoomEntryFunc or OnRoomCancelFunc; their listeners
 * must be in place before the window is opened, as IsCanOpen may already raise the entry.
 */
#include "raid/rooms/team_lo_deck_select_window.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(TeamLoDeckSelectWindow);

namespace {

using ui::teamsl::TeamSlStDeckInfoListItem;
using ui::teamsl::WARNING_TYPE;
using ui::teamsl::WarningList;

constexpr int32_t kTimeSub = 40;
constexpr int32_t kSecondsLeftText = 3;
constexpr int32_t kTimeUpText = 4;

// Types count from 1 and the checks from 0, so type 1 reads checks[0]; a type outside the list
// counts as not open.
bool isBurstOpen(DRAVEL_TYPE type) {
  const auto checks = gameMgr().IsBurstDravelChecks();
  const int32_t at = toInt(type) - 1;
  return at >= 0 && at < std::ssize(checks) && checks[at].second();
}

}  // namespace

bool TeamLoDeckSelectWindow::GetTimeLeft(DateTime end_dtime, DateTime& next_update_dtime,
                                         std::string& time_left_string) {
  const DateTime now = SVTime::Instance()->GetNow();
  const TimeSpan span = end_dtime - now;
  // The division rounds towards zero: half a second past the limit still gives 0, and a full
  // second past it gives -1.
  const int64_t whole_seconds = span.ticks / TimeSpan::kTicksPerSecond;
  if (whole_seconds < 0) {
    time_left_string = StrTable::format(StrTable::COMMON, kTimeSub, kTimeUpText);
    return true;
  }
  Dbg::Log(fmt::format("reserve time left : {}", whole_seconds));
  // The next look falls where the shown number changes; past the limit, where the time is up.
  const int64_t part = span.ticks % TimeSpan::kTicksPerSecond;
  // With 2.4 seconds left the text says 2 and the next look is 0.4 seconds away; at 0.3 seconds
  // past the limit it says 0 and the next look is 0.7 seconds away.
  next_update_dtime = now + TimeSpan{part > 0 ? part : TimeSpan::kTicksPerSecond + part};
  time_left_string =
      StrTable::format(StrTable::COMMON, kTimeSub, kSecondsLeftText, std::to_string(whole_seconds));
  return false;
}

bool TeamLoDeckSelectWindow::IsCanOpen() {
  if (!CardMgr::getInstance()) return false;
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  reserveLimitTime = mgr ? mgr->mp_reserve_limit_time : 0;
  limitDateTime = DateTime::fromUnix(reserveLimitTime).ToLocalTime();
  std::string text;
  m_is_time_out = GetTimeLeft(limitDateTime, nextUpdateTime, text);
  if (m_is_time_out) OnRoomEntryFunc();
  return !m_is_time_out;
}

void TeamLoDeckSelectWindow::DoOpen() {
  // Both hooks are static members of the row's class, not of this window, so DoClose has to take
  // them off again.
  TeamSlStDeckInfoListItem::OnClickButtonFunc +=
      bind(this, &TeamLoDeckSelectWindow::ChangeDeckIndex);
  TeamSlStDeckInfoListItem::OnDeckCheckFunc =
      bind(this, [](const Ptr<proto::DeckInfo>& deck) { return CheckDeckInfo(deck); });
  startRoutine(setupDeckList());
  // Last, because it may find the time up and close the window at once.
  SetTimer();
}

void TeamLoDeckSelectWindow::DoClose() {
  TeamSlStDeckInfoListItem::OnClickButtonFunc.removeAll(this);
  TeamSlStDeckInfoListItem::OnDeckCheckFunc = {};
}

Routine TeamLoDeckSelectWindow::setupDeckList() {
  // The rows are set up only once the list is active in the scene.
  co_await until([this] { return m_deck_list->object()->activeInHierarchy(); });
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  m_deck_list->setItemCount(user ? user->deck_max_per_dravel : 0, true);
  m_deck_list->setItemIndex(cardMgr().select_deck_dravel_type_idx, false);
  m_deck_list->updateItems();
}

void TeamLoDeckSelectWindow::SetTimer() {
  std::string text;
  m_is_time_out = GetTimeLeft(limitDateTime, nextUpdateTime, text);
  if (m_is_time_out) return OnForceEntry();
  m_reserve_time_lbl->set_text(text);
}

void TeamLoDeckSelectWindow::onFrame() {
  CmnWindowBase::onFrame();
  // The time-out flag stops the clock; without it the entry would be asked for again on later
  // frames.
  if (isOpen() && !m_is_time_out && nextUpdateTime <= SVTime::Instance()->GetNow()) SetTimer();
}

void TeamLoDeckSelectWindow::OnForceEntry() {
  OnRoomEntryFunc();
  Close();
}

void TeamLoDeckSelectWindow::ChangeDeckIndex(int32_t index) {
  if (!CardMgr::getInstance()) return;
  // Stored before the entry is raised, so that its listeners find the new deck.
  cardMgr().select_deck_dravel_type_idx = static_cast<int8_t>(index);
  Close();
  OnRoomEntryFunc();
}

void TeamLoDeckSelectWindow::OnCloseButton() {
  OnRoomCancelFunc();
  Close();
}

// The first that it finds of an unfinished deck or one that the boss refuses is the only one.
WarningList TeamLoDeckSelectWindow::CheckDeckInfo(const Ptr<proto::DeckInfo>& deck_info) {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (!mgr) return {};
  // A single 0 among the cards marks an empty slot and is enough to fail the deck.
  if (!deck_info || std::ranges::count(deck_info->card_uniqid, 0) > 0 ||
      deck_info->card_uniqid.empty()) {
    return {WARNING_TYPE::UNFINISH};
  }
  // A missing buddy counts only where isBurstOpen holds for the deck's type.
  if (isBurstOpen(deck_info->dravel_type) &&
      (deck_info->buddy_uniqid.empty() || deck_info->buddy_uniqid.front() == 0)) {
    return {WARNING_TYPE::UNFINISH};
  }
  const int32_t bossid = mgr->mp_select_room_info ? mgr->mp_select_room_info->bossid : 0;
  const auto verdict = mgr->getDeckLimitDeckInfo(bossid, deck_info->dravel_type, deck_info->idx);
  if (verdict && (verdict->is_deck_ok == 0 || verdict->is_avatar_ok == 0)) {
    return {WARNING_TYPE::NOT_ARCHIVED};
  }
  // From here the shortfalls add up: a deck under both rank and HP gets two warnings. Meeting a
  // term exactly is enough.
  WarningList warnings;
  if (deck_info->deck_rank < toInt(mgr->mp_room_deck_rank_limit)) {
    warnings.push_back(WARNING_TYPE::UNDER_RANK);
  }
  if (DeckUtility::GetDeckParam(*deck_info)[0] < mgr->mp_room_hp) {
    warnings.push_back(WARNING_TYPE::UNDER_HP);
  }
  const int32_t leader = deck_info->leader_card_idx;
  const auto card = leader >= 0 && leader < std::ssize(deck_info->card_uniqid)
                        ? cardMgr().GetCardInfoFromUniqID(deck_info->card_uniqid[leader])
                        : nullptr;
  // Without a leader card to read, fame is not judged and the warnings so far stand.
  if (!card) return warnings;
  if (card->fame < mgr->mp_room_fame) warnings.push_back(WARNING_TYPE::UNDER_FAME);
  return warnings;
}
