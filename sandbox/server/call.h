#pragma once

#include "net/api/core/popup.h"
#include "net/api/records/envelope.h"
#include "net/api/records/user.h"
#include "sandbox/server/realm.h"

namespace sandbox {

// One request of one account: what a handler works with.
class Call {
 public:
  Call(Realm& realm, int32_t userid);

  Realm& realm;
  const int32_t userid;
  // Unix seconds.
  const int32_t now;
  // These go out with the reply.
  proto::CommonReceiveData envelope;
  std::vector<proto::PopupInfo> popups;

  // A piece of this account's state; see `Store`.
  template <Record T>
  T& state() {
    return realm.store.state<T>(userid);
  }
  template <class Table>
  const Table& table() {
    return realm.table<Table>();
  }

  bool hasUser();
  // The stored record itself. Refuses the request when the account has no user yet.
  const Ptr<proto::UserInfo>& user();
  proto::HomeNotificationInfo& notification() { return *envelope.notification.at(0); }
};

// Ends a request with an error code, and undoes what it has changed.
struct Refusal : Error {
  Refusal(SV_ERR code, const std::string& text) : Error(text), code(code) {}
  SV_ERR code;
};

// Refuses the request unless the condition holds. The player may be shown the text.
inline void require(bool condition, SV_ERR code, std::string_view text) {
  if (!condition) throw Refusal(code, std::string(text));
}

// A constant of this type makes functions the answers to their APIs, found by the request's type:
//
//   void homeShow(Call& call, const HomeShowSendData& request, HomeShowReceiveData& reply);
//   void cardLock(Call& call, const CardLockSendData& request);  // its reply is bare
//   const Handlers kHandlers(homeShow, cardLock);
class Handlers {
 public:
  struct Entry {
    const std::type_info* reply;
    std::function<void(Call&, const void* request, void* reply)> run;
  };

  template <class... Functions>
  explicit Handlers(Functions... functions) {
    (add(functions), ...);
  }

  static const Entry* find(const std::type_info& request);

 private:
  template <class Request, class Reply>
  static void add(void (*function)(Call&, const Request&, Reply&)) {
    enroll(typeid(Request), {&typeid(Reply), [function](Call& call, const void* in, void* out) {
                               function(call, *static_cast<const Request*>(in),
                                        *static_cast<Reply*>(out));
                             }});
  }
  template <class Request>
  static void add(void (*function)(Call&, const Request&)) {
    enroll(typeid(Request), {nullptr, [function](Call& call, const void* in, void*) {
                               function(call, *static_cast<const Request*>(in));
                             }});
  }
  static void enroll(const std::type_info& request, Entry entry);
};

// A constant of this type has a function called at a moment that many features share.
struct Step {
  enum class When {
    // For what a new user starts with.
    UserCreated,
    // Around each handler, once the account has a user. The later one is the place for badges in
    // `notification` and for pop-ups.
    BeforeRequest,
    AfterRequest,
    // After each handler, with or without a user: what every `notification` tells.
    Answered,
  };

  Step(When when, void (*function)(Call&));
  static void runAll(When when, Call& call);
};

}  // namespace sandbox
