/*
 * Turns typed C++ calls into calls of named entry points on the page. They pass through
 * `PageScript::call`, which packs the arguments into variants and unpacks the answer with
 * `std::get`, so an answer of another type throws `std::bad_variant_access`.
 */
#include "platform/browser/page_bridges.h"

#include "engine/core/text.h"

namespace {

constexpr PageScript kMouse{"WebGLMouse"};
constexpr PageScript kCookies{"Cookie"};

}  // namespace

BrowserPage& PageScript::page() const {
  if (!BrowserPage::current) {
    throw PlatformNotSupportedError(fmt::format("{} is only supported on WebGL.", bridge));
  }
  return *BrowserPage::current;
}

std::string Eval::Call(const std::string& name) {
  return PageScript{"Eval"}.call<std::string>("EvalCall", name);
}

std::string Identification::Eval(const std::string& name) {
  return PageScript{"IdentificationEval"}.call<std::string>("IdentificationEval", name);
}

void WebGLMouse::AddEventListener() { kMouse.call("MouseAddEventListener"); }

bool WebGLMouse::GetButton(int32_t button) {
  // Read as `int32_t` and compared, since `std::get<bool>` would not accept an integer.
  return kMouse.call<int32_t>("MouseGetButton", button) != 0;
}

std::string Cookie::Get(const std::string& key) {
  return Parse(kCookies.call<std::string>("CookieGet"))[key];
}

void Cookie::Set(const std::string& key, const std::string& value) {
  kCookies.call("CookieSet", key, value);
}

TextMap Cookie::Parse(std::string_view cookie) {
  TextMap values;
  // "a=1; b=2" is split into "a=1" and "b=2", without a space before the second key.
  for (const std::string& part : split(replaceAll(cookie, "; ", ";"), ';', EmptyPieces::Drop)) {
    const std::vector<std::string> pieces = split(part, '=');
    if (pieces.size() >= 2) values.emplace(pieces[0], pieces[1]);
  }
  return values;
}

SyncRequest::~SyncRequest() {
  // Destructors are `noexcept` by default, so an exception leaving this one would end the program.
  guarded([this] { call("SyncRequestRemove"); });
}

std::string SyncRequest::Post(const std::string& url, const std::string& json,
                              const TextMap& headers) {
  // Its destructor removes the request from the page, also when a later step throws.
  SyncRequest request;
  request.Open("POST", url);
  for (const auto& [key, value] : headers) request.SetRequestHeader(key, value);
  return request.Send(json);
}

void WebGLInput::color(Color value) {
  // Clamping keeps each channel within 0 to 255, so none spills into its neighbour: (1, 0.2, 0)
  // gives 0xFF3300. Alpha is dropped.
  const auto byte = [](float channel) { return roundToInt(clamp01(channel) * 255); };
  color(byte(value.r) << 16 | byte(value.g) << 8 | byte(value.b));
}

// The pattern matches what the field refuses.
void WebGLInput::set_type(KeyboardType type) {
  std::string pattern;
  if (type == KeyboardType::ASCIICapable) pattern = "[^ -~]";
  if (type == KeyboardType::NumberPad) pattern = "[^0-9]";
  call("InputSetPattern", pattern);
}

void WebGLMovieTexture::Update() {
  const auto width = call<int32_t>("WebGLMovieTextureWidth");
  const auto height = call<int32_t>("WebGLMovieTextureHeight");
  // Until the page reports a real size, `texture()` keeps what it had, which is null at first.
  if (width <= 0 || height <= 0) return;
  if (!m_Texture || m_Texture->size() != Vec2(width, height))
    m_Texture = makePtr<Texture>(width, height);
  call("WebGLMovieTextureUpdate", m_Texture);
}
