#include "sandbox/rooms/room_directory.h"

#include "engine/io/digest.h"

namespace sandbox {
namespace {

constexpr size_t kTokenBytes = 16;
constexpr size_t kSecretBytes = 32;
// Room ids look like the game's: large, and never a small number that a player could guess.
constexpr int64_t kFirstRoomId = 700'000'000;

}  // namespace

RoomDirectory::RoomDirectory(uint32_t seed)
    : m_secret(secureRandomBytes(kSecretBytes)), m_last_roomid(kFirstRoomId + seed % 1000 * 1000) {}

std::string RoomDirectory::signatureOf(std::string_view token, int32_t userid) const {
  return toHex(sha1Of(fmt::format("{}|{}|{}", m_secret, token, userid)));
}

proto::BattleSvInfo RoomDirectory::issue(const Pass& pass) {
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
  if (found == m_passes.end() || found->second.userid != userid) return std::nullopt;
  if (signature != signatureOf(token, userid)) return std::nullopt;
  const Pass pass = found->second;
  m_passes.erase(found);
  if (pass.expires < Time::realNow()) return std::nullopt;
  return pass;
}

}  // namespace sandbox
