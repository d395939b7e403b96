#pragma once

#include "app/session/stored_progress.h"
#include "engine/io/paths.h"
#include "support/app_test.h"
#include "support/client_processes.h"

// The test fixture of a journey whose players are processes of their own (`ClientProcesses`).
// The parent's test starts the roles; each role's test begins with `playAsChild` and waits on the
// other players with `waitReal`, as its player would, in real time.
template <std::derived_from<AppTest> Base>
class ClientRoles : public Base {
 protected:
  using Base::Base;

  // A sanitized build plays these journeys in-process only: each role would be a sanitized client
  // drawing its frames in real time beside the others, more than the machine can keep up with
  // while the rest of the tests run. The plain build plays them.
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    if (!ClientProcesses::role()) GTEST_SKIP() << "journeys of client processes run unsanitized";
#endif
    Base::SetUp();
  }

  // However slow the machine, the other player has done its part long before this.
  static constexpr double kWaitSeconds = 120;

  // A role of the journey: the test that its process plays, on its own device.
  struct Role {
    std::string_view name;
    std::string_view test;
    std::string_view device;
    // The test that a client killed in this role plays once it is started again; none for a role
    // whose client is not killed.
    std::string_view restarted = {};
  };

  // In the parent: plays each role in a client process of its own, against this sandbox, and
  // expects each to end well within `seconds`, a killed one started again once. `afterwards` runs
  // once they have all ended, while the notes that they left can still be read.
  void playEachRole(std::initializer_list<Role> roles, double seconds,
                    const std::function<void()>& afterwards = {}) {
    ClientProcesses clients;
    for (const Role& role : roles) {
      clients.start(std::string(role.name), role.test, role.device, this->server);
      if (!role.restarted.empty())
        clients.restartWhenKilled(std::string(role.name), role.restarted);
    }
    const std::map<std::string, int> codes = clients.wait(this->server, seconds);
    for (const Role& role : roles) {
      EXPECT_EQ(codes.at(std::string(role.name)), 0) << role.name;
      if (!role.restarted.empty()) {
        EXPECT_EQ(clients.starts(std::string(role.name)), 2) << role.name << " was started again";
      }
    }
    if (afterwards) afterwards();
  }

  // In a child: this process's client plays from home, on its own account, against the parent's
  // sandbox, in the data folder that the parent keeps for the role. Its player's frames keep to
  // real time, as the server's clock does.
  void playAsChild() {
    ASSERT_TRUE(ClientProcesses::role()) << "a role is played in a process of its own";
    this->player = Player(&ClientProcesses::stepFrame);
    Paths::setDataFolder(ClientProcesses::dataFolder());
    this->other_server_overrides = ClientProcesses::serverOverrides();
    this->useDevice(ClientProcesses::device());
    this->launchInto(SCENE_HOME);
  }

  // In a child started again after its client was killed: the client starts from its title on the
  // data folder that the killed one left, as a player who opens the app again.
  void restartAsChild() {
    ASSERT_TRUE(ClientProcesses::role()) << "a role is played in a process of its own";
    Paths::setDataFolder(ClientProcesses::dataFolder());
    this->other_server_overrides = ClientProcesses::serverOverrides();
    StoredProgress::set_firstDownloadComplete(false);
    this->launch();
    this->player.tap("TAP TO START");
  }

  // Steps in real time until the condition holds. When it never does, the test fails with what
  // was waited for and a screenshot named after the journey and the role.
  bool waitReal(const std::function<bool()>& condition, std::string_view what,
                double seconds = kWaitSeconds) {
    const bool held = ClientProcesses::stepUntil(condition, seconds);
    EXPECT_TRUE(held) << "waited in vain for " << what;
    if (!held) {
      const auto* test = testing::UnitTest::GetInstance()->current_test_info();
      this->player.screenshot(fmt::format("{}_failed_{}", test ? test->test_suite_name() : "roles",
                                          ClientProcesses::role().value_or("parent")));
    }
    return held;
  }
};
