#pragma once

#include "sandbox/server/call.h"
#include "sandbox/server/server.h"
#include "shared/global/scene_id.h"

namespace gallery {

// The whole client in front of a sandbox inside this process, for screens that fill only from the
// server's replies. A new account has played the intro and finished every tutorial, so no script
// stands in front of the screen.
class OfflineGame {
 public:
  OfflineGame();
  ~OfflineGame();

  // Logs in from a blank scene straight to this one, with the tables loaded, and lets it settle.
  void enter(scene::SCENE_ID scene, int32_t page = 0, int64_t page_data = 0);
  // Changes the account's state as a handler would, before `enter`.
  void edit(const std::function<void(sandbox::Call&)>& change);

  // Touches a shown text of these words, or else the object of this name, and waits.
  static void tap(std::string_view words, double seconds = 1);
  // Whether a text of these words, or an object of this name, is shown.
  static bool sees(std::string_view words);
  static void wait(double seconds);
  // Runs frames until the condition holds; fails after `seconds`.
  static void waitFor(const std::function<bool()>& condition, std::string_view what,
                      double seconds = 10);

 private:
  void boot();

  sandbox::Server m_server;
  Object m_listener;
  int32_t m_user_id = 0;
  bool m_has_booted = false;
};

}  // namespace gallery
