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
  return NativeSdk::get().libType();
} catch (const std::exception& error) {
  Logger::e(fmt::format("error occured: {}", error.what()));
  return std::string(kMakerLibrary);
}

void GetDate::getDate(OnReceivedGetDate listener) {
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const std::string date = text(reply, "date");
    listener(integer(reply, "result"), text(reply, "message"), date, Util::convertDate(date));
    return true;
  });
  sendOrForget(key, [&] { NativeSdk::get().getDate(kReceiver, key); });
}

void News::getNews(OnReceivedNews listener) {
  static const std::string libtype = LibInfo::getLibInfo();
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    const auto news = [&](std::string_view list) {
      return readItems<NewsInfo>(reply, result, list);
    };
    listener(result, text(reply, "message"), news("sitenews"), news("contentnews"),
             news("usernews"));
    return true;
  });
  sendOrForget(key, [&] {
    if (libtype == LibInfo::kMakerLibrary) return NativeSdk::get().getNews(kReceiver, key);
    SceneObject::find(kReceiver)->sendMessage(
        "onReceivedFromNativePlatform",
        Util::getDefaultJson(kNotAvailable, key, "not available because lib is " + libtype));
  });
}

void CampInfo::getCampInfo(CallType type, OnReceivedCampInfo listener) {
  const std::string key = VarnAdaptorBehaviour::addListener([listener](const JsonValue& reply) {
    const int32_t result = integer(reply, "result");
    listener(result, text(reply, "message"), readItems<CampInfoInfo>(reply, result, "camplist"));
    return true;
  });
  sendOrForget(key, [&] { NativeSdk::get().getCampInfo(kReceiver, key, type); });
}

bool ResourceDownload::startDownload(std::string_view resid, bool isOverwrite, bool isEncrypt,
                                     std::string_view savePath, OnReceivedResDlProgress on_progress,
                                     OnReceivedResDlComplete on_complete) {
  apiId = VarnAdaptorBehaviour::addListener([on_progress, on_complete](const JsonValue& reply) {
    const std::string notice = text(reply, "ntctype");
    if (notice == "progress") {
      on_progress(integer(reply, "rscindex"), integer(reply, "rscmax"), text(reply, "filename"),
                  Util::getLongFromJsonDict(reply, "length"),
                  Util::getLongFromJsonDict(reply, "totallength"), integer(reply, "percentage"));
    }
    if (notice != "complete") return false;
    on_complete(integer(reply, "result"), text(reply, "message"));
    return true;
  });
  const bool is_started = sendOrForget(apiId, [&] {
    return NativeSdk::get().startResourceDownload(kReceiver, apiId, resid, isOverwrite, isEncrypt,
                                                  savePath);
  });
  if (!is_started) VarnAdaptorBehaviour::removeListener(apiId);
  return is_started;
}

}  // namespace VARNPlugin
