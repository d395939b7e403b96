#pragma once

#include "engine/web/web_view.h"
#include "net/api/shop/event_shop.h"

// The functions that a page defines for the game to call. Every text reaches them as data, never as
// script. Without a view, nothing is called.
class WebPage {
 public:
  static constexpr std::string_view kSuccess = "success";
  static constexpr std::string_view kError = "error";

  explicit WebPage(Ref<WebView> view) : m_view(view) {}

  void showInviteResult(std::string_view status, std::string_view body, bool has_bridge_link,
                        bool has_retry_button) const;
  void showTradeResult(std::string_view status, std::string_view body, bool has_retry_button) const;
  void showCodeResult(std::string_view status, std::string_view title, std::string_view body,
                      std::string_view gift_count, bool has_retry_button) const;
  // The page gets the value that the text spells.
  void jsonCallback(std::string_view json) const;
  // The points and the lineup of the first shop.
  void showEventShop(const std::vector<proto::EventShopInfo>& shops) const;

  void onWebViewClose() const;
  void onWebViewPause(bool is_pause) const;

 private:
  void setShopPoint(int32_t point) const;
  void setShopItems(const std::vector<proto::EventShopLineupInfo>& lineups) const;

  template <class... Values>
  void call(std::string_view function, const Values&... values) const;

  Ref<WebView> m_view;
};
