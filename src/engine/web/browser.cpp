/*
 * Runs the browser as a separate program and exchanges line-based messages with it over a socket
 * pair. Sending and receiving do not block: unsent text and unfinished lines wait in buffers until
 * the next call. When the connection ends, the process moves to a list of leavers, which a system
 * in the poll phase reaps, or kills once its time is up.
 */
#include "engine/web/browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/window.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kProgramName = "dravel_browser";
// A browser that is still there this long after its pipe was closed has hung.
constexpr std::chrono::seconds kTimeToLeave(5);
// What is longer is no message of a page.
constexpr size_t kLongestLine = 1 << 20;

struct Leaver {
  pid_t process;
  Clock::time_point deadline;
};

Browser::Starter g_starter;
std::vector<Leaver> g_leavers;

void reapLeavers() {
  std::erase_if(g_leavers, [](const Leaver& leaver) {
    // Zero means still running. Anything else means that it was reaped or is no longer a child, so
    // it can be forgotten.
    if (waitpid(leaver.process, nullptr, WNOHANG) != 0) return true;
    // The entry stays after the kill, so that a later pass collects the process and leaves no
    // zombie.
    if (Clock::now() > leaver.deadline) kill(leaver.process, SIGKILL);
    return false;
  });
}

const FrameSystem kReap(Phase::Poll, reapLeavers);

// Zero when it could not be started.
pid_t spawn(std::string path, int pipeEnd) {
  std::string parentWindow = std::to_string(GameWindow::x11Id());
  char* const arguments[] = {path.data(), parentWindow.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The order matters: the pipe is copied to its agreed descriptor before those above it are
  // closed, as the original may be among them.
  posix_spawn_file_actions_adddup2(&actions, pipeEnd, BrowserMessage::kDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&actions, BrowserMessage::kDescriptor + 1);
  pid_t process = 0;
  const int error = posix_spawn(&process, path.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? process : 0;
}

class BrowserProcess final : public Browser {
 public:
  explicit BrowserProcess(const std::string& path) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    m_pipe = ends[0];
    m_process = spawn(path, ends[1]);
    // With this end still open here, the browser's exit would not show up as the end of the
    // stream.
    close(ends[1]);
    if (m_process == 0) hangUp();
  }
  BrowserProcess(const BrowserProcess&) = delete;
  ~BrowserProcess() override { hangUp(); }

  void send(const BrowserMessage& message) override {
    m_unsent += message.line();
    flush();
  }

  std::optional<BrowserMessage> receive() override {
    // Text that did not fit earlier gets out here, even if nothing more is sent.
    flush();
    std::optional<BrowserMessage> message = BrowserMessage::take(m_received);
    while (!message && readMore()) message = BrowserMessage::take(m_received);
    return message;
  }

  bool isAlive() const override { return m_pipe >= 0; }

 private:
  // A broken pipe is noticed by reading, after the browser's last words.
  void flush() {
    if (!isAlive() || m_unsent.empty()) return;
    const ssize_t sent =
        ::send(m_pipe, m_unsent.data(), m_unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    // After a partial send the rest stays in order; a full socket leaves everything for the next
    // flush.
    if (sent > 0) m_unsent.erase(0, sent);
  }

  bool readMore() {
    if (!isAlive()) return false;
    std::array<char, 16 * 1024> chunk;
    const ssize_t count = recv(m_pipe, chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    // Zero means that the other side has closed. The buffer holds no complete message at this
    // point, so its length is that of one unfinished line.
    if (count <= 0 || m_received.size() > kLongestLine) {
      hangUp();
      return false;
    }
    m_received.append(chunk.data(), count);
    return true;
  }

  void hangUp() {
    // Both members are cleared as they are handed on, so a second call, such as the destructor's,
    // does nothing.
    if (isAlive()) close(std::exchange(m_pipe, -1));
    if (m_process) g_leavers.push_back({std::exchange(m_process, 0), Clock::now() + kTimeToLeave});
  }

  int m_pipe = -1;
  pid_t m_process = 0;
  std::string m_unsent;
  std::string m_received;
};

}  // namespace

std::unique_ptr<Browser> Browser::start() {
  // A starter that has been set takes the place of the program beside the engine's own.
  return g_starter ? g_starter() : startProgram(joinPath(Paths::program(), kProgramName));
}

std::unique_ptr<Browser> Browser::startProgram(const std::string& path) {
  return std::make_unique<BrowserProcess>(path);
}

void Browser::setStarter(Starter starter) { g_starter = std::move(starter); }

}  // namespace engine
