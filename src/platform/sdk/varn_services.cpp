#include "platform/sdk/varn_services.h"

#include "engine/core/text.h"

namespace VARNPlugin {
namespace {

constexpr std::string_view kReceiver = Const::GAMEOBJECT_NAME;

int32_t integer(const JsonValue& dict, std::string_view key) {
  return Util::getIntFromJsonDict(dict, key);
}
std::string text(const JsonValue& dict, std::string_view key) {
  return Util::getStringFromJsonDict(dict, key);
}

void read(const JsonValue& dict, std::string_view key, int32_t& field) {
  field = integer(dict, key);
}
void read(const JsonValue& dict, std::string_view key, std::string& field) {
  field = text(dict, key);
}
void read(const JsonValue& dict, std::string_view key, std::optional<DateTime>& field) {
  field = Util::getDateFromJsonDict(dict, key);
}

std::string shown(int32_t number) { return std::to_string(number); }
std::string shown(const std::string& words) { return words; }
std::string shown(const std::optional<DateTime>& date) { return date ? date->ToString() : ""; }

template <class T, class Visit>
void forEachNamedField(T& record, const Visit& visit) {
  const std::vector<std::string> names = split(T::kFieldList, ',');
  auto name = names.begin();
  record.visitFields([&](auto&... fields) { (visit(trim(*name++), fields), ...); });
}

template <class T>
std::string describe(T record) {
  std::string lines;
  forEachNamedField(record, [&](std::string_view name, const auto& field) {
    lines += fmt::format("{}={}\n", name, shown(field));
  });
  return lines;
}

// The members of a record are its fields' names in lower case.
template <class T>
Items<T> readItems(const JsonValue& reply, int32_t result, std::string_view key) {
  if (result != 0) return std::nullopt;
  std::vector<T> items;
  for (const JsonValue& dict : Util::getListFromJsonDict(reply, key)) {
    forEachNamedField(items.emplace_back(), [&](std::string_view name, auto& field) {
      read(dict, toLower(name), field);
    });
    Logger::d(fmt::format("[{}] {}", items.size() - 1, items.back().ToString()));
  }
  return items;
}

// A request that the SDK could not take gets no reply, so its listeners go with it.
template <class Send>
auto sendOrForget(const std::string& key, const Send& send) {
  try {
    return send();
  } catch (...) {
    VarnAdaptorBehaviour::removeListener(key);
    throw;
  }
}

}  // namespace

std::string NewsInfo::ToString() const { return describe(*this); }
std::string CampInfoInfo::ToString() const { return describe(*this); }

std::string LibInfo::getLibInfo() try {
  Logger::d("in");
  std::string libtype = NativeSdk::get().libType();
  Logger::d(fmt::format("out libtype={}", libtype));
  return libtype;
} catch (const std::exception& error) {
  Logger::e(fmt::format("error occured: {}", error.what()));
  return std::string(kMakerLibrary);
}

// The members are read in the order in which the reply lists them, so that a member of the wrong
// type is the first one complained of.
void GetDate::getDate(OnReceivedGetDate listener) {
  Logger::d("in");
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    const std::string message = text(reply, "message");
    const std::string date = text(reply, "date");
    listener(result, message, date, Util::convertDate(date));
    return true;
  });
  sendOrForget(key, [&] { NativeSdk::get().getDate(kReceiver, key); });
  Logger::d(fmt::format("out key={}", key));
}

void News::getNews(OnReceivedNews listener) {
  static const std::string libtype = LibInfo::getLibInfo();
  Logger::d(fmt::format("in libtype={}", libtype));
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    const std::string message = text(reply, "message");
    const Items<NewsInfo> site = readItems<NewsInfo>(reply, result, "sitenews");
    const Items<NewsInfo> content = readItems<NewsInfo>(reply, result, "contentnews");
    const Items<NewsInfo> user = readItems<NewsInfo>(reply, result, "usernews");
    listener(result, message, site, content, user);
    return true;
  });
  sendOrForget(key, [&] {
    if (libtype == LibInfo::kMakerLibrary) return NativeSdk::get().getNews(kReceiver, key);
    SceneObject::find(kReceiver)->sendMessage(
        "onReceivedFromNativePlatform",
        Util::getDefaultJson(kNotAvailable, key, "not available because lib is " + libtype));
  });
  Logger::d(fmt::format("out key={}", key));
}

void CampInfo::getCampInfo(CallType type, OnReceivedCampInfo listener) {
  Logger::d(fmt::format("in type={}", static_cast<int32_t>(type)));
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    const std::string message = text(reply, "message");
    listener(result, message, readItems<CampInfoInfo>(reply, result, "camplist"));
    return true;
  });
  sendOrForget(key, [&] { NativeSdk::get().getCampInfo(kReceiver, key, type); });
  Logger::d(fmt::format("out key={}", key));
}

// Every notice carries a result and a message, read before its kind: one of the wrong type
// abandons a progress notice too.
bool ResourceDownload::startDownload(std::string_view resid, bool isOverwrite, bool isEncrypt,
                                     std::string_view savePath, OnReceivedResDlProgress on_progress,
                                     OnReceivedResDlComplete on_complete) {
  Logger::d(fmt::format("in resid={} isOverwrite={} isEncrypt={} savePath={}", resid, isOverwrite,
                        isEncrypt, savePath));
  apiId = VarnAdaptorBehaviour::addListener([on_progress, on_complete](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    const std::string message = text(reply, "message");
    const std::string notice = text(reply, "ntctype");
    if (notice == "progress") {
      const int32_t index = integer(reply, "rscindex");
      const int32_t count = integer(reply, "rscmax");
      const std::string filename = text(reply, "filename");
      const int64_t length = Util::getLongFromJsonDict(reply, "length");
      const int64_t total = Util::getLongFromJsonDict(reply, "totallength");
      on_progress(index, count, filename, length, total, integer(reply, "percentage"));
      return false;
    }
    if (notice != "complete") return false;
    on_complete(result, message);
    return true;
  });
  const bool is_started = sendOrForget(apiId, [&] {
    return NativeSdk::get().startResourceDownload(kReceiver, apiId, resid, isOverwrite, isEncrypt,
                                                  savePath);
  });
  if (!is_started) VarnAdaptorBehaviour::removeListener(apiId);
  Logger::d(fmt::format("out key={} started={}", apiId, is_started));
  return is_started;
}

void ResourceDownload::cancel() const {
  Logger::d(fmt::format("in key={}", apiId));
  NativeSdk::get().cancelResourceDownload(apiId);
  Logger::d("out");
}

std::string ResourceDownload::getDefaultSavePath() {
  Logger::d("in");
  std::string path = NativeSdk::get().getDefaultSavePath();
  Logger::d(fmt::format("out path={}", path));
  return path;
}

}  // namespace VARNPlugin
