#pragma once

#include <functional>
#include <string>

#include "net/room/tbp_client.h"

// A room client of the kind `Link` that tells a test what it hears of its link: each hook runs
// after the client's own handling of that news.
template <class Link>
class HeardLink : public Link {
 public:
  using Link::Link;

  std::function<void()> connected;
  std::function<void()> closed;
  std::function<void(room::TBP_EXCEPTION, const std::string&)> failed;
  std::function<void(const std::string&)> malformed;
  std::function<void()> pong;

 protected:
  void onConnected() override {
    Link::onConnected();
    if (connected) connected();
  }
  void onClosed() override {
    Link::onClosed();
    if (closed) closed();
  }
  void onException(room::TBP_EXCEPTION except, const std::string& e) override {
    Link::onException(except, e);
    if (failed) failed(except, e);
  }
  void onMalformed(const std::string& complaint) override {
    Link::onMalformed(complaint);
    if (malformed) malformed(complaint);
  }
  void onRecvPong() override {
    Link::onRecvPong();
    if (pong) pong();
  }
};
