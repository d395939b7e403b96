#include "browser/page_window.h"

#include <gdk/gdkx.h>

#include <utility>

namespace {

// The handler exists only in a script world that the page cannot reach, and only the top frame gets
// the relay. So neither a page nor a frame in it can speak under another's address.
constexpr const char* kWorld = "game";
constexpr const char* kRelayScript = R"(
  addEventListener("game-message", event => {
    webkit.messageHandlers.game.postMessage([location.href, String(event.detail)]);
  });)";
constexpr const char* kPageScript = R"(
  window.game = {
    send(text) { dispatchEvent(new CustomEvent("game-message", {detail: String(text)})); }
  };)";

constexpr const char* kFailurePage = R"(
  <body style="margin: 0; height: 100vh; display: grid; place-items: center; background: #111a33;
               color: #a5b1d0; font: 22px sans-serif">This page could not be loaded.</body>)";
constexpr GdkRGBA kBackground{0.067, 0.102, 0.2, 1};

void addScript(WebKitUserContentManager* content, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

std::string textAt(JSCValue* list, guint index) {
  g_autoptr(JSCValue) element = jsc_value_object_get_property_at_index(list, index);
  g_autofree char* text = jsc_value_to_string(element);
  return text;
}

bool isWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

template <class Handler>
void connect(gpointer source, const char* signal, Handler* handler, gpointer self = nullptr) {
  g_signal_connect_swapped(source, signal, reinterpret_cast<GCallback>(handler), self);
}

}  // namespace

PageWindow::PageWindow(unsigned long parent, Report report)
    : m_report(std::move(report)),
      m_window(gtk_window_new(parent ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)),
      m_view(createView()) {
  gtk_window_set_title(GTK_WINDOW(m_window), "Dravel");
  gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
  gtk_widget_show(GTK_WIDGET(m_view));
  gtk_widget_grab_focus(GTK_WIDGET(m_view));
  connect(m_window, "destroy", gtk_main_quit);
  if (parent) embedIn(parent);
}

WebKitWebView* PageWindow::createView() {
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  constexpr auto kFrames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
  constexpr auto kTime = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  addScript(content, webkit_user_script_new(kPageScript, kFrames, kTime, nullptr, nullptr));
  addScript(content, webkit_user_script_new_for_world(kRelayScript, kFrames, kTime, kWorld, nullptr,
                                                      nullptr));
  connect(content, "script-message-received::game", onMessage, this);
  webkit_user_content_manager_register_script_message_handler_in_world(content, "game", kWorld);

  // Addresses carry the session key, so nothing of a visit may reach the disk.
  g_autoptr(WebKitWebContext) context = webkit_web_context_new_ephemeral();
  WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                     "user-content-manager", content, nullptr));
  webkit_web_view_set_background_color(view, &kBackground);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  connect(view, "load-changed", onLoadChanged, this);
  connect(view, "load-failed", onLoadFailed, this);
  connect(view, "decide-policy", onDecidePolicy, this);
  connect(
      view, "context-menu", +[]() -> gboolean { return true; });
  connect(view, "web-process-terminated", gtk_main_quit);
  return view;
}

// As a child of the game's window, it moves, stacks and minimises with it.
void PageWindow::embedIn(unsigned long parent) {
  gtk_widget_realize(m_window);
  GdkWindow* window = gtk_widget_get_window(m_window);
  // No window manager will confirm its frames, or give it the keyboard.
  gdk_x11_window_set_frame_sync_enabled(window, false);
  connect(m_view, "button-press-event", onButtonPress, this);
  // The keyboard follows the pointer onto the page, and the back key is still the game's.
  connect(m_view, "key-press-event", onKeyPress, this);
  XReparentWindow(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), parent, 0, 0);
}

void PageWindow::obey(const Message& command) {
  const std::string text = command.argument(0);
  if (command.verb == Message::kAgent) {
    webkit_settings_set_user_agent(webkit_web_view_get_settings(m_view), text.c_str());
  }
  if (command.verb == Message::kPlace) place(command);
  if (command.verb == Message::kLoad) webkit_web_view_load_uri(m_view, text.c_str());
  if (command.verb == Message::kShow) gtk_widget_show(m_window);
  if (command.verb == Message::kHide) gtk_widget_hide(m_window);
  if (command.verb == Message::kEvaluate) evaluate(text);
}

void PageWindow::place(const Message& command) {
  const auto number = [&](size_t index) {
    return g_ascii_strtod(command.argument(index).c_str(), nullptr);
  };
  gtk_window_move(GTK_WINDOW(m_window), number(0), number(1));
  gtk_window_resize(GTK_WINDOW(m_window), number(2), number(3));
  webkit_web_view_set_zoom_level(m_view, number(4));
}

// A page need not define every function that the game calls, so a script's errors are of no matter.
void PageWindow::evaluate(const std::string& script) {
  const GAsyncReadyCallback ended = [](GObject*, GAsyncResult*, gpointer self) {
    --static_cast<PageWindow*>(self)->m_scripts_running;
  };
  ++m_scripts_running;
  webkit_web_view_evaluate_javascript(m_view, script.data(), script.size(), nullptr, nullptr,
                                      nullptr, ended, this);
}

void PageWindow::reportAddress(std::string_view verb) const {
  const char* address = webkit_web_view_get_uri(m_view);
  if (address && isWebAddress(address)) m_report({verb, {address}});
}

void PageWindow::onMessage(PageWindow* self, WebKitJavascriptResult* result) {
  JSCValue* parts = webkit_javascript_result_get_js_value(result);
  self->m_report({Message::kMessage, {textAt(parts, 0), textAt(parts, 1)}});
}

// Where a link or a redirection leads is known only once the load is committed, so it starts twice.
// WebKit also "finishes" a load that has failed.
void PageWindow::onLoadChanged(PageWindow* self, WebKitLoadEvent event) {
  if (event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_COMMITTED) {
    self->reportAddress(Message::kStarted);
  }
  if (event == WEBKIT_LOAD_FINISHED && !std::exchange(self->m_load_failed, false)) {
    self->reportAddress(Message::kFinished);
  }
}

gboolean PageWindow::onLoadFailed(PageWindow* self, WebKitLoadEvent, const char* address,
                                  GError* error) {
  self->m_load_failed = true;
  // A load that gives way to another has not failed.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return true;
  self->m_report({Message::kFailed, {address}});
  if (error->domain != WEBKIT_POLICY_ERROR) {
    webkit_web_view_load_html(self->m_view, kFailurePage, nullptr);
  }
  return true;
}

// Only the web is shown, in this one window, and nothing is downloaded.
gboolean PageWindow::onDecidePolicy(PageWindow* self, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type) {
  bool is_allowed = false;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    is_allowed = webkit_response_policy_decision_is_mime_type_supported(
        WEBKIT_RESPONSE_POLICY_DECISION(decision));
  } else {
    WebKitURIRequest* request = webkit_navigation_action_get_request(
        webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
    const std::string_view address = webkit_uri_request_get_uri(request);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      is_allowed = isWebAddress(address) || address.starts_with("about:");
    } else if (isWebAddress(address)) {
      webkit_web_view_load_request(self->m_view, request);
    }
  }
  is_allowed ? webkit_policy_decision_use(decision) : webkit_policy_decision_ignore(decision);
  return true;
}

gboolean PageWindow::onKeyPress(PageWindow* self, GdkEventKey* event) {
  if (event->keyval != GDK_KEY_Escape) return false;
  self->m_report({Message::kBack});
  return true;
}

gboolean PageWindow::onButtonPress(PageWindow* self) {
  GdkWindow* window = gtk_widget_get_window(self->m_window);
  XSetInputFocus(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), RevertToParent, CurrentTime);
  return false;
}
