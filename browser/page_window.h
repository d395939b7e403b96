#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "engine/web/browser_message.h"

// One web page in a window without a frame, which obeys the game and reports to it.
class PageWindow {
 public:
  using Message = engine::BrowserMessage;
  using Report = std::function<void(const Message&)>;

  // `parent` is the X11 window to lie in. With 0, the page gets an ordinary window of its own.
  PageWindow(unsigned long parent, Report report);
  PageWindow(const PageWindow&) = delete;

  void obey(const Message& command);
  // Whether a script has yet to run.
  bool isEvaluating() const { return m_scripts_running > 0; }

 private:
  WebKitWebView* createView();
  void embedIn(unsigned long parent);
  void place(const Message& command);
  void evaluate(const std::string& script);
  void reportAddress(std::string_view verb) const;

  static void onMessage(PageWindow* self, WebKitJavascriptResult* result);
  static void onLoadChanged(PageWindow* self, WebKitLoadEvent event);
  static gboolean onLoadFailed(PageWindow* self, WebKitLoadEvent, const char* address,
                               GError* error);
  static gboolean onDecidePolicy(PageWindow* self, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type);
  static gboolean onButtonPress(PageWindow* self);
  static gboolean onKeyPress(PageWindow* self, GdkEventKey* event);

  Report m_report;
  GtkWidget* m_window;
  WebKitWebView* m_view;
  int m_scripts_running = 0;
  bool m_load_failed = false;
};
