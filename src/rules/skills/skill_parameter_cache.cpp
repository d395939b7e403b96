/*
 * Fetches the parameter texts of skills in batches and keeps from each text the numbers that the
 * skill's row uses. CacheAsync counts a run and passes the wanted keys to fetchNextBatch, which
 * sends one batch through m_fetch, lets store check and add the reply, and then goes on with the
 * rest until nothing is left. The lookups read only m_cache, so a key has an answer once its text
 * has got through Add. The AddCacheInfoFrom methods fetch nothing; they gather keys for a later
 * CacheAsync.
 */
#include "rules/skills/skill_parameter_cache.h"

#include "engine/core/text.h"
#include "net/api/raid/partners.h"
#include "rules/rules_defs.h"
#include "shared/log/dbg.h"

namespace battle {

namespace {

constexpr int32_t InvalidSkillId = 0;
constexpr int32_t kPlaceholderCount = 250;
constexpr size_t kBatchSize = Const::BATTLE_PROTO_API_INPUT_MAX - 1;
constexpr std::string_view kDigits = "0123456789";

// The shown parameter, and the N of each "{N}" in the explanation.
std::set<int32_t> usedIndexesOf(const SkillCsvData& skill) {
  std::set<int32_t> indexes;
  if (skill.skill_info_param_no >= 0) indexes.insert(skill.skill_info_param_no);

  const std::string text = skill.explan();
  // The search resumes one past the last open brace, not past the close: in "{{3}" the first brace
  // fails at the second, which then yields 3.
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_not_of(kDigits, open + 1);
    if (close == text.npos || text[close] != '}') continue;
    if (const auto index = Global::tryParse<int32_t>(text.substr(open + 1, close - open - 1)))
      indexes.insert(*index);
  }
  return indexes;
}

// Nothing when the text lacks one of them.
std::optional<std::map<int32_t, int32_t>> pickParameters(int32_t skill_id, std::string_view text) {
  const auto skill = findSkill(skill_id);
  if (!skill || text.empty()) return std::nullopt;

  const std::vector<std::string> fields = split(text, ',');
  std::map<int32_t, int32_t> picked;
  for (const int32_t index : usedIndexesOf(*skill)) {
    // Fields count from 0: of "10,20,30" the used indexes 0 and 2 pick {0:10, 2:30}, while a used
    // index of 3 rejects the whole text. A skill that uses none gets an empty map, which Add still
    // stores, so its key is not asked for again.
    if (index >= std::ssize(fields)) return std::nullopt;
    picked[index] = Global::parseInt(fields[index]);
  }
  return picked;
}

bool IsValidResponse(size_t asked, const SkillParameterCache::Texts& reply) {
  if (reply.empty()) return false;
  // store pairs texts with keys by position, so a differing count could give a skill the numbers
  // of another.
  if (reply.size() != asked) {
    Dbg::LogError(fmt::format("Different lengths request and response. [Request:{}, Response:{}]",
                              asked, reply.size()));
    return false;
  }
  for (const std::string& text : reply) {
    // One bad text refuses the whole reply; a minus sign or a space is enough.
    if (text.empty() || text.find_first_not_of("0123456789,") != text.npos) {
      Dbg::LogError(fmt::format("Invalid format string. [string:{}]", text));
      return false;
    }
  }
  return true;
}

void addKeys(CacheInfo& keys, std::initializer_list<int32_t> skill_ids, int32_t level) {
  for (const int32_t id : skill_ids) {
    if (id != InvalidSkillId) keys.emplace(id, level);
  }
}

}  // namespace

std::optional<int32_t> SkillParameterCache::TryGetValue(CacheSkillInfo key, int32_t index) const {
  if (!ContainsKey(key) || !m_cache.at(key).contains(index)) return std::nullopt;
  return m_cache.at(key).at(index);
}

std::optional<std::vector<int32_t>> SkillParameterCache::TryGetValues(CacheSkillInfo key) const {
  if (!ContainsKey(key)) return std::nullopt;
  // Places without a kept number stay 0: {0:10, 2:30} gives 10, 0, 30 and then zeros up to 250
  // entries.
  std::vector<int32_t> values(kPlaceholderCount);
  for (const auto& [index, value] : m_cache.at(key)) {
    if (index < kPlaceholderCount) values[index] = value;
  }
  return values;
}

void SkillParameterCache::Add(CacheSkillInfo key, std::string_view parameters) {
  if (auto picked = pickParameters(key.skillId, parameters)) {
    m_cache[key] = std::move(*picked);
  } else {
    Dbg::LogError(fmt::format("Invalid skill parameters [SkillID:{}, LV:{}, Parameters:{}]",
                              key.skillId, key.level, parameters));
  }
}

void SkillParameterCache::CacheAsync(const CacheInfo& skill, Action callback) {
  // A count and not a flag, as runs may overlap. It rises first because fetchNextBatch can end the
  // run before it returns.
  ++m_runs;
  fetchNextBatch(skill, callback);
}

void SkillParameterCache::fetchNextBatch(CacheInfo wanted, const Action& callback) {
  std::vector<CacheSkillInfo> batch;
  std::vector<SkillData> request;
  while (!wanted.empty() && batch.size() < kBatchSize) {
    const CacheSkillInfo key = wanted.extract(wanted.begin()).value();
    if (ContainsKey(key)) continue;
    // batch and request must grow together: text i of the reply is stored under batch[i].
    batch.push_back(key);
    RulesDefs::cnvSkillCsvData2SkillData(request.emplace_back(), findSkill(key.skillId), key.level);
  }
  // No remaining key was missing from the cache. The count drops before the callback, so that
  // IsLoading no longer includes this run when the callback asks.
  if (batch.empty()) {
    --m_runs;
    return callback();
  }
  m_fetch(bind(this,
               [this, batch, wanted, callback](const Texts& reply) {
                 // A query that failed ends the run with what it has, and asks no more.
                 if (reply.empty()) {
                   --m_runs;
                   return callback();
                 }
                 // A refused reply stores nothing, yet the run goes on. The keys of that batch
                 // have already left `wanted`, so only a later run asks for them again.
                 store(batch, reply);
                 fetchNextBatch(wanted, callback);
               }),
          request);
}

void SkillParameterCache::store(std::span<const CacheSkillInfo> request, const Texts& reply) {
  if (!IsValidResponse(request.size(), reply)) return;
  for (size_t i = 0; i < request.size(); ++i) Add(request[i], reply[i]);
}

void SkillParameterCache::AddCacheInfoFromSphere(int32_t sphereId, int32_t lv,
                                                 CacheInfo& param) const {
  const auto sphere = SphrContainer::Instance()->getData(sphereId);
  if (!sphere) return Dbg::LogError("Invalid spherer id.");
  addKeys(param, {sphere->skill_id, sphere->passive_skill_id, sphere->call_skill_id}, lv);
}

void SkillParameterCache::AddCacheInfoFromBuddy(int32_t buddyId, int32_t lv,
                                                CacheInfo& param) const {
  const auto buddy = BuddyDataContainer::Instance()->getBuddyCsvData(buddyId);
  if (!buddy) return Dbg::LogError("Invalid buddy id.");
  addKeys(param, {buddy->GetPassiveSkillID()}, lv);
  for (const auto& burst : buddy->skill_id.skills)
    addKeys(param, {burst.skillid, burst.call_skillid}, lv);
}

void SkillParameterCache::AddCacheInfoFromDeckInfo(const proto::PartnerDeckInfo& deck,
                                                   CacheInfo& param) const {
  for (const auto* cards : {&deck.deck, &deck.support_deck}) {
    for (const auto& card : *cards) {
      if (card.cardid != 0) AddCacheInfoFromCardId(param, card.cardid, card.lv, false);
    }
  }
  for (const auto& sphere : deck.sphrs) {
    // An id of 0 is passed over here, before the lookup that logs an error for an id it does not
    // find.
    if (sphere.sphrid != 0) AddCacheInfoFromSphere(sphere.sphrid, sphere.lv, param);
  }
  for (const auto& buddy : deck.buddys) {
    if (buddy.buddyid != 0) AddCacheInfoFromBuddy(buddy.buddyid, buddy.lv, param);
  }
}

}  // namespace battle
