/*
 * Runs the HTTP transport against a sandbox server whose faults are injected by request name, and
 * reads the outcome from the server's request list, the stored account, the dialogs and the wall.
 * Requests go out one at a time from a single queue, which the keep-alive ping and the picture
 * downloads share. A failed request normally opens a dialog and empties that queue; several tests
 * cover what changes this, such as an ignored error, a retry or a picture. Faults and per-request
 * options have to be set before the send they are meant for.
 */
#include "net/http_mgr.h"

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "net/api/core/home.h"
#include "net/login_mgr.h"
#include "net/net_host.h"
#include "shared/log/dbg.h"
#include "support/sandbox_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Transport : public SandboxTest {
 protected:
  Transport() { logInAsUser(); }

  static HttpMgr& http() { return *HttpMgr::Instance(); }
  static void idleFor(double seconds) { World::step(seconds); }
  // The option marks what got through the queue: storedOption() is 0 until one is applied, so 0
  // after a failure shows that the waiting request was dropped, and another value names the one
  // applied last.
  static void sendOption(int32_t bits) { api().UpdGameOptionSend({.game_option = {bits}}); }
  int32_t storedOption() { return server.state<sandbox::Account>().game_option.enable_flag; }
};

TEST_F(Transport, SendsOneAtATimeBehindAWallEachWithTheNewestKey) {
  const std::string first_key = http().sess_key;
  for (const int32_t bits : {1, 2, 3}) sendOption(bits);
  EXPECT_TRUE(has_wall);
  step(2);
  EXPECT_EQ(server.requests.size(), 1u);
  EXPECT_TRUE(has_wall);
  finishRequests();
  EXPECT_EQ(storedOption(), 3);
  EXPECT_NE(http().sess_key, first_key);
  EXPECT_FALSE(has_wall);
  EXPECT_THAT(dialogs, IsEmpty());
}

TEST_F(Transport, AFailureOpensOneDialogAndDropsWhatWaits) {
  // The first reply holds an object with code 0, but behind a stray word and with status 500, so
  // it fails just like a reply without an object or a cut connection. Only the late reply gets the
  // text about time.
  const std::pair<Fault, const char*> cases[] = {
      {Fault::raw(R"(key{"res_code":0})", 500), "could not be reached"},
      {Fault::raw("no object at all"), "could not be reached"},
      {Fault::cut(), "could not be reached"},
      {Fault::delay(31), "too long"}};
  for (const auto& [fault, text] : cases) {
    int32_t error_calls = 0;
    dialogs.clear();
    server.inject("HomeShow", fault);
    http().setTempErrorCallback([&] { ++error_calls; });
    api().HomeShowSend({});
    // The request takes the callback along when it is sent, so clearing it here does not disarm
    // it: error_calls still reaches 1. The option sent next goes without one.
    http().setTempErrorCallback(nullptr);
    sendOption(1);

    EXPECT_FALSE(await(api().onHomeShow).data);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_THAT(dialogs[0].text, HasSubstr(text));
    EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::GOTO_TITLE);
    EXPECT_EQ(error_calls, 1);
    EXPECT_EQ(storedOption(), 0);
    EXPECT_FALSE(has_wall);
  }
}

TEST_F(Transport, AnOpenWebViewReportsAFailureInPlaceOfTheDialog) {
  // Returning true says that the failure has been reported, so no dialog opens. The queue is
  // emptied all the same, which is why the option stays 0.
  NetHost::Instance()->notifyHttpError += [] { return true; };
  server.inject("HomeShow", Fault::cut());
  // Handed to the transport, which takes every request.
  EXPECT_EQ(api().HomeShowSend({}), 0);
  sendOption(1);
  finishRequests();
  EXPECT_THAT(dialogs, IsEmpty());
  EXPECT_EQ(storedOption(), 0);
}

TEST_F(Transport, AnIgnoredFailureReachesTheHookAndKeepsTheQueue) {
  // Without a readable object the hook gets -999, and a lone brace in a page is not enough. An
  // object that carries a code keeps it even under an error status, hence -6700 for the 403.
  const std::pair<Fault, int32_t> cases[] = {{Fault::cut(), -999},
                                             {Fault::raw("<html>{", 502), -999},
                                             {Fault::raw(R"({"res_code":-6700})", 403), -6700}};
  for (const auto& [fault, code] : cases) {
    server.inject("HomeShow", fault);
    api().set_ignore_network_error(true);
    api().HomeShowSend({});
    // Each pass adds one to what the server holds, 0 to 1 to 2 to 3, so an option lost behind any
    // of the three failures would leave the final value short.
    sendOption(storedOption() + 1);
    const auto reply = await(api().onHomeShow);
    EXPECT_EQ(reply.cmndata.res_code, code);
    EXPECT_THAT(reply.cmndata.res_str, HasSubstr("could not be reached"));
  }
  EXPECT_EQ(storedOption(), 3);
  EXPECT_THAT(dialogs, IsEmpty());
}

TEST_F(Transport, RetriesOnceAheadOfTheQueueWithTheTextThatItIsGiven) {
  server.inject("UpdGameOption", Fault::cut());
  // The function supplies the body of the second attempt: the cut request carried 1, the retry
  // carries 8, and 8 is what gets stored.
  api().set_needRetry(
      [] { return std::optional<std::string>(R"({"game_option":{"enable_flag":8}})"); });
  sendOption(1);
  api().HomeShowSend({});
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("UpdGameOption", "UpdGameOption", "HomeShow"));
  EXPECT_EQ(storedOption(), 8);
  EXPECT_THAT(dialogs, IsEmpty());

  server.requests.clear();
  // Two faults are queued, one for the first attempt and one for its retry. The second failure is
  // not retried again but treated as an ordinary one, with a dialog.
  server.inject("HomeShow", Fault::cut());
  server.inject("HomeShow", Fault::cut());
  api().EnableRetry();
  api().HomeShowSend({});
  finishRequests();
  EXPECT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(Transport, AnOptionServesOneRequest) {
  api().set_needSync(true);
  api().EnableRetry();
  EXPECT_TRUE(api().needSync() && api().needRetry());
  // This send uses up both options, though it never reaches the server's list, because a request
  // with needSync set stays out of the transport. HomeShow then goes out normally.
  sendOption(1);
  EXPECT_FALSE(api().needSync() || api().needRetry());
  api().HomeShowSend({});
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("HomeShow"));
}

TEST_F(Transport, PingsWithoutAWallAfterALongSilenceAndAfterAPause) {
  idleFor(HttpMgr::PING_SEND_TIME - 1);
  EXPECT_FALSE(http().isBusy());
  idleFor(2);
  EXPECT_FALSE(has_wall);
  finishRequests();
  EXPECT_EQ(server.lastJson("Ping"), R"({"stamp":1201})");

  // A resume sends a ping at once, without waiting for PING_SEND_TIME of silence to pass again.
  http().onAppPause(true);
  http().onAppPause(false);
  step(5);
  EXPECT_THAT(server.requests, ElementsAre("Ping", "Ping"));
}

TEST_F(Transport, AFailedPingIsSilentAndIsTriedAgainAfterTheInterval) {
  server.inject("Ping", Fault::cut());
  idleFor(HttpMgr::PING_SEND_TIME + 1);
  step(5);
  // One second short of the interval the transport is still idle; the next second makes the second
  // ping due.
  idleFor(HttpMgr::PING_INTERVAL - 1);
  EXPECT_FALSE(http().isBusy());
  idleFor(1);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("Ping", "Ping"));
  EXPECT_THAT(dialogs, IsEmpty());
}

// The end of the request ahead of a waiting keep-alive is not taken for the keep-alive's own end.
TEST_F(Transport, AKeepAliveWaitingBehindARequestIsQueuedOnce) {
  idleFor(HttpMgr::PING_SEND_TIME + 1);
  finishRequests();
  server.requests.clear();
  server.inject("HomeShow", Fault::delay(HttpMgr::TIMEOUT_TIME + 1));
  // The silence stands 25 seconds short of the limit when HomeShow leaves, and 26 more put it one
  // past. The ping thus falls due while the slow request is still out and has to wait behind it.
  // Ignoring the error keeps the queue, and with it the ping, alive when HomeShow times out.
  idleFor(HttpMgr::PING_SEND_TIME - 25);
  api().set_ignore_network_error(true);
  api().HomeShowSend({});
  idleFor(26);
  sendOption(1);
  std::optional<int32_t> heard;
  api().onHomeShow +=
      [&](const auto&, const proto::CommonReceiveData& cmndata) { heard = cmndata.res_code; };
  while (!heard) step();
  EXPECT_EQ(heard, -999);
  sendOption(2);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("HomeShow", "Ping", "UpdGameOption", "UpdGameOption"));
}

// A keep-alive that is to be tried again is still pending: none is queued beside it.
TEST_F(Transport, AKeepAliveTriedAgainIsQueuedOnce) {
  server.inject("Ping", Fault::cut());
  idleFor(HttpMgr::PING_SEND_TIME - 1);
  // The option goes to whichever request is sent next, which here is the ping that falls due a
  // second later. Its retry then goes ahead of the waiting option.
  api().EnableRetry();
  while (server.requests.empty()) step();
  sendOption(1);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("Ping", "Ping", "UpdGameOption"));
}

TEST_F(Transport, APingThatIsDroppedFromTheQueueDoesNotEndTheKeepAlive) {
  server.inject("HomeShow", Fault::cut());
  idleFor(HttpMgr::PING_SEND_TIME - 1);
  api().HomeShowSend({});
  // The ping falls due one second past the limit, behind HomeShow, and is dropped with the queue.
  // The single Ping in the list is therefore the one sent after PING_INTERVAL.
  idleFor(2);
  sendOption(1);
  finishRequests();
  idleFor(HttpMgr::PING_INTERVAL + 1);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("HomeShow", "Ping"));
}

TEST_F(Transport, ALostSessionIsRenewedSilentlyBeforeWhatWaits) {
  // Logging is switched on first so that the search for the keys and the UUID at the end has log
  // lines to read.
  Dbg::set_enabled(true);
  const std::string old_key = http().sess_key;
  server.realm().dropSessions();
  // The resume ping is what discovers the lost session. The renewal has to finish before the two
  // waiting requests leave, as they need the new key.
  http().onAppPause(true);
  http().onAppPause(false);
  sendOption(5);
  api().HomeShowSend({});
  EXPECT_EQ(await(api().onHomeShow).data->user->name, "Tester");
  EXPECT_THAT(server.requests,
              ElementsAre("Ping", "login", "Connect", "UpdGameOption", "HomeShow"));
  EXPECT_EQ(storedOption(), 5);
  EXPECT_THAT(dialogs, IsEmpty());
  for (const std::string& secret : {old_key, http().sess_key, LoginMgr::Instance()->UUID()}) {
    EXPECT_THAT(logLines(), Not(Contains(HasSubstr(secret))));
  }
}

TEST_F(Transport, ALostSessionThatALoginAlreadyRenewsLeavesTheKeepAliveRunning) {
  server.realm().dropSessions();
  idleFor(HttpMgr::PING_SEND_TIME + 1);
  step(1);
  // This login is the only one the server sees: the expired ping starts no second one beside it.
  // The later Ping shows that the keep-alive timer survived.
  LoginMgr::Instance()->login([] { LoginMgr::Instance()->connect({}); }, true);
  finishRequests();
  ASSERT_TRUE(LoginMgr::Instance()->is_connect());

  idleFor(HttpMgr::PING_SEND_TIME + 1);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("Ping", "login", "Connect", "Ping"));
  EXPECT_THAT(dialogs, IsEmpty());
}

TEST_F(Transport, ARefusedRenewalLeadsToTheTitle) {
  const std::pair<int32_t, const char*> cases[] = {{-3, "maintenance"},
                                                   {4, "The login has failed."}};
  for (const auto& [code, text] : cases) {
    // A refused renewal leaves the session unconnected, so each pass logs in afresh, and clears
    // the request list afterwards to have it start at Ping.
    logInAsUser();
    dialogs.clear();
    server.requests.clear();
    server.realm().dropSessions();
    server.inject("login", Fault::refusal(SV_ERR(code)));
    idleFor(HttpMgr::PING_SEND_TIME + 1);
    finishRequests();
    ASSERT_EQ(dialogs.size(), 1u) << code;
    EXPECT_THAT(dialogs[0].text, HasSubstr(text));
    EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::GOTO_TITLE);
    EXPECT_THAT(server.requests, ElementsAre("Ping", "login"));
    EXPECT_FALSE(LoginMgr::Instance()->is_connect());
  }
}

TEST_F(Transport, AGarbledReplyReachesNoHookAndResetsTheTransport) {
  expectError("Unexpected JSON: user is missing");
  // The envelope is accepted but the body lacks its user, so the error is raised while the reply
  // is being read. The reset drops the waiting option along with the session key.
  server.inject("HomeShow", Fault::body(R"({"server_time":1})"));
  api().HomeShowSend({});
  sendOption(1);
  EXPECT_FALSE(await(api().onHomeShow).data);
  EXPECT_THAT(server.requests, ElementsAre("HomeShow"));
  EXPECT_EQ(http().sess_key, "");
  EXPECT_FALSE(has_wall);
}

TEST_F(Transport, APictureThatFailsFailsAlone) {
  const TemporaryFolder folder;
  Image::filled(3, 2, Color(1)).savePng(folder / "good.png");
  server.inject("good.png", Fault::raw(readFile(folder / "good.png")));
  server.inject("damaged.png", Fault::raw("not a picture"));

  std::vector<int32_t> widths;
  for (const char* name : {"missing.png", "damaged.png", "good.png"}) {
    http().send(server.realm().urlOf(name), [&](const Ptr<Texture>& picture, const std::string&) {
      // A null picture is noted as 0, so the widths 0, 0, 3 show both the order of the callbacks
      // and that only the last download gave a texture.
      widths.push_back(picture ? picture->width() : 0);
    });
  }
  sendOption(1);
  finishRequests();
  EXPECT_THAT(widths, ElementsAre(0, 0, 3));
  EXPECT_EQ(storedOption(), 1);
  EXPECT_THAT(dialogs, IsEmpty());
}

TEST_F(Transport, APictureQueuedBehindAFailedRequestIsReportedAsFailed) {
  server.inject("HomeShow", Fault::cut());
  api().HomeShowSend({});
  std::vector<bool> received;
  http().send(server.realm().urlOf("missing.png"),
              [&](const Ptr<Texture>& picture, const std::string&) {
                received.push_back(static_cast<bool>(picture));
              });
  finishRequests();
  ASSERT_EQ(dialogs.size(), 1u);
  // The callback runs exactly once, with a null picture, even though the queue was emptied; a
  // caller waiting for its picture is not left hanging. The one dialog belongs to HomeShow.
  EXPECT_THAT(received, ElementsAre(false));
  EXPECT_FALSE(has_wall);
}

}  // namespace
