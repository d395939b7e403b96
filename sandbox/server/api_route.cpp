/*
 * Answers one API request with text, from the session key at the head of the body to the finished
 * reply. The key is redeemed first; a repeated request gets its stored answer, and a canned reply
 * bypasses the handlers. Otherwise the handler is looked up by the type of the request and run
 * inside a store transaction, with the steps around it. Refusals and failures become a single
 * error line, while a handled request gives three: envelope, reply and popups.
 */
#include "net/api/methods.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/routes.h"

namespace sandbox {
namespace {

constexpr int32_t kErrActionTitle = 1;

std::string errorLine(SV_ERR code, std::string text, int32_t action = 0) {
  return toJson(proto::CommonReceiveData{
      .res_code = toInt(code), .res_str = std::move(text), .res_err_action = action});
}

// A ping that learns of this logs in again by itself; any other request goes back to the title.
std::string sessionLost(std::string_view name) {
  return errorLine(SV_ERR::PING_SESSION_EXPIRE, "The session has ended. Please log in again.",
                   name == "Ping" ? 0 : kErrActionTitle);
}

// An empty body passes only for a request type without fields. Parser errors are turned into a
// Refusal so that the client gets their message, not the general failure text.
std::shared_ptr<void> readRequest(const proto::Method& method, std::string_view json) {
  require(!json.empty() || method.request.type->fields().empty(), SV_ERR::GENERIC,
          "The request is empty.");
  try {
    return method.request.readExactly(json);
  } catch (const JsonError& error) {
    throw Refusal(SV_ERR::GENERIC, error.what());
  }
}

std::string runHandler(Call& call, std::string_view name, std::string_view json) {
  const auto methods = proto::methods();
  const auto method = std::ranges::find(methods, name, &proto::Method::name);
  // The handler is found by the record type of the request, not by the name, so a method missing
  // from either list ends in the same refusal.
  const auto* handler = method == methods.end() ? nullptr : Handlers::find(*method->request.record);
  require(handler, SV_ERR::GENERIC, fmt::format("This server does not answer {}.", name));

  const std::type_info* wanted = method->reply.record;
  // Two present types are compared by value, since equal types need not share one type_info
  // address. If either is missing, the pointers match only when both are null. The handler gets
  // its reply as a bare void pointer, so a mismatch must stop here.
  const bool is_fitting =
      wanted && handler->reply ? *wanted == *handler->reply : wanted == handler->reply;
  if (!is_fitting) fail("The handler of {} fills the wrong reply", name);

  const std::shared_ptr<void> request = readRequest(*method, json);
  const std::shared_ptr<void> reply = wanted ? method->reply.make() : nullptr;
  if (call.hasUser()) Step::runAll(Step::When::BeforeRequest, call);
  handler->run(call, request.get(), reply.get());
  call.notification().unlock_feature_flag = call.state<Account>().unlock_feature_flag;
  Step::runAll(Step::When::Answered, call);
  // hasUser is asked again, because the handler may have changed the call since the steps before
  // it.
  if (call.hasUser()) Step::runAll(Step::When::AfterRequest, call);

  // A method without a reply still gets its middle line, left empty, so the popups stay on the
  // third.
  return fmt::format("{}\n{}\n{}", toJson(call.envelope),
                     reply ? method->reply.write(reply.get()) : "",
                     toJson(proto::PopupReceiveData{call.popups}));
}

std::string answerAccount(Call& call, std::string_view name, std::string_view json) {
  try {
    std::string lines;
    // The catches stand outside transact, so an exception passes through the transaction before it
    // becomes an error line.
    call.realm.store.transact([&] { lines = runHandler(call, name, json); });
    return lines;
  } catch (const Refusal& refusal) {
    return errorLine(refusal.code, refusal.what());
  } catch (const std::exception& error) {
    logError("The sandbox failed to answer {}: {}", name, error.what());
    return errorLine(SV_ERR::GENERIC, "The server has failed.");
  }
}

std::string cannedLines(const Call& call, CannedReply canned) {
  // A revision of 0 means the canned envelope names none, and the call's own is used.
  if (canned.envelope.revision == 0) canned.envelope.revision = call.envelope.revision;
  return fmt::format("{}\n{}\n{}", toJson(canned.envelope), canned.body, canned.popups);
}

}  // namespace

std::string answerApi(Realm& realm, std::string_view name, std::string_view body,
                      const std::optional<CannedReply>& canned) {
  // The key is all that comes before the first brace; with no brace, the whole body is the key and
  // the request is empty.
  const std::string_view key = body.substr(0, body.find('{'));
  const auto ticket = realm.redeem(key);
  if (!ticket) return sessionLost(name);
  // The same request again with its key is a reply that was lost on its way, not a second one.
  const std::string request = fmt::format("{}\n{}", name, body.substr(key.size()));
  if (auto answer = realm.answerOf(key, request)) return std::move(*answer);
  Call call(realm, ticket->userid);
  // Returns before keepAnswer, so canned replies are not stored for a repeat.
  if (canned) return ticket->next_key + cannedLines(call, *canned);
  std::string answer = ticket->next_key + answerAccount(call, name, body.substr(key.size()));
  // Error lines are kept as well: repeating a refused request with its key gives the same refusal
  // without running the handler again.
  realm.keepAnswer(key, request, answer);
  return answer;
}

}  // namespace sandbox
