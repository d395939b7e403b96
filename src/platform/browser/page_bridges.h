#pragma once

#include "engine/render/texture.h"
#include "platform/platform_error.h"

// The script of the page that a browser build runs in. Without one, every operation of the bridges
// below throws `PlatformNotSupportedError`, constructors included.
class BrowserPage {
 public:
  using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Ptr<Texture>>;

  // Absent outside a browser.
  static inline Ptr<BrowserPage> current;

  virtual ~BrowserPage() = default;
  virtual Value call(std::string_view entry_point, std::span<const Value> arguments) = 0;
};

// The entry points of one bridge.
struct PageScript {
  template <class Result = void, class... Args>
  Result call(std::string_view entry_point, const Args&... arguments) const {
    const std::array<BrowserPage::Value, sizeof...(Args)> values{arguments...};
    [[maybe_unused]] const BrowserPage::Value result = page().call(entry_point, values);
    if constexpr (!std::is_void_v<Result>) return std::get<Result>(result);
  }
  BrowserPage& page() const;

  std::string_view bridge;
};

// The base of the bridges that stand for one thing on the page.
class PageObject {
 public:
  PageObject(const PageObject&) = delete;
  PageObject& operator=(const PageObject&) = delete;

 protected:
  template <class... Args>
  PageObject(PageScript script, std::string_view create, const Args&... arguments)
      : m_script(script), instance(script.call<int32_t>(create, arguments...)) {}
  ~PageObject() = default;

  template <class Result = void, class... Args>
  Result call(std::string_view entry_point, const Args&... arguments) const {
    return m_script.call<Result>(entry_point, instance, arguments...);
  }

 private:
  PageScript m_script;
  int32_t instance;
};

using TextMap = std::map<std::string, std::string>;

struct Eval {
  static std::string Call(const std::string& name);
};

struct Identification {
  static std::string Eval(const std::string& name);
  static std::string BundleVersion() { return Eval("BundleVersion"); }
};

struct WebGLMouse {
  static void AddEventListener();
  static bool GetButton(int32_t button);
};

struct Cookie {
  // Empty when there is no such cookie.
  static std::string Get(const std::string& key);
  static void Set(const std::string& key, const std::string& value);
  // Works everywhere. A part without "=" is passed over; of two with one key the first holds.
  static TextMap Parse(std::string_view cookie);
};

// A web request that blocks until it is answered.
class SyncRequest : PageObject {
 public:
  static std::string Post(const std::string& url, const std::string& json, const TextMap& headers);

  SyncRequest() : PageObject({"SyncRequest"}, "SyncRequestCreate") {}
  ~SyncRequest();

  void Open(const std::string& method, const std::string& url) {
    call("SyncRequestOpen", method, url);
  }
  void SetRequestHeader(const std::string& key, const std::string& value) {
    call("SyncRequestSetRequestHeader", key, value);
  }
  std::string Send(const std::string& data) { return call<std::string>("SyncRequestSend", data); }
};

// A text field laid over the game.
class WebGLInput : PageObject {
 public:
  enum class KeyboardType : int32_t { Default = 0, ASCIICapable = 1, NumberPad = 4 };

  WebGLInput(int32_t fontSize, int32_t width, int32_t height, bool isPassword)
      : PageObject({"WebGLInput"}, "InputCreate", fontSize, width, height, isPassword) {}
  void Dispose() { call("InputRemove"); }

  std::string text() const { return call<std::string>("InputGetText"); }
  void set_text(const std::string& text) { call("InputSetText", text); }
  bool active() const { return call<bool>("InputIsActive"); }
  void set_active(bool active) { call("InputSetActive", active); }
  void position(int32_t x, int32_t y) { call("InputSetPoisition", x, y); }
  void color(int32_t rgb) { call("InputSetColor", rgb); }
  void color(Color value);
  void set_type(KeyboardType type);
};

// Another page, shown over the game.
class WebGLWebView : PageObject {
 public:
  explicit WebGLWebView(const std::string& name)
      : PageObject({"WebGLWebView"}, "WebGLWebViewCreate", name) {}

  void Close() { call("WebGLWebViewClose"); }
  void SetSize(int32_t width, int32_t height) { call("WebGLWebViewSetSize", width, height); }
  std::string GetValue(const std::string& id) const {
    return call<std::string>("WebGLWebViewGetValue", id);
  }
  void OpenURL(const std::string& url) { call("WebGLWebViewOpenURL", url); }
  void SetActive(bool active) { call("WebGLWebViewDisplay", active); }
  void EvaluateJS(const std::string& js) { call("WebGLWebViewEvaluateJS", js); }
};

// A video that the page plays into a texture.
class WebGLMovieTexture : PageObject {
 public:
  explicit WebGLMovieTexture(const std::string& url)
      : PageObject({"WebGLMovieTexture"}, "WebGLMovieTextureCreate", url) {}

  // Fetches the present frame. The texture is replaced when the video's size changes.
  void Update();
  const Ptr<Texture>& texture() const { return m_Texture; }

  void Play() { call("WebGLMovieTexturePlay"); }
  void Pause() { call("WebGLMovieTexturePause"); }
  void Seek(float t) { call("WebGLMovieTextureSeek", t); }
  void Clear() { call("WebGLMovieTextureClear"); }

  bool isReadyToPlay() const { return call<bool>("WebGLMovieTextureIsReady"); }
  float time() const { return call<float>("WebGLMovieTextureTime"); }
  float duration() const { return call<float>("WebGLMovieTextureDuration"); }
  bool loop() const { return m_Loop; }
  void set_loop(bool loop) { call("WebGLMovieTextureLoop", m_Loop = loop); }
  void set_playbackRate(float rate) { call("WebGLMovieTexturePlaybackRate", m_speed = rate); }
  void setVolume(float volume) { call("WebGLMovieTextureSetVolume", m_volume = volume); }

 private:
  Ptr<Texture> m_Texture;
  float m_speed = 1.0f;
  float m_volume = 1.0f;
  bool m_Loop = false;
};
