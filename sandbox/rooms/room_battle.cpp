#include "sandbox/rooms/room_battle.h"

#include "engine/core/text.h"
#include "rules/result_cmd.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/room_results.h"
#include "sandbox/server/realm.h"

namespace sandbox {
namespace {

using namespace room;

// A continue that comes for free in each room battle.
constexpr int32_t kFreeContinues = 1;
// The most steps that one wake-up plays.
constexpr int32_t kStepsAtOnce = 64;
// The players are told that an input closes this much before the room stops waiting for it, so
// that a play sent as their clock runs out arrives in time.
constexpr double kInputSlackSeconds = 1;
// A player who comes back with less of the input left than this does not take it up.
constexpr double kLeastInputSeconds = 1;

template <class Range, class T>
bool contains(const Range& range, const T& value) {
  return std::ranges::find(range, value) != std::ranges::end(range);
}

// A number from the wire as a member of the enumeration; its first, none, when it is no member.
template <class E>
E checked(int32_t value) {
  return wire::isMember<E>(value) ? static_cast<E>(value) : E{};
}

template <room::Message M>
std::string named() {
  return std::string(M::kName);
}

// What of a user phase one who takes the input up later hears again: the foes' attack signs and
// the computer's plans. The hand comes with the battle as it stands.
std::string toldAgainIn(std::string_view user_phase) {
  std::string told;
  for (const std::string& line : split(user_phase, '\n', EmptyPieces::Drop)) {
    const battle::DecodedLine decoded = battle::ResultCmd::decode(line);
    if (decoded.command && (decoded.command->is<battle::cmd::CARD_PLAY_PLAN>() ||
                            decoded.command->is<battle::cmd::ENEMY_ATTACK_SIGN>())) {
      told += line + "\n";
    }
  }
  return told;
}

}  // namespace

RoomBattle::RoomBattle(Realm& realm, Options options, RoomLineup lineup, Send send)
    : m_realm(realm),
      m_options(std::move(options)),
      m_lineup(std::move(lineup)),
      m_send(std::move(send)) {
  for (const RoomLineup::Seat& each : m_options.seats) {
    Seat& seat = m_seats.emplace_back(Seat{.lineup = each, .continues_left = kFreeContinues});
    const auto link = m_options.links.find(each.member);
    if (each.userid != 0 && link != m_options.links.end()) {
      seat.link = link->second;
      seat.presence = Presence::Here;
    } else {
      seat.away_until = Time::realNow() + m_options.deadline_seconds;
    }
  }
}

std::unique_ptr<RoomBattle> RoomBattle::start(Realm& realm, Options options, Send send) {
  std::optional<RoomLineup> lineup =
      RoomLineup::of(realm, options.bossid, options.seats, options.seed);
  if (!lineup) return nullptr;
  return start(realm, std::move(options), std::move(*lineup), std::move(send));
}

std::unique_ptr<RoomBattle> RoomBattle::start(Realm& realm, Options options, RoomLineup lineup,
                                              Send send) {
  std::unique_ptr<RoomBattle> battle(
      new RoomBattle(realm, std::move(options), std::move(lineup), std::move(send)));
  battle->open(Step::Loading);
  return battle;
}

bool RoomBattle::receive(Member member, const Frame& frame) {
  Seat* seat = seatOf(member);
  if (!seat || seat->presence != Presence::Here) return true;
  if (isAwaited(member, frame.method_name)) {
    answered(member, frame);
    return true;
  }
  return act(member, frame);
}

// What a player does besides answering the phase.
bool RoomBattle::act(Member member, const Frame& frame) {
  const std::string_view name = frame.method_name;
  if (name == ChaliceSphrReserve::kName) {
    ChaliceSphrReserve reserve;
    if (!decode(frame.csvdata, reserve).empty()) return false;
    if (m_step != Step::Attack && m_step != Step::Enemy) return true;
    const auto slot = checked<BATTLE5_SPHR_SLOT>(reserve.slot);
    tellGroup<ApiChaliceSphrReserve>(m_lineup.arbiter.chaliceSphrReserve(member, slot));
  } else if (name == BurstSkillExec::kName) {
    BurstSkillExec burst;
    if (!decode(frame.csvdata, burst).empty()) return false;
    if (m_step != Step::Input) return true;
    battle::PlayedCards cards{};
    const std::array<int32_t, kCardPlayMax> burst_cards = cardsOf(std::as_const(burst));
    for (size_t i = 0; i < burst_cards.size() && i < cards.size(); ++i) {
      cards[i] = checked<BATTLE5_CARD_TYPE>(burst_cards[i]);
    }
    tellGroup<ApiBurstSkillExecR>(
        m_lineup.arbiter.burstSkillExec(member, checked<Member>(burst.target),
                                        checked<BATTLE5_BURST_SKILL_SLOT>(burst.slot), cards));
  } else if (name == CardPlayPlan::kName) {
    CardPlayPlan plan;
    if (!decode(frame.csvdata, plan).empty()) return false;
    if (m_step == Step::Input) planCards(member, plan);
  } else if (name == AwakeSkip::kName || name == ChaliceSphrSkip::kName) {
    // Only the host skips, for everyone.
    if (member != m_options.host) return true;
    if (name == AwakeSkip::kName) tellAll(AwakeSkipExec{});
    if (name == ChaliceSphrSkip::kName) tellAll(ChaliceSphrSkipExec{});
  } else if (name == Retire::kName) {
    retire(member);
  } else if (name == GameOverPhaseFinish::kName && m_step == Step::Continue) {
    // Told after a continue that came while others were still deciding.
    m_over_finished.insert(member);
  }
  return true;
}

// The step goes on waiting for the seat's answer, up to the deadline from now, in case it comes
// back; later steps do not wait for it.
void RoomBattle::drop(Member member) {
  Seat* seat = seatOf(member);
  if (!seat || seat->presence == Presence::Retired) return;
  seat->link = 0;
  if (seat->presence != Presence::Away) {
    seat->away_until = Time::realNow() + m_options.deadline_seconds;
  }
  seat->presence = Presence::Away;
}

bool RoomBattle::mayRejoin(Member member) const {
  const Seat* seat = seatOf(member);
  return seat && seat->lineup.userid != 0 && seat->presence != Presence::Retired &&
         (!isOver() || !seat->has_heard_end);
}

bool RoomBattle::owesEnd() const {
  return isOver() && std::ranges::any_of(m_seats, [](const Seat& seat) {
           return seat.lineup.userid != 0 && seat.presence != Presence::Retired &&
                  !seat.has_heard_end;
         });
}

void RoomBattle::rejoin(Member member, Link link) {
  Seat* seat = seatOf(member);
  if (!seat || !mayRejoin(member)) return;
  seat->link = link;
  seat->presence = Presence::CatchingUp;
  // It has yet to hear the step that stands, so it cannot answer it.
  if (m_waiting.erase(member) > 0 && m_waiting.empty() && !isOver()) m_is_due = true;
}

std::optional<RoomComeback> RoomBattle::resume(Member member) {
  Seat* seat = seatOf(member);
  if (!seat || seat->presence != Presence::CatchingUp) return std::nullopt;
  seat->presence = Presence::Here;
  // It hears the phases from the next on, and takes up an input that is still open: any other
  // step's answer is not its to give.
  if (!takesUpTheInput(*seat) && m_waiting.erase(member) > 0 && m_waiting.empty()) m_is_due = true;
  // The game over step that follows the continues answers how they closed, which was told as each
  // decision came: one who is back in the middle of them heard that at most in part, and is not
  // waited for there.
  if (m_step == Step::Continue) m_over_finished.insert(member);
  // It comes back with nothing chosen, and what it planned before it left plays nothing: the
  // others stop showing that plan.
  if (m_step == Step::Input && !seat->has_played) clearPlan(member);
  return standing();
}

double RoomBattle::inputTimeLeft() const {
  return m_step == Step::Input ? m_deadline - kInputSlackSeconds - Time::realNow() : 0;
}

bool RoomBattle::takesUpTheInput(const Seat& seat) const {
  return m_step == Step::Input && !m_is_due && !seat.has_played &&
         inputTimeLeft() >= kLeastInputSeconds;
}

RoomComeback RoomBattle::standing() const {
  std::string commands =
      battle::cmd::encode(battle::cmd::RESUME_TURN{.turn = m_lineup.arbiter.turn()}) + "\n";
  // Those who have gone out are told as out: a commander at 0 that is still in is one that the
  // battle waits for to decide on a continue.
  for (const Member member : m_lineup.arbiter.goneOut()) {
    commands += battle::cmd::encode(battle::cmd::RESUME_GAME_OVER{.member = member}) + "\n";
  }
  commands += m_lineup.arbiter.continueData();
  // An attack that won the battle, whose answers the room still waits for, told those who were
  // there that the battle ended: one who comes back now hears the same, or it would wait in the
  // won battle for a turn that never comes while the room goes on to the next.
  if ((m_step == Step::Attack || m_step == Step::ChaliceUser) && m_lineup.arbiter.isOver()) {
    commands += battle::cmd::encode(battle::cmd::END{.end = battle::BATTLE_END::USER_WIN}) + "\n";
  }
  return RoomComeback{
      .battle_idx = m_battle_idx, .progress = m_battle_idx, .result_cmd = std::move(commands)};
}

void RoomBattle::caughtUp(Member member) {
  Seat* seat = seatOf(member);
  if (!seat || seat->presence != Presence::Here) return;
  if (!isOver()) return takeUpTheInput(*seat);
  if (seat->has_heard_end) return;
  // The battle as it stands does not say that it has ended: the end's own command does.
  const battle::cmd::END ended{.end = static_cast<battle::BATTLE_END>(toInt(m_end_type))};
  tell(member, ApiGameEnd{.result_cmd = battle::cmd::encode(ended) + "\n"});
  tell(member, GameEndResult{.end_type = m_end_type});
  seat->has_heard_end = true;
}

// The input that stands opens again for one who is back, with the time that is left of it, and
// waits for its play as for the others'.
void RoomBattle::takeUpTheInput(Seat& seat) {
  if (!takesUpTheInput(seat)) return;
  const Member member = seat.lineup.member;
  m_waiting.insert(member);
  tell(member, TimeupResult{.select_time = static_cast<float>(std::floor(inputTimeLeft()))});
  // It hears what the others heard of this input: the foes' signs and the computer's plans, and
  // the plans and plays that came since, so that every window shows who has chosen what.
  tell(member, ApiUserPhase{.result_cmd = m_input_signs_and_plans});
  for (const auto& [whose, frame] : m_input_told) {
    if (whose != member) m_send(seat.link, frame);
  }
}

void RoomBattle::stop(BATTLE_END how) {
  m_step = Step::Over;
  m_end_type = how;
  m_waiting.clear();
  m_is_due = false;
  m_ended_at = Time::realNow();
  for (Seat& seat : m_seats) seat.has_heard_end = seat.presence == Presence::Here;
}

bool RoomBattle::serve() {
  bool was_busy = false;
  passOverTheAway();
  // Those who are silent past the deadline are passed over, and their seats played here.
  if (!m_waiting.empty() && Time::realNow() >= m_deadline) {
    m_waiting.clear();
    m_is_due = true;
  }
  // A step that waits for no player goes on at once: the computer's seats play through, a piece
  // at a time.
  for (int32_t steps = 0; m_is_due && m_step != Step::Over && steps < kStepsAtOnce; ++steps) {
    m_is_due = false;
    advance();
    was_busy = true;
  }
  return was_busy;
}

std::optional<double> RoomBattle::nextDue() const {
  if (m_waiting.empty() && !m_is_due) return std::nullopt;
  if (m_is_due) return Time::realNow();
  double due = m_deadline;
  for (const Seat& seat : m_seats) {
    if (seat.presence == Presence::Away && m_waiting.contains(seat.lineup.member)) {
      due = std::min(due, seat.away_until);
    }
  }
  return due;
}

void RoomBattle::passOverTheAway() {
  const double now = Time::realNow();
  const size_t erased = std::erase_if(m_waiting, [&](Member member) {
    const Seat* seat = seatOf(member);
    return seat && seat->presence == Presence::Away && now >= seat->away_until;
  });
  if (erased > 0 && m_waiting.empty() && !isOver()) m_is_due = true;
}

// The steps and their answers.

void RoomBattle::open(Step step) {
  m_step = step;
  m_waiting.clear();
  for (const Seat& seat : m_seats) {
    if (isWaitedFor(seat)) m_waiting.insert(seat.lineup.member);
  }
  if (step == Step::Continue) {
    const std::vector<Member> fallen = m_lineup.arbiter.fallen();
    std::erase_if(m_waiting, [&](Member member) { return !contains(fallen, member); });
  }
  if (step == Step::GameOver) {
    for (const Member member : std::exchange(m_over_finished, {})) m_waiting.erase(member);
  }
  m_deadline = Time::realNow() + m_options.deadline_seconds;
  m_is_due = m_waiting.empty();
}

// A player who has just gone is waited for as one who is slow: it may be back before the deadline.
bool RoomBattle::isWaitedFor(const Seat& seat) const {
  if (seat.lineup.userid == 0) return false;
  switch (seat.presence) {
    case Presence::Here: return true;
    case Presence::Away: return Time::realNow() < seat.away_until;
    case Presence::CatchingUp: return m_options.waits_for_catching_up;
    case Presence::Retired: return false;
  }
  return false;
}

bool RoomBattle::isAwaited(Member member, std::string_view name) const {
  static const std::map<Step, std::vector<std::string>> kAnswers = {
      {Step::Loading, {named<LoadingFinish>()}},
      {Step::Start, {named<GameStartFinish>()}},
      {Step::Turn, {named<TurnPhaseFinish>()}},
      {Step::Input, {named<CardPlay>(), named<CardPlayTimeup>()}},
      {Step::Attack, {named<UserAttackFinish>()}},
      {Step::ChaliceUser, {named<ChaliceSphrExecUserPhaseFinish>()}},
      {Step::Enemy, {named<EnemyPhaseFinish>()}},
      {Step::ChaliceEnemy, {named<ChaliceSphrExecEnemyPhaseFinish>()}},
      {Step::Gimmick, {named<GimmickAttackPhaseFinish>()}},
      {Step::Continue, {named<Continue>(), named<ContinuePhaseFinish>()}},
      {Step::GameOver, {named<GameOverPhaseFinish>()}},
      {Step::Next, {named<GameNextFinish>()}},
  };
  const auto answers = kAnswers.find(m_step);
  return m_waiting.contains(member) && answers != kAnswers.end() && contains(answers->second, name);
}

void RoomBattle::answered(Member member, const Frame& frame) {
  const std::string_view name = frame.method_name;
  if (m_step == Step::Input) {
    CardPlay play;
    if (!decode(frame.csvdata, play).empty()) return;
    playCards(member, play);
  } else if (name == Continue::kName) {
    buyContinue(member);
    return;
  } else if (name == ContinuePhaseFinish::kName) {
    tellGroup<ApiGameOver>(m_lineup.arbiter.gameOver(member));
  }
  m_waiting.erase(member);
  if (m_waiting.empty()) m_is_due = true;
}

void RoomBattle::advance() {
  switch (m_step) {
    case Step::Loading:
    case Step::Next: return startBattle();
    case Step::Start:
    case Step::GameOver: return turnPhase();
    case Step::Turn:
      if (m_lineup.arbiter.isOver()) return end(BATTLE_END::ENEMY_WIN);
      return userPhase();
    case Step::Input: return userAttack();
    // Each side's phase ends in its chalice step, reserved or not: the end of the enemies' one
    // ends the turn on every screen.
    case Step::Attack:
      if (m_lineup.arbiter.isOver()) return afterUserAttack();
      tellPhase<ApiChaliceSphrExecUserPhase>(m_lineup.arbiter.chaliceSphrExec());
      return open(Step::ChaliceUser);
    case Step::ChaliceUser: return afterUserAttack();
    case Step::Enemy:
      if (m_lineup.arbiter.isOver()) return afterEnemyPhase();
      tellPhase<ApiChaliceSphrExecEnemyPhase>(m_lineup.arbiter.chaliceSphrExec());
      return open(Step::ChaliceEnemy);
    case Step::ChaliceEnemy: return afterEnemyPhase();
    case Step::Gimmick: return beginTurn();
    case Step::Continue: return afterContinues();
    case Step::Over: return;
  }
}

void RoomBattle::startBattle() {
  if (m_step == Step::Next) m_lineup.setUpBattle(m_realm, m_battle_idx);
  tellAll(ApiGameStart{.sv_time = static_cast<int32_t>(Time::unixNow()),
                       .result_cmd = m_lineup.arbiter.start()});
  open(Step::Start);
}

void RoomBattle::turnPhase() {
  if (const auto gimmicks = m_options.gimmick_phase ? m_options.gimmick_phase() : std::nullopt) {
    tellAll(*gimmicks);
    tellPhase<GimmickAttackPhaseEnd>("");
    return open(Step::Gimmick);
  }
  beginTurn();
}

void RoomBattle::beginTurn() {
  for (Seat& seat : m_seats) seat.has_played = false;
  tellPhase<ApiTurnPhase>(m_lineup.arbiter.turnPhase());
  open(Step::Turn);
}

// The players are told how long the input is open, so that every clock counts down from the
// room's own moment.
void RoomBattle::userPhase() {
  const double limit = std::max(0.0, m_options.deadline_seconds - kInputSlackSeconds);
  tellAll(TimeupResult{.select_time = static_cast<float>(std::floor(limit))});
  const std::string commands = m_lineup.arbiter.userPhase();
  m_input_signs_and_plans = toldAgainIn(commands);
  m_input_told.clear();
  tellPhase<ApiUserPhase>(commands);
  open(Step::Input);
}

void RoomBattle::userAttack() {
  // The seats whose players did not choose are played by the computer.
  for (Seat& seat : m_seats) {
    if (seat.has_played) continue;
    seat.has_played = true;
    tellGroup<ApiCardPlayR>(m_lineup.arbiter.cpuCardPlay(seat.lineup.member));
  }
  tellPhase<ApiUserAttack>(m_lineup.arbiter.userAttack());
  open(Step::Attack);
}

void RoomBattle::afterUserAttack() {
  if (m_lineup.arbiter.isOver()) return nextBattleOrEnd();
  tellPhase<ApiEnemyPhase>(m_lineup.arbiter.enemyPhase());
  open(Step::Enemy);
}

void RoomBattle::afterEnemyPhase() {
  const std::vector<Member> fallen = m_lineup.arbiter.fallen();
  if (fallen.empty()) return turnPhase();
  if (m_lineup.allows_continue) return offerContinues(fallen);
  for (const Member member : fallen) tellGroup<ApiGameOver>(m_lineup.arbiter.gameOver(member));
  if (m_lineup.arbiter.isOver()) return end(BATTLE_END::ENEMY_WIN);
  turnPhase();
}

void RoomBattle::offerContinues(const std::vector<Member>& fallen) {
  tellAll(ApiContinuePhaseStart{});
  m_over_finished.clear();
  open(Step::Continue);
  // The fallen that nobody is there to decide for go out at once.
  for (const Member member : fallen) {
    if (!m_waiting.contains(member)) tellGroup<ApiGameOver>(m_lineup.arbiter.gameOver(member));
  }
}

void RoomBattle::afterContinues() {
  for (const Member member : m_lineup.arbiter.fallen()) {
    tellGroup<ApiGameOver>(m_lineup.arbiter.gameOver(member));
  }
  if (m_lineup.arbiter.isOver()) return end(BATTLE_END::ENEMY_WIN);
  open(Step::GameOver);
}

void RoomBattle::nextBattleOrEnd() {
  if (m_battle_idx + 1 >= m_lineup.start.battle_num) return end(BATTLE_END::USER_WIN);
  ++m_battle_idx;
  tellAll(GameNextStart{.nextbattle_idx = m_battle_idx, .progress = m_battle_idx});
  open(Step::Next);
}

void RoomBattle::end(BATTLE_END how) {
  m_end_type = how;
  tellAll(ApiGameEnd{});
  tellAll(GameEndResult{.end_type = how});
  for (Seat& seat : m_seats) seat.has_heard_end = seat.presence == Presence::Here;
  m_waiting.clear();
  m_step = Step::Over;
  m_ended_at = Time::realNow();
  for (const Seat& seat : m_seats) record(seat, how == BATTLE_END::USER_WIN);
}

// What the players do.

void RoomBattle::playCards(Member member, const CardPlay& play) {
  Seat* seat = seatOf(member);
  if (!seat || seat->has_played) return;
  seat->has_played = true;
  battle::CardPlayData cards;
  for (size_t i = 0; i < kCardPlayMax && i < cards.card_type.size(); ++i) {
    const CardPlaySlot slot = slotOf(play, i);
    cards.card_type[i] = checked<BATTLE5_CARD_TYPE>(slot.card_type);
    cards.target[i] = checked<Member>(slot.target);
  }
  tellOfTheInput<ApiCardPlayR>(member, m_lineup.arbiter.userCardPlay(member, cards));
}

// A plan is told to the team-mates, and plays nothing. A plan of no card is told too, as a plan
// of none: it takes the cards that the player planned before off their panels.
void RoomBattle::planCards(Member member, const CardPlay& plan) {
  std::string commands;
  for (size_t i = 0; i < kCardPlayMax; ++i) {
    const CardPlaySlot slot = slotOf(plan, i);
    if (checked<BATTLE5_CARD_TYPE>(slot.card_type) == BATTLE5_CARD_TYPE::NONE) continue;
    const battle::cmd::CARD_PLAY_PLAN planned{
        .member = member,
        .card_type = checked<BATTLE5_CARD_TYPE>(slot.card_type),
        .target = checked<Member>(slot.target)};
    commands += battle::cmd::encode(planned) + "\n";
  }
  if (commands.empty()) return clearPlan(member);
  tellOfTheInput<ApiCardPlayPlanR>(member, std::move(commands));
}

void RoomBattle::clearPlan(Member member) {
  const std::string none = battle::cmd::encode(battle::cmd::CARD_PLAY_PLAN{.member = member});
  tellOfTheInput<ApiCardPlayPlanR>(member, none + "\n");
}

template <room::Group G>
void RoomBattle::tellOfTheInput(Member member, std::string commands) {
  if (commands.empty()) return;
  const G group{.result_cmd = std::move(commands)};
  if (const std::optional<std::string> body = encode(group)) {
    m_input_told.emplace_back(member, frameText(G::kName, *body));
  }
  // A play is the player's own news too; a plan only the others'.
  tellAll(group, std::is_same_v<G, ApiCardPlayR> ? Member::NONE : member);
}

void RoomBattle::buyContinue(Member member) {
  Seat* seat = seatOf(member);
  if (!seat) return;
  std::optional<ContinueResult> bought;
  m_realm.store.transact([&] {
    Call call(m_realm, seat->lineup.userid);
    bought = buyRoomContinue(call, seat->continues_left);
  });
  if (!bought) {
    return tell(member, ContinueFailed{.res_code = toInt(SV_ERR::USER_NOTENOUGH_COIN),
                                       .res_str = "You have too few coins to continue."});
  }
  tell(member, *bought);
  tellGroup<ApiContinue>(m_lineup.arbiter.continueBattle(member));
  m_waiting.erase(member);
  if (m_waiting.empty()) m_is_due = true;
}

// The player gives up: the battle goes on without it, and it has lost.
void RoomBattle::retire(Member member) {
  Seat* seat = seatOf(member);
  if (!seat) return;
  record(*seat, false);
  seat->presence = Presence::Retired;
  seat->link = 0;
  // The computer plays the seat from now on, and tells its plans as for its own seats.
  m_lineup.arbiter.setChosenByPlayer(member, false);
  if (m_waiting.erase(member) > 0 && m_waiting.empty()) m_is_due = true;
}

void RoomBattle::record(const Seat& seat, bool is_clear) {
  if (seat.lineup.userid == 0 || !m_options.records_results) return;
  RoomBattleResult result{.roomid = m_options.roomid,
                          .bossid = m_options.bossid,
                          .is_clear = static_cast<int8_t>(is_clear ? 1 : 0),
                          .is_host = static_cast<int8_t>(seat.lineup.member == m_options.host)};
  for (const Seat& other : m_seats) {
    if (other.lineup.userid != 0 && &other != &seat) {
      result.team_userids.push_back(other.lineup.userid);
    }
  }
  m_realm.store.transact([&] {
    Call call(m_realm, seat.lineup.userid);
    recordRoomBattle(call, result);
  });
}

// Talking to the seats.

RoomBattle::Seat* RoomBattle::seatOf(Member member) {
  const auto found =
      std::ranges::find(m_seats, member, [](const Seat& s) { return s.lineup.member; });
  return found == m_seats.end() ? nullptr : &*found;
}

const RoomBattle::Seat* RoomBattle::seatOf(Member member) const {
  return const_cast<RoomBattle*>(this)->seatOf(member);
}

template <room::Message M>
void RoomBattle::tell(Member member, const M& message) {
  const Seat* seat = seatOf(member);
  if (!seat || seat->presence != Presence::Here) return;
  const std::optional<std::string> body = encode(message);
  if (!body) return logError("The room's battle cannot write {}", M::kName);
  m_send(seat->link, frameText(M::kName, *body));
}

template <room::Message M>
void RoomBattle::tellAll(const M& message, Member except) {
  if (m_options.before_tell) m_options.before_tell(M::kName);
  for (const Seat& seat : m_seats) {
    if (seat.lineup.member != except) tell(seat.lineup.member, message);
  }
}

template <room::Group G>
bool RoomBattle::tellGroup(std::string commands) {
  if (commands.empty()) return false;
  tellAll(G{.result_cmd = std::move(commands)});
  return true;
}

template <room::Group G>
void RoomBattle::tellPhase(std::string commands) {
  tellAll(G{.result_cmd = std::move(commands)});
}

}  // namespace sandbox
