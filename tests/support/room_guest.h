#pragma once

#include "net/api/records/battle.h"
#include "net/room/frame_reader.h"
#include "net/room/room_messages.h"
#include "rules/rules_enums.h"
#include "support/sandbox_host.h"

namespace engine {
class LineStream;
}

// A member of a battle room that a test plays: it asks the sandbox's game server for a pass, as
// the client's raid manager would, and speaks the room server's wire by itself, without the
// client's room code. It reads what arrives between frames, while the world steps.
class RoomGuest {
 public:
  RoomGuest(SandboxHost& sandbox, int32_t userid, DRAVEL_TYPE type);
  ~RoomGuest();

  // What the game server's room reply gives this player: the room server's address and a pass,
  // to make a room for the boss (room 0) or to enter the room.
  static proto::BattleSvInfo passFor(SandboxHost& sandbox, int32_t userid, DRAVEL_TYPE type,
                                     int64_t roomid, int32_t bossid = 0,
                                     std::string_view password = "");

  int32_t userid() const { return m_userid; }
  DRAVEL_TYPE type() const { return m_type; }

  // Makes a room for this boss and waits for its answer: the room's id, or 0.
  int64_t create(int32_t bossid, std::string password = "");
  // Joins a room and waits for the answer's code; 0 when it is in.
  int32_t join(int64_t roomid, std::string password = "");
  // Leaves by closing the connection, as a player who quits does.
  void leave();

  // Enters the arena's live matching as the arena's screen would: the entry, then the room that
  // it names or a new one. The answer's code, or -1 without one. Once in, it answers as a player
  // whose commanders the server plays: each phase with its finish message, each input with an
  // automatic play of its four commanders.
  // On the second host, it makes a room there, which no entry names.
  int32_t enterArena(std::string password = "", bool on_second_host = false);
  bool isArenaHost() const { return m_is_arena_host; }

  // How it plays a room's battle once the countdown ends: each phase is answered with its finish
  // message as it arrives, and its turn with the cards of its hand that it can pay for, or a pass.
  struct Play {
    bool answers = true;      // false: it says nothing, as a player who has gone quiet
    bool continues = false;   // buys a continue when it falls; else it declines
    std::string silent_from;  // goes quiet when a frame of this name arrives
  };
  void play(const Play& how) { m_play = how; }
  // Its seat in the room.
  room::Member member() const;
  // Comes back to the battle that it dropped out of, with the token that it was told last, and
  // says that it is ready once it is let in: the answer's code, or -1 without one.
  int32_t comeback() { return comeback(m_token); }
  int32_t comeback(const std::string& token);
  const std::string& comebackToken() const { return m_token; }
  // The cards of its hand, as the battle has dealt and played them.
  const std::vector<BATTLE5_CARD_TYPE>& hand() const { return m_hand; }
  bool isConnected() const;

  template <room::Message M>
  void send(const M& message) {
    write(M::kName, room::encode(message).value());
  }
  void write(std::string_view method_name, std::string_view body);

  // Steps the world until the condition holds, for at least this long in real time too, since the
  // room server answers on a thread of its own.
  static bool stepUntil(const std::function<bool()>& condition, double seconds = 10);
  // Every guest reads and answers what has come, as in a frame of theirs; a loop that settles the
  // background without stepping the world calls it for each of its rounds.
  static void pollEvery();
  // The same without a frame: the world's clock stands still while the server answers.
  static bool settleUntil(const std::function<bool()>& condition, double real_seconds = 10);
  // Steps the world until a frame of this name has come since the last `clearHeard`.
  bool waitFor(std::string_view method_name, double seconds = 10);
  // The same while the world's clock stands still, so that no deadline of the server passes.
  bool hears(std::string_view method_name, double real_seconds = 10);
  // The frames heard, oldest first.
  std::vector<room::Frame> heard;
  void clearHeard() { heard.clear(); }
  // The body of the latest frame of this name, read into its record.
  template <room::Message M>
  M last() const {
    M message;
    for (auto frame = heard.rbegin(); frame != heard.rend(); ++frame) {
      if (frame->method_name != M::kName) continue;
      const std::string error = room::decode(frame->csvdata, message);
      if (!error.empty()) fail("The guest cannot read {}: {}", M::kName, error);
      return message;
    }
    fail("The guest heard no {}", M::kName);
  }
  int32_t count(std::string_view method_name) const;
  // What broke the protocol in what the server sent; nothing is read after it.
  const std::string& malformed() const { return m_reader.error(); }

  // Reads what has arrived; the world's background calls it between frames.
  void poll();

 private:
  bool connect(const proto::BattleSvInfo& server);
  // What a player's client answers with, when it has presented the frame.
  void answer(const room::Frame& frame);
  void answerArena(const room::Frame& frame);
  void follow(std::string_view commands);
  room::CardPlay choosePlay() const;

  SandboxHost& m_sandbox;
  int32_t m_userid;
  DRAVEL_TYPE m_type;
  std::unique_ptr<LineStream> m_stream;
  room::FrameReader m_reader;
  std::optional<Play> m_play;
  int64_t m_roomid = 0;
  bool m_is_arena = false;
  bool m_is_arena_host = false;
  std::string m_token;
  std::vector<BATTLE5_CARD_TYPE> m_hand;
  std::map<BATTLE5_CARD_TYPE, int32_t> m_costs;
  int32_t m_cost = 0;
};
