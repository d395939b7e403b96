// What a page may ask of the game, and the answers that it gets.

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "engine/io/http.h"
#include "net/api/core/web.h"
#include "net/api/shop/web_events.h"
#include "net/proto_mgr.h"
#include "platform/android/native_utility.h"
#include "platform/web/web_address.h"
#include "platform/web/web_mgr.h"
#include "platform/web/web_page.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "title/device_id.h"

namespace {

// Removes the prefix from a text that has it.
bool consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool mayGiveCommands(std::string_view page) {
  const SettingsMgr::Settings& settings = *SettingsMgr::Instance()->settings();
  const std::string own_pages[] = {settings.info_url, settings.user_policy_url,
                                   settings.bridge_url(), settings.bridge_result_url};
  return std::ranges::any_of(
      own_pages, [&](const std::string& own) { return WebAddress::haveSameOrigin(page, own); });
}

std::string_view getStatusCode(int32_t res_code) {
  return res_code == 0 ? WebPage::kSuccess : WebPage::kError;
}

bool isHasBridgeLink(int32_t res_code) {
  return res_code == toInt(SV_ERR::INVITECODE_BRIDGE_UNREGIST);
}

std::string networkFailureText(int32_t id) {
  return StaticStrTable::format(StaticStrTable::WEB, 0, id);
}

// A page may silence the game, but not sound one that the player has silenced.
void switchSound(std::string_view word) {
  if (!Sound::isSaveEnableSound()) return;
  if (word == "mute" || word == "unmute") Sound::setEnableSound(word == "unmute");
}

void completeBridge() {
  if (!DeviceId::isConfirmed()) {
    StoredProgress::set_justBridged(true);
    if (!DeviceId::current().empty()) WebMgr::bridge_completed();
  }
  DeviceId::saveUUID();
}

// From "id:package"; an id that is no number is sent as 0.
void playCollaboration(std::string_view arguments) {
  const std::vector<std::string> parts = split(arguments, ':');
  if (parts.size() < 2) {
    return Dbg::LogWarning("WebMgr: a collaboration needs an id and a package name");
  }
  const int32_t id = Global::tryParse<int32_t>(parts[0]).value_or(0);
  const bool is_installed = NativeUtility::CheckInstalled(parts[1]);
  Dbg::Log(formatText("Is Installl : {0}({1})", is_installed, parts[1]));
  api().TarveshOlmoCollaboPlaySend({.collaboration_id = id, .is_installed = is_installed});
}

constexpr std::string_view kServerRequest = "server_request:";

// The whole command is decoded, and what follows its word goes to the server as it stands.
void sendWebRequest(std::string_view command) {
  const std::string decoded = unescapeUrl(command);
  std::string_view request = decoded;
  consume(request, kServerRequest);
  api().WebRequestSend({.str = std::string(request)});
}

void openRepliedUrl(const std::string& url) {
  if (url.empty()) return Dbg::Log("WebMgr:onTarveshOlmoCollaboPlay data.url is null");
  Device::openUrl(url);
}

}  // namespace

void WebMgr::subscribeToReplies() {
  api().onInviteCodeEnter += bind(this, &WebMgr::onInviteCodeEnter);
  api().onEventShopShow += bind(this, &WebMgr::onEventShopShow);
  api().onEventShopBuy += bind(this, &WebMgr::onEventShopBuy);
  api().onWebRequest += bind(this, &WebMgr::onWebRequest);
  api().onTarveshOlmoCollaboPlay += bind(this, &WebMgr::onTarveshOlmoCollaboPlay);
  api().onWebScoreRankingShow += bind(this, &WebMgr::onWebScoreRankingShow);
}

void WebMgr::CallFromJS(const std::string& message, const std::string& sender) {
  if (!mayGiveCommands(sender)) return Dbg::LogWarning("WebMgr: a foreign page gave a command");
  std::string_view command = message;
  consume(command, COMMAND_PREFIX);
  execute(command);
}

void WebMgr::execute(std::string_view command) {
  if (command == "close") {
    closeWeb();
  } else if (consume(command, "browser:")) {
    Device::openUrl(std::string(command));
  } else if (consume(command, "invite:")) {
    InviteCodeEnterSend(std::string(command));
  } else if (command.starts_with("shop_item:reload")) {
    EventShopShowSend(m_shop_id);
  } else if (consume(command, "trade:")) {
    EventShopBuySend(Global::parseInt(command));
  } else if (command == "retry") {
    retry();
  } else if (command == "bridge_complete") {
    completeBridge();
    closeWeb();
  } else if (command.starts_with(kServerRequest)) {
    sendWebRequest(command);
  } else if (consume(command, "sound:")) {
    switchSound(command);
  } else if (consume(command, "scene:")) {
    changeScene(command);
  } else if (consume(command, "collaboration:")) {
    playCollaboration(command);
  }
}

void WebMgr::InviteCodeEnterSend(const std::string& inviteid) {
  if (HttpMgr::Instance()->isBusy()) return;
  api().InviteCodeEnterSend({.inviteid = inviteid});
  m_retrydata = {PROTO_METHOD_DEF::INVITECODEENTER,
                 bind(this, [this, inviteid] { InviteCodeEnterSend(inviteid); })};
}

void WebMgr::EventShopShowSend(int32_t eventid) {
  if (HttpMgr::Instance()->isBusy() || m_shop_id < 0) return;
  api().EventShopShowSend({.eventid = eventid});
  m_retrydata = {PROTO_METHOD_DEF::EVENTSHOPSHOW,
                 bind(this, [this, eventid] { EventShopShowSend(eventid); })};
}

void WebMgr::EventShopBuySend(int32_t lineupid) {
  if (HttpMgr::Instance()->isBusy()) return;
  api().EventShopBuySend({.event_shop_lineupid = lineupid});
  m_retrydata = {PROTO_METHOD_DEF::EVENTSHOPBUY,
                 bind(this, [this, lineupid] { EventShopBuySend(lineupid); })};
}

// The entry stays until its reply comes: a resend that the busy transport drops leaves it for the
// page's next try, and one that goes out puts its own entry in its place.
void WebMgr::retry() {
  if (!m_retrydata) return;
  const Action resend = m_retrydata->func;
  resend();
}

void WebMgr::changeScene(std::string_view scene_name) {
  const Ref<scene::SimpleSceneMgr> scenes = scene::SimpleSceneMgr::getInstance();
  if (!scenes || !isCanWebChangeScene(scene::nameOf(scenes->now_scene_id()))) return;
  const SCENE_ID scene_id = scene::idOf(scene_name);
  if (scene_id == SCENE_NULL || !gameMgr().isUnlockScene(scene_id)) return;
  if (scenes->setNextSceneID(scene_id, {.is_force_change = false})) {
    closeWeb();
  }
}

bool WebMgr::notifyHttpError(std::optional<PROTO_METHOD_DEF> method) {
  if (is_open() && method && showRetryDialog(*method)) return true;
  closeWeb();
  return false;
}

bool WebMgr::showRetryDialog(PROTO_METHOD_DEF method) {
  if (method == PROTO_METHOD_DEF::WEBREQUEST) {
    page().showCodeResult(WebPage::kError, "", networkFailureText(0), "", false);
    return true;
  }
  if (!m_retrydata || m_retrydata->method != method) return false;
  if (method == PROTO_METHOD_DEF::INVITECODEENTER) {
    page().showInviteResult(WebPage::kError, networkFailureText(1), false, true);
  } else if (method == PROTO_METHOD_DEF::EVENTSHOPSHOW) {
    page().showTradeResult(WebPage::kError, networkFailureText(2), true);
  } else {
    // The purchase may have gone through, so it is not offered again.
    page().showTradeResult(WebPage::kError, networkFailureText(3), false);
  }
  return true;
}

void WebMgr::onInviteCodeEnter(const Envelope& cmndata) {
  const int32_t code = cmndata.res_code;
  page().showInviteResult(getStatusCode(code),
                          cmndata.ok() ? StrTable::format(StrTable::WEB, 2, 0) : cmndata.res_str,
                          isHasBridgeLink(code), false);
  m_retrydata.reset();
}

void WebMgr::onEventShopShow(const Ptr<proto::EventShopShowReceiveData>& data,
                             const Envelope& cmndata) {
  if (!cmndata.ok()) {
    page().showTradeResult(WebPage::kError, cmndata.res_str, true);
  } else {
    page().showEventShop(data->shops);
  }
  m_retrydata.reset();
}

void WebMgr::onEventShopBuy(const Ptr<proto::EventShopBuyReceiveData>& data,
                            const Envelope& cmndata) {
  m_retrydata.reset();
  if (!cmndata.ok()) return page().showTradeResult(WebPage::kError, cmndata.res_str, false);
  // Only a negative code of the trade's own refuses it.
  const bool is_refused = data->res_code < 0;
  const std::string body =
      is_refused ? data->res_str
                 : StrTable::format(StrTable::WEB, 3, 30, data->buy_lineup_name, data->buy_price);
  page().showTradeResult(is_refused ? WebPage::kError : WebPage::kSuccess, body, false);
  page().showEventShop(data->shops);
}

void WebMgr::onWebRequest(const Ptr<proto::WebRequestReceiveData>& data, const Envelope& cmndata) {
  if (cmndata.ok()) return page().jsonCallback(data->str);
  page().showCodeResult(WebPage::kError, "", cmndata.res_str, "", false);
}

// Only the address counts: a refused reply reads no body, so it carries none and opens nothing.
void WebMgr::onTarveshOlmoCollaboPlay(const Ptr<proto::TarveshOlmoCollaboPlayReceiveData>& data,
                                      const Envelope& /*cmndata*/) {
  openRepliedUrl(data ? data->url : std::string());
}

void WebMgr::onWebScoreRankingShow(const Ptr<proto::WebScoreRankingShowReceiveData>& data,
                                   const Envelope& /*cmndata*/) {
  openRepliedUrl(data ? data->reward_url : std::string());
}
