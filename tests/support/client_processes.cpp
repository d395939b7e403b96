/*
 * Starts copies of the running test program and hands each its role, device, server, data folder
 * and board through environment variables, which the static getters read back in the child. The
 * parent's `wait` then loops: it serves the sandbox, steps its own world, collects ended children
 * and restarts a killed one if that was planned. Notes are plain files in one board folder that
 * parent and children share.
 */
#include "support/client_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/world.h"
#include "engine/io/background.h"

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace {

constexpr const char* kRoleVariable = "DRAVEL_CLIENT_ROLE";
constexpr const char* kDeviceVariable = "DRAVEL_CLIENT_DEVICE";
constexpr const char* kServerVariable = "DRAVEL_CLIENT_SERVER";
constexpr const char* kFolderVariable = "DRAVEL_CLIENT_FOLDER";
constexpr const char* kBoardVariable = "DRAVEL_CLIENT_BOARD";
constexpr double kServeSeconds = 0.02;
// Exit statuses run from 0 to 255, so -1 cannot be mistaken for one.
constexpr int kKilled = -1;
constexpr double kFrameSeconds = 1.0 / 30;

// An unset variable and an empty one give the same result, which is why `role` takes an empty text
// for no role.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<std::string> ClientProcesses::role() {
  const std::string value = variable(kRoleVariable);
  return value.empty() ? std::nullopt : std::optional(value);
}

std::string ClientProcesses::device() { return variable(kDeviceVariable); }

std::string ClientProcesses::serverOverrides() { return variable(kServerVariable); }

std::string ClientProcesses::dataFolder() { return variable(kFolderVariable); }

namespace {

// The board of this process's children, or of the parent whose child this process is.
std::string& boardFolder() {
  // Read from the environment once, at the first use. In the parent, `start` then overwrites it
  // with the path of its own board.
  static std::string folder = variable(kBoardVariable);
  return folder;
}

std::string notePath(std::string_view key) {
  if (boardFolder().empty()) fail("There is no board to leave the note {} on", key);
  return joinPath(boardFolder(), key);
}

}  // namespace

void ClientProcesses::post(std::string_view key, std::string_view text) {
  writeFile(notePath(key), text);
}

std::optional<std::string> ClientProcesses::note(std::string_view key) {
  const std::string path = notePath(key);
  if (!fileExists(path)) return std::nullopt;
  return readFile(path);
}

void ClientProcesses::stepFrame() {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  // Kept between calls, so that time spent in the caller shortens the next sleep. Lateness of up
  // to one frame, about 33 ms, is made up this way; beyond that the count restarts from now.
  static Clock::time_point next_frame;
  // A frame that came late starts the count again, rather than the frames after it catching up.
  if (Clock::now() > next_frame + kFrame) next_frame = Clock::now();
  Background::settle();
  World::step(kFrameSeconds);
  next_frame += kFrame;
  std::this_thread::sleep_until(next_frame);
}

bool ClientProcesses::stepUntil(const std::function<bool()>& condition, double seconds) {
  const double end = Time::realNow() + seconds;
  const auto real_end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    // Gives up only when both clocks have passed the bound. The condition is tested first, so one
    // that already holds costs no frame, and one that comes true in the last frame still counts.
    if (Time::realNow() > end && std::chrono::steady_clock::now() > real_end) return false;
    stepFrame();
  }
  return true;
}

ClientProcesses::~ClientProcesses() { killRunning(); }

void ClientProcesses::start(std::string role, std::string_view test, std::string_view device,
                            const SandboxHost& server) {
  m_server_overrides = server.settingsOverrides();
  // Lets `note` in the parent read the folder that `spawn` names to the children.
  boardFolder() = m_board.path();
  Child& child = m_children.emplace_back(Child{.role = std::move(role),
                                               .device = std::string(device),
                                               .folder = std::make_unique<TemporaryFolder>()});
  spawn(child, test);
}

// Reaches only children that exist already, so call it after `start` for that role and before
// `wait`.
void ClientProcesses::restartWhenKilled(const std::string& role, std::string_view test) {
  for (Child& child : m_children) {
    if (child.role == role) child.restart_test = test;
  }
}

int32_t ClientProcesses::starts(const std::string& role) const {
  for (const Child& child : m_children) {
    if (child.role == role) return child.starts;
  }
  return 0;
}

void ClientProcesses::spawn(Child& child, std::string_view test) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment.push_back(fmt::format("{}={}", kRoleVariable, child.role));
  environment.push_back(fmt::format("{}={}", kDeviceVariable, child.device));
  environment.push_back(fmt::format("{}={}", kServerVariable, m_server_overrides));
  environment.push_back(fmt::format("{}={}", kFolderVariable, child.folder->path()));
  environment.push_back(fmt::format("{}={}", kBoardVariable, m_board.path()));
  // The pointers lead into `texts`, which must stay unchanged until the spawn call returns. The
  // closing null marks the end of the list for `posix_spawn`.
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> all;
    for (std::string& text : texts) all.push_back(text.data());
    all.push_back(nullptr);
    return all;
  };
  std::vector<std::string> args = {"/proc/self/exe", fmt::format("--gtest_filter={}", test),
                                   "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(environment);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
    fail("The client process for {} did not start", child.role);
  }
  child.pid = pid;
  // Without a code the child counts as running again, so `wait` goes on polling it after a
  // restart. Its folder is left as the killed process had it.
  child.code.reset();
  ++child.starts;
}

std::map<std::string, int> ClientProcesses::wait(SandboxHost& server, double seconds,
                                                 const std::function<void()>& between) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const auto isRunning = [](const Child& child) { return !child.code; };
  // The server's clock goes with real time, as the clients' do.
  auto last = std::chrono::steady_clock::now();
  while (std::ranges::any_of(m_children, isRunning)) {
    server.serve(kServeSeconds);
    const auto now = std::chrono::steady_clock::now();
    // Steps by the time that the last round really took, not by `kServeSeconds`: if serving and
    // `between` took 0.05 s together, the world moves on by 0.05 s.
    World::step(std::chrono::duration<double>(now - last).count());
    last = now;
    if (between) between();
    for (Child& child : m_children) {
      int status = 0;
      // With WNOHANG, waitpid gives 0 for a child that still runs. A child with a code has been
      // reaped, so its pid must not be waited on again.
      if (child.code || waitpid(child.pid, &status, WNOHANG) != child.pid) continue;
      child.code = WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
      // A kill that the journey plans is followed by the player starting the game again.
      if (WIFSIGNALED(status) && !child.restart_test.empty() && !child.was_killed) {
        // Set before the restart, so a second kill is final and counts as a failure. `spawn` also
        // clears the code before `has_failed` is worked out below, so the planned kill does not
        // end the other roles.
        child.was_killed = true;
        spawn(child, child.restart_test);
      }
    }
    const bool has_failed = std::ranges::any_of(
        m_children, [](const Child& child) { return child.code && *child.code != 0; });
    // Gives every remaining child a code, which also ends the loop.
    if (has_failed || std::chrono::steady_clock::now() > end) killRunning();
  }
  std::map<std::string, int> codes;
  // Each child has a code once the loop is over. Children that share a role share one entry, and
  // the last one started wins.
  for (const Child& child : m_children) codes[child.role] = *child.code;
  return codes;
}

void ClientProcesses::killRunning() {
  for (Child& child : m_children) {
    if (child.code) continue;
    kill(child.pid, SIGKILL);
    // Reaps the process, so that none lingers as a zombie. The destructor comes through here
    // before the members that hold the folders are destroyed.
    waitpid(child.pid, nullptr, 0);
    child.code = kKilled;
  }
}
