#include "platform/web/web_mgr.h"

#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "engine/device/device.h"
#include "engine/io/http.h"
#include "engine/render/screen.h"
#include "net/http_mgr.h"
#include "platform/web/cmn_window_web_view.h"
#include "platform/web/web_address.h"
#include "platform/web/web_page.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"
#include "shared/settings/settings_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::cmn {
REGISTER_COMPONENT(CmnWindowWebView);
}  // namespace ui::cmn

namespace {

using ANCHOR = Global::ANCHOR;

// Blank until the settings have been read.
SettingsMgr::Settings settings() {
  const Ref<SettingsMgr> manager = SettingsMgr::getInstance();
  return manager && manager->settings() ? *manager->settings() : SettingsMgr::Settings();
}

int32_t typeId() {
  switch (static_cast<MARKET_TYPE>(settings().market)) {
    case MARKET_TYPE::WEBGL:
    case MARKET_TYPE::YAHOO: return 2;
    case MARKET_TYPE::MARVENTO_ACCOUNT: return 3;
    default: return settings().os;
  }
}

// What the game's own pages are told about the player.
std::string getWebInfoGetParam(bool maintenance, bool invite) {
  std::vector<std::string> params;
  const auto addGetParam = [&](std::string_view key, std::string_view value) {
    params.push_back(fmt::format("{}={}", key, escapeUrl(value)));
  };
  if (maintenance) addGetParam(WebMgr::PARAM_MAINTENANCE_NAME, "true");
  if (invite) addGetParam(WebMgr::PARAM_INVITE_NAME, "true");
  if (const auto game = GameMgr::getInstance(); game && game->user_info()) {
    addGetParam(WebMgr::PARAM_USERID_NAME, std::to_string(game->user_id()));
    addGetParam(WebMgr::PARAM_TAGNAME_NAME,
                settings().isBrowser() ? game->bridgeid() : game->tag_name());
  }
  if (const auto http = HttpMgr::getInstance(); http && !http->sess_key.empty()) {
    addGetParam(WebMgr::PARAM_SESSKEY_NAME, http->sess_key);
  }
  if (SettingsMgr::getInstance()) addGetParam(WebMgr::PARAM_TYPEID_NAME, std::to_string(typeId()));
  return join(params, "&");
}

Vec3 toPixels(float x, float y, ANCHOR anchor) {
  return Global::convWidgetsScreenToEngineScreen({x, y, 0}, anchor);
}

// The texts that name the game's pages arrive with the first download.
bool isEventShopPage(std::string_view url) {
  constexpr int32_t kPagePaths = 10;
  return StrTable::contains(StrTable::WEB, kPagePaths, 0) &&
         WebAddress::isWithin(
             url, settings().info_url + StrTable::getString(StrTable::WEB, kPagePaths, 0));
}

bool isBridgeResultPage(std::string_view url) {
  return !settings().bridge_result_url.empty() &&
         containsText(url, SettingsMgr::Instance()->tolv_bridge_result_url());
}

}  // namespace

WebMgr::WebMgr() { subscribeToReplies(); }

bool WebMgr::initialize() {
  release();
  return reinitialize();
}

bool WebMgr::reinitialize() {
  loadWebChangeSceneData();
  return true;
}

void WebMgr::release() {
  m_url.clear();
  m_is_open = false;
  m_retrydata.reset();
  if (const auto view = std::exchange(m_webview_obj, nullptr)) {
    view->close();
    destroy(view->object());
  }
  if (const auto frame = std::exchange(m_webview_wnd, nullptr)) destroy(frame->object());
}

void WebMgr::openWeb(const std::string& url, bool is_fake, Vec4 margin) {
  const bool is_own = WebAddress::isWithin(url, settings().info_url) ||
                      WebAddress::isWithin(url, settings().user_policy_url);
  _openWeb(is_own ? WebAddress::withQuery(url, getWebInfoGetParam(false, false)) : url,
           is_fake ? USER_AGENT : "", margin);
}

void WebMgr::openWebInfo(bool maintenance, bool invite, Vec4 margin) {
  if (settings().info_url.empty()) return;
  _openWeb(WebAddress::withQuery(settings().info_url, getWebInfoGetParam(maintenance, invite)),
           USER_AGENT, margin);
}

void WebMgr::openWebInfoChild(std::string_view child_url, std::string_view tag, Vec4 margin) {
  const std::string url = settings().info_url + std::string(child_url);
  if (!WebAddress::haveSameOrigin(url, settings().info_url)) return;
  _openWeb(WebAddress::withQuery(url, getWebInfoGetParam(false, false)) + std::string(tag),
           USER_AGENT, margin);
}

void WebMgr::_openWeb(const std::string& url, std::string_view agent, Vec4 margin) {
  if (!WebAddress::parse(url)) return Dbg::LogWarning("WebMgr: that is no web address");
  release();
  create();
  m_url = url;
  m_agent = agent;
  m_margin = margin;
  Sound::saveEnableSound();
  ScreenEffectMgr::Instance()->clearWebWall();
  ScreenEffectMgr::Instance()->webWall(margin);
  if (margin != Vec4()) return show();

  const auto on_created = [this, view = m_webview_obj](Ref<SceneObject> obj) {
    view == m_webview_obj ? adoptFrame(obj) : destroy(obj);
  };
  UIMgr::create2DAsync("Cmn_WindowWebView", {ANCHOR::RT, Global::LAYER::TOP},
                       bind(this, on_created), m_webview_obj);
}

void WebMgr::create() {
  m_webview_obj = singleton::makeCarrier(typeid(WebView))->addComponent<WebView>();
  m_webview_obj->onMessage = bind(this, &WebMgr::CallFromJS);
  m_webview_obj->onStarted = bind(this, &WebMgr::StartLoad);
  m_webview_obj->onFinished = bind(this, &WebMgr::FinishLoad);
  m_webview_obj->onFailed = bind(this, &WebMgr::ErrorLoadURL);
  m_webview_obj->margins = bind(this, &WebMgr::pixelMargins);
}

void WebMgr::adoptFrame(Ref<SceneObject> obj) {
  // Without its frame, the player could not leave the page.
  if (!obj) return closeWeb();
  m_webview_wnd = obj->getComponent<ui::cmn::CmnWindowWebView>();
  m_webview_wnd->close_clicked += bind(this, &WebMgr::closeWeb);
  m_webview_wnd->open();
  m_webview_wnd->showIndicator(true);
  show();
}

void WebMgr::show() {
  m_webview_obj->open(m_agent);
  m_webview_obj->load(m_url);
  m_webview_obj->setVisible(true);
  m_is_open = true;
}

glm::ivec4 WebMgr::pixelMargins() const {
  const Vec2 screen = Screen::size();
  if (m_webview_wnd) {
    const Vec3 corner = toPixels(0, 0, ANCHOR::LB);
    const float edge = toPixels(-m_webview_wnd->width(), 0, ANCHOR::RT).x;
    return {corner.x, 0, screen.x - edge, corner.y};
  }
  return {toPixels(m_margin.x, 0, ANCHOR::L).x, screen.y - toPixels(0, -m_margin.y, ANCHOR::T).y,
          screen.x - toPixels(-m_margin.w, 0, ANCHOR::R).x, toPixels(0, m_margin.z, ANCHOR::B).y};
}

void WebMgr::closeWeb() {
  if (!m_webview_obj) return;
  m_webview_obj->setVisible(false);
  if (m_webview_wnd) m_webview_wnd->close();
  Sound::applySaveEnableSound();
  page().onWebViewClose();
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearWebWall();
  release();
  m_close_action();
}

void WebMgr::onAppPause(bool is_pause) { page().onWebViewPause(is_pause); }

void WebMgr::openAppStore() const { Device::openUrl(app_store_url()); }

WebPage WebMgr::page() const { return WebPage(m_webview_obj); }

void WebMgr::StartLoad(const std::string& address) {
  m_url = address;
  if (!m_webview_wnd) return;
  m_webview_wnd->showIndicator(true);
  m_webview_wnd->showCloseButton(true);
}

void WebMgr::FinishLoad(const std::string& address) {
  if (m_webview_wnd) m_webview_wnd->showIndicator(false);
  if (isEventShopPage(m_url)) {
    const std::string shop_id = getGetParam(m_url, PARAM_SHOPID_NAME);
    m_shop_id = shop_id.empty() ? -1 : Global::parseInt(shop_id);
    EventShopShowSend(m_shop_id);
  }
  // That page has to be left through its own button, which completes the bridge.
  if (m_webview_wnd && (isBridgeResultPage(m_url) || isBridgeResultPage(address))) {
    m_webview_wnd->showCloseButton(false);
  }
}

// The browser may have died on a page that had no close button.
void WebMgr::ErrorLoadURL() {
  if (!m_webview_wnd) return;
  m_webview_wnd->showIndicator(false);
  m_webview_wnd->showCloseButton(true);
}

std::string WebMgr::getGetParam(std::string_view url, std::string_view key) {
  const size_t mark = url.find('?');
  if (key.empty() || mark == url.npos) return "";
  for (const std::string& piece : split(url.substr(mark + 1), '&', EmptyPieces::Drop)) {
    const std::vector<std::string> parts = split(piece, '=');
    if (parts[0] == key) return parts.size() > 1 ? parts[1] : "";
  }
  return "";
}

void WebMgr::loadWebChangeSceneData() {
  const auto on_loaded = [this](std::optional<std::string_view> text) {
    m_webchangescenedata_list.clear();
    if (!text) {
      return Dbg::LogError(
          fmt::format("WebMgr::initialize: not found web change scene csv data!! file_name={}",
                      WEB_CHANGE_SCENE_CSV_FILE_PATH));
    }
    CSV::forEachRow(*text, [this](CSV& row) {
      m_webchangescenedata_list.push_back({std::string(row.popParam())});
    });
  };
  m_webchangescenedata_list.clear();
  fileLoader().loadText(WEB_CHANGE_SCENE_CSV_FILE_PATH, bind(this, on_loaded));
}

bool WebMgr::isCanWebChangeScene(std::string_view scene_name) const {
  return std::ranges::count(m_webchangescenedata_list, scene_name,
                            &WebChangeSceneData::scene_name) > 0;
}
