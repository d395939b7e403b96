#pragma once

#include "shared/global/scene_id.h"
#include "support/client_processes.h"
#include "support/player.h"

// A journey whose roles are each played by a client process of its own (`ClientProcesses`).
template <class Journey>
class ClientRole : public Journey {
 protected:
  // `journey` names the screenshot of a wait in vain; `wait_seconds` bounds each wait.
  ClientRole(std::string journey, double wait_seconds)
      : m_journey(std::move(journey)), m_wait_seconds(wait_seconds) {}

  // In a child: its client plays against the parent's sandbox with the role's account, from home.
  void launchAsChild() {
    ASSERT_TRUE(ClientProcesses::role()) << "a role is played in a process of its own";
    this->other_server_overrides = ClientProcesses::serverOverrides();
    this->useDevice(ClientProcesses::device());
    this->launchInto(SCENE_HOME);
  }
  // Steps until the condition holds, as long as the other processes may take to answer. A wait in
  // vain fails the role and leaves a screenshot of where it stood.
  bool waitReal(const std::function<bool()>& condition, std::string_view what) {
    const bool held = ClientProcesses::stepUntil(condition, m_wait_seconds);
    EXPECT_TRUE(held) << "waited in vain for " << what;
    if (!held) {
      this->player.screenshot(fmt::format("{}_failed_{}", m_journey, *ClientProcesses::role()));
    }
    return held;
  }

 private:
  std::string m_journey;
  double m_wait_seconds;
};
