#include "support/sandbox_host.h"

#include <thread>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/quests.h"

namespace {

constexpr double kUsualPatience = 60;

std::vector<SandboxHost*> g_hosts;
bool g_was_delaying = false;
// The frame whose serving last waited for the room servers to read what had come.
int64_t g_last_read_frame = -1;

// While an answer is held back on purpose, frames must go on without it.
void adjustPatience() {
  const bool is_delaying = std::ranges::any_of(g_hosts, &SandboxHost::isDelaying);
  if (std::exchange(g_was_delaying, is_delaying) == is_delaying) return;
  Background::setPatience(is_delaying ? 0 : kUsualPatience);
}

// What the room servers send is in the members' sockets before the next frame, so that the room
// network costs no virtual time either, however late its thread runs. Only a few frames' worth is
// waited for: a member that reads nothing fills its socket and holds the frames up no longer.
constexpr size_t kMostRoomBytesAwaited = 64 << 10;
constexpr auto kLongestRoomWrite = std::chrono::milliseconds(200);

void awaitRoomWrites() {
  const auto unwritten = [] {
    size_t bytes = 0;
    for (const SandboxHost* host : g_hosts) bytes += host->unwrittenRoomBytes();
    return bytes;
  };
  const auto until = std::chrono::steady_clock::now() + kLongestRoomWrite;
  for (size_t bytes = unwritten(); bytes > 0 && bytes <= kMostRoomBytesAwaited;
       bytes = unwritten()) {
    if (std::chrono::steady_clock::now() > until) return;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// The other way round, what the members sent in the frames before is read by the room servers'
// thread before they serve the next one, however late that thread runs: else the clock of the
// frames runs on while a ping, a play or a finish waits in a socket, until a deadline passes that
// no player could have missed. It is waited for once a frame only: an answer that a member sends
// while the rooms serve this frame is theirs in the next one at the latest, as on an idle machine,
// and the rooms and their members do not play a whole battle between two frames.
void awaitRoomReads() {
  const auto unread = [] {
    size_t bytes = 0;
    for (const SandboxHost* host : g_hosts) bytes += host->unreadRoomBytes();
    return bytes;
  };
  const auto until = std::chrono::steady_clock::now() + kLongestRoomWrite;
  while (unread() > 0 && std::chrono::steady_clock::now() <= until) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

BackgroundSource::State serveAll() {
  bool was_busy = false;
  if (Time::frameCount() != std::exchange(g_last_read_frame, Time::frameCount())) awaitRoomReads();
  for (SandboxHost* host : g_hosts) was_busy |= host->serve(0);
  awaitRoomWrites();
  adjustPatience();
  return was_busy ? BackgroundSource::State::Moving : BackgroundSource::State::Idle;
}

const BackgroundSource kSandboxes(&serveAll);

}  // namespace

SandboxHost::SandboxHost(const Options& options) : Server(options) {
  arrived += [this](const std::string& path, const std::string& body) {
    const std::string& name = requests.emplace_back(fileNameOf(path));
    m_last_json[name] = body.substr(std::min(body.find('{'), body.size()));
  };
  g_hosts.push_back(this);
}

SandboxHost::~SandboxHost() {
  std::erase(g_hosts, this);
  adjustPatience();
}

std::string SandboxHost::settingsOverrides() const {
  const std::string usual = std::to_string(kDefaultPort);
  auto lines = split(readFile(Paths::content() + "/resources/settings/settings.cfg"), '\n');
  std::erase_if(lines, [&](const std::string& line) { return !containsText(line, usual); });
  return replaceAll(join(lines, "\n"), usual, std::to_string(port()));
}

int32_t SandboxHost::createUser(std::string_view uuid, const std::string& name, DRAVEL_TYPE type) {
  int32_t userid = 0;
  realm().store.transact([&] {
    userid = realm().store.createAccount();
    realm().store.linkDevice(uuid, userid);
  });
  const auto start = [&](sandbox::Call& call) {
    sandbox::createUser(call, name, type);
    call.state<sandbox::Attendance>() = {.first_time = call.now, .last_time = call.now, .days = 1};
    call.state<sandbox::BeginnerQuests>().cleared = 1;
  };
  edit(start, userid);
  return userid;
}

void SandboxHost::edit(const std::function<void(sandbox::Call&)>& change, int32_t userid) {
  sandbox::Call call(realm(), userid);
  realm().store.transact([&] { change(call); });
}
