#pragma once

#include "sandbox/server/handlers/account.h"
#include "sandbox/server/server.h"

using sandbox::Fault;

// A sandbox server on a free port, inside the test's process. It answers between frames and shares
// the virtual clock, so the network costs no time unless a fault says so.
class SandboxHost : public sandbox::Server {
 public:
  explicit SandboxHost(const Options& options = {});
  ~SandboxHost();

  // Lines for `SettingsMgr::addOverrides` that lead a client here.
  std::string settingsOverrides() const;

  // Gives a device an account with a user, as if it had played the intro. No login bonus or quest
  // reward is due today, and none has been paid.
  int32_t createUser(std::string_view uuid, const std::string& name = "Tester",
                     DRAVEL_TYPE type = DRAVEL_TYPE::MERCENARY);
  // Reads or changes an account's state as a handler would; by default the first account's.
  void edit(const std::function<void(sandbox::Call&)>& change, int32_t userid = 1);
  template <Record T>
  T state(int32_t userid = 1) {
    T copy;
    edit([&](sandbox::Call& call) { copy = call.state<T>(); }, userid);
    return copy;
  }

  // The last part of each request's path, in order of arrival: "login", "Connect", ...
  std::vector<std::string> requests;
  // What followed the session key in the latest request of this name.
  std::string lastJson(const std::string& name) const { return m_last_json.at(name); }

 private:
  std::map<std::string, std::string> m_last_json;
};
