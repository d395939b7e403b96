#pragma once

#include "home/banners/banner.h"
#include "shared/singleton/singleton.h"

// The banners of the latest home reply, and the pictures that screens fetch by address. Those are
// downloaded one at a time, and kept until the title or a battle.
class BannerCache : public TSingleton<BannerCache> {
 public:
  using KIND = ui::common::BANNER_KIND;
  using Banners = std::vector<Ptr<Banner>>;
  // Gets nothing when the picture could not be had.
  using BannerCallback = Callback<void(Ptr<Texture>)>;
  static constexpr int32_t RETRY_COUNT = 5;

  BannerCache() { Initialize(); }

  // Nothing for a type that is only in `ALL`.
  static std::optional<KIND> kindOf(const proto::HomeBannerInfo& info);
  void SetBannerData(const proto::HomeShowReceiveData& home_data);
  Banners GetBannerList(KIND kind) const;
  int32_t GetBannerNum(KIND kind) const { return static_cast<int32_t>(GetBannerList(kind).size()); }

  void LoadBannerTex(const std::string& url, BannerCallback callback = {});
  // The downloads go on, but nobody hears of them.
  void ClearCallback();
  // Unless forced, the queue and the instance last until the download in flight has ended.
  void Clear(bool forcing);
  void Release(bool forcing);

 private:
  struct LoadData {
    std::string url;
    int32_t retry_count = RETRY_COUNT;
    Event<Ptr<Texture>> callback;
  };

  void Initialize();
  Banners& listOf(KIND kind) { return m_banner_list.at(toInt(kind)); }
  void addQuestBanner(const proto::QuestInfo& quests);
  void addBanner(const proto::HomeBannerInfo& info);
  void Send();
  void Recv(const Ptr<Texture>& tex, const std::string& url, uint32_t flight);
  void finishHead(const Ptr<Texture>& tex);
  void OnChangeScene();

  std::map<std::string, Ptr<Texture>> m_data_list;
  // While `m_load`, its head is in flight.
  std::deque<LoadData> m_load_list;
  std::array<Banners, toInt(KIND::sizeof_KIND)> m_banner_list;
  bool m_load = false;
  // Tells the answer that the queue waits for from one that it has given up on.
  uint32_t m_flight = 0;
  bool m_del_request = false;
  bool m_clear_request = false;
};
