#pragma once

#include <sys/types.h>

#include "engine/io/files.h"
#include "support/sandbox_host.h"

// Plays a journey with several real clients: each is this test program started again as a process
// of its own, with a filter that names one role's test, a data folder of its own and the address
// of the parent's sandbox in its environment. The parent serves the sandbox while they play, and
// ends every child that is still running when one fails or the bound has passed. A role that is
// killed may be started again on the same data folder, as a player starts the game again.
//
//   ClientProcesses clients;
//   clients.start("host", "TwoClients.DISABLED_Host", host_device, server);
//   clients.start("guest", "TwoClients.DISABLED_Guest", guest_device, server);
//   EXPECT_THAT(clients.wait(server, 240), Each(0));
class ClientProcesses {
 public:
  // In a child: the role that it plays, the device whose account it uses and the lines that lead
  // its client to the parent's sandbox. Nothing in the parent.
  static std::optional<std::string> role();
  static std::string device();
  static std::string serverOverrides();
  // The data folder that the parent keeps for the role, which outlives a kill of its process.
  static std::string dataFolder();
  // In a child: leaves a note under the key for the parent, and for the other roles, to read: what
  // its player saw, to be set beside what another saw. A later note under the key replaces it.
  static void post(std::string_view key, std::string_view text);
  // In any process: the note left under the key, if one has been.
  static std::optional<std::string> note(std::string_view key);
  // One frame of the client's world, kept to real time, so that the client's clock runs no faster
  // than the server's: another process answers in real time. A child's player steps by it.
  static void stepFrame();
  // Steps the client's world until the condition holds, for at least this long in real time as well
  // as on the virtual clock.
  static bool stepUntil(const std::function<bool()>& condition, double seconds = 60);

  ClientProcesses() = default;
  ClientProcesses(const ClientProcesses&) = delete;
  ~ClientProcesses();

  // `test` is the full name of the role's test, which a normal run leaves out as disabled.
  void start(std::string role, std::string_view test, std::string_view device,
             const SandboxHost& server);
  // When the role's process is killed, it is started once more with this test, on the same device
  // and data folder; its exit code is then the new process's.
  void restartWhenKilled(const std::string& role, std::string_view test);
  // Serves the sandbox until every child has ended, and gives each role's exit code: -1 for one
  // that was killed or was ended because the bound passed or another failed. `between` runs after
  // each round of serving.
  std::map<std::string, int> wait(SandboxHost& server, double seconds,
                                  const std::function<void()>& between = {});
  // How many times the role's process was started.
  int32_t starts(const std::string& role) const;

 private:
  struct Child {
    std::string role;
    std::string device;
    std::unique_ptr<TemporaryFolder> folder;
    pid_t pid = 0;
    std::optional<int> code;
    bool was_killed = false;
    std::string restart_test;
    int32_t starts = 0;
  };

  void spawn(Child& child, std::string_view test);
  void killRunning();

  std::string m_server_overrides;
  std::vector<Child> m_children;
  // Where the children leave their notes.
  TemporaryFolder m_board;
};
