#pragma once

#include "net/room/frame_reader.h"
#include "sandbox/rooms/room_lineup.h"
#include "sandbox/rooms/room_net.h"

namespace sandbox {

class Realm;

// The battle of a room whose countdown has run out. The arbiter fights it. Each phase goes to
// every player who is there, and the battle goes on once each player has said that it is done
// with it, or at the deadline. A player who is away is waited for once, up to the deadline from
// when it went, so that a quick comeback finds the battle where it left it; after that the server
// plays its seat at once at every step, as it plays the computer's, until the player is back. One
// who comes back after the end hears the end.
class RoomBattle {
 public:
  using Link = RoomNet::Link;
  using Member = room::Member;
  // Writes a frame to one link.
  using Send = std::function<void(Link, std::string)>;
  // A player who was away when its battle ended may come back this long after to hear the end.
  static constexpr double kEndKeptSeconds = 10 * 60;

  struct Options {
    int64_t roomid = 0;
    int32_t bossid = 0;
    Member host = Member::NONE;
    std::vector<RoomLineup::Seat> seats;
    // The links of the seats' players, by member; a seat without one is played here.
    std::map<Member, Link> links;
    double deadline_seconds = 30;
    int32_t seed = 1;
    // Whether each player's end is kept for the team battle result; a race keeps its own.
    bool records_results = true;
    // Whether a player who is back but has yet to hear the battle as it stands is waited for too,
    // so that a race, whose end such a player cannot be told, does not run on without it.
    bool waits_for_catching_up = false;
    // Told the name of each message before it goes to the room's players, so that what is
    // wrapped around the battle (a race's gimmicks) can go first.
    std::function<void(std::string_view)> before_tell;
    // Asked as each turn begins: the gimmicks that go off then, as a phase of their own that the
    // players answer before the turn's. None when nothing does.
    std::function<std::optional<room::GimmickAction>()> gimmick_phase;
  };

  // None for a boss that is not there.
  static std::unique_ptr<RoomBattle> start(Realm& realm, Options options, Send send);
  // A battle of foes already lined up.
  static std::unique_ptr<RoomBattle> start(Realm& realm, Options options, RoomLineup lineup,
                                           Send send);

  // The start data, which every member hears as the countdown ends.
  const room::RoomCountdownFinish& startData() const { return m_lineup.start; }
  // A battle message from a seat's player; false for one that the battle does not take.
  bool receive(Member member, const room::Frame& frame);
  // The seat's player is away: the server plays the seat until the player comes back.
  void drop(Member member);
  // The seat's player is back on this link. It hears nothing until it is ready, and answers from
  // the next step on.
  void rejoin(Member member, Link link);
  // The battle as it stands, for a player that came back and is ready; it hears the phases from
  // the next on. None for one that did not come back.
  std::optional<room::RoomComeback> resume(Member member);
  // Told once the player has heard the battle as it stands: one who was away at the end hears it
  // now, and one who is back in an input that is still open takes it up.
  void caughtUp(Member member);
  // The battle as it stands, as a comeback shows it.
  room::RoomComeback standing() const;
  // Handles what has fallen due. True when anything happened.
  bool serve();
  std::optional<double> nextDue() const;
  bool isOver() const { return m_step == Step::Over; }
  // Whether the player of the seat may come back: it did not retire, and the battle runs or it
  // has not heard the end.
  bool mayRejoin(Member member) const;
  // Whether a player who was away at the end has yet to hear it.
  bool owesEnd() const;
  // When the battle ended, on the real clock; 0 while it runs.
  double endedAt() const { return m_ended_at; }
  // The battle stops where it stands, ended this way: whoever stops it tells those who are there,
  // and those who are away hear it when they come back.
  void stop(room::BATTLE_END how);
  int32_t battleIndex() const { return m_battle_idx; }
  // How it ended; STAY while it runs.
  room::BATTLE_END endType() const { return m_end_type; }

 private:
  // Where the battle stands: which group was sent, and what each player answers it with.
  NAMED_ENUM(Step, int8_t, Loading, Start, Turn, Input, Attack, ChaliceUser, Enemy, ChaliceEnemy,
             Gimmick, Continue, GameOver, Next, Over);
  enum class Presence { Here, Away, CatchingUp, Retired };
  struct Seat {
    RoomLineup::Seat lineup;
    Link link = 0;
    Presence presence = Presence::Away;
    double away_until = 0;    // while away, it is waited for until then, on the real clock
    bool has_played = false;  // this turn's cards
    bool has_heard_end = false;
    int32_t continues_left = 0;
  };

  RoomBattle(Realm& realm, Options options, RoomLineup lineup, Send send);

  // Waits for the answer of every player who is there, or of the fallen ones in a continue.
  void open(Step step);
  bool isWaitedFor(const Seat& seat) const;
  // What is left of the input's time as its players were told it; 0 at any other step.
  double inputTimeLeft() const;
  // Whether the player who is back takes up the input that stands: it has not played, and there
  // is time left.
  bool takesUpTheInput(const Seat& seat) const;
  void takeUpTheInput(Seat& seat);
  // Stops waiting for those who have been away for longer than the deadline.
  void passOverTheAway();
  bool isAwaited(Member member, std::string_view name) const;
  bool act(Member member, const room::Frame& frame);
  void answered(Member member, const room::Frame& frame);
  void advance();
  void startBattle();
  void turnPhase();
  void beginTurn();
  void userPhase();
  void userAttack();
  void afterUserAttack();
  void enemyPhase();
  void afterEnemyPhase();
  void offerContinues(const std::vector<Member>& fallen);
  void afterContinues();
  void nextBattleOrEnd();
  void end(room::BATTLE_END how);

  void playCards(Member member, const room::CardPlay& play);
  void planCards(Member member, const room::CardPlay& plan);
  // Tells the others that the member plans nothing.
  void clearPlan(Member member);
  // Tells everyone but the member a plan or a play of the member's, and keeps it for one who
  // takes up the input later.
  template <room::Group G>
  void tellOfTheInput(Member member, std::string commands);
  void buyContinue(Member member);
  void retire(Member member);
  void record(const Seat& seat, bool is_clear);

  Seat* seatOf(Member member);
  const Seat* seatOf(Member member) const;
  template <room::Message M>
  void tell(Member member, const M& message);
  template <room::Message M>
  void tellAll(const M& message, Member except = Member::NONE);
  // Sends a group of result commands to everyone; false when it is empty.
  template <room::Group G>
  bool tellGroup(std::string commands);
  // A phase's group goes out even when nothing happens in it: the players answer it.
  template <room::Group G>
  void tellPhase(std::string commands);

  Realm& m_realm;
  Options m_options;
  RoomLineup m_lineup;
  Send m_send;
  std::vector<Seat> m_seats;
  Step m_step = Step::Loading;
  std::set<Member> m_waiting;
  // Not waited for at the game over step: done with the continues before they were all decided,
  // or back in the middle of them.
  std::set<Member> m_over_finished;
  // What the open input has told so far, for one who takes it up: the foes' attack signs and the
  // computer's plans that came with it, then each plan and play as it came, with the member that
  // it is of.
  std::string m_input_signs_and_plans;
  std::vector<std::pair<Member, std::string>> m_input_told;
  double m_deadline = 0;
  bool m_is_due = false;  // the step's answers are all in
  int32_t m_battle_idx = 0;
  room::BATTLE_END m_end_type = room::BATTLE_END::STAY;
  double m_ended_at = 0;
};

}  // namespace sandbox
