/*
 * Sets up a client against a sandbox server inside the test: a fixed virtual date, settings that
 * lead to the server's port, and a component that updates the transport each frame. Error dialogs
 * and the connection wall are recorded in fields for tests to check. Logging in and awaiting a
 * hook both step the world until the transport is idle.
 */
#include "support/sandbox_test.h"

#include "engine/io/paths.h"
#include "net/login_mgr.h"
#include "net/net_host.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"
#include "support/fake_asset_source.h"

namespace {

constexpr double kLongestRequestSeconds = 100;

// The application's part in a frame.
class TransportDriver : public Component {
 public:
  void onFrame() override {
    try {
      HttpMgr::Instance()->update();
    } catch (const std::exception&) {
      // Releases the transport before the exception goes on to whoever steps the world.
      HttpMgr::Instance()->forced_release();
      throw;
    }
  }
};

void loadSettingsAndTexts(const std::string& overrides) {
  for (const std::string_view path :
       {SettingsMgr::SETTINGS_FILE_PATH, StaticStrTable::CSV_FILE_PATH}) {
    FakeAssetSource::make()->texts[std::string(path)] =
        readFile(joinPath(Paths::content() + "/resources", path));
  }
  StaticStrTable::initialize({});
  // The files and overrides must be in place before `initialize` reads the settings.
  SettingsMgr::Instance()->addOverrides(overrides);
  SettingsMgr::Instance()->initialize();
}

}  // namespace

SandboxTest::SandboxTest() {
  Time::setVirtualDate(kStartTime);
  loadSettingsAndTexts(server.settingsOverrides());
  ServiceLocator<TransportDriver>::Instance();

  const Ref<NetHost> host = NetHost::Instance();
  host->openErrorDialog += [this](const std::string& text, ERROR_DIALOG_CB action) {
    dialogs.push_back({text, action});
  };
  host->connectWall += [this] { has_wall = true; };
  host->clearConnectWall += [this] { has_wall = false; };
}

void SandboxTest::logIn() {
  LoginMgr::Instance()->login([] { LoginMgr::Instance()->connect({}); }, true);
  finishRequests();
  ASSERT_TRUE(LoginMgr::Instance()->is_connect());
  // Tests then see only the requests that they cause themselves.
  server.requests.clear();
}

void SandboxTest::logInAsUser() {
  server.createUser(LoginMgr::Instance()->UUID());
  logIn();
}

void SandboxTest::finishRequests() {
  EXPECT_TRUE(stepUntil([] { return !HttpMgr::Instance()->isBusy(); }, kLongestRequestSeconds));
}

proto::CommonReceiveData SandboxTest::await(proto::BareHook<void>& hook) {
  std::optional<proto::CommonReceiveData> reply;
  Object listener;
  hook += bind(&listener, [&](const proto::CommonReceiveData& cmndata) { reply = cmndata; });
  finishRequests();
  // Throws if the requests ended without the hook being called.
  return reply.value();
}
