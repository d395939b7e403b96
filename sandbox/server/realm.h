#pragma once

#include <random>
#include <typeindex>

#include "sandbox/rooms/arena_directory.h"
#include "sandbox/rooms/race_directory.h"
#include "sandbox/rooms/room_directory.h"
#include "sandbox/rules/arbiter.h"
#include "sandbox/server/store.h"
#include "shared/masterdata/data_container.h"

namespace sandbox {

// What all requests to one server share.
class Realm {
 public:
  // Without a data folder nothing outlasts the server.
  Realm(const std::string& data_dir, std::string address, uint32_t seed);

  Store store;
  bool posts_notices = false;
  // The battles that the server computes, by account. Like a real server's cache, they do not
  // outlast it.
  std::map<int32_t, rules::Arbiter> battles;
  // The passes to the room server, and the rooms open there.
  RoomDirectory rooms;
  // The same for the team race's rooms and floors.
  RaceDirectory races;
  // And for the arena's live matches.
  ArenaDirectory arena;

  // A room id that no launch over this store has handed out before, for the room server's rooms.
  int64_t newRoomId();

  // The address of a file that the packer has put among the served ones.
  std::string urlOf(std::string_view served_path) const;
  const std::string& address() const { return m_address; }

  // From 0 up to but not including `count`.
  int32_t random(int32_t count);

  // The server's own copy of a master table, loaded at the first use.
  template <std::derived_from<IDataContainerBase> Table>
  const Table& table() {
    if (!m_tables.contains(typeid(Table))) load(typeid(Table), std::make_unique<Table>());
    return static_cast<const Table&>(*m_tables.at(typeid(Table)));
  }

  // Opens a session, which ends the account's earlier one, and gives its first key.
  std::string openSession(int32_t userid);
  struct Ticket {
    int32_t userid;
    std::string next_key;
  };
  // Trades a key for the next. It stays good until that is used, in case the reply gets lost.
  std::optional<Ticket> redeem(std::string_view key);
  // What the last request sent with this used key was answered: the same request sent again with
  // it (a reply lost on its way) gets that answer once more, and is not carried out twice.
  std::optional<std::string> answerOf(std::string_view key, std::string_view request);
  void keepAnswer(std::string_view key, std::string request, std::string answer);
  void dropSessions() { m_sessions.clear(); }

 private:
  struct Session {
    std::string used_key;
    std::string next_key;
    // The last request made with `used_key`, and its answer.
    std::string request;
    std::string answer;
  };
  Session* sessionOfUsed(std::string_view key);

  void load(std::type_index type, std::unique_ptr<IDataContainerBase> table);

  std::string m_address;
  std::mt19937 m_random;
  std::map<std::type_index, std::unique_ptr<IDataContainerBase>> m_tables;
  std::map<int32_t, Session> m_sessions;
};

}  // namespace sandbox
