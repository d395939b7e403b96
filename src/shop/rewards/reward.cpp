/*
 * Turns a reward's type and id into the text shown for it. Some types have fixed texts from the
 * string table, and others look up a master row by id. A missing row, or a type that has no case,
 * gives an empty string instead of an error.
 */
#include "shop/rewards/reward.h"

#include "cards/rules/master_rows.h"
#include "engine/widgets/label.h"
#include "home/honors/honor_mgr.h"
#include "rules/card_rules.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/stamp_table.h"
#include "shared/text/str_table.h"

namespace Reward {
namespace {

using enum REWARD_TYPE;

// The values are entry numbers in two groups of the string table, 20 for names and 30 for
// descriptions, so their order must match it. The last two serve only descriptions.
enum Text { kCoin, kFriendPoints, kGold, kStamp, kHonor };

std::string fixedName(Text text) { return StrTable::getString(StrTable::COMMON, 20, text); }
std::string fixedDescription(Text text) { return StrTable::format(StrTable::COMMON, 30, text); }

template <class Row>
std::string nameOf(const Ptr<Row>& row) {
  return row ? row->name : "";
}

std::string itemDescription(int32_t itemid) {
  const auto item = ItemDataContainer::Instance()->getItemCsvData(itemid);
  return item ? item->description : "";
}

// Goes from the sphere to its skill, whose text describes it; if either row is missing, the result
// is empty.
std::string sphereDescription(int32_t sphrid) {
  const auto sphere = sphrRow(sphrid);
  if (!sphere) return "";
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(sphere->skill_id);
  if (!skill) return "";
  return battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, 1);
}

}  // namespace

std::string getName(const proto::RewardInfo& reward_info) {
  const int32_t id = reward_info.reward_typeid;
  switch (reward_info.type) {
    case GOLD: return fixedName(kGold);
    case FP: return fixedName(kFriendPoints);
    case COIN: return fixedName(kCoin);
    case CARD:
    case CARD_STACK: return nameOf(cardRow(id));
    case SPHR: return nameOf(sphrRow(id));
    case BUDDY: return nameOf(buddyRow(id));
    case ITEM: return nameOf(ItemDataContainer::Instance()->getItemCsvData(id));
    case NAVI_CHARACTER: return nameOf(NaviDataContainer::Instance()->getNaviCsvData(id));
    case COSTUME: return nameOf(CostumeContainer::Instance()->getData(id));
    case STAMP: return nameOf(StampContainer::Instance()->getStampData(id));
    case HONOR: return HonorMgr::GetRewardHonorName(id);
    default: return "";
  }
}

std::string getName(const proto::RewardInfo& reward_info, const Label& target_label) {
  const auto fits = [&](const std::string& text) {
    // A line width of 0 counts as no limit, so nothing is cut.
    return target_label.lineWidth() == 0 ||
           target_label.printedWidthOf(text) <= target_label.lineWidth();
  };
  std::string text = getName(reward_info);
  const std::string mark = fits(text) ? "" : StrTable::getString(StrTable::DECK, 23, 0);
  // Whole code points are dropped, so a multi-byte character is never split, and each try is
  // measured with the mark on. With room for five equal characters and a mark one character wide,
  // "ABCDEFG" becomes "ABCD" and the mark. If no shortened text fits, the loop ends with the mark
  // alone.
  for (std::u32string kept = decodeUtf8(text); !kept.empty() && !fits(text);) {
    kept.pop_back();
    text = encodeUtf8(kept) + mark;
  }
  return text;
}

std::string getDescription(const proto::RewardInfo& reward_info) {
  switch (reward_info.type) {
    case GOLD: return fixedDescription(kGold);
    case FP: return fixedDescription(kFriendPoints);
    case COIN: return fixedDescription(kCoin);
    case STAMP: return fixedDescription(kStamp);
    case HONOR: return fixedDescription(kHonor);
    case ITEM: return itemDescription(reward_info.reward_typeid);
    case SPHR: return sphereDescription(reward_info.reward_typeid);
    default: return "";
  }
}

}  // namespace Reward
