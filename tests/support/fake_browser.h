#pragma once

#include "engine/prelude.h"
#include "engine/web/browser.h"

// Takes the browser program's place while it lives. Every page loads at once and has no script:
// the test speaks for it.
class FakeBrowser : public Object {
 public:
  FakeBrowser();
  FakeBrowser(const FakeBrowser&) = delete;
  ~FakeBrowser() override;

  // The page sends a message to the game.
  void say(const std::string& text);
  // The back key, pressed while the page has the keyboard.
  void pressBack();
  // The player follows a link.
  void navigate(const std::string& address);

  // Of the latest page.
  std::string url;
  std::string agent;
  // Left, top, width and height.
  std::vector<int32_t> area;
  bool is_shown = false;
  // Clear it for a crash.
  bool is_alive = false;
  // All that the game has had evaluated.
  std::vector<std::string> scripts;

 private:
  class Link;
  void obey(const BrowserMessage& command);

  std::deque<BrowserMessage> m_reports;
};
