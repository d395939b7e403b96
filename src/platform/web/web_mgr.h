#pragma once

#include "shared/singleton/singleton.h"

enum class PROTO_METHOD_DEF : int32_t;

namespace engine {
class WebView;
}

namespace proto {
struct CommonReceiveData;
struct EventShopBuyReceiveData;
struct EventShopShowReceiveData;
struct TarveshOlmoCollaboPlayReceiveData;
struct WebRequestReceiveData;
struct WebScoreRankingShowReceiveData;
}  // namespace proto

namespace ui::cmn {
class CmnWindowWebView;
}

class WebPage;

// Shows one web page at a time over the game, and carries out the commands that it sends.
//
// Margins are left, top, bottom and right, in UI units. Without any, the page fills the screen but
// for a strip with a close button. Only http and https addresses open.
class WebMgr : public TSingleton<WebMgr> {
 public:
  static constexpr std::string_view WEB_CHANGE_SCENE_CSV_FILE_PATH = "web/web_change_scene.csv";
  static constexpr std::string_view COMMAND_PREFIX = "vexin:";
  static constexpr std::string_view USER_AGENT = "velarian-zq-app_android";

  // The title lies above the pages, so start-up sets these: the address of the game in its store,
  // and what a page that completes a bridge hides on the title.
  static inline Callback<std::string()> app_store_url;
  static inline Action bridge_completed;
  static constexpr std::string_view PARAM_MAINTENANCE_NAME = "maintenance";
  static constexpr std::string_view PARAM_INVITE_NAME = "invite";
  static constexpr std::string_view PARAM_USERID_NAME = "userid";
  static constexpr std::string_view PARAM_SHOPID_NAME = "shop_id";
  static constexpr std::string_view PARAM_TAGNAME_NAME = "tag_name";
  static constexpr std::string_view PARAM_SESSKEY_NAME = "sess_key";
  static constexpr std::string_view PARAM_TYPEID_NAME = "type_id";

  // Runs at the end of every close, until whoever set it clears it.
  Action m_close_action;

  WebMgr();
  bool initialize();
  bool reinitialize();
  // Drops the page without the steps of closing.
  void release();

  const std::string& url() const { return m_url; }
  bool is_open() const { return m_webview_obj && m_is_open; }

  // `is_fake` sends the game's own user agent. The game's own pages are told who the player is.
  void openWeb(const std::string& url, bool is_fake, Vec4 margin = {});
  void openWebInfo(bool maintenance, bool invite, Vec4 margin = {});
  // A page below the information address. `tag` follows the query.
  void openWebInfoChild(std::string_view child_url, std::string_view tag, Vec4 margin = {});
  // Also for a page that is still on its way.
  void closeWeb();
  void openAppStore() const;

  void notifyChangeScene() { closeWeb(); }
  void onAppPause(bool is_pause);
  // True when the request that failed was the page's, and the page has been told. For any other,
  // the page closes: it would cover the dialog.
  bool notifyHttpError(std::optional<PROTO_METHOD_DEF> method);

  // Whether a page shown over this scene may leave it.
  bool isCanWebChangeScene(std::string_view scene_name) const;
  static std::string getGetParam(std::string_view url, std::string_view key);

 private:
  using Envelope = proto::CommonReceiveData;

  struct WebChangeSceneData {
    std::string scene_name;
  };

  // The page's request that has had no answer yet, and how to send it again.
  struct RetryData {
    PROTO_METHOD_DEF method;
    Action func;
  };

  void _openWeb(const std::string& url, std::string_view agent, Vec4 margin);
  void create();
  void adoptFrame(Ref<SceneObject> obj);
  void show();
  // Left, top, right and bottom.
  glm::ivec4 pixelMargins() const;
  void loadWebChangeSceneData();
  WebPage page() const;

  void StartLoad(const std::string& address);
  void FinishLoad(const std::string& address);
  void ErrorLoadURL();

  // In web_mgr_commands.cpp.
  void subscribeToReplies();
  void CallFromJS(const std::string& message, const std::string& sender);
  void execute(std::string_view command);
  void InviteCodeEnterSend(const std::string& inviteid);
  void EventShopShowSend(int32_t eventid);
  void EventShopBuySend(int32_t lineupid);
  void retry();
  void changeScene(std::string_view scene_name);
  bool showRetryDialog(PROTO_METHOD_DEF method);

  void onInviteCodeEnter(const Envelope& cmndata);
  void onEventShopShow(const Ptr<proto::EventShopShowReceiveData>& data, const Envelope& cmndata);
  void onEventShopBuy(const Ptr<proto::EventShopBuyReceiveData>& data, const Envelope& cmndata);
  void onWebRequest(const Ptr<proto::WebRequestReceiveData>& data, const Envelope& cmndata);
  void onTarveshOlmoCollaboPlay(const Ptr<proto::TarveshOlmoCollaboPlayReceiveData>& data,
                                const Envelope& cmndata);
  void onWebScoreRankingShow(const Ptr<proto::WebScoreRankingShowReceiveData>& data,
                             const Envelope& cmndata);

  std::string m_url;
  std::string m_agent;
  Vec4 m_margin;
  Ref<WebView> m_webview_obj;
  Ref<ui::cmn::CmnWindowWebView> m_webview_wnd;
  bool m_is_open = false;
  std::optional<RetryData> m_retrydata;
  int32_t m_shop_id = -1;
  std::vector<WebChangeSceneData> m_webchangescenedata_list;
};

inline WebMgr& webMgr() { return *WebMgr::Instance(); }
