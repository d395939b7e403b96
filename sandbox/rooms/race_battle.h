#pragma once

#include "sandbox/rooms/room_battle.h"

namespace sandbox {

// The race of one floor: each room that a player sits in fights the race's battles against the
// arbiter, at its players' pace (one who goes away is waited for once, up to the deadline), while a
// room that only the computer plays covers a leg in the time that the race directory sets. Around
// the battles it plays the race's gimmicks: every other turn a room reserves one (previewed at the
// turn, fixed at the attack, where a charge is set on the rivals' road, and gone off as the next
// turn begins), and each cleared leg and each gimmick set is told to the floor. The points of a
// cleared leg come off the client's count as it shows the leg won; a player coming back hears the
// race's start record with the points as they stand, which it takes as the count. The first room
// through every leg wins; every room then hears how its race ended, and each player's end is kept
// for the race's result. A player who was away at the end hears it when it comes back. A player who
// gives up has lost the race there and then; its team-mates hear that the computer runs its seat
// from then on.
class RaceBattle {
 public:
  using Link = RoomNet::Link;
  using Member = room::Member;
  using Send = std::function<void(Link, std::string)>;

  struct Team {
    int64_t roomid = 0;
    std::vector<RoomLineup::Seat> seats;
    std::map<Member, Link> links;               // none: the computer's room
    std::vector<room::RoomMemberInfo> members;  // as the room showed them
  };

  RaceBattle(Realm& realm, int64_t floorid, const room::TeamRaceRoomCountdownFinish& start,
             std::vector<Team> teams, double deadline_seconds, Send send);
  ~RaceBattle();

  // A battle message of a room's player; false for a malformed one.
  bool receive(int64_t roomid, Member member, const room::Frame& frame);
  void drop(int64_t roomid, Member member);
  bool mayRejoin(int64_t roomid, Member member) const;
  void rejoin(int64_t roomid, Member member, Link link);
  // The gimmicks, the race points and the battle as they stand, for a player that came back; false
  // when it may not.
  // One whose race ended while it was away hears the end after them.
  bool resume(int64_t roomid, Member member, const std::string& comeback_token);
  bool serve();
  std::optional<double> nextDue() const;
  bool isOver() const { return m_is_over; }
  // Whether a player who was away at the end has yet to hear it.
  bool owesEnd() const;
  // When the race ended, on the real clock; 0 while it runs.
  double endedAt() const { return m_ended_at; }
  // The room that won, once the race is over; 0 while it runs, or when nobody won.
  int64_t winner() const { return m_winner; }

 private:
  struct Racer;

  Racer* racerOf(int64_t roomid);
  const Racer* racerOf(int64_t roomid) const;
  void beforeTell(Racer& racer, std::string_view message);
  void previewGimmick(Racer& racer);
  void fixGimmick(Racer& racer);
  std::optional<room::GimmickAction> setOffGimmick(Racer& racer);
  static std::string_view nameOf(int32_t gimmick_type);
  void legCleared(const Racer& racer, int32_t legs);
  void retire(Racer& racer, Member member);
  void finish(int64_t winner);
  void record(const Racer& racer, bool is_win);
  void tellFloor(const room::RaceMessage& message, int64_t except = 0);
  room::GimmickAction slotsOf(const Racer& racer) const;
  // The race points that the room still has to the goal, as its legs have taken them off.
  int32_t pointsOf(const Racer& racer) const;
  template <room::Message M>
  void tellRoom(const Racer& racer, const M& message);

  Realm& m_realm;
  int64_t m_floorid = 0;
  room::RoomCountdownFinish m_start;
  room::TeamRaceRoomCountdownFinish m_race_start;
  int32_t m_gimmickid = 0;
  Send m_send;
  std::vector<std::unique_ptr<Racer>> m_racers;
  // The players who came back on these links and are catching up.
  std::map<std::pair<int64_t, Member>, Link> m_pending_links;
  double m_started_at = 0;
  double m_computer_leg_seconds = 0;
  double m_ended_at = 0;
  bool m_is_over = false;
  int64_t m_winner = 0;
};

}  // namespace sandbox
