/*
 * Checks the login manager against the sandbox server: the device check, login, connect, repeated
 * login and the share code that moves an account. The fixture's helpers start a call, let the
 * requests finish and turn the callback's answer into a return value. The login_uuid in the shared
 * settings decides which device the server sees, so tests set it before they send. A login has to
 * come before connect.
 */
#include "net/login_mgr.h"

#include "net/net_host.h"
#include "shared/secrets/secrets.h"
#include "shared/settings/settings_mgr.h"
#include "support/sandbox_test.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Login : public SandboxTest {
 protected:
  static LoginMgr& mgr() { return *LoginMgr::Instance(); }
  static SettingsMgr::Settings& settings() { return *SettingsMgr::Instance()->settings(); }

  // Gives nothing if the callback never ran, which is how a network failure or a login refused for
  // being busy shows up; a refusal by the server gives its code.
  std::optional<int32_t> loginCode() {
    std::optional<int32_t> code;
    mgr().login([&](int32_t res_code) { code = res_code; }, true);
    finishRequests();
    return code;
  }
  AUTH_CHECK_RESULT check() {
    std::optional<AUTH_CHECK_RESULT> result;
    mgr().AuthCheck([&](const proto::AuthCheckRecv& reply) { result = reply.check_result; }, {});
    finishRequests();
    // Throws if no answer came, so a lost reply fails the test instead of passing for a result.
    return result.value();
  }
  int32_t verify(const std::string& code, const std::string& inviteid) {
    // Stays 1 if neither callback runs, which keeps a missing answer apart from success, 0.
    int32_t result = 1;
    mgr().VerifyShareCode(
        code, inviteid, [&] { result = 0; },
        [&](int32_t res_code, const std::string&) { result = res_code; });
    finishRequests();
    return result;
  }
};

TEST_F(Login, SendsTheDeviceAndAppliesTheReply) {
  settings().login_uuid = "device-1";
  settings().device = "Model";
  settings().os_ver = "System";
  int32_t userid = 0;
  NetHost::Instance()->loginReceived +=
      [&](const proto::LoginRecv& reply) { userid = reply.userid; };

  // The server does not know the device yet. The login below creates its account, so the same
  // check gives EXIST at the end.
  EXPECT_EQ(check(), AUTH_CHECK_RESULT::NONE);
  EXPECT_EQ(server.lastJson("auth_check"),
            R"({"market":2,"os":1,"uuid":"device-1","clver":"1.0.0","bsid":""})");
  EXPECT_EQ(loginCode(), 0);
  EXPECT_EQ(server.lastJson("login"),
            R"({"uuid":"device-1","hash_token":")" +
                Secrets::hash("device-1", Secrets::get().login_hash_constant) +
                R"(","clver":"1.0.0","os":1,"carrier":1,"market":2,"lang":0,"device":"Model",)"
                R"("token":"","os_ver":"System","bsid":"","advertisingId":"",)"
                R"("isTrackingEnabled":0})");
  EXPECT_TRUE(mgr().is_login());
  EXPECT_EQ(userid, 1);
  EXPECT_THAT(settings().res_patch_url, StartsWith("http://127.0.0.1:"));
  EXPECT_EQ(check(), AUTH_CHECK_RESULT::EXIST);
}

TEST_F(Login, AReplyWithoutItsCodeIsARefusal) {
  server.inject("login", Fault::raw(R"({"sess_key":"k","api_url":"http://127.0.0.1:1/"})"));
  // The key and the address in the reply do not make it a login: a missing code is reported as -1.
  EXPECT_EQ(loginCode(), -1);
  EXPECT_FALSE(mgr().is_login());
}

// Only 0 is a login: a reply with any other code is an error, whose session fields are not the
// server's to give.
TEST_F(Login, ACodeAboveZeroIsARefusal) {
  server.inject("login",
                Fault::raw(R"({"res_code":3,"sess_key":"k","api_url":"http://127.0.0.1:1/"})"));
  EXPECT_EQ(loginCode(), 3);
  EXPECT_FALSE(mgr().is_login());
}

TEST_F(Login, StaysBusyAfterANetworkFailureUntilCleared) {
  server.inject("login", Fault::cut());
  EXPECT_EQ(loginCode(), std::nullopt);
  // The failed login still counts as running, so this second call sends nothing and its callback
  // stays silent. The server's list holds one login until clear() lets the third call through.
  EXPECT_EQ(loginCode(), std::nullopt);
  EXPECT_THAT(server.requests, ElementsAre("login"));
  mgr().clear();
  EXPECT_EQ(loginCode(), 0);
}

TEST_F(Login, ARepeatedLoginLogsInTheWayTheLastOneDid) {
  EXPECT_EQ(loginCode(), 0);
  EXPECT_TRUE(mgr().is_uuid());
  std::optional<int32_t> code;
  // No choice of login kind is passed here; the manager remembers it from the last login, and
  // clear() forgets it.
  mgr().relogin([&](int32_t res_code) { code = res_code; });
  EXPECT_TRUE(mgr().is_busy());
  finishRequests();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(mgr().is_uuid());
  EXPECT_THAT(server.requests, ElementsAre("login", "login"));
  mgr().clear();
  EXPECT_FALSE(mgr().is_uuid());
}

TEST_F(Login, OnlyASuccessfulConnectHandsOnTheLowHalfOfTheTutorialSet) {
  std::vector<uint32_t> sets;
  NetHost::Instance()->tutorialFlagReceived += [&](uint32_t set) { sets.push_back(set); };
  loginCode();
  server.edit(
      [](sandbox::Call& call) { call.state<sandbox::Account>().tutorial_flag = 0x100000005; });

  // The refusal serves one request, so the first connect fails and the second succeeds. A single 5
  // in the list shows that the failed one handed on nothing.
  server.inject("Connect", Fault::refusal(SV_ERR::MAINTENANCE_TIME));
  for (const bool succeeds : {false, true}) {
    mgr().connect({});
    finishRequests();
    EXPECT_EQ(mgr().is_connect(), succeeds);
  }
  EXPECT_THAT(sets, ElementsAre(5u));
}

TEST_F(Login, AShareCodeCarriesTheAccountToAnotherDeviceOnce) {
  logInAsUser();
  api().ShareCodePublishSend({});
  const auto published = await(api().onShareCodePublish).data;
  EXPECT_EQ(published->code.size(), 8u);
  EXPECT_EQ(published->inviteid.size(), 9u);

  // From here on the manager speaks for a second device, which has no account until the right code
  // is accepted.
  settings().login_uuid = "another-device";
  const int32_t refused = toInt(SV_ERR::SHARE_CODE_NOT_EXIST);
  EXPECT_EQ(verify("WRONG000", published->inviteid), refused);
  EXPECT_EQ(check(), AUTH_CHECK_RESULT::NONE);
  EXPECT_EQ(verify(published->code, published->inviteid), 0);
  // The first success used the code up, so the same pair is now refused like a wrong one.
  EXPECT_EQ(verify(published->code, published->inviteid), refused);

  loginCode();
  mgr().connect({});
  const auto connected = await(api().onConnect).data;
  // The second device has only logged in, yet it connects as a full user, because the code tied it
  // to the account that published it.
  EXPECT_EQ(connected->is_user, 1);
  EXPECT_EQ(connected->is_multidevice_share, 1);
}

}  // namespace
