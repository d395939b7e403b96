#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/io/http.h"
#include "engine/io/paths.h"
#include "engine/web/web_view.h"
#include "platform/web/web_mgr.h"
#include "support/app_test.h"

namespace {

using namespace std::chrono_literals;

// An X server of the test's own, on whichever display is free.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string answer_to = std::to_string(ends[1]);
    const char* arguments[] = {"Xvfb",    "-displayfd", answer_to.c_str(), "-nolisten", "tcp",
                               "-screen", "0",          "1280x720x24",     nullptr};
    posix_spawnp(&m_process, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ);
    close(ends[1]);
    // It names the display once it is ready.
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ends[0]);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    if (m_process > 0 && kill(m_process, SIGTERM) == 0) waitpid(m_process, nullptr, 0);
  }

  std::string number;

 private:
  pid_t m_process = 0;
};

// The real browser program and the sandbox's real pages. The browser runs on the real clock.
class RealBrowser : public AppTest {
 protected:
  void SetUp() override {
    if (!fileExists(joinPath(Paths::program(), "dravel_browser"))) {
      GTEST_SKIP() << "built without WebKitGTK";
    }
    ASSERT_NE(m_display.number, "") << "Xvfb did not start";
    setenv("DISPLAY", (":" + m_display.number).c_str(), true);
    // Nothing of the desktop that the test may be run from.
    setenv("GDK_BACKEND", "x11", true);
    setenv("GIO_USE_PROXY_RESOLVER", "dummy", true);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
    setenv("NO_AT_BRIDGE", "1", true);
    Browser::setStarter({});
    Device::setUrlOpener([this](const std::string& url) {
      m_reported = unescapeUrl(url.substr(url.find('?') + 1));
      return true;
    });
  }
  ~RealBrowser() override { Device::setUrlOpener({}); }

  static void run(const std::string& script) {
    SceneObject::findComponent<WebView>()->evaluate(script);
  }

  // The limit only ends a test that has failed.
  static bool await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(30ms);
      step();
    }
    return true;
  }

  // Has the page report the expression's value, as an address for the player's browser.
  testing::AssertionResult pageShows(std::string_view expression, std::string_view text) {
    const bool is_shown = await([&] {
      run(fmt::format("game.send('browser:http://test/?' + encodeURIComponent({}))", expression));
      return containsText(m_reported, text);
    });
    return testing::AssertionResult(is_shown) << "it reported: " << m_reported;
  }

 private:
  VirtualDisplay m_display;
  std::string m_reported;
};

TEST_F(RealBrowser, APageSendsAnInviteCodeGetsItsResultAndCloses) {
  setScene("Home", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
  launchInto(SCENE_HOME);
  const std::string friend_code = sandbox::inviteIdOf(server.createUser("another device"));

  webMgr().openWebInfoChild("invite", "");
  ASSERT_TRUE(pageShows("byId('own').textContent", "204 816 001"));
  ASSERT_TRUE(pageShows("navigator.userAgent", WebMgr::USER_AGENT));
  // No script can reach the handler, and so name a sender of its choice.
  ASSERT_TRUE(pageShows("typeof window.webkit?.messageHandlers?.game", "undefined"));

  run(fmt::format("byId('code').value = '{}'; document.forms[0].requestSubmit()", friend_code));
  ASSERT_TRUE(pageShows("byId('result').textContent", "The invite code was accepted."));

  run("location = 'event_shop?shop_id=1'");
  ASSERT_TRUE(pageShows("byId('wares').textContent", "Trail Tonic"));
  // The wares that are items show the game's picture of them.
  ASSERT_TRUE(
      pageShows("String([...document.querySelectorAll('.wares img')]"
                ".some(picture => !picture.hidden && picture.naturalWidth > 0))",
                "true"));

  run("command('close')");
  EXPECT_TRUE(await([] { return !webMgr().is_open(); }));
}

}  // namespace
