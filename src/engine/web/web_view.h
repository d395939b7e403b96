#pragma once

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/web/browser.h"

namespace engine {

// A web page over the game's window. A page speaks to the game by calling `game.send(text)`.
class WebView : public Component {
 public:
  // Each hears an address. A browser that is missing, or dies, counts as one failed load.
  Callback<void(const std::string&)> onStarted;
  Callback<void(const std::string&)> onFinished;
  Callback<void(const std::string&)> onFailed;
  // The sender is the address of the page, which it cannot forge. Its frames are not heard.
  Callback<void(const std::string& text, const std::string& sender)> onMessage;
  // Left, top, right and bottom, in pixels. Asked every frame, as the window may be resized.
  Callback<glm::ivec4()> margins;

  // Starts the browser, hidden. An empty agent is its own. Until then the rest does nothing.
  void open(std::string_view userAgent);
  // Nothing is heard after this.
  void close() { m_browser.reset(); }

  void load(const std::string& url);
  void setVisible(bool visible);
  void evaluate(std::string script);

  void onFrame() override;

 private:
  void send(const BrowserMessage& message);
  void place();
  void dispatch(const BrowserMessage& message);

  std::unique_ptr<Browser> m_browser;
  std::string m_url;
  std::optional<BrowserMessage> m_place;
};

}  // namespace engine
