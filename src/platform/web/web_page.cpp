/*
 * Turns C++ values into the text of a JavaScript call and has the web view evaluate it. The public
 * methods end in `call`, which picks a `toScript` overload for each argument by its type: text is
 * quoted, integers and flags are printed, and an `Expression` goes in untouched. The shop's items
 * are built as object literals and passed on as one `Expression`.
 */
#include "platform/web/web_page.h"

#include "net/api/json.h"
#include "shared/text/str_table.h"

namespace {

// An argument that is script already, and of our own writing.
struct Expression {
  // Put into the call unquoted, so text from outside must go through `quoteJson` before it becomes
  // part of this.
  std::string text;
};

std::string toScript(std::string_view text) { return quoteJson(text); }
std::string toScript(const Expression& expression) { return expression.text; }
// A bool is integral too and prints as true or false, not as 1 or 0.
std::string toScript(std::integral auto number_or_flag) { return fmt::to_string(number_or_flag); }

template <class... Values>
std::string convValuesToJSValues(const Values&... values) {
  // The values "success", 3 and true give "success",3,true. With no values the result is empty,
  // which leaves a call with no arguments.
  return join(std::vector<std::string>{toScript(values)...}, ",");
}

std::string lineupObject(const proto::EventShopLineupInfo& lineup) {
  constexpr int32_t kShopTexts = 3;
  constexpr int32_t kRemainingText = 10;
  constexpr int32_t kSoldOutText = 20;
  const int32_t remaining = lineup.stock_remain_num;
  const auto text = [&](int32_t id) {
    return StrTable::format(StrTable::MAIN_ID::WEB, kShopTexts, id, remaining);
  };

  std::vector<std::string> members;
  const auto add = [&](std::string_view name, const auto& value) {
    members.push_back(quoteJson(name) + ":" + toScript(value));
  };
  add("name", lineup.lineup_name);
  add("type", "ITEM");
  add("id", lineup.event_shop_lineupid);
  add("image_url", lineup.image_url);
  add("trade_point", lineup.price);
  add("trade_cycle", text(lineup.stock_type));
  // With 5 left the count text is made from 5, with a negative number it is an empty string, and
  // with 0 the member is left out. Only 0 makes the item untradable.
  if (remaining != 0) add("trade_count", remaining > 0 ? text(kRemainingText) : "");
  add("tradable", remaining != 0);
  add("button_text", remaining != 0 ? "" : text(kSoldOutText));
  add("limited_layout", lineup.is_feature != 0);
  return "{" + join(members, ",") + "}";
}

}  // namespace

template <class... Values>
void WebPage::call(std::string_view function, const Values&... values) const {
  if (m_view) m_view->evaluate(fmt::format("{}({});", function, convValuesToJSValues(values...)));
}

void WebPage::showInviteResult(std::string_view status, std::string_view body, bool has_bridge_link,
                               bool has_retry_button) const {
  call("showInviteResult", status, body, has_bridge_link, has_retry_button);
}

void WebPage::showTradeResult(std::string_view status, std::string_view body,
                              bool has_retry_button) const {
  call("showTradeResult", status, body, has_retry_button);
}

void WebPage::showCodeResult(std::string_view status, std::string_view title, std::string_view body,
                             std::string_view gift_count, bool has_retry_button) const {
  call("showCodeResult", status, title, body, gift_count, has_retry_button);
}

void WebPage::jsonCallback(std::string_view json) const {
  // The quoted text is parsed by the page, so {"a":1} arrives as an object. Empty text calls the
  // function with no argument, because JSON.parse throws on an empty string.
  call("jsonCallback", Expression{json.empty() ? "" : "JSON.parse(" + quoteJson(json) + ")"});
}

void WebPage::showEventShop(const std::vector<proto::EventShopInfo>& shops) const {
  // Without a shop a default record stands in, so the page still gets both calls.
  const proto::EventShopInfo shop = shops.empty() ? proto::EventShopInfo() : shops.front();
  setShopPoint(shop.point_item_num);
  setShopItems(shop.lineups);
}

void WebPage::setShopPoint(int32_t point) const { call("setShopPoint", point); }

void WebPage::setShopItems(const std::vector<proto::EventShopLineupInfo>& lineups) const {
  std::string objects;
  // The comma after the last object is harmless: a JavaScript array literal ignores one trailing
  // comma, and no lineups give [].
  for (const proto::EventShopLineupInfo& lineup : lineups) objects += lineupObject(lineup) + ",";
  call("setShopItems", Expression{"[" + objects + "]"});
}

void WebPage::onWebViewClose() const { call("onWebViewClose"); }

void WebPage::onWebViewPause(bool is_pause) const { call("onWebViewPause", is_pause); }
