/*
 * Hands out one-time signed passes for the room server and keeps the lobby's holds on seats. A
 * pass is stored under its random token by issue and taken out by redeem, which recomputes the
 * signature instead of looking it up. Holds live in a separate list, and changes to them queue
 * notices that takeReserveNotices hands over in order. Time::realNow decides both kinds of expiry.
 */
#include "sandbox/rooms/room_directory.h"

#include "engine/io/digest.h"

namespace sandbox {
namespace {

constexpr size_t kTokenBytes = 16;
constexpr size_t kSecretBytes = 32;
// Room ids look like the game's: large, and never a small number that a player could guess.
constexpr int64_t kFirstRoomId = 700'000'000;

}  // namespace

// The seed picks one of 1000 blocks of 1000 ids: seed 1234 gives 1234 % 1000 * 1000 = 234000, so
// the first nextRoomId returns 700234001.
RoomDirectory::RoomDirectory(uint32_t seed)
    : m_secret(secureRandomBytes(kSecretBytes)), m_last_roomid(kFirstRoomId + seed % 1000 * 1000) {}

std::string RoomDirectory::signatureOf(std::string_view token, int32_t userid) const {
  return toHex(sha1Of(fmt::format("{}|{}|{}", m_secret, token, userid)));
}

proto::BattleSvInfo RoomDirectory::issue(const Pass& pass) {
  // Expired passes that nobody redeemed are cleared here; no timer does it.
  std::erase_if(m_passes, [](const auto& each) { return each.second.expires < Time::realNow(); });
  const std::string token = toHex(secureRandomBytes(kTokenBytes));
  Pass kept = pass;
  kept.expires = Time::realNow() + kPassSeconds;
  m_passes.emplace(token, kept);
  return {.host = host,
          .port = static_cast<uint16_t>(port),
          .auth_token = token,
          .signature = signatureOf(token, pass.userid)};
}

std::optional<RoomDirectory::Pass> RoomDirectory::redeem(std::string_view token,
                                                         std::string_view signature,
                                                         int32_t userid) {
  const auto found = m_passes.find(token);
  // A wrong user or signature leaves the pass stored, so its holder can still use it; an expired
  // pass is used up by the erase below.
  if (found == m_passes.end() || found->second.userid != userid) return std::nullopt;
  if (signature != signatureOf(token, userid)) return std::nullopt;
  const Pass pass = found->second;
  m_passes.erase(found);
  if (pass.expires < Time::realNow()) return std::nullopt;
  return pass;
}

bool RoomDirectory::reserve(int64_t roomid, size_t seat, int32_t userid, double seconds) {
  const auto listing = rooms.find(roomid);
  if (listing == rooms.end() || seat >= listing->second.seat_userids.size()) return false;
  if (isTaken(listing->second, seat, userid)) return false;
  // Comes after the checks, so a refused call leaves the player's earlier hold alone. It also
  // queues the release before the new hold: moving from seat 1 to 2 tells of 1 freed, then 2 held.
  cancelReserve(userid);
  m_reservations.push_back(
      {.roomid = roomid, .seat = seat, .userid = userid, .expires = Time::realNow() + seconds});
  m_reserve_notices.push_back({.roomid = roomid, .seat = seat, .is_reserved = true});
  return true;
}

void RoomDirectory::cancelReserve(int32_t userid, bool is_told) {
  std::erase_if(m_reservations, [&](const Reservation& held) {
    if (held.userid != userid) return false;
    if (is_told) m_reserve_notices.push_back({.roomid = held.roomid, .seat = held.seat});
    return true;
  });
}

bool RoomDirectory::isTaken(const Listing& listing, size_t seat, int32_t userid) const {
  const int32_t sitter = listing.seat_userids.at(seat);
  if (sitter > 0 && sitter != userid) return true;
  // An expired hold stops counting at once, even if takeReserveNotices has not removed it yet.
  return std::ranges::any_of(m_reservations, [&](const Reservation& held) {
    return held.roomid == listing.roomid && held.seat == seat && held.userid != userid &&
           held.expires >= Time::realNow();
  });
}

std::vector<RoomDirectory::ReserveNotice> RoomDirectory::takeReserveNotices() {
  // A hold also ends when its room leaves the listing, for instance because its battle began.
  std::erase_if(m_reservations, [&](const Reservation& held) {
    if (held.expires >= Time::realNow() && rooms.contains(held.roomid)) return false;
    m_reserve_notices.push_back({.roomid = held.roomid, .seat = held.seat});
    return true;
  });
  return std::exchange(m_reserve_notices, {});
}

std::optional<double> RoomDirectory::nextReserveExpiry() const {
  if (m_reservations.empty()) return std::nullopt;
  return std::ranges::min(m_reservations, {}, &Reservation::expires).expires;
}

}  // namespace sandbox
