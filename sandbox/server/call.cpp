/*
 * Keeps the handlers, keyed by request type, and the steps, keyed by moment, in two registries
 * that constants elsewhere fill during static initialization. A Call then carries one account's
 * request, with its clock and outgoing envelope, through both.
 */
#include "sandbox/server/call.h"

#include "sandbox/server/handlers/account.h"

namespace sandbox {
namespace {

// The client stops when this changes during a session.
constexpr int32_t kRevision = 1;

// A local static is built on first use, so constants in other files can enroll in whatever order
// their initializers run.
std::map<std::type_index, Handlers::Entry>& handlers() {
  static std::map<std::type_index, Handlers::Entry> all;
  return all;
}

std::multimap<Step::When, void (*)(Call&)>& steps() {
  static std::multimap<Step::When, void (*)(Call&)> all;
  return all;
}

}  // namespace

Call::Call(Realm& realm, int32_t userid)
    : realm(realm),
      userid(userid),
      now(static_cast<int32_t>(Time::unixNow())),
      envelope{.notification = {makePtr<proto::HomeNotificationInfo>()}, .revision = kRevision} {}

bool Call::hasUser() { return static_cast<bool>(state<Account>().user); }

const Ptr<proto::UserInfo>& Call::user() {
  require(hasUser(), SV_ERR::GENERIC, "This account has no commander yet.");
  return state<Account>().user;
}

void Handlers::enroll(const std::type_info& request, Entry entry) {
  const bool is_new = handlers().emplace(request, std::move(entry)).second;
  if (!is_new) fail("Two handlers take {}", typeName(request));
}

const Handlers::Entry* Handlers::find(const std::type_info& request) {
  const auto found = handlers().find(request);
  return found == handlers().end() ? nullptr : &found->second;
}

Step::Step(When when, void (*function)(Call&)) { steps().emplace(when, function); }

// Steps of one moment run in the order they were added, which is unspecified across files, so none
// may count on another having run.
void Step::runAll(When when, Call& call) {
  const auto [first, last] = steps().equal_range(when);
  for (auto step = first; step != last; ++step) step->second(call);
}

}  // namespace sandbox
