#pragma once

#include "engine/core/standard.h"
#include "engine/web/browser_message.h"

namespace engine {

// The far side of a `WebView`. It ends when it is destroyed, after doing what it was sent.
class Browser {
 public:
  using Starter = std::function<std::unique_ptr<Browser>()>;

  // Runs the program `dravel_browser`, which lies beside this one, over the game's window. One that
  // cannot run is simply not alive.
  static std::unique_ptr<Browser> start();
  static std::unique_ptr<Browser> startProgram(const std::string& path);
  // Takes the program's place, for tests; an empty function restores it.
  static void setStarter(Starter starter);

  virtual ~Browser() = default;

  // Neither waits.
  virtual void send(const BrowserMessage& message) = 0;
  virtual std::optional<BrowserMessage> receive() = 0;
  virtual bool isAlive() const = 0;
};

}  // namespace engine
