/*
 * Lists the summons, shows their prizes and odds, and carries out the draws. The CSV tables say
 * what each gacha offers and GachaPlays keeps what the player has done with it; prizesLeft joins
 * the two, and the lists, the odds and the draws all rest on it. A play checks the request, the
 * purse and the picked prizes before it charges, then draws and grants one prize at a time, adds
 * the gifts and builds the reply from the changed state. The two functions at the end let other
 * handlers ask what is on offer.
 */
#include "net/api/gacha/catalogue.h"
#include "net/api/gacha/draw.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/popups.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/honor_table.h"
#include "shared/secrets/secrets.h"

namespace sandbox {
namespace {

using namespace proto;
using enum PAY_TYPE;

// Odds are counted in units of 1/100000 of a percent.
constexpr int64_t kWholeOdds = 10'000'000;
// The gacha type that skips the check for a full card box and is not held to card_num_max
// executions per play.
constexpr int8_t kPremium = 0;

struct GachaRow {
  int32_t gachaid = 0;
  std::string name;
  std::string message;
  int32_t category_num = 0;
  int32_t groupid = 0;
  int8_t gacha_type = 0;
  PAY_TYPE pay_type{};
  // The item to pay with. It is read only when pay_type is ITEM.
  int32_t pay_typeid = 0;
  // The cost of one execution, not of one prize. A gacha with a price of 0 or less cannot be
  // played, since executions then returns 0.
  int32_t price = 0;
  // How many prizes one execution gives.
  int32_t card_num = 0;
  // Outside the premium type, the most executions in one play. When it equals card_num, the gacha
  // is a fixed batch and is executed once per play.
  int32_t card_num_max = 0;
  // The most executions a player may ever make, with 0 for no limit.
  int32_t play_count_max = 0;
  int8_t is_odds_view = 0;
  // Matches PrizeRow::pool. Two gachas can share a pool, yet their boxes empty separately, since
  // the prizes taken are recorded by gachaid.
  int32_t pool = 0;
  int8_t is_box = 0;  // each prize comes out once, until the box is reset
  std::string banner;
  int32_t user_select_max = 0;  // above 0: the player picks that many prizes, and draws from them
  GACHA_DRAVEL_SELECT_TYPE dravel_type{};
  FIELDS(gachaid, name, message, category_num, groupid, gacha_type, pay_type, pay_typeid, price,
         card_num, card_num_max, play_count_max, is_odds_view, pool, is_box, banner,
         user_select_max, dravel_type);
};

struct PrizeRow {
  int32_t pool = 0;
  // The heading that the prize stands under when the odds are shown.
  std::string lineup;
  REWARD_TYPE type{};
  int32_t reward_typeid = 0;
  int32_t num = 0;
  // A share relative to the other prizes in the draw and not a percentage. A box ignores it when
  // drawing and treats its prizes alike.
  int32_t weight = 0;
  FIELDS(pool, lineup, type, reward_typeid, num, weight);

  // A card comes out at its first level.
  RewardInfo reward() const {
    RewardInfo reward{type, num, reward_typeid};
    if (type == REWARD_TYPE::CARD) reward.card_lv = 1;
    return reward;
  }
};

// What a draw of the gacha gives besides its prizes. Of the random ones, one is given.
struct GiftRow {
  int32_t gachaid = 0;
  int8_t is_random = 0;
  REWARD_TYPE type{};
  int32_t reward_typeid = 0;
  int32_t num = 0;
  FIELDS(gachaid, is_random, type, reward_typeid, num);
};

struct Gachas : DataContainerBase<Gachas, int32_t, GachaRow> {
  Gachas() { addFile("Container/gacha/gacha.csv"); }
};
struct GachaCategories : DataContainerBase<GachaCategories, int32_t, GachaCategoryInfo> {
  GachaCategories() { addFile("Container/gacha/gacha_category.csv"); }
};
struct GachaPrizes : DataContainerBase<GachaPrizes> {
  // The order of the rows is part of the saved state, because a player's drawn prizes are stored
  // as positions within the pool. A row inserted in the middle of a box's pool, or removed from
  // it, would shift the later positions and mark the wrong prizes as taken; rows added at the
  // pool's end leave them alone.
  std::vector<PrizeRow> rows;
  GachaPrizes() {
    addFile("Container/gacha/gacha_prize.csv",
            bind(this, [this](CSV& row) { rows.push_back(row.readRow<PrizeRow>()); }));
  }
  // The rows live outside the base class and loading appends to them, so without this a reload
  // would leave every prize in the list twice.
  void clear() override {
    rows.clear();
    IDataContainerBase::clear();
  }
};

struct GachaGifts : DataContainerBase<GachaGifts> {
  std::vector<GiftRow> rows;
  GachaGifts() {
    addFile("Container/gacha/gacha_gift.csv",
            bind(this, [this](CSV& row) { rows.push_back(row.readRow<GiftRow>()); }));
  }
  void clear() override {
    rows.clear();
    IDataContainerBase::clear();
  }
};

// What the player has drawn of each gacha.
struct GachaPlay {
  int32_t gachaid = 0;
  int32_t play_count = 0;
  std::vector<int32_t> drawn;           // of a box: the prizes taken, by their index in the pool
  std::vector<GachaLineupInfo> chosen;  // the prizes picked for the last draw
  FIELDS(gachaid, play_count, drawn, chosen);
};
struct GachaPlays {
  std::vector<GachaPlay> plays;
  FIELDS(plays);

  // Finds the record of a gacha and adds an empty one if there is none, so even a mere look
  // creates it. The reference points into the vector: asking for another gacha that has no record
  // yet may move the contents and leave the reference dangling.
  GachaPlay& of(int32_t gachaid) {
    const auto found = std::ranges::find(plays, gachaid, &GachaPlay::gachaid);
    return found != plays.end() ? *found : plays.emplace_back(GachaPlay{.gachaid = gachaid});
  }
};

// A prize of a pool, with its index there.
struct Prize {
  int32_t index;
  // Points into the rows of the GachaPrizes table, so a Prize must not be kept beyond a reload of
  // that table.
  const PrizeRow* row;
};

// Gives the prizes that can still come out. For a box these are the ones not yet drawn, for any
// other gacha the whole pool, however often it was played.
std::vector<Prize> prizesLeft(Call& call, const GachaRow& gacha) {
  const std::vector<int32_t>& drawn = call.state<GachaPlays>().of(gacha.gachaid).drawn;
  std::vector<Prize> prizes;
  int32_t index = 0;
  for (const PrizeRow& row : call.table<GachaPrizes>().rows) {
    if (row.pool != gacha.pool) continue;
    if (!gacha.is_box || !std::ranges::count(drawn, index)) prizes.push_back({index, &row});
    // Counts the rows of this pool whether taken or not, so a prize keeps its index when others
    // leave. In a pool of three with index 1 drawn, the result holds indexes 0 and 2.
    ++index;
  }
  return prizes;
}

// The fixed gifts first, then the random ones as one gift.
std::vector<GachaGiftInfo> giftsOf(Call& call, int32_t gachaid) {
  GachaGiftInfo fixed{.is_random = 0};
  GachaGiftInfo random{.is_random = 1};
  for (const GiftRow& row : call.table<GachaGifts>().rows) {
    if (row.gachaid != gachaid) continue;
    (row.is_random ? random : fixed).rewards.push_back({0, {row.type, row.num, row.reward_typeid}});
  }
  std::vector<GachaGiftInfo> gifts;
  if (!fixed.rewards.empty()) gifts.push_back(std::move(fixed));
  if (!random.rewards.empty()) gifts.push_back(std::move(random));
  return gifts;
}

GachaInfo listedInfoOf(Call& call, const GachaRow& row) {
  const GachaPlay& play = call.state<GachaPlays>().of(row.gachaid);
  return {.gachaid = row.gachaid,
          .gacha_name = row.name,
          .buymsg = row.message,
          .category_num = row.category_num,
          .order_num = row.gachaid,
          .groupid = row.groupid,
          .gacha_type = row.gacha_type,
          .pay_type = row.pay_type,
          .pay_typeid = row.pay_typeid,
          .price = row.price,
          .card_num = row.card_num,
          .card_num_max = row.card_num_max,
          .play_count = play.play_count,
          .play_count_max = row.play_count_max,
          .image_l_url = call.realm.urlOf(fmt::format("banners/{}.png", row.banner)),
          .end_time = -1,
          .gifts = giftsOf(call, row.gachaid),
          .is_odds_view = row.is_odds_view};
}

GachaInfo infoOf(Call& call, const GachaRow& row) {
  GachaInfo info = listedInfoOf(call, row);
  info.user_select_max = row.user_select_max;
  info.dravel_type = row.dravel_type;
  return info;
}

// A box that is empty is off the list until it is reset.
std::vector<Ptr<GachaInfo>> gachaList(Call& call) {
  std::vector<Ptr<GachaInfo>> list;
  for (const auto& [id, row] : call.table<Gachas>().datacontainer()) {
    // Asked anew for each list, so a box vanishes with the draw that empties it and comes back
    // after gachaBoxReset.
    if (row->is_box && prizesLeft(call, *row).empty()) continue;
    list.push_back(makePtr<GachaInfo>(infoOf(call, *row)));
  }
  return list;
}

// Returns the row itself and not a copy. The reference stays good after the local pointer is gone
// because the table holds the row too.
const GachaRow& requireGacha(Call& call, int32_t gachaid) {
  const auto row = call.table<Gachas>().find(gachaid);
  require(static_cast<bool>(row), SV_ERR::GACHA_IS_NOT_APPEAR, "That summon is not on offer.");
  return *row;
}

// Only cards can be new here; for other kinds of reward the answer is false. It reflects the
// collection at the moment of asking, so a draw has to ask before it grants.
bool isNew(Call& call, const RewardInfo& prize) {
  if (prize.type != REWARD_TYPE::CARD) return false;
  return !std::ranges::count(call.state<Collection>().found_cardids, prize.reward_typeid);
}

void gachaShow(Call& call, const GachaShowSendData&, GachaShowReceiveData& reply) {
  for (const auto& [num, category] : call.table<GachaCategories>().datacontainer())
    reply.gacha_category_list.push_back(*category);
  reply.gacha_list = gachaList(call);
  reply.is_valid_lineup_cache = 1;
  reply.user = call.user();
}

void gachaLineupShow2(Call& call, const GachaLineupShow2SendData& request,
                      GachaLineupShow2ReceiveData& reply) {
  for (const int32_t gachaid : request.gachaids) {
    GachaLineupGachaInfo& lineup = reply.gachas.emplace_back(GachaLineupGachaInfo{gachaid, {}});
    for (const Prize& prize : prizesLeft(call, requireGacha(call, gachaid))) {
      const RewardInfo reward = prize.row->reward();
      lineup.gacha_lineup_list.push_back({reward, static_cast<int8_t>(isNew(call, reward))});
    }
  }
}

void gachaSelectLineupShow(Call& call, const GachaSelectLineupShowSendData& request,
                           GachaSelectLineupShowReceiveData& reply) {
  const GachaRow& gacha = requireGacha(call, request.gachaid);
  require(gacha.user_select_max > 0, SV_ERR::GENERIC, "That summon has no prizes to pick.");
  reply.gachaid = gacha.gachaid;
  for (const Prize& prize : prizesLeft(call, gacha)) {
    const RewardInfo reward = prize.row->reward();
    reply.gacha_lineup_list.push_back({reward, static_cast<int8_t>(isNew(call, reward))});
  }
}

// The last choice, told as new or owned as the prizes are now.
void gachaSelectedListShow(Call& call, const GachaSelectedListShowSendData& request,
                           GachaSelectedListShowReceiveData& reply) {
  const GachaRow& gacha = requireGacha(call, request.gachaid);
  reply.gachaid = gacha.gachaid;
  // Only the prize is taken from the stored choice. Its stored mark is a plain 0 and is worked out
  // again here.
  for (const GachaLineupInfo& chosen : call.state<GachaPlays>().of(gacha.gachaid).chosen)
    reply.gacha_lineup_list.push_back(
        {chosen.prize, static_cast<int8_t>(isNew(call, chosen.prize))});
}

// Of a gacha whose prizes the player picks, the chosen prizes alone, each checked against the
// lineup; of any other, the whole pool.
std::vector<Prize> drawablePrizes(Call& call, const GachaRow& gacha,
                                  const std::vector<RewardInfo>& choice) {
  std::vector<Prize> prizes = prizesLeft(call, gacha);
  if (gacha.user_select_max <= 0) return prizes;
  // The count must match exactly, so picking fewer prizes to narrow the draw is refused as well.
  require(std::ssize(choice) == gacha.user_select_max, SV_ERR::GENERIC,
          "Pick as many prizes as the summon asks for.");
  std::vector<Prize> chosen;
  for (const RewardInfo& pick : choice) {
    // A pick is matched by kind and id. How many are given and with what weight come from the
    // table's row, never from the request.
    const auto found = std::ranges::find_if(prizes, [&](const Prize& prize) {
      return prize.row->type == pick.type && prize.row->reward_typeid == pick.reward_typeid;
    });
    require(found != prizes.end(), SV_ERR::GENERIC, "That prize is not in the lineup.");
    chosen.push_back(*found);
  }
  return chosen;
}

void gachaOddsShow(Call& call, const GachaOddsShowSendData& request,
                   GachaOddsShowReceiveData& reply) {
  const GachaRow& gacha = requireGacha(call, request.gachaid);
  require(gacha.is_odds_view != 0, SV_ERR::GENERIC, "The odds of that summon are not shown.");
  const std::vector<Prize> prizes = prizesLeft(call, gacha);
  // Summed over the prizes that are left, so in a box the shares change as it empties. The 64 bits
  // are needed: a weight of 300 times kWholeOdds is already 3,000,000,000, beyond a 32-bit
  // integer.
  int64_t total = 0;
  for (const Prize& prize : prizes) total += prize.row->weight;
  reply.odds_msg = gacha.is_box ? "Every prize left in the chest is as likely as the next."
                                : "Each summon draws by these odds on its own.";
  for (const Prize& prize : prizes) {
    // A new group starts whenever the heading differs from the last one, so the rows of one lineup
    // have to stand together in the table or the heading appears twice.
    if (reply.lineup_infos.empty() || reply.lineup_infos.back().lineup_name != prize.row->lineup)
      reply.lineup_infos.push_back({.lineup_name = prize.row->lineup, .select_num = 0});
    const RewardInfo reward = prize.row->reward();
    // A weight of 3 in a total of 200 gives 3 * 10,000,000 / 200 = 150,000, which is 1.5 percent.
    // The division rounds down, so the shares can add up to slightly less than the whole: three
    // equal prizes show 3,333,333 each. A total of 0 shows 0 instead of dividing by it.
    reply.lineup_infos.back().prize_list.push_back(
        {reward, static_cast<int8_t>(isNew(call, reward)),
         static_cast<int32_t>(total > 0 ? prize.row->weight * kWholeOdds / total : 0)});
  }
}

// What the player can spend on this gacha. COIN counts free coins along with the others, while
// SECURE_COIN leaves the free ones out. An unknown way to pay counts as an empty purse, so such a
// gacha cannot be played.
int32_t holdings(Call& call, const GachaRow& gacha) {
  const UserInfo& user = *call.user();
  switch (gacha.pay_type) {
    case FP: return user.fp;
    case COIN: return user.coin + user.coin_free;
    case SECURE_COIN: return user.coin;
    case ITEM: return itemCount(call, gacha.pay_typeid);
    default: return 0;
  }
}

// As many executions as the holdings pay for: one of a fixed batch, several of a single card.
int32_t executions(Call& call, const GachaRow& gacha, const GachaPlay& play) {
  if (gacha.price <= 0) return 0;
  // Rounded down, so the executions times the price never exceed the holdings, and pay relies on
  // that. For a non-premium gacha at price 200 with card_num 1 and card_num_max 10, 1,500 points
  // give 7 executions, and 5,000 points give 25, cut to 10.
  int32_t n = holdings(call, gacha) / gacha.price;
  // Once the limit is used up this brings n to 0 or below, which gachaPlay2 refuses.
  if (gacha.play_count_max > 0) n = std::min(n, gacha.play_count_max - play.play_count);
  if (gacha.gacha_type != kPremium) n = std::min(n, gacha.card_num_max);
  // A batch of 10 with a maximum of 10 runs once and gives its 10 prizes, even if the purse would
  // cover more.
  if (gacha.card_num == gacha.card_num_max) n = std::min(n, 1);
  return n;
}

// Takes the amount without checking it; the caller must have bounded it through executions.
void pay(Call& call, const GachaRow& gacha, int32_t amount, GachaPlay2ReceiveData& reply) {
  UserInfo& user = *call.user();
  switch (gacha.pay_type) {
    case FP: user.fp -= amount; break;
    case COIN: {
      // Free coins go first. With 30 free and 100 others, an amount of 50 uses up all 30 and
      // leaves 80 of the others.
      const int32_t free_part = std::min(user.coin_free, amount);
      user.coin_free -= free_part;
      user.coin -= amount - free_part;
      break;
    }
    case SECURE_COIN: user.coin -= amount; break;
    case ITEM: reply.item = spendItem(call, gacha.pay_typeid, amount); break;
    default: break;
  }
}

// Draws by walking down the weights until the roll falls below zero. With weights 50, 30 and 20
// and a roll of 60, the first prize leaves 10 and the second takes it to -20, so the second is
// drawn. In a box each prize weighs 1. The list must not be empty, and it must outlive the
// returned reference, which points into it.
const Prize& pick(Call& call, const std::vector<Prize>& prizes, bool is_box) {
  int64_t total = 0;
  for (const Prize& prize : prizes) total += is_box ? 1 : prize.row->weight;
  int64_t roll = call.realm.random(static_cast<int32_t>(total));
  for (const Prize& prize : prizes) {
    roll -= is_box ? 1 : prize.row->weight;
    if (roll < 0) return prize;
  }
  return prizes.back();
}

// How grandly the client reveals the draw: by its rarest card.
GACHA_EXPECTANCY expectancyOf(Call& call, const std::vector<ResultRewardInfo>& rewards) {
  // Starts below the real rarities, so a draw without any card ends in the default case and is
  // revealed as NORMAL.
  RARITY best = RARITY::NULL_;
  for (const ResultRewardInfo& result : rewards) {
    if (result.reward.type != REWARD_TYPE::CARD) continue;
    if (const auto row = call.table<CardDataContainer>().find(result.reward.reward_typeid))
      best = std::max(best, RARITY(row->rarity));
  }
  using enum GACHA_EXPECTANCY;
  switch (best) {
    case RARITY::HIGHNORMAL: return HIGHNORMAL;
    case RARITY::RARE: return RARE;
    case RARITY::SUPERRARE: return SUPERRARE;
    case RARITY::ULTRARARE: return ULTRARARE;
    case RARITY::QUORVEXRARE: return QUORVEXRARE;
    case RARITY::EXRARE: return EXRARE;
    case RARITY::LEGEND: return LEGEND;
    default: return NORMAL;
  }
}

// The titles that a card brings when it is the first of its family that the player finds.
void addFamilyHonors(Call& call, ResultRewardInfo& result) {
  // Relies on the caller having set is_new from isNew already, so this must run after that and not
  // straight after the grant.
  if (result.reward.type != REWARD_TYPE::CARD || !result.is_new) return;
  const auto card = call.table<CardDataContainer>().find(result.reward.reward_typeid);
  if (!card) return;
  for (const auto& honor :
       call.table<HonorDataContainer>().getHonorDataListFromSameCardID(card->same_cardid)) {
    if (honor->get_type != HONOR_GET_TYPE::CARD) continue;
    const RewardInfo title{REWARD_TYPE::HONOR, 1, honor->honor_id};
    // The titles are granted without the draw's Gains, so they reach the client only through the
    // add list of the card that brought them.
    const int8_t is_new = grantReward(call, title).is_new;
    result.add.push_back({title, is_new});
  }
}

// The band that the rarest card of a draw brings, from a rare one on: a picture of its rarity and
// that card's greeting.
std::vector<GachaCutinInfo> cutinOf(Call& call, const std::vector<ResultRewardInfo>& rewards) {
  Ptr<const CardCsvData> best;
  for (const ResultRewardInfo& result : rewards) {
    if (result.reward.type != REWARD_TYPE::CARD) continue;
    const auto row = call.table<CardDataContainer>().find(result.reward.reward_typeid);
    // Only a strictly rarer card replaces the best one, so among equals the first drawn gives the
    // greeting.
    if (row && (!best || row->rarity > best->rarity)) best = row;
  }
  // The rarity doubles as the picture's id, hence the upper bound as well as the lower. A draw
  // without a card that has a row gives no band.
  if (!best || best->rarity < toInt(RARITY::RARE) || best->rarity > toInt(RARITY::LEGEND))
    return {};
  return {{.uniqid = 1,
           .pictid = best->rarity,
           .voiceid = best->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING),
           .reward_type = toInt(REWARD_TYPE::CARD)}};
}

void gachaPlay2(Call& call, const GachaPlay2SendData& request, GachaPlay2ReceiveData& reply) {
  // The hash is made from the user's own id and a suffix held in Secrets, so one made for a
  // different user does not match.
  require(request.gacha_hash ==
              Secrets::hash(std::to_string(call.userid), Secrets::get().gacha_hash_suffix),
          SV_ERR::GENERIC, "That summon is not valid.");
  const GachaRow& gacha = requireGacha(call, request.gachaid);
  require(request.pay_type == gacha.pay_type, SV_ERR::GENERIC, "That is not the price.");
  const UserInfo& user = *call.user();
  require(gacha.gacha_type == kPremium || user.card_num <= user.card_max, SV_ERR::CARD_SIZE_OVER,
          "Your card box is full.");
  GachaPlay& play = call.state<GachaPlays>().of(gacha.gachaid);
  const int32_t n = executions(call, gacha, play);
  require(n > 0, gacha.pay_type == ITEM ? SV_ERR::ITEM_NOTENOUGH : SV_ERR::USER_NOTENOUGH_COIN,
          gacha.pay_type == FP     ? "You need more Bond Points."
          : gacha.pay_type == ITEM ? "You need more tickets."
                                   : "You need more Crystals.");
  // The picks are checked before the payment, so a wrong choice is refused while the purse is
  // still untouched.
  const std::vector<Prize> choice = drawablePrizes(call, gacha, request.select_lineup_list);
  pay(call, gacha, n * gacha.price, reply);
  // Counts executions and not prizes, to match play_count_max: a batch of ten prizes adds 1.
  play.play_count += n;
  if (gacha.user_select_max > 0) {
    // Replaces the earlier choice, so gachaSelectedListShow offers the latest picks again.
    play.chosen.clear();
    for (const RewardInfo& pick : request.select_lineup_list) play.chosen.push_back({pick, 0});
  }

  Gains gains;
  for (int32_t i = 0; i < n * gacha.card_num; ++i) {
    // Built anew for every prize, because in a box each draw takes one away and the same prize
    // must not come out twice within one play.
    const std::vector<Prize> prizes = gacha.user_select_max > 0 ? choice : prizesLeft(call, gacha);
    require(!prizes.empty(), SV_ERR::GACHA_IS_NOT_APPEAR, "The chest is empty.");
    const Prize& prize = pick(call, prizes, gacha.is_box);
    if (gacha.is_box) play.drawn.push_back(prize.index);
    const RewardInfo reward = prize.row->reward();
    // Settled before grantReward changes the collection, then written over the flag that the grant
    // returns, so that the lineup and the draw judge newness by the same rule.
    const bool is_new = isNew(call, reward);
    ResultRewardInfo result = grantReward(call, reward, gains);
    result.is_new = is_new;
    addFamilyHonors(call, result);
    reply.rewards.push_back(std::move(result));
    // One entry per prize, which keeps this list as long as the list of rewards.
    reply.reward_adds.push_back(0);
  }
  // The client adds the items among the gifts itself, so they are kept out of `new_items`.
  Gains gift_gains;
  for (const GachaGiftInfo& gift : giftsOf(call, gacha.gachaid)) {
    const auto& rewards = gift.rewards;
    // A random gift gives the single reward at a random position, so the loop below runs once. A
    // fixed gift starts at 0 and gives all of its rewards.
    const size_t first =
        gift.is_random ? call.realm.random(static_cast<int32_t>(rewards.size())) : 0;
    const size_t end = gift.is_random ? first + 1 : rewards.size();
    for (size_t i = first; i < end; ++i) {
      grantReward(call, rewards[i].reward, gift_gains);
      reply.gift_direct.push_back(rewards[i].reward);
    }
  }
  std::ranges::copy(gift_gains.cards, std::back_inserter(gains.cards));
  std::ranges::copy(gift_gains.sphrs, std::back_inserter(gains.sphrs));
  std::ranges::copy(gift_gains.buddys, std::back_inserter(gains.buddys));
  reply.cards = gains.cards;
  reply.stack_cards = gains.stack_cards;
  reply.sphrs = gains.sphrs;
  reply.buddys = gains.buddys;
  reply.new_items = gains.items;
  reply.user = call.user();
  // Built after the draws, so it carries the new play counts and leaves out a box that was just
  // emptied.
  reply.gacha_list = gachaList(call);
  reply.expectancy = expectancyOf(call, reply.rewards);
  reply.cutin = cutinOf(call, reply.rewards);
  popupUsed(call, request.popupid);
}

void gachaBoxReset(Call& call, const GachaBoxResetSendData& request,
                   GachaBoxResetReceiveData& reply) {
  const GachaRow& gacha = requireGacha(call, request.gachaid);
  require(gacha.is_box != 0, SV_ERR::GENERIC, "That summon has no chest.");
  // Only the prizes return. The play count stays, so a limit on executions still counts those made
  // before the reset.
  call.state<GachaPlays>().of(gacha.gachaid).drawn.clear();
  reply.gacha = infoOf(call, gacha);
}

const Handlers kHandlers(gachaShow, gachaLineupShow2, gachaOddsShow, gachaPlay2, gachaBoxReset,
                         gachaSelectLineupShow, gachaSelectedListShow);

}  // namespace

// An empty box is off the list, and so off its pop-ups.
std::optional<GachaInfo> offeredGacha(Call& call, int32_t gachaid) {
  const auto row = call.table<Gachas>().find(gachaid);
  if (!row || (row->is_box && prizesLeft(call, *row).empty())) return std::nullopt;
  return infoOf(call, *row);
}

// Lists the gachas that can give the card now. A box whose copies of the card were all drawn is
// not named until it is reset.
std::vector<proto::HowToGetCard> gachaWaysToGet(Call& call, int32_t cardid) {
  std::vector<proto::HowToGetCard> ways;
  for (const auto& [id, row] : call.table<Gachas>().datacontainer()) {
    const auto prizes = prizesLeft(call, *row);
    const bool gives = std::ranges::any_of(prizes, [&](const Prize& prize) {
      return prize.row->type == REWARD_TYPE::CARD && prize.row->reward_typeid == cardid;
    });
    if (gives) ways.push_back({HOW_TO_GET_CARD_TYPE::GACHA, {}, row->gachaid, row->name});
  }
  return ways;
}

}  // namespace sandbox
