#pragma once

#include "rules/skills/skill_parameter_cache.h"

namespace proto {
struct BuddyInfo;
struct CardInfo;
struct GachaLineupInfo;
struct RewardInfo;
struct SphrInfo;
struct TradeShopLineupInfo2;
}  // namespace proto

namespace battle {

// Gets the skill parameters of what a screen is about to show into the cache in use. With the
// disabled cache every start has called back before it returns.
class SkillParameterCacheRunner {
 public:
  using Callback = engine::Callback<void(bool finished)>;
  using Cache = const SkillParameterCacheBase&;
  using ParameterFunc = engine::Callback<CacheInfo(Cache)>;
  template <class Info>
  using Infos = std::vector<Ptr<Info>>;

  struct Card {
    int32_t id = 0;
    int32_t level = 0;
    int32_t love = 0;
  };

  // One run.
  class RunnerImpl {
   public:
    // Absent when it has ended already, or was refused: without a cache, or on a caller that runs
    // no routine, `callback(false)` has been called.
    static Ptr<RunnerImpl> CreateAndStart(const Ptr<SkillParameterCacheBase>& cache,
                                          const ParameterFunc& creator, Ref<Component> caller,
                                          const Callback& callback);
    bool AddCallbackIfRunning(const Callback& callback);

   private:
    static bool Start(const Ptr<RunnerImpl>& run, Routine routine, Ref<Component> caller,
                      const Callback& callback);
    static Routine Track(Ptr<RunnerImpl> run, Routine routine);
    static bool Assert(bool condition, std::string_view message, const Callback& badCallback);
    void OnEndCacheSkillParameter();

    bool m_is_running = false;
    bool m_has_begun = false;
    Event<bool> m_finish_callback;
  };
  using Run = Ptr<RunnerImpl>;

  // The keys of a thing. What is absent, or has no skills, gives none.
  struct ParameterCreator {
    static CacheInfo CreateFromAllCard(Cache cache);
    static CacheInfo CreateFromAllDeck(Cache cache);
    static CacheInfo CreateFromAllSphere(Cache cache);
    static CacheInfo CreateFromAllBuddy(Cache cache);
    static CacheInfo CreateFromCardInfo(Cache cache, const Infos<proto::CardInfo>& info);
    static CacheInfo CreateFromSphrInfo(Cache cache, const Infos<proto::SphrInfo>& info);
    static CacheInfo CreateFromBuddyInfo(Cache cache, const Infos<proto::BuddyInfo>& info);
    static CacheInfo CreateFromCardId(Cache cache, const std::vector<Card>& cards);
    static CacheInfo CreateFromGacha(Cache cache, const proto::GachaLineupInfo& info);
    // Only of a lineup with a single reward.
    static CacheInfo CreateFromTrade(Cache cache, const proto::TradeShopLineupInfo2& info);
    // A card also brings its last evolutions, which a preview can show.
    static CacheInfo CreateFromReward(Cache cache, const proto::RewardInfo& info);
  };

  // Each returns the run while it is still going on. A single thing is a list of one: `{card}`.
  static Run Start(const ParameterFunc& creator, Ref<Component> caller, const Callback& callback);
  static Run StartCardInfo(const Infos<proto::CardInfo>& info, Ref<Component> caller,
                           const Callback& callback);
  static Run StartSphrInfo(const Infos<proto::SphrInfo>& info, Ref<Component> caller,
                           const Callback& callback);
  static Run StartBuddyInfo(const Infos<proto::BuddyInfo>& info, Ref<Component> caller,
                            const Callback& callback);
  static Run StartCardId(const std::vector<Card>& cards, Ref<Component> caller,
                         const Callback& callback);
  static Run StartAllCard(Ref<Component> caller, const Callback& callback);
  // Any owned card may be put into a deck, so this covers them all.
  static Run StartAllDeck(Ref<Component> caller, const Callback& callback);
  static Run StartAllSphere(Ref<Component> caller, const Callback& callback);

  // The same as a step of another routine. Without a cache it ends at once.
  static Routine CreateEnumerator(const ParameterFunc& creator);
  static Ptr<SkillParameterCacheBase> GetCacheImpl();
};

}  // namespace battle
