#pragma once

#include "net/proto_mgr.h"
#include "support/sandbox_host.h"
#include "support/world_test.h"

// The client's network layer, without the rest of the application, in front of a sandbox.
class SandboxTest : public WorldTest {
 protected:
  static constexpr int32_t kStartTime = 1'700'000'000;

  struct Dialog {
    std::string text;
    ERROR_DIALOG_CB action;
  };

  template <class Data>
  struct Reply {
    Ptr<Data> data;
    proto::CommonReceiveData cmndata;
  };

  SandboxTest();

  // Logs in and connects; `requests` then starts afresh.
  void logIn();
  // The same for an account that has a user.
  void logInAsUser();
  // Steps until no request is left.
  void finishRequests();

  // Finishes the requests, and gives the last reply that the hook got; no `data` if it got none.
  template <class Data>
  Reply<Data> await(proto::RecordHook<Data>& hook) {
    Reply<Data> reply;
    Object listener;
    hook += bind(&listener, [&](const Ptr<Data>& data, const proto::CommonReceiveData& cmndata) {
      reply = {data, cmndata};
    });
    finishRequests();
    return reply;
  }
  // Throws when the hook got nothing.
  proto::CommonReceiveData await(proto::BareHook<void>& hook);

  SandboxHost server;
  std::vector<Dialog> dialogs;
  bool has_wall = false;
};
