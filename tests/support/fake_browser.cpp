/*
 * Registers a starter that hands the game a `Link` in place of a real browser. The link passes
 * each command straight to the fake, which obeys at once, and gives back the fake's queued reports
 * one per call, oldest first.
 */
#include "support/fake_browser.h"

class FakeBrowser::Link final : public Browser {
 public:
  explicit Link(Ref<FakeBrowser> fake) : m_fake(fake) {
    // A new link drops the reports that the last one left unread, while `url`, `area` and
    // `scripts` carry over.
    fake->agent.clear();
    fake->m_reports.clear();
    fake->is_alive = true;
  }
  ~Link() override {
    if (m_fake) m_fake->is_shown = m_fake->is_alive = false;
  }

  void send(const BrowserMessage& message) override {
    if (isAlive()) m_fake->obey(message);
  }

  std::optional<BrowserMessage> receive() override {
    // Once a test clears `is_alive`, queued reports are held back and commands are dropped, as
    // after a crash.
    if (!isAlive() || m_fake->m_reports.empty()) return std::nullopt;
    BrowserMessage report = std::move(m_fake->m_reports.front());
    m_fake->m_reports.pop_front();
    return report;
  }

  bool isAlive() const override { return m_fake && m_fake->is_alive; }

 private:
  Ref<FakeBrowser> m_fake;
};

FakeBrowser::FakeBrowser() {
  Browser::setStarter([this] { return std::make_unique<Link>(this); });
}

// The starter captured `this`, so it must not outlive the fake.
FakeBrowser::~FakeBrowser() { Browser::setStarter({}); }

void FakeBrowser::say(const std::string& text) {
  m_reports.push_back({BrowserMessage::kMessage, {url, text}});
}

void FakeBrowser::pressBack() { m_reports.push_back({BrowserMessage::kBack}); }

// Also serves the game's own load command, so both ways report a start and a finish.
void FakeBrowser::navigate(const std::string& address) {
  url = address;
  m_reports.push_back({BrowserMessage::kStarted, {url}});
  m_reports.push_back({BrowserMessage::kFinished, {url}});
}

void FakeBrowser::obey(const BrowserMessage& command) {
  // Called for the place command alone, since `stoi` throws on text that is no number.
  const auto number = [&](size_t index) { return std::stoi(command.argument(index)); };
  if (command.verb == BrowserMessage::kAgent) agent = command.argument(0);
  if (command.verb == BrowserMessage::kPlace) area = {number(0), number(1), number(2), number(3)};
  if (command.verb == BrowserMessage::kLoad) navigate(command.argument(0));
  if (command.verb == BrowserMessage::kShow) is_shown = true;
  if (command.verb == BrowserMessage::kHide) is_shown = false;
  if (command.verb == BrowserMessage::kEvaluate) scripts.push_back(command.argument(0));
}
