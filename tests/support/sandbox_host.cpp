#include "support/sandbox_host.h"

#include "engine/core/text.h"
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

// While an answer is held back on purpose, frames must go on without it.
void adjustPatience() {
  const bool is_delaying = std::ranges::any_of(g_hosts, &SandboxHost::isDelaying);
  if (std::exchange(g_was_delaying, is_delaying) == is_delaying) return;
  Background::setPatience(is_delaying ? 0 : kUsualPatience);
}

BackgroundSource::State serveAll() {
  bool was_busy = false;
  for (SandboxHost* host : g_hosts) was_busy |= host->serve(0);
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
