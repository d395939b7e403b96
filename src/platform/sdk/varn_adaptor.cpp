/*
 * Matches replies from the native SDK to the requests that caused them. A caller registers a
 * listener with addListener and gets a fresh key, which the SDK is expected to send back as
 * "apiid". onReceivedFromNativePlatform parses each message, finds the listener by that key and
 * removes it once it reports that it is finished. The listener map is static and so shared by all
 * instances of the component. The Util readers give listeners checked access to the members of a
 * reply.
 */
#include "platform/sdk/varn_adaptor.h"

#include "engine/core/text.h"
#include "engine/device/device.h"
#include "net/api/json.h"
#include "platform/platform_error.h"

namespace VARNPlugin {

REGISTER_COMPONENT(VarnAdaptorBehaviour);

namespace {

void write(LogLevel level, std::string_view text, Logger::Caller caller) {
  if (!Const::DEBUG) return;
  // Reduces a full signature to a dotted name: "int VARNPlugin::Util::f(int)" becomes
  // "VARNPlugin.Util.f". Without a space, rfind gives npos, and adding 1 wraps to 0, so nothing is
  // cut.
  std::string_view name = caller.function_name();
  name = name.substr(0, name.find('('));
  name.remove_prefix(name.rfind(' ') + 1);
  writeLog(level, fmt::format("{} {}", replaceAll(name, "::", "."), text));
}

// Absent when the member is missing. The error line names the reader that asked.
template <class T>
const T* member(const JsonValue& dict, std::string_view key, Logger::Caller reader) {
  if (!dict.isNull() && !dict.is<JsonValue::Members>()) throw JsonError("An object was expected");
  const JsonValue& found = dict[key];
  if (!found.isNull() && !found.is<T>()) throw JsonError(fmt::format("{} has another type", key));
  // A missing number is always logged. A missing text or list is logged only when the whole object
  // is null, so optional ones stay quiet.
  if (found.isNull() && (dict.isNull() || std::is_same_v<T, int64_t>)) {
    Logger::e(fmt::format("error in key={} it is missing", key), reader);
  }
  return std::get_if<T>(&found.value);
}

}  // namespace

NativeSdk& NativeSdk::get() {
  if (!current) throw PlatformNotSupportedError("The SDK is not available.");
  return *current;
}

void Logger::d(std::string_view text, Caller caller) { write(LogLevel::Info, text, caller); }
void Logger::w(std::string_view text, Caller caller) { write(LogLevel::Warning, text, caller); }
void Logger::e(std::string_view text, Caller caller) { write(LogLevel::Error, text, caller); }

int64_t Util::getLongFromJsonDict(const JsonValue& dict, std::string_view key) {
  const int64_t* number = member<int64_t>(dict, key, Logger::Caller::current());
  // A member that really holds -1 cannot be told from a missing one by the result.
  return number ? *number : -1;
}

int32_t Util::getIntFromJsonDict(const JsonValue& dict, std::string_view key) {
  const int64_t* number = member<int64_t>(dict, key, Logger::Caller::current());
  // Larger numbers wrap: 4294967301 becomes 5.
  return number ? static_cast<int32_t>(*number) : -1;
}

std::string Util::getStringFromJsonDict(const JsonValue& dict, std::string_view key) {
  const std::string* text = member<std::string>(dict, key, Logger::Caller::current());
  return text ? *text : "";
}

// The span does not own its elements, so dict has to outlive it.
std::span<const JsonValue> Util::getListFromJsonDict(const JsonValue& dict, std::string_view key) {
  return member<JsonValue::List>(dict, key, Logger::Caller::current())
             ? dict[key].elements()
             : std::span<const JsonValue>();
}

std::optional<DateTime> Util::convertDate(const std::string& datestr) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const int fields = std::sscanf(datestr.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day,
                                 &hour, &minute, &second);
  // "2024-2-3 1:02:03" does fill all six fields, but it is refused below because it reads back
  // with leading zeros.
  if (fields != 6) return std::nullopt;
  try {
    // A day that does not exist, or a field of another width, does not read back the same.
    const DateTime date = DateTime::fromLocal(year, month, day, hour, minute, second);
    return date.ToString("yyyy-MM-dd HH:mm:ss") == datestr ? std::optional(date) : std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string Util::getDefaultJson(int32_t result, std::string_view apiid, std::string_view message) {
  // Doubled braces come out as single ones. The two texts go through quoteJson, while the number
  // is written bare.
  return fmt::format(R"({{"result":{},"apiid":{},"message":{}}})", result, quoteJson(apiid),
                     quoteJson(message));
}

void VarnAdaptorBehaviour::onCreate() {
  // Requests name their receiver by this text, so the object must carry exactly that name for
  // replies to reach it.
  object()->set_name(std::string(Const::GAMEOBJECT_NAME));
  Logger::d(object()->name());
}

std::string VarnAdaptorBehaviour::addListener(VarnAdaptor adaptor) {
  const std::string key = Device::newUuid();
  mListenerMap[key] = std::move(adaptor);
  Logger::d(fmt::format("key={} listeners={}", key, listenerCount()));
  return key;
}

// A JsonError from parsing or from the listener's own reading ends up in the log, and the listener
// then stays registered.
void VarnAdaptorBehaviour::onReceivedFromNativePlatform(const std::string& json) try {
  Logger::d(json);
  const JsonValue reply = JsonValue::parse(json);
  const std::string key = Util::getStringFromJsonDict(reply, "apiid");
  const auto found = mListenerMap.find(key);
  // A reply with an unknown key is dropped. A listener that returns false is kept, since more
  // replies will follow for its request.
  if (found == mListenerMap.end() || !found->second(reply)) return;
  // Erased by key and not by iterator, because the listener may have removed its own entry while
  // it ran.
  mListenerMap.erase(key);
  Logger::d(fmt::format("listeners={}", listenerCount()));
} catch (const JsonError& error) {
  Logger::w(error.what());
}

}  // namespace VARNPlugin
