#pragma once

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "support/fake_browser.h"
#include "support/player.h"
#include "support/sandbox_host.h"
#include "support/world_test.h"

// The whole client, without a window, in front of a sandbox server, a browser double and a player.
// It starts as on a new device. A missing text fails the test, as any logged error does.
class AppTest : public WorldTest {
 protected:
  static constexpr int32_t kStartTime = 1'700'000'000;

  // The sandbox takes these options, such as a shorter deadline for a room's battle.
  explicit AppTest(const SandboxHost::Options& sandbox = {});

  // Boots, and waits until the first scene can be played.
  void launch(std::string_view first_scene = "Title");
  // Ends the run and forgets all but what is on the disk and the server. `launch` may follow.
  void quit();

  // For a test that is about a later scene: makes the device one that has played before, launches,
  // and logs in from a blank scene straight to this one, with the tables loaded.
  void launchInto(SCENE_ID scene, int32_t page = 0, int64_t page_data = 0);
  // Gives this device an account with a user, before `launch`. Returns the user's id.
  int32_t createUser();
  // Makes this the device of that id, whose account another sandbox keeps, before `launch`.
  void useDevice(std::string_view uuid);

  // Downloads sound or movie archives, which `launchInto` leaves out.
  void installArchives(const std::vector<std::string>& names);

  // Has the server send the bundle that holds `asset` `seconds` late, packed as it serves bundles:
  // the bundle leaves the disk and the cache (with `clear_retained`, the assets kept from it too),
  // so the next ask for it downloads it. Gives the bundle's name, or "" when no bundle holds it.
  std::string serveBundleLate(const std::string& asset, double seconds, bool clear_retained);

  // Until that scene has faded in.
  void waitForScene(SCENE_ID scene);
  // Closes the notices that home opens with, until none is left.
  void passHomeNotices();
  // From home through the Battle menu's `page` (such as "Menu_Quest") to its `entry`, until the
  // entry's `scene` has faded in.
  void openFromTheBattleMenu(const std::string& page, const std::string& entry, SCENE_ID scene);
  // Replaces a scene by the children of `<Scene>` given here.
  static void setScene(std::string_view name, std::string_view content);
  // The object that the current scene keeps that sub-scene's UI in, or null.
  static Ref<SceneObject> subSceneHolder(std::string_view name);

  SandboxHost server;
  // Lines for `SettingsMgr::addOverrides` that lead the client to another server than `server`.
  std::string other_server_overrides;
  FakeBrowser browser;
  Player player{[] { step(); }};

 private:
  void logIn();

  Object m_listener;
  int32_t m_user_id = 0;
};
