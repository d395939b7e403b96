// What a new user owns. It is chosen from the tables by rule, so that it follows their changes.

#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/default_parts_table.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;
using CardRow = Ptr<const CardCsvData>;

constexpr int8_t kOpenSupportSlots = 3;
constexpr size_t kSpareCards = 12;
constexpr size_t kSpheres = 4;
constexpr size_t kBuddies = Const::DRAVEL_TYPE_MAX;
constexpr int32_t kMaterialsOfEachKind = 5;
constexpr int32_t kItemsOfEachKind = 5;
constexpr int32_t kEventPoints = 50;

// How well a card suits a commander's first deck, the least being the best; nothing if not at all.
std::optional<int32_t> misfitOf(Call& call, const CardCsvData& card, DRAVEL_TYPE type) {
  const auto bonus = call.table<SkillDataContainer>().getPlayerSkillCsvData(card.GetBonusSkillID());
  const DRAVEL_TYPE own = bonus ? bonus->GetDravelType() : DRAVEL_TYPE::NULL_;
  const bool is_alchemists =
      own == DRAVEL_TYPE::ALCHEMIST || card.for_alchemist() || card.isExistSummon();
  if (card.isRoundTable()) return std::nullopt;
  // The alchemist takes no card that is bound to another commander.
  if (type == DRAVEL_TYPE::ALCHEMIST) {
    if (own != DRAVEL_TYPE::NULL_ && own != DRAVEL_TYPE::ALCHEMIST) return std::nullopt;
    return is_alchemists ? 0 : 1;
  }
  if (is_alchemists) return std::nullopt;
  return own == type ? 0 : own == DRAVEL_TYPE::NULL_ ? 1 : 2;
}

// Ten families, the commonest of those that suit best; the rarest of them leads.
std::vector<CardRow> pickDeck(Call& call, const std::vector<CardRow>& pool, DRAVEL_TYPE type) {
  std::multimap<std::pair<int32_t, RARITY>, CardRow> ranked;
  for (const CardRow& card : pool) {
    if (const auto misfit = misfitOf(call, *card, type))
      ranked.emplace(std::pair(*misfit, RARITY(card->rarity)), card);
  }
  std::vector<CardRow> picked;
  std::set<int32_t> families;
  int32_t summons = 0;
  for (const auto& [rank, card] : ranked) {
    if (picked.size() == Const::DECK_CARD_MAX) break;
    if (card->isExistSummon() && ++summons > Const::DECK_SUMMONS_CARD_MAX) continue;
    if (families.insert(card->same_cardid).second) picked.push_back(card);
  }
  std::ranges::stable_sort(picked, std::greater(),
                           [](const CardRow& card) { return card->rarity; });
  return picked;
}

void addCommander(Call& call, const std::vector<CardRow>& pool, DRAVEL_TYPE type) {
  using Slots = std::vector<int64_t>;
  DeckInfo deck{.dravel_type = type,
                .job_type = static_cast<JOB_TYPE>(type),
                .support_card_uniqid = Slots(Const::SUPPORT_DECK_CARD_MAX),
                .sphr_uniqid = Slots(Const::DECK_SPHR_MAX),
                .buddy_uniqid = Slots(Const::DECK_BUDDY_MAX),
                // As the deck screens and the partner rows name the first deck.
                .name = "Deck 1",
                .is_active = 1,
                .is_rental = type == call.user()->active_dravel_type};
  for (const CardRow& card : pickDeck(call, pool, type))
    deck.card_uniqid.push_back(addCard(call, card->id)->uniqid);
  deck.card_uniqid.resize(Const::DECK_CARD_MAX);

  Collection& collection = call.state<Collection>();
  collection.decks.push_back(makePtr<DeckInfo>(deck));
  collection.support_slots.push_back({type, kOpenSupportSlots});
  const auto row = call.table<DefaultPartsContainer>().getData(type);
  const auto parts = row ? row->parts_ids : DefaultPartsCsvData().parts_ids;
  collection.avatars.push_back({.avatar_partsids = {parts.begin(), parts.end()}});
}

// Cards that no deck has come first, so that there is something to try out.
void addSpareCards(Call& call, std::vector<CardRow> pool) {
  const std::vector<int32_t> found = call.state<Collection>().found_cardids;
  std::ranges::stable_sort(pool, {}, [&](const CardRow& card) {
    return std::pair(std::ranges::count(found, card->id), card->rarity);
  });
  pool.resize(std::min(pool.size(), kSpareCards));
  for (const CardRow& card : pool) addCard(call, card->id);
}

void addSpheresAndBuddies(Call& call) {
  const Collection& collection = call.state<Collection>();
  for (const auto& [id, row] : call.table<SphrContainer>().datacontainer()) {
    if (row->evo_count == 0 && collection.sphrs.size() < kSpheres) addSphere(call, id);
  }
  // Of as many kinds as there are commanders, since the decks of one party share no kind.
  std::set<int32_t> families;
  for (const auto& [id, row] : call.table<BuddyDataContainer>().datacontainer()) {
    if (row->limit_count != 0 || families.size() == kBuddies) continue;
    if (families.insert(row->same_cardid).second) addBuddy(call, id);
  }
  // A commander whose burst is awake fights beside a buddy leader of its own.
  size_t next = 0;
  for (const Ptr<DeckInfo>& deck : collection.decks) {
    if (deck->dravel_type == DRAVEL_TYPE::ALCHEMIST || next == collection.buddys.size()) continue;
    deck->buddy_uniqid.front() = collection.buddys.at(next++)->uniqid;
  }
}

void addSupplies(Call& call) {
  for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
    if (row->is_stack) addStackCards(call, id, kMaterialsOfEachKind);
  }
  for (const auto& [id, row] : call.table<ItemDataContainer>().datacontainer()) {
    if (id == ItemDataContainer::kRandomGiftId || id == ItemDataContainer::kEmptyGiftId) continue;
    const bool is_points = row->item_type == ITEM_TYPE::EVENT_POINT;
    grantReward(call, {REWARD_TYPE::ITEM, is_points ? kEventPoints : kItemsOfEachKind, id});
  }
}

void giveStarterKit(Call& call) {
  using enum DRAVEL_TYPE;
  const std::vector<CardRow> pool = firstStageCards(call);
  for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER, ALCHEMIST})
    addCommander(call, pool, type);
  addSpareCards(call, pool);
  addSpheresAndBuddies(call);
  addSupplies(call);
  refreshUser(call);
}

const Step kStarterKit(Step::When::UserCreated, giveStarterKit);

}  // namespace

std::vector<int32_t> starterDeckOf(Call& call, DRAVEL_TYPE type) {
  std::vector<int32_t> cardids;
  for (const CardRow& card : pickDeck(call, firstStageCards(call), type))
    cardids.push_back(card->id);
  return cardids;
}
}  // namespace sandbox
