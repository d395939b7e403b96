#pragma once

#include <typeindex>

#include "net/room/pvp_messages.h"
#include "net/room/tbp_client.h"

namespace room {

// A group of result commands that the room server computed, for the battle's interpreter.
struct ResultGroup {
  std::string name;  // "Recv" and the message's name, by which the battle answers it
  std::string text;
  bool is_immediate = false;
  bool is_force_wait = false;
  bool is_self_only = false;
};

// The client of a team battle's, team race's or live arena battle's room: it reads each server
// message into its record and raises that record's event, and hands the result commands to
// `resultGroup` after the event of the message that carried them.
//
//   client.received<RoomMemberInfo>() += bind(this, &BattlesvMgr::OnRoomMember);
//   if (!client.send(Chat{.msg_id = stamp})) ...
class BattlesvClient : public TbpClient {
 public:
  enum class Layout { TEAMBATTLE, TEAMRACE, PVP };

  explicit BattlesvClient(Layout layout = Layout::TEAMBATTLE);

  Layout layout() const { return m_layout; }
  // The event of a message that this layout reads; asking for another throws.
  template <Message M>
  Event<const M&>& received();

  Event<const ResultGroup&> resultGroup;

  // The way back into a room whose link was lost; a race's session sends it by its own name.
  bool SendComeback(const Comeback& message) { return send(message); }
  bool SendComeback2(const Comeback& message) { return SendComeback(message); }

 private:
  template <Message M>
  void listen();
  template <Message... Ms>
  void listenAll() {
    (listen<Ms>(), ...);
  }
  void listenForGroups();
  void noteLinkNotices();
  // A message read into its record whose body, or part of it, is then staged as a group.
  template <Message M>
  void listenThenStage(std::string_view group,
                       std::string (*commandsOf)(const M&, std::string_view));
  // Ends the link for a malformed message, and gives false for its handler.
  // Ends the link for a message that cannot be read; the handler's answer.
  int32_t refuse(std::string_view name, std::string_view error);
  // The diagnostic line of a message that arrived; a body that holds a token is left out of it.
  static void noteReceived(std::string_view name, std::string_view csvdata, bool holds_token);
  // What the diagnostics put before the name of a message that arrived.
  static constexpr std::string_view kReceivedPrefix = "Recv";
  // A group is noted by the name of its group; a message may name itself otherwise.
  template <Message M>
  static std::string_view noteName() {
    if constexpr (Group<M>) {
      return M::kGroup.substr(kReceivedPrefix.size());
    } else if constexpr (requires { M::kNoteName; }) {
      return M::kNoteName;
    } else {
      return M::kName;
    }
  }
  template <Message M>
  static void noteReceived(std::string_view csvdata) {
    noteReceived(noteName<M>(), csvdata, HoldsToken<M>);
  }

  Layout m_layout;
  std::map<std::type_index, std::shared_ptr<void>> m_events;
};

// The client of a live arena battle's room: the arena's forms of the room, member, comeback and
// input time records, and the retire answer, matching progress and server change besides.
class PvPsvClient : public BattlesvClient {
 public:
  using CardPlays = std::array<CardPlaySlot, kCardPlayMax>;

  PvPsvClient();

  // The arena's room forms. The room type is the arena's battle mode; a ranked battle's room has no
  // password.
  bool SendRoomCreateRequestPvP(int32_t userid, int32_t room_type, std::string room_pass,
                                DRAVEL_TYPE dravel_type, int32_t fieldid, int32_t pvp_rank,
                                std::string auth_token, std::string signature);
  bool SendRoomEnterRequestPvP(int32_t userid, int64_t roomid, std::string room_pass,
                               DRAVEL_TYPE dravel_type, int32_t rank, std::string auth_token,
                               std::string signature);
  // A member's plays, its own or those made for it; member and target types are the host's.
  bool SendCardPlayPvP(Member member_type, const CardPlays& cards, int32_t sphr_slot,
                       int32_t sphr_target);
  bool SendCardPlayTimeupPvP(Member member_type, const CardPlays& cards, int32_t sphr_slot,
                             int32_t sphr_target);
  bool SendCardPlayPlanPvP(Member member_type, const std::array<int32_t, kCardPlayMax>& cards,
                           int32_t sphr);
  bool SendCardPlayAutoPvP(Member member_type);
  bool SendCardPlayFinishPvP();

  // A record that reads well but cannot be taken ends the link as a malformed one does.
  void refuse(std::string complaint) { failMalformed(std::move(complaint)); }
};

template <Message M>
Event<const M&>& BattlesvClient::received() {
  const auto found = m_events.find(typeid(M));
  if (found == m_events.end()) fail("This room client does not read {}", M::kName);
  return *static_cast<Event<const M&>*>(found->second.get());
}

template <Message M>
void BattlesvClient::listen() {
  auto event = std::make_shared<Event<const M&>>();
  m_events.emplace(typeid(M), event);
  RegistRecvMethod(std::string(M::kName), [this, event = event.get()](std::string_view csvdata) {
    noteReceived<M>(csvdata);
    M message;
    if (const std::string error = decode(csvdata, message); !error.empty()) {
      return refuse(M::kName, error);
    }
    (*event)(message);
    if constexpr (Group<M>) {
      resultGroup({std::string(M::kGroup), std::move(message.result_cmd), M::kTraits.is_immediate,
                   M::kTraits.is_force_wait, M::kTraits.is_self_only});
    }
    return kTaken;
  });
}

}  // namespace room
