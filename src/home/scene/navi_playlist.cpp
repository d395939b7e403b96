/*
 * Keeps the list of motions the navigator performs and hands them out one by one. Entries come
 * from a fixed table or, for the time of day, from master data compared with the clock. A position
 * runs through the list, and when it reaches the end a new pass reshuffles the entries. Greetings
 * are sorted to the front and removed once given.
 */
#include "home/scene/navi_playlist.h"

#include "shared/global/date_time.h"
#include "shared/masterdata/navi_tables.h"

namespace {

using enum NaviBehaviourID;

// Rows without a number get a random motion of their group, and all but Idle are forced. An id may
// have several rows, as Chat does, and adding it adds them all.
const NaviMessageMotion kMotions[] = {
    {Idle, "idle", NaviMessageMotion::kRandom, false},
    {FirstLogin, "game_start"},
    {ReLogin, "game_restart"},
    {Change, "change"},
    {EventBattle, "navi", 3},
    {Friend, "navi", 6},
    {Story, "navi", 1},
    {SubStory, "navi", 5},
    {Present, "navi", 7},
    {PresentLimit, "navi", 2},
    {SoundDL, "navi", 8},
    {Chat, "game_restart", 1},
    {Chat, "game_restart", 3},
    {Chat, "game_restart", 5},
    {Chat, "game_restart", 6},
};

bool isGreeting(const NaviMessageMotion& motion) {
  return motion.id == FirstLogin || motion.id == ReLogin || motion.id == Change;
}

std::vector<NaviMessageMotion> timeMessages() {
  const auto table = NaviTimeMessageDataContainer::getInstance();
  if (!table) return {};
  const DateTime now = DateTime::Now();
  std::vector<NaviMessageMotion> motions;
  for (const NaviTimeMessageCsvData& row : table->navi_time_message_list()) {
    // The clock is turned into minutes since midnight, so 7:30 is compared as 450.
    if (NaviPlaylist::isDue(row, now.Hour() * 60 + now.Minute())) {
      motions.push_back({TimeMessage, row.motion_name, row.motion_number});
    }
  }
  return motions;
}

}  // namespace

std::vector<NaviMessageMotion> NaviPlaylist::motionsOf(NaviBehaviourID id) {
  if (id == TimeMessage) return timeMessages();
  std::vector<NaviMessageMotion> motions;
  std::ranges::copy_if(kMotions, std::back_inserter(motions),
                       [id](const auto& motion) { return motion.id == id; });
  return motions;
}

bool NaviPlaylist::isDue(const NaviTimeMessageCsvData& row, int32_t minute_of_day) {
  const bool has_begun = minute_of_day >= row.start_time;
  const bool has_not_ended = minute_of_day <= row.end_time;
  // A period from 1320 to 120 crosses midnight: 1380 has begun and 60 has not ended, so both are
  // due, while 720 is neither.
  return row.start_time < row.end_time ? has_begun && has_not_ended : has_begun || has_not_ended;
}

void NaviPlaylist::addNaviEvent(NaviBehaviourID id) {
  // Appends without looking for duplicates; adding an id twice makes its entries come up twice per
  // pass.
  std::ranges::move(motionsOf(id), std::back_inserter(m_navi_message_list));
}

bool NaviPlaylist::removeNaviEvent(NaviBehaviourID id) {
  return std::erase_if(m_navi_message_list, [id](const auto& motion) { return motion.id == id; }) >
         0;
}

void NaviPlaylist::shufflePuppetMotion() {
  const auto rest = std::ranges::stable_partition(m_navi_message_list, isGreeting);
  // Only the part behind the greetings is mixed, from its end forwards, each swap settling one
  // place. With fewer than two entries nothing is done.
  for (auto count = static_cast<int32_t>(rest.size()); count > 1; --count) {
    std::swap(rest[Random::range(0, count)], rest[count - 1]);
  }
}

std::optional<NaviMessageMotion> NaviPlaylist::next(STEP step) {
  std::optional<NaviMessageMotion> motion;
  if (m_current_navi_behaviour_idx < m_navi_message_list.size()) {
    // Copied, because removing a greeting on the next line erases the element itself.
    motion = m_navi_message_list[m_current_navi_behaviour_idx];
    if (isGreeting(*motion)) removeNaviEvent(motion->id);
    // If the greeting was the last entry, Idle takes its place so that later calls still have
    // something to give.
    if (m_navi_message_list.empty()) addNaviEvent(Idle);
  }
  // An empty list also ends up here, so a repeating step can bring in time messages that have
  // since become due.
  if (++m_current_navi_behaviour_idx >= m_navi_message_list.size()) startNewPass(step);
  return motion;
}

void NaviPlaylist::startNewPass(STEP step) {
  m_current_navi_behaviour_idx = 0;
  if (step == STEP::Repeating) {
    // The old messages go before the current ones are added, which drops expired ones and avoids
    // duplicates.
    removeNaviEvent(TimeMessage);
    addNaviEvent(TimeMessage);
  }
  shufflePuppetMotion();
}
