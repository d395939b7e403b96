#include "net/proto_mgr.h"

#include "net/api/cards/card_box.h"
#include "net/api/cards/card_reference.h"
#include "net/api/cards/spheres.h"
#include "net/api/json.h"
#include "net/net_host.h"
#include "net/reply.h"
#include "support/world_test.h"

namespace {

using Id = PROTO_METHOD_DEF;
using testing::ElementsAre;
using testing::IsEmpty;

class Dispatcher : public WorldTest {
 protected:
  Dispatcher() {
    NetHost& host = *NetHost::Instance();
    host.openErrorDialog += [this](const std::string&, ERROR_DIALOG_CB action) {
      events.emplace_back(enumName(action));
    };
    host.deleteSaveData += note("delete saves");
    host.updateRequired += note("update");
    host.missionsProgressed += note("missions");
    host.userReceived += note("user");
    host.notificationReceived += [this](const Ptr<proto::HomeNotificationInfo>& info) {
      events.push_back(fmt::format("presents {}", info->present_num));
      notification = info;
    };
  }

  Action note(const char* event) {
    return [this, event] { events.push_back(event); };
  }
  // A receiver of a bare reply that notes whether it was told of a success.
  std::function<void(const proto::CommonReceiveData&)> hook() {
    return [this](const proto::CommonReceiveData& cmndata) {
      events.emplace_back(cmndata.ok() ? "hook" : fmt::format("hook failed {}", cmndata.res_code));
    };
  }
  std::vector<std::string> eventsOf(Id id, std::string_view reply) {
    api().Receive(id, reply);
    return std::exchange(events, {});
  }

  std::vector<std::string> events;
  Ptr<proto::HomeNotificationInfo> notification;
};

TEST_F(Dispatcher, AppliesTheEnvelopeBeforeTheHook) {
  api().onCardLock += hook();
  const auto apply = [&](std::string_view members) {
    return eventsOf(Id::CARDLOCK,
                    fmt::format(R"({{{},"missions":[{{}}],"notification":[{{"present_num":3,)"
                                R"("pvp_reset":{{}}}},{{"pvp_reset":{{}}}}]}})",
                                members));
  };
  const auto applied = ElementsAre("missions", "presents 3", "hook");
  // An update leads to the title, and the reply is still handed on.
  const auto stopped = ElementsAre("GOTO_TITLE", "update", "hook");

  EXPECT_THAT(apply(R"("res_code":-1)"), ElementsAre("hook failed -1"));
  EXPECT_THAT(apply(R"("res_code":-1,"res_err_action":1)"),
              ElementsAre("GOTO_TITLE", "hook failed -1"));
  EXPECT_THAT(apply(R"("res_code":-1,"res_err_action":2,"res_is_del_savedata":1)"),
              ElementsAre("delete saves", "GOTO_HOME", "hook failed -1"));
  EXPECT_THAT(apply(R"("res_code":3)"), ElementsAre("hook failed 3"));
  EXPECT_THAT(apply(R"("res_code":0,"revision":4)"), applied);

  NetHost::Instance()->revision = [] { return 3; };
  EXPECT_THAT(apply(R"("res_code":0,"revision":3)"), applied);
  EXPECT_THAT(apply(R"("res_code":0,"revision":4)"), stopped);
  EXPECT_THAT(apply(R"("res_code":0,"revision":3,"is_appupdate":1)"), stopped);
  // A revision that the envelope leaves out is 0.
  EXPECT_THAT(apply(R"("res_code":0)"), stopped);

  NetHost::Instance()->ignoresUpdate = [] { return true; };
  EXPECT_THAT(apply(R"("res_code":0,"revision":4,"is_appupdate":1)"), applied);

  // The exemption is the answered request's, whatever was sent after it.
  NetHost::Instance()->ignoresUpdate = [](Id id) { return id == Id::CARDLOCK; };
  api().set_needSync(true);
  api().CardUnlockSend({});
  EXPECT_THAT(apply(R"("res_code":0,"revision":4)"), applied);
  api().onCardUnlock += hook();
  api().set_needSync(true);
  api().CardLockSend({});
  EXPECT_THAT(eventsOf(Id::CARDUNLOCK, R"({"res_code":0,"revision":4})"), stopped);
}

// The dispatcher keeps the envelope being handled until the next request; a hook that sends still
// has its own.
TEST_F(Dispatcher, KeepsTheEnvelopeOfTheReplyBeingHandled) {
  EXPECT_EQ(api().CommonReceive(R"({"res_code":-1})"), -1);
  EXPECT_EQ(api().CommonReceive(R"({"res_code":0})"), 0);
  EXPECT_EQ(api().CommonReceive(""), -1);
  EXPECT_EQ(api().common_data()->res_code, proto::kNetworkFailure);

  std::vector<int32_t> codes;
  api().onCardLock += [&](const proto::CommonReceiveData& cmndata) {
    codes.push_back(api().common_data()->res_code);
    api().set_needSync(true);
    api().CardUnlockSend({});
    EXPECT_FALSE(api().common_data());
    codes.push_back(cmndata.res_code);
  };
  api().Receive(Id::CARDLOCK, R"({"res_code":-7})");
  EXPECT_THAT(codes, ElementsAre(-7, -7));
}

// The session keeps the envelope's first notice itself, so a change to one is seen in the other.
TEST_F(Dispatcher, HandsOnTheEnvelopesOwnNotice) {
  Ptr<proto::HomeNotificationInfo> in_envelope;
  api().onCardLock +=
      [&](const proto::CommonReceiveData& cmndata) { in_envelope = cmndata.notification.at(0); };
  EXPECT_THAT(
      eventsOf(Id::CARDLOCK, R"({"res_code":0,"notification":[{"present_num":2,"pvp_reset":{}}]})"),
      ElementsAre("presents 2"));
  EXPECT_EQ(notification.get(), in_envelope.get());
}

// A first line that says no code is a body that came in the envelope's place: as unreadable as a
// line that is no JSON object, it applies nothing, and its revision stops nobody.
TEST_F(Dispatcher, AFirstLineWithoutACodeIsNoEnvelope) {
  NetHost::Instance()->revision = [] { return 3; };
  api().onHomeShow += note("hook");
  for (const char* reply :
       {R"({"user":{"gold":5}})", "{\"revision\":4}\n{\"user\":{}}", R"({"res_code":null})"}) {
    // Told as a reply of the wrong shape, as a missing field of a body is.
    EXPECT_THAT([&] { api().Receive(Id::HOMESHOW, reply); },
                testing::ThrowsMessage<JsonError>(testing::StartsWith("Unexpected JSON: ")))
        << reply;
    EXPECT_THAT(std::exchange(events, {}), IsEmpty()) << reply;
  }
}

// A reply type that declares no fields makes no record, whatever the body holds.
TEST_F(Dispatcher, AReplyTypeWithoutFieldsGivesItsHookNone) {
  std::vector<bool> given;
  api().onSphrLock += [&](const Ptr<proto::SphrLockReceiveData>& data,
                          const proto::CommonReceiveData&) { given.push_back(data != nullptr); };
  api().Receive(Id::SPHRLOCK, "{\"res_code\":0}\n{\"is_lock\":1}");
  api().Receive(Id::SPHRLOCK, "{\"res_code\":0}");
  api().Receive(Id::SPHRLOCK, "{\"res_code\":-1}");
  EXPECT_THAT(given, ElementsAre(false, false, false));
}

TEST_F(Dispatcher, AdoptsTheUserBeforeOrAfterTheReceiverAndNeverABlankOne) {
  api().onPresentBoxRecv += note("receiver");
  api().onPresentBoxMultiRecv2 += note("receiver");
  api().onStoryMainEnd += note("receiver");
  api().onStoryTeamBattleEnd += note("receiver");
  const char* reply = "{\"res_code\":0}\n{\"user\":{}}";
  EXPECT_THAT(eventsOf(Id::PRESENTBOXRECV, reply), ElementsAre("receiver", "user"));
  EXPECT_THAT(eventsOf(Id::PRESENTBOXMULTIRECV2, reply), ElementsAre("user", "receiver"));
  EXPECT_THAT(eventsOf(Id::STORYMAINEND, reply), ElementsAre("receiver", "user"));
  EXPECT_THAT(eventsOf(Id::STORYTEAMBATTLEEND, reply), ElementsAre("receiver", "user"));
  EXPECT_THAT(eventsOf(Id::PRESENTBOXRECV, "{\"res_code\":0}"), ElementsAre("receiver"));
  EXPECT_THAT(eventsOf(Id::PRESENTBOXMULTIRECV2, "{\"res_code\":1}\n{\"user\":{}}"),
              ElementsAre("receiver"));
}

TEST_F(Dispatcher, ABattleCallbackServesOneReplyAndMaySetTheNext) {
  const auto record = [this](const std::string& text, bool is_lost,
                             const proto::CommonReceiveData& cmndata) {
    events.push_back(fmt::format("{} {} {}", text, is_lost, cmndata.res_code));
  };
  api().OnLibbattleParam = [&](const std::string& text, bool is_lost,
                               const proto::CommonReceiveData& cmndata) {
    record(text, is_lost, cmndata);
    api().OnLibbattleParam = record;
  };
  EXPECT_THAT(eventsOf(Id::LIBBATTLETEAMBATTLE,
                       "{\"res_code\":0}\n{\"result_cmd\":\"a\",\"disappear_cache\":1}"),
              ElementsAre("a true 0"));
  EXPECT_THAT(eventsOf(Id::LIBBATTLEPARAM, R"({"res_code":-1})"), ElementsAre(" false -1"));
  EXPECT_THAT(eventsOf(Id::LIBBATTLEPVP, "{\"res_code\":0}\n{}"), ElementsAre());
}

// A routine that waits for the next category reply.
class Asker : public Component {
 public:
  Routine ask() {
    const auto answer = co_await reply(api().onCardCategoryGet);
    answers.push_back(answer.ok() ? fmt::format("{} groups", answer.data->groups.size())
                                  : fmt::format("failed {}", answer.cmndata.res_code));
  }
  std::vector<std::string> answers;
};

TEST_F(Dispatcher, AnAwaitedReplyGivesItsRecordOrTheFailure) {
  const Ref<Asker> asker = SceneObject::create("Asker")->addComponent<Asker>();
  asker->startRoutine(asker->ask());
  api().Receive(Id::CARDCATEGORYGET, R"({"res_code":0}
{"groups":[{},{}]})");
  step();
  asker->startRoutine(asker->ask());
  api().Receive(Id::CARDCATEGORYGET, R"({"res_code":-3})");
  step();
  // Requests that the transport gives up never reach their hooks.
  asker->startRoutine(asker->ask());
  HttpMgr::Instance()->requests_given_up();
  step();
  EXPECT_THAT(asker->answers, ElementsAre("2 groups", "failed -3", "failed -999"));
  EXPECT_EQ(api().onCardCategoryGet.size(), 0U);
}

}  // namespace

namespace {

TEST_F(Dispatcher, AfterAnUpdateDialogTheAskerStillGetsTheReply) {
  NetHost::Instance()->revision = [] { return 3; };
  const Ref<Asker> asker = SceneObject::create("Asker")->addComponent<Asker>();
  asker->startRoutine(asker->ask());
  api().Receive(Id::CARDCATEGORYGET, "{\"res_code\":0,\"revision\":4}\n{\"groups\":[{},{}]}");
  step();
  asker->startRoutine(asker->ask());
  api().Receive(Id::CARDCATEGORYGET, "{\"res_code\":0,\"revision\":3}\n{\"groups\":[{}]}");
  step();
  EXPECT_THAT(asker->answers, ElementsAre("2 groups", "1 groups"));
  EXPECT_THAT(events, ElementsAre("GOTO_TITLE", "update"));
}

}  // namespace

namespace {

// A lost session found by a keep-alive reply starts the re-login only through a transport that is
// there; none is made for it.
TEST_F(Dispatcher, AnExpiredPingMakesNoTransport) {
  ASSERT_FALSE(HttpMgr::getInstance());
  api().Receive(Id::PING, R"({"res_code":-5200,"stamp":1})");
  EXPECT_FALSE(HttpMgr::getInstance());
}

}  // namespace
