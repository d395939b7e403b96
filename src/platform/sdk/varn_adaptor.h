#pragma once

#include <source_location>

#include "net/api/json_value.h"
#include "shared/global/date_time.h"

// The game's half of the maker's SDK: a request carries a key, and its replies come back as JSON
// messages to one scene object.
namespace VARNPlugin {

struct Const {
  static constexpr bool DEBUG = true;
  static constexpr std::string_view GAMEOBJECT_NAME = "VarnAdaptorObject";
};

// The SDK's adaptor classes. Replies go to `Const::GAMEOBJECT_NAME`.
class NativeSdk {
 public:
  // Absent off Android.
  static inline Ptr<NativeSdk> current;
  // Throws `PlatformNotSupportedError` when it is absent.
  static NativeSdk& get();

  using Text = std::string_view;
  virtual ~NativeSdk() = default;
  virtual std::string libType() = 0;
  virtual void getDate(Text receiver, Text key) = 0;
  virtual void getNews(Text receiver, Text key) = 0;
  virtual void getCampInfo(Text receiver, Text key, int32_t type) = 0;
  virtual std::string getDefaultSavePath() = 0;
  virtual bool startResourceDownload(Text receiver, Text key, Text resid, bool isOverwrite,
                                     bool isEncrypt, Text savePath) = 0;
  virtual void cancelResourceDownload(Text key) = 0;
};

// Writes to the engine's log, behind the caller's name.
struct Logger {
  using Caller = std::source_location;
  static void d(std::string_view text, Caller caller = Caller::current());
  static void w(std::string_view text, Caller caller = Caller::current());
  static void e(std::string_view text, Caller caller = Caller::current());
};

// Reads the members of a reply. One of another type throws `JsonError`.
struct Util {
  // -1, and an error line, for a missing member.
  static int64_t getLongFromJsonDict(const JsonValue& dict, std::string_view key);
  // The low 32 bits.
  static int32_t getIntFromJsonDict(const JsonValue& dict, std::string_view key);
  // These are empty for a missing member.
  static std::string getStringFromJsonDict(const JsonValue& dict, std::string_view key);
  static std::span<const JsonValue> getListFromJsonDict(const JsonValue& dict,
                                                        std::string_view key);
  static std::optional<DateTime> getDateFromJsonDict(const JsonValue& dict, std::string_view key) {
    return convertDate(getStringFromJsonDict(dict, key));
  }

  // Only "yyyy-MM-dd HH:mm:ss".
  static std::optional<DateTime> convertDate(const std::string& datestr);
  static std::string getDefaultJson(int32_t result, std::string_view apiid,
                                    std::string_view message);
};

// Reads one reply and tells its listener. True when no more replies belong to the request.
using VarnAdaptor = Callback<bool(const JsonValue& jsonDict)>;

// Receives the SDK's replies, and hands each to the request whose key it carries.
class VarnAdaptorBehaviour : public Component {
 public:
  // Returns the key for the request.
  static std::string addListener(VarnAdaptor adaptor);
  // For a request that will get no reply.
  static void removeListener(const std::string& key) { mListenerMap.erase(key); }
  static size_t listenerCount() { return mListenerMap.size(); }

  void onReceivedFromNativePlatform(const std::string& json);

  void onCreate() override;
  void onFirstFrame() override { Logger::d("start"); }

 private:
  static inline std::map<std::string, VarnAdaptor> mListenerMap;
  COMPONENT(VarnAdaptorBehaviour, Component, HANDLERS(onReceivedFromNativePlatform));
};

}  // namespace VARNPlugin
