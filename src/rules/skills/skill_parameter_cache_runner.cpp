/*
 * Runs the filling of the skill parameter cache as a routine on a caller's component and reports
 * the end through a callback. A Start method supplies a creator that turns its input into keys;
 * CreateAndStart calls it and wraps the keys in cacheAndWait, and RunnerImpl::Start hands that to
 * the caller through Track. When the cache calls back, OnEndCacheSkillParameter clears the running
 * flag and then calls the gathered callbacks. CreateEnumerator uses the same cacheAndWait without
 * a run object.
 */
#include "rules/skills/skill_parameter_cache_runner.h"

#include "net/api/gacha/catalogue.h"
#include "net/api/records/card.h"
#include "net/api/shop/trade_shop.h"
#include "rules/card_rules.h"

namespace battle {

namespace {

using Runner = SkillParameterCacheRunner;
using Creator = Runner::ParameterCreator;

constexpr bool kEnableLastEvolution = true;
constexpr bool kDisableLastEvolution = false;
constexpr int32_t kRewardLevel = 1;

CacheInfo collect(Runner::Cache cache, void (SkillParameterCacheBase::*add)(CacheInfo&) const) {
  // The pointer names a virtual method, so the call reaches the override of the cache at hand; the
  // disabled cache leaves the set empty.
  CacheInfo keys;
  (cache.*add)(keys);
  return keys;
}

// `on_end` comes from the cache, also when the routine is stopped early.
Routine cacheAndWait(Ptr<SkillParameterCacheBase> cache, CacheInfo keys, Action on_end) {
  if (!cache) {
    logError("No skill parameter cache to fill.");
    on_end();
    co_return;
  }
  // With nothing to ask for, the end is reported at once, even while the cache is loading for
  // another run.
  if (keys.empty()) {
    on_end();
    co_return;
  }
  // IsLoading covers every run of the cache. The routine may therefore wait on after its own
  // on_end has been called, when another run is still going.
  cache->CacheAsync(keys, on_end);
  while (cache->IsLoading()) co_await nextFrame();
}

}  // namespace

Runner::Run Runner::RunnerImpl::CreateAndStart(const Ptr<SkillParameterCacheBase>& cache,
                                               const ParameterFunc& creator, Ref<Component> caller,
                                               const Callback& callback) {
  if (!Assert(cache != nullptr, "Invalid cache enumerator.", callback)) return nullptr;
  const Run run = makePtr<RunnerImpl>();
  // creator is called here, while the arguments are built, and not later from the routine. That is
  // why the lambdas of StartCardInfo and its siblings may hold their lists by reference. The
  // lambda given as on_end owns the run, which keeps it alive until the cache lets go of it.
  Routine routine =
      cacheAndWait(cache, creator(*cache), [run] { run->OnEndCacheSkillParameter(); });
  if (!Start(run, std::move(routine), caller, callback)) return nullptr;
  // The cache may have answered within Start; `callback` has then already received true and there
  // is no run left to hand out.
  return run->m_is_running ? run : nullptr;
}

bool Runner::RunnerImpl::Start(const Run& run, Routine routine, Ref<Component> caller,
                               const Callback& callback) {
  if (!Assert(!run->m_is_running, "Already running.", callback)) return false;
  // Set before startRoutine, because the run can end inside that call. Set afterwards, the flag
  // would stay true on a finished run.
  run->m_is_running = true;
  run->m_finish_callback += callback;
  caller->startRoutine(Track(run, std::move(routine)));
  // Track sets this as its first step, so it tells whether startRoutine really entered the routine
  // before returning.
  if (run->m_has_begun) return true;
  // An inactive or ending caller runs nothing, and the screen would wait on the run for good.
  run->m_is_running = false;
  logError("The caller runs no routine.");
  run->m_finish_callback.take()(false);
  return false;
}

Routine Runner::RunnerImpl::Track(Run run, Routine routine) {
  // `run` is held by value, so the run lives at least as long as this routine.
  run->m_has_begun = true;
  co_await std::move(routine);
}

bool Runner::RunnerImpl::Assert(bool condition, std::string_view message,
                                const Callback& badCallback) {
  if (condition) return true;
  logError("{}", message);
  // A refused start is answered too, so a screen that waits on its callback is not left waiting.
  badCallback(false);
  return false;
}

bool Runner::RunnerImpl::AddCallbackIfRunning(const Callback& callback) {
  // On false the callback has not been kept, and the one who asked must go on without it.
  if (m_is_running) m_finish_callback += callback;
  return m_is_running;
}

void Runner::RunnerImpl::OnEndCacheSkillParameter() {
  // Cleared before the callbacks are called: one that tries AddCallbackIfRunning is refused
  // instead of being added to a run that is over.
  m_is_running = false;
  m_finish_callback.take()(true);
}

CacheInfo Creator::CreateFromAllCard(Cache cache) {
  return collect(cache, &SkillParameterCacheBase::AddCacheInfoFromAllCard);
}

CacheInfo Creator::CreateFromAllDeck(Cache cache) {
  return collect(cache, &SkillParameterCacheBase::AddCacheInfoFromAllDeck);
}

CacheInfo Creator::CreateFromAllSphere(Cache cache) {
  return collect(cache, &SkillParameterCacheBase::AddCacheInfoFromAllSphere);
}

CacheInfo Creator::CreateFromAllBuddy(Cache cache) {
  return collect(cache, &SkillParameterCacheBase::AddCacheInfoFromAllBuddy);
}

CacheInfo Creator::CreateFromCardInfo(Cache cache, const Infos<proto::CardInfo>& info) {
  CacheInfo keys;
  for (const auto& card : info) {
    if (card) cache.AddCacheInfoFromCardId(keys, card->cardid, card->lv, kDisableLastEvolution);
  }
  return keys;
}

CacheInfo Creator::CreateFromSphrInfo(Cache cache, const Infos<proto::SphrInfo>& info) {
  CacheInfo keys;
  for (const auto& sphere : info) {
    if (sphere) cache.AddCacheInfoFromSphere(sphere->sphrid, sphere->lv, keys);
  }
  return keys;
}

CacheInfo Creator::CreateFromBuddyInfo(Cache cache, const Infos<proto::BuddyInfo>& info) {
  CacheInfo keys;
  for (const auto& buddy : info) {
    if (buddy) cache.AddCacheInfoFromBuddy(buddy->buddyid, buddy->lv, keys);
  }
  return keys;
}

CacheInfo Creator::CreateFromCardId(Cache cache, const std::vector<Card>& cards) {
  CacheInfo keys;
  for (const Card& card : cards)
    cache.AddCacheInfoFromCardId(keys, card.id, card.level, kDisableLastEvolution);
  return keys;
}

CacheInfo Creator::CreateFromGacha(Cache cache, const proto::GachaLineupInfo& info) {
  return CreateFromReward(cache, info.prize);
}

CacheInfo Creator::CreateFromTrade(Cache cache, const proto::TradeShopLineupInfo2& info) {
  // None or several rewards give no keys, and a run without keys ends at once with true.
  return info.reward.size() == 1 ? CreateFromReward(cache, info.reward.front()) : CacheInfo{};
}

CacheInfo Creator::CreateFromReward(Cache cache, const proto::RewardInfo& info) {
  CacheInfo keys;
  const int32_t id = info.reward_typeid;
  switch (info.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK:
      // A card reward brings its own level, while spheres and buddies are looked up at
      // kRewardLevel, which is 1.
      cache.AddCacheInfoFromCardId(keys, id, info.card_lv, kEnableLastEvolution);
      break;
    case REWARD_TYPE::SPHR: cache.AddCacheInfoFromSphere(id, kRewardLevel, keys); break;
    case REWARD_TYPE::BUDDY: cache.AddCacheInfoFromBuddy(id, kRewardLevel, keys); break;
    default: break;
  }
  return keys;
}

Runner::Run Runner::Start(const ParameterFunc& creator, Ref<Component> caller,
                          const Callback& callback) {
  return RunnerImpl::CreateAndStart(GetCacheImpl(), creator, caller, callback);
}

Runner::Run Runner::StartCardInfo(const Infos<proto::CardInfo>& info, Ref<Component> caller,
                                  const Callback& callback) {
  return Start([&](Cache cache) { return Creator::CreateFromCardInfo(cache, info); }, caller,
               callback);
}

Runner::Run Runner::StartSphrInfo(const Infos<proto::SphrInfo>& info, Ref<Component> caller,
                                  const Callback& callback) {
  return Start([&](Cache cache) { return Creator::CreateFromSphrInfo(cache, info); }, caller,
               callback);
}

Runner::Run Runner::StartBuddyInfo(const Infos<proto::BuddyInfo>& info, Ref<Component> caller,
                                   const Callback& callback) {
  return Start([&](Cache cache) { return Creator::CreateFromBuddyInfo(cache, info); }, caller,
               callback);
}

Runner::Run Runner::StartCardId(const std::vector<Card>& cards, Ref<Component> caller,
                                const Callback& callback) {
  return Start([&](Cache cache) { return Creator::CreateFromCardId(cache, cards); }, caller,
               callback);
}

Runner::Run Runner::StartAllCard(Ref<Component> caller, const Callback& callback) {
  return Start(&Creator::CreateFromAllCard, caller, callback);
}

Runner::Run Runner::StartAllDeck(Ref<Component> caller, const Callback& callback) {
  return StartAllCard(caller, callback);
}

Runner::Run Runner::StartAllSphere(Ref<Component> caller, const Callback& callback) {
  return Start(&Creator::CreateFromAllSphere, caller, callback);
}

Routine Runner::CreateEnumerator(const ParameterFunc& creator) {
  const Ptr<SkillParameterCacheBase> cache = GetCacheImpl();
  // The keys are gathered now, not when the routine is first awaited. creator takes a reference,
  // so it is called only when there is a cache.
  return cacheAndWait(cache, cache ? creator(*cache) : CacheInfo{}, {});
}

Ptr<SkillParameterCacheBase> Runner::GetCacheImpl() { return CardRules::GetSkillParameterCache(); }

}  // namespace battle
