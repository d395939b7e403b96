#pragma once

#include "platform/sdk/varn_adaptor.h"

// The SDK's services. A `result` of 0 is success; with another, the lists are absent. A request
// throws when the SDK cannot be called.
namespace VARNPlugin {

template <class T>
using Items = std::optional<std::vector<T>>;

struct LibInfo {
  static constexpr std::string_view kMakerLibrary = "ZELK";
  // `kMakerLibrary` also when the SDK does not say.
  static std::string getLibInfo();
};

using OnReceivedGetDate = Callback<void(int32_t result, const std::string& message,
                                        const std::string& datestr, std::optional<DateTime> date)>;

struct GetDate {
  static void getDate(OnReceivedGetDate listener);
};

struct NewsInfo {
  int32_t nCat = 0;
  int32_t mNum = 0;
  std::optional<DateTime> uDate;
  std::string siteName;
  std::string cName;
  std::string tUrl;
  std::string iUrl;
  int32_t newFlg = 0;
  int32_t mesLv = 0;
  std::string title;
  std::string msg;
  FIELDS(nCat, mNum, uDate, siteName, cName, tUrl, iUrl, newFlg, mesLv, title, msg);

  std::string ToString() const;
};

using OnReceivedNews =
    Callback<void(int32_t result, const std::string& message, const Items<NewsInfo>& sitenews,
                  const Items<NewsInfo>& contentnews, const Items<NewsInfo>& usernews)>;

struct News {
  static constexpr int32_t kNotAvailable = 9;
  // Only the maker's library has news: with another, the listener hears so at once.
  static void getNews(OnReceivedNews listener);
};

struct CampInfoInfo {
  std::string campaignId;
  std::string campaignName;
  int32_t status = 0;
  int32_t memberType = 0;
  int32_t campaignType = 0;
  std::optional<DateTime> startDate;
  std::optional<DateTime> endDate;
  std::string msg1;
  std::string msg2;
  std::string msg3;
  FIELDS(campaignId, campaignName, status, memberType, campaignType, startDate, endDate, msg1, msg2,
         msg3);

  std::string ToString() const;
};

using OnReceivedCampInfo =
    Callback<void(int32_t result, const std::string& message, const Items<CampInfoInfo>& items)>;

struct CampInfo {
  enum CallType : int32_t { CallType_Current, CallType_Furure, CallType_Over, CallType_All };
  static void getCampInfo(CallType type, OnReceivedCampInfo listener);
};

using OnReceivedResDlProgress =
    Callback<void(int32_t rscIndex, int32_t rscMax, const std::string& filename, int64_t length,
                  int64_t totalLength, int32_t percentage)>;
using OnReceivedResDlComplete = Callback<void(int32_t result, const std::string& message)>;

class ResourceDownload {
 public:
  static std::string getDefaultSavePath();

  bool startDownload(std::string_view resid, bool isOverwrite, bool isEncrypt,
                     std::string_view savePath, OnReceivedResDlProgress on_progress,
                     OnReceivedResDlComplete on_complete);
  // The download that was started last. Its completion still arrives.
  void cancel() const;

 private:
  std::string apiId;
};

}  // namespace VARNPlugin
