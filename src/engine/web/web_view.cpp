/*
 * Keeps a browser in step with the game by exchanging messages with it. `open` starts one, and the
 * other calls are sent on to it. Each frame sends the page's place if it changed, then passes what
 * the browser said to the callbacks. A browser found dead is dropped and reported as a failed load
 * of the last address asked for.
 */
#include "engine/web/web_view.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// So that a page which never stops talking cannot hold up the game.
constexpr int32_t kMessagesPerFrame = 64;

}  // namespace

void WebView::open(std::string_view userAgent) {
  m_browser = Browser::start();
  // A new browser knows no place yet; forgetting the old one makes `place` send it even if nothing
  // moved.
  m_place.reset();
  if (!userAgent.empty()) send({BrowserMessage::kAgent, {std::string(userAgent)}});
  place();
}

void WebView::load(const std::string& url) {
  m_url = url;
  send({BrowserMessage::kLoad, {url}});
}

void WebView::setVisible(bool visible) {
  send(visible ? BrowserMessage::kShow : BrowserMessage::kHide);
}

void WebView::evaluate(std::string script) {
  send({BrowserMessage::kEvaluate, {std::move(script)}});
}

void WebView::send(const BrowserMessage& message) {
  if (m_browser) m_browser->send(message);
}

// The page grows with the window, as the game's own pictures do.
void WebView::place() {
  const glm::ivec4 margin = margins();
  // Margins of 100 and 200 leave 980 of a window 1280 wide; margins that leave nothing still give
  // 1.
  const BrowserMessage place(BrowserMessage::kPlace,
                             {std::to_string(margin.x), std::to_string(margin.y),
                              std::to_string(std::max(Screen::width() - margin.x - margin.z, 1)),
                              std::to_string(std::max(Screen::height() - margin.y - margin.w, 1)),
                              fmt::to_string(Screen::size().y / Screen::kDefaultHeight)});
  if (std::exchange(m_place, place) != place) send(place);
}

void WebView::onFrame() {
  if (m_browser) place();
  // Any handler may close the view.
  for (int32_t count = 0; m_browser && count < kMessagesPerFrame; ++count) {
    const std::optional<BrowserMessage> message = m_browser->receive();
    if (!message) break;
    dispatch(*message);
  }
  if (m_browser && !m_browser->isAlive()) {
    // Closing first means the failure is reported once, and a handler that calls `open` keeps its
    // new browser.
    close();
    onFailed(m_url);
  }
}

void WebView::dispatch(const BrowserMessage& message) {
  const std::string address = message.argument(0);
  if (message.verb == BrowserMessage::kStarted) onStarted(address);
  if (message.verb == BrowserMessage::kFinished) onFinished(address);
  if (message.verb == BrowserMessage::kFailed) onFailed(address);
  // The message carries the sender first, but the handler takes the text first.
  if (message.verb == BrowserMessage::kMessage) onMessage(message.argument(1), address);
  if (message.verb == BrowserMessage::kBack) InputFeed::back();
}

}  // namespace engine
