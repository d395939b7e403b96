/*
 * Keeps the state that requests share, above all the sessions, whose keys form a chain.
 * openSession gives the first key, redeem trades a key for the next, keepAnswer files a reply
 * under the key just used, and answerOf gives it again when the same request returns with that
 * key. Sessions live in memory and end with the Realm, while room and floor ids are moved past
 * those the store remembers.
 */
#include "sandbox/server/realm.h"

#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "sandbox/server/handlers/room_results.h"
#include "sandbox/server/handlers/team_race.h"

namespace sandbox {
namespace {

constexpr size_t kKeyBytes = 16;

std::string databasePath(const std::string& data_dir) {
  if (data_dir.empty()) return "";
  makeFolder(data_dir);
  return joinPath(data_dir, "sandbox.db");
}

std::string newKey() { return toHex(secureRandomBytes(kKeyBytes)); }

}  // namespace

Realm::Realm(const std::string& data_dir, std::string address, uint32_t seed)
    : store(databasePath(data_dir)),
      rooms(seed),
      races(seed),
      arena(seed),
      m_address(std::move(address)),
      m_random(seed) {
  store.transact([&] {
    rooms.goPast(lastRoomIdIssued(store));
    races.goPastFloor(lastFloorIdHeld(store));
  });
}

// The id is recorded before it is handed out, so a crash in between can skip an id but not issue
// it twice.
int64_t Realm::newRoomId() {
  const int64_t roomid = rooms.nextRoomId();
  store.transact([&] { keepRoomIdIssued(store, roomid); });
  return roomid;
}

std::string Realm::urlOf(std::string_view served_path) const {
  return fmt::format("{}served/{}", m_address, served_path);
}

int32_t Realm::random(int32_t count) {
  return count > 0 ? std::uniform_int_distribution(0, count - 1)(m_random) : 0;
}

void Realm::load(std::type_index type, std::unique_ptr<IDataContainerBase> table) {
  table->loadFromFolder(joinPath(Paths::content(), "bundles"));
  m_tables[type] = std::move(table);
}

std::string Realm::openSession(int32_t userid) {
  return (m_sessions[userid] = {.next_key = newKey()}).next_key;
}

std::optional<Realm::Ticket> Realm::redeem(std::string_view key) {
  if (key.empty()) return std::nullopt;
  for (auto& [userid, session] : m_sessions) {
    // A new key forgets the answer that the old one kept.
    if (key == session.next_key) session = {.used_key = session.next_key, .next_key = newKey()};
    // Also true right after the trade above. With next key B, sending B gives C; sending B again
    // gives C again, and once C is used B is refused.
    if (key == session.used_key) return Ticket{userid, session.next_key};
  }
  return std::nullopt;
}

Realm::Session* Realm::sessionOfUsed(std::string_view key) {
  for (auto& [userid, session] : m_sessions) {
    // used_key is empty until the first trade, so an empty key would otherwise match a fresh
    // session.
    if (!key.empty() && key == session.used_key) return &session;
  }
  return nullptr;
}

std::optional<std::string> Realm::answerOf(std::string_view key, std::string_view request) {
  const Session* session = sessionOfUsed(key);
  if (!session || session->answer.empty() || session->request != request) return std::nullopt;
  return session->answer;
}

void Realm::keepAnswer(std::string_view key, std::string request, std::string answer) {
  if (Session* session = sessionOfUsed(key)) {
    session->request = std::move(request);
    session->answer = std::move(answer);
  }
}

}  // namespace sandbox
