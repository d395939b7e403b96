#pragma once

#include "engine/prelude.h"

namespace proto {
struct DeckInfo;
struct PartnerDeckInfo;
}  // namespace proto

namespace battle {

struct SkillData;

// A skill at a level: the key of its parameter text.
struct CacheSkillInfo {
  CacheSkillInfo(int32_t id, int32_t lv) : skillId(id), level(lv) {}
  explicit CacheSkillInfo(const SkillData& skill);
  auto operator<=>(const CacheSkillInfo&) const = default;

  int32_t skillId;
  int32_t level;
};

using CacheInfo = std::set<CacheSkillInfo>;

// Keeps the numbers of skills' explanations, so that a screen can have them fetched ahead in a few
// batches. As it stands here it keeps nothing and wants no key.
class SkillParameterCacheBase : public Object {
 public:
  virtual std::optional<int32_t> TryGetValue(CacheSkillInfo /*key*/, int32_t /*index*/) const {
    return {};
  }
  // A value for every placeholder that an explanation may have.
  virtual std::optional<std::vector<int32_t>> TryGetValues(CacheSkillInfo /*key*/) const {
    return {};
  }
  virtual bool ContainsKey(CacheSkillInfo /*key*/) const { return false; }
  virtual void Add(CacheSkillInfo /*key*/, std::string_view /*parameters*/) {}

  // Fetches those that it lacks, then calls back.
  virtual void CacheAsync(const CacheInfo& /*skill*/, Action callback) { callback(); }
  virtual bool IsLoading() const { return false; }

  // These add the keys of a thing's skills to a set.
  virtual void AddCacheInfoFromAllCard(CacheInfo&) const {}
  virtual void AddCacheInfoFromCardId(CacheInfo&, int32_t /*cardId*/, int32_t /*level*/,
                                      bool /*isEnableLastEvolution*/) const {}
  virtual void AddCacheInfoFromAllDeck(CacheInfo&) const {}
  virtual void AddCacheInfoFromDeckInfo(const proto::DeckInfo&, CacheInfo&) const {}
  virtual void AddCacheInfoFromDeckInfo(const proto::PartnerDeckInfo&, CacheInfo&) const {}
  virtual void AddCacheInfoFromAllSphere(CacheInfo&) const {}
  virtual void AddCacheInfoFromSphere(int32_t /*sphereId*/, int32_t /*lv*/, CacheInfo&) const {}
  virtual void AddCacheInfoFromAllBuddy(CacheInfo&) const {}
  virtual void AddCacheInfoFromBuddy(int32_t /*buddyId*/, int32_t /*lv*/, CacheInfo&) const {}

  static CacheInfo CreateCacheInfo() { return {}; }
};

// The one in use: the rules library answers at once, so nothing is gained by keeping its answers.
class DisableSkillParameterCache final : public SkillParameterCacheBase {};

// For rules that answer slowly. Of each text it keeps only the fields that the skill's row uses.
class SkillParameterCache final : public SkillParameterCacheBase {
 public:
  using Texts = std::vector<std::string>;
  // Calls back once, with a text for each record or with none at all.
  using AsyncFunc = Callback<void(Callback<void(const Texts&)>, std::span<const SkillData>)>;

  explicit SkillParameterCache(AsyncFunc fetch) : m_fetch(std::move(fetch)) {}

  std::optional<int32_t> TryGetValue(CacheSkillInfo key, int32_t index) const override;
  std::optional<std::vector<int32_t>> TryGetValues(CacheSkillInfo key) const override;
  bool ContainsKey(CacheSkillInfo key) const override { return m_cache.contains(key); }
  void Add(CacheSkillInfo key, std::string_view parameters) override;

  void CacheAsync(const CacheInfo& skill, Action callback) override;
  bool IsLoading() const override { return m_runs > 0; }

  void AddCacheInfoFromDeckInfo(const proto::PartnerDeckInfo& deck,
                                CacheInfo& param) const override;
  void AddCacheInfoFromSphere(int32_t sphereId, int32_t lv, CacheInfo& param) const override;
  void AddCacheInfoFromBuddy(int32_t buddyId, int32_t lv, CacheInfo& param) const override;
  // These walk the card box or the card table's evolutions, and are defined in cards/.
  void AddCacheInfoFromCardId(CacheInfo& param, int32_t cardId, int32_t level,
                              bool isEnableLastEvolution) const override;
  void AddCacheInfoFromAllCard(CacheInfo& param) const override;
  void AddCacheInfoFromAllDeck(CacheInfo& param) const override;
  void AddCacheInfoFromDeckInfo(const proto::DeckInfo& deck, CacheInfo& param) const override;
  void AddCacheInfoFromAllSphere(CacheInfo& param) const override;
  void AddCacheInfoFromAllBuddy(CacheInfo& param) const override;

 private:
  using ParameterAndIndex = std::map<int32_t, int32_t>;  // by placeholder

  void fetchNextBatch(CacheInfo wanted, const Action& callback);
  void store(std::span<const CacheSkillInfo> request, const Texts& reply);

  AsyncFunc m_fetch;
  std::map<CacheSkillInfo, ParameterAndIndex> m_cache;
  int32_t m_runs = 0;
};

}  // namespace battle
