/*
 * Turns ids, master-data rows and card or buddy records into the names of picture assets; it
 * builds strings and loads no picture. A record is narrowed to its table row, the row to a picture
 * id, and an underscored builder then writes size and id into a path under IMAGE_ASSETS_PATH. The
 * names of card and sphere frames, emblems and similar small marks come back bare, without that
 * folder. An empty string means that there is no picture. Most underscored builders take the size
 * first while their wrappers take the id first, and as both are int32_t, swapped arguments still
 * compile.
 */
#include "assets/pictures/picture_names.h"

#include "engine/core/text.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace {

// The folder is joined on after formatting, so the patterns below are relative to it and their
// numbering starts with the caller's first argument.
template <class... Args>
std::string picture(std::string_view format, const Args&... args) {
  // The string conversion comes first so that + joins two strings.
  return std::string(PictureNames::IMAGE_ASSETS_PATH) + formatText(format, args...);
}

// The id's first two digits and its next three name two folders. Digits that it lacks count as 0.
std::string foldersOf(int32_t pict_id) {
  // Widening to 64 bits lets even the lowest int32_t lose its sign without overflow, and a minus
  // sign would otherwise be taken for a digit. The digits are those of the unpadded number:
  // 10230045 gives 10/230, 123 gives 12/003 and 7 gives 00/000.
  const std::string digits = std::to_string(std::abs(int64_t{pict_id}));
  const int32_t first = digits.size() < 2 ? 0 : Global::parseInt(digits.substr(0, 2));
  // With three or four digits substr returns what is left, so 1234 yields 34. The length test
  // keeps an empty piece from reaching parseInt.
  const int32_t second = digits.size() < 3 ? 0 : Global::parseInt(digits.substr(2, 3));
  return formatText("{0:d2}/{1:d3}", first, second);
}

// The suffix that tells apart versions of one picture. kPlain adds nothing; a kind of 5, if that
// is not kPlain, adds _05.
std::string variant(int32_t pict_kind) {
  return pict_kind == PictureNames::kPlain ? "" : formatText("_{0:d2}", pict_kind);
}

// Legends share the art of the rarity below them.
RARITY artRarity(RARITY rarity) { return rarity == RARITY::LEGEND ? RARITY::EXRARE : rarity; }

// The number of a sphere's frame or base art: 0 for type NORMAL at whatever rarity, else 3 for
// QUORVEXRARE, 2 for RARE and 1 for the remaining rarities.
int32_t sphereGrade(SPHR_TYPE type, RARITY rarity) {
  if (type == SPHR_TYPE::NORMAL) return 0;
  return rarity == RARITY::QUORVEXRARE ? 3 : rarity == RARITY::RARE ? 2 : 1;
}

// Relies on the order of the RARITY values: above RARE is gold, RARE is silver, from NORMAL up to
// RARE is bronze, and a value below NORMAL has no picture and gives -1.
int32_t rarityRankPictID(RARITY rarity) {
  using PICT_ID = PictureNames::PICT_ID;
  if (rarity > RARITY::RARE) return PICT_ID::CARD_RARERITYRANK_GOLD;
  if (rarity == RARITY::RARE) return PICT_ID::CARD_RARERITYRANK_SILVER;
  return rarity >= RARITY::NORMAL ? PICT_ID::CARD_RARERITYRANK_BRONZE : -1;
}

}  // namespace

// A null card gives a null row, which the name functions below turn into an empty name.
Ptr<const CardCsvData> PictureNames::rowOf(const Ptr<const proto::CardInfo>& card) {
  return card ? CardDataContainer::Instance()->getCardCsvData(card->cardid) : nullptr;
}

// Same contract as for cards: null in, null out, so callers need to test just the row.
Ptr<const BuddyCsvData> PictureNames::rowOf(const Ptr<const proto::BuddyInfo>& buddy) {
  return buddy ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid) : nullptr;
}

// Tries the card table first and falls back to the token table, so an id present in both resolves
// to the card. If neither has it, the row overload receives null and answers with an empty name.
std::string PictureNames::getCardIconName(int32_t id, int32_t size, bool is_max) {
  const Ref<CardDataContainer> cards = CardDataContainer::Instance();
  const Ptr<const CardCsvData> row = cards->getCardCsvData(id);
  return getCardIconName(row ? row : cards->getCardTokenCsvData(id), size, is_max);
}

// A row holds two pictures, and is_max picks between them.
std::string PictureNames::getCardIconName(const Ptr<const CardCsvData>& row, int32_t size,
                                          bool is_max) {
  return row ? _getCardIconName(size, is_max ? row->pict_id.max : row->pict_id.normal) : "";
}

std::string PictureNames::getCardIconName(const Ptr<const proto::CardInfo>& card, int32_t size) {
  const Ptr<const CardCsvData> row = rowOf(card);
  // The max picture needs both level and love at their limits; the level limit comes from the
  // record, the love limit from the table. Testing row first guards the reads of card too, because
  // a null card has a null row.
  return getCardIconName(row, size, row && card->lv >= card->lv_max && card->love >= row->love_max);
}

// The unnamed flag has no effect: a picture id already says which art is wanted.
std::string PictureNames::getCardIconPictIDName(int32_t pict_id, int32_t size, bool) {
  return _getCardIconName(size, pict_id);
}

// Card art shares the folders and names of enemy art, with the kind suffix added at the end. Ids
// below VALID_CARD_ID mean no picture, and this check is what keeps them from becoming a path.
std::string PictureNames::_getCardIconName(int32_t size, int32_t pict_id, int32_t pict_kind) {
  return pict_id < VALID_CARD_ID ? "" : _getEnemyIconName(size, pict_id) + variant(pict_kind);
}

std::string PictureNames::getCardBGName(RARITY rarity, int32_t size) {
  return _getCardBGName(size, rarity);
}

std::string PictureNames::_getCardBGName(int32_t size, RARITY rarity) {
  // LEGEND is mapped to EXRARE here, so both yield the same background name.
  return picture("chrbg/{0:d2}/chrbg{0:d2}_{1:d2}", size, toInt(artRarity(rarity)));
}

std::string PictureNames::getCardBGName(const Ptr<const CardCsvData>& row, int32_t size) {
  return row ? getCardBGName(row->rarity, size) : "";
}

std::string PictureNames::_getCardFrameName(int32_t size, RARITY rarity) {
  // The file name is the bare frame name, reused with the limit break flag off, so this path does
  // not get the _01 ending.
  return picture("chrframe{0:d2}/{1}", size, getCardFrameIconName(rarity, size, false));
}

std::string PictureNames::loadCharIconName(int32_t size, int32_t topic, int32_t char_id,
                                           int32_t pose, int32_t pict_kind) {
  return _getCharIconName(size, topic, char_id, pose, pict_kind);
}

// Topic, character and pose fill 2, 3 and 3 digits. Size 20, topic 1, character 2, pose 3 gives
// chr20/01/002/chr20_01002003, followed by the kind suffix.
std::string PictureNames::_getCharIconName(int32_t size, int32_t topic, int32_t char_id,
                                           int32_t pose, int32_t pict_kind) {
  return picture("chr{0:d2}/{1:d2}/{2:d3}/chr{0:d2}_{1:d2}{2:d3}{3:d3}{4}", size, topic, char_id,
                 pose, variant(pict_kind));
}

std::string PictureNames::loadAvatarIconName(int32_t size, int32_t topic, int32_t char_id,
                                             int32_t pose, int32_t pict_kind) {
  return _getAvatarIconName(size, topic, char_id, pose, pict_kind);
}

// The avatar's pictures follow the characters' rule.
std::string PictureNames::_getAvatarIconName(int32_t size, int32_t topic, int32_t char_id,
                                             int32_t pose, int32_t pict_kind) {
  return _getCharIconName(size, topic, char_id, pose, pict_kind);
}

// Pads the id to seven digits where enemy and buddy pictures use eight, while the folders come
// from the unpadded id.
std::string PictureNames::_getNaviIconName(int32_t size, int32_t pict_id, int32_t pict_kind) {
  return picture("chr{0:d2}/{1}/chr{0:d2}_{2:d7}{3}", size, foldersOf(pict_id), pict_id,
                 variant(pict_kind));
}

std::string PictureNames::_getEnemyIconName(int32_t size, int32_t pict_id) {
  return picture("chr{0:d2}/{1}/chr{0:d2}_{2:d8}", size, foldersOf(pict_id), pict_id);
}

std::string PictureNames::_getEnemyIconName(int32_t size, int32_t topic, int32_t ver,
                                            int32_t kind) {
  // Joins the parts as text and reads them back as one id: topic 12, ver 3, kind 4 becomes
  // 12003004, filed under 12/003. A part wider than its field would shift the digits before it.
  return _getEnemyIconName(size,
                           Global::parseInt(formatText("{0:d2}{1:d3}{2:d3}", topic, ver, kind)));
}

std::string PictureNames::getBuddyIconName(int32_t id, int32_t size) {
  const Ref<BuddyDataContainer> buddies = BuddyDataContainer::getInstance();
  // Without a buddy container the id itself serves as the picture id. With one, an id that has no
  // row gives an empty name instead.
  return buddies ? getBuddyIconName(buddies->getBuddyCsvData(id), size)
                 : _getBuddyIconName(size, id);
}

std::string PictureNames::getBuddyIconName(const Ptr<const BuddyCsvData>& row, int32_t size) {
  return row ? _getBuddyIconName(size, row->pict_id.normal) : "";
}

std::string PictureNames::getBuddyIconName(const Ptr<const proto::BuddyInfo>& buddy, int32_t size) {
  return getBuddyIconName(rowOf(buddy), size);
}

std::string PictureNames::_getBuddyIconName(int32_t size, int32_t pict_id) {
  return picture("buddy{0:d2}/{1}/buddy{0:d2}_{2:d8}", size, foldersOf(pict_id), pict_id);
}

// This overload has no size and no id folders: 42 gives buddy/buddy_00042.
std::string PictureNames::_getBuddyIconName(int32_t pict_id) {
  return picture("buddy/buddy_{0:d5}", pict_id);
}

std::string PictureNames::_getBuddyBGName(int32_t size) {
  return picture("buddybg/{0:d2}/Buddybg{0:d2}_01", size);
}

std::string PictureNames::getItemIconName(int32_t id, int32_t size, int32_t ver) {
  return getItemIconName(ItemDataContainer::Instance()->getItemCsvData(id), size, ver);
}

std::string PictureNames::getItemIconName(const Ptr<const ItemCsvData>& row, int32_t size,
                                          int32_t ver) {
  return row ? getItemIconNamePictID(row->pict_id, size, ver) : "";
}

std::string PictureNames::getItemIconNamePictID(int32_t pict_id, int32_t size, int32_t ver) {
  return _getItemIconName(size, ver, pict_id);
}

std::string PictureNames::_getItemIconName(int32_t size, int32_t ver, int32_t pict_id) {
  // Size and ver are written side by side without padding: size 10, ver 2, picture 5 gives
  // item102/item102_00005.
  return picture("item{0}{1}/item{0}{1}_{2:d5}", size, ver, pict_id);
}

std::string PictureNames::getSphereIconName(int32_t pict_id) { return _getSphereIconName(pict_id); }

std::string PictureNames::_getSphereIconName(int32_t pict_id) {
  return picture("sphere/sphere_{0:d5}", pict_id);
}

std::string PictureNames::_getSphereBGName(int32_t size, RARITY rarity) {
  // NORMAL, RARE and QUORVEXRARE have a background of their own, numbered 1, 2 and 3; other
  // rarities use number 0. CHALICE is passed because type NORMAL would make every grade 0.
  const bool has_own =
      rarity == RARITY::NORMAL || rarity == RARITY::RARE || rarity == RARITY::QUORVEXRARE;
  return picture("spherebg/{0:d2}/Spherebg{0:d2}_{1:d2}", size,
                 has_own ? sphereGrade(SPHR_TYPE::CHALICE, rarity) : 0);
}

std::string PictureNames::getSummonSkillIconName(SKILL_KIND kind) {
  return _getSummonSkillIconName(kind);
}

std::string PictureNames::_getSummonSkillIconName(SKILL_KIND kind) {
  return picture("summons/summons_{0:d2}", toInt(kind));
}

// A negative icon id means no icon; 0 is a valid one.
std::string PictureNames::getBurstSkillIconName(int32_t icon_id) {
  return icon_id < 0 ? "" : _getBurstSkillIconName(icon_id);
}

std::string PictureNames::_getBurstSkillIconName(int32_t icon_id) {
  return picture("burstskill/burstskill_{0:d3}", icon_id);
}

std::string PictureNames::getAvatarPartsIconName(int32_t pict_id) {
  return _getAvatarPartsIconName(pict_id);
}

std::string PictureNames::_getAvatarPartsIconName(int32_t pict_id) {
  return picture("avatar/parts/avatar_parts_{0:d5}", pict_id);
}

std::string PictureNames::_getCmnName(std::string_view name) {
  return picture("cmn/cmn_{0}", name);
}

std::string PictureNames::_getGachaBtnName(int32_t id) {
  return picture("Gacha/Btn/Gacha_SideBtn{0:d2}", id);
}

std::string PictureNames::getChatStampIconName(int32_t pict_id, int32_t size) {
  return _getChatStampIconName(pict_id, size);
}

std::string PictureNames::_getChatStampIconName(int32_t pict_id, int32_t size) {
  // Padding comes before the cut so that three digits are there to name the folder: 1234 becomes
  // 01234 and goes to folder 012.
  const std::string digits = formatText("{0:d5}", pict_id);
  return picture("chat/stamp/{0:d2}/{1}/chat_stamp_{0:d2}_{2}", size, digits.substr(0, 3), digits);
}

std::string PictureNames::getChatCmnName(std::string_view name) { return _getChatCmnName(name); }

std::string PictureNames::_getChatCmnName(std::string_view name) {
  return picture("chat/cmn/{0}", name);
}

std::string PictureNames::getChatStampCategoryIconName(int32_t category) {
  return _getChatStampCategoryIconName(category);
}

std::string PictureNames::_getChatStampCategoryIconName(int32_t category) {
  return picture("chat/category/chat_category_{0:d3}", category);
}

std::string PictureNames::getChatStampCategoryFilterName(int32_t category, bool valid) {
  return _getChatStampCategoryFilterName(category, valid);
}

std::string PictureNames::_getChatStampCategoryFilterName(int32_t category, bool valid) {
  // The last number is the state: category 7 ends in 007_01 when valid and in 007_00 when not.
  return picture("chat/category/chat_category_filter_{0:d3}_{1:d2}", category, valid ? 1 : 0);
}

std::string PictureNames::getGimmickIconName(int32_t pict_id) {
  return _getGimmickIconName(pict_id);
}

std::string PictureNames::_getGimmickIconName(int32_t pict_id) {
  return picture("Race/Gimmick/gimmick_icon_{0:d5}", pict_id);
}

// Picture 0 is shared by all events, so the event id is dropped and the name ends in 00000000_00.
// The underscored builder does not do this itself.
std::string PictureNames::getEventPageBgTexName(int32_t event_id, int32_t pict_id) {
  return _getEventPageBgTexName(pict_id == 0 ? 0 : event_id, pict_id);
}

std::string PictureNames::_getEventPageBgTexName(int32_t event_id, int32_t pict_id) {
  return picture("eventpage/bg/eventpage_bg_{0:d8}_{1:d2}", event_id, pict_id);
}

// Follows the background's rule: for picture 0 the event id is zeroed, giving one common banner
// name.
std::string PictureNames::getEventPageBannerTexName(int32_t event_id, int32_t pict_id) {
  return _getEventPageBannerTexName(pict_id == 0 ? 0 : event_id, pict_id);
}

std::string PictureNames::_getEventPageBannerTexName(int32_t event_id, int32_t pict_id) {
  return picture("eventpage/banner/event_banner_{0:d8}_{1:d2}", event_id, pict_id);
}

std::string PictureNames::getEventLoginBonusTitle(int32_t pict_id) {
  return _getEventLoginBonusTitle(pict_id);
}

std::string PictureNames::_getEventLoginBonusTitle(int32_t pict_id) {
  return picture("eventlogin/eventlogin_{0:d6}", pict_id);
}

std::string PictureNames::getCardFrameIconName(RARITY rarity, int32_t size, bool is_limit_break) {
  // The _01 frame applies to these two rarities; for others is_limit_break is ignored.
  const bool can_break = rarity == RARITY::ULTRARARE || rarity == RARITY::QUORVEXRARE;
  return formatText("Card{0:d2}_Frame_{1:d2}{2}", size, toInt(artRarity(rarity)),
                    can_break && is_limit_break ? "_01" : "");
}

std::string PictureNames::getCardFrameBlankIconName(int32_t size) {
  return formatText("Card{0:d2}_FrameBlank", size);
}

// Only plus and size matter: 08 without a plus, 09 with any. The rarity and the flag are ignored.
std::string PictureNames::getCardRarityIconName(RARITY, RARITYPLUS plus, int32_t size, bool) {
  return formatText("Card{0:d2}_Rarity_{1}", size, plus == RARITYPLUS::NONE ? "08" : "09");
}

std::string PictureNames::getEmblemIconName(ATTR attr, int32_t size) {
  return formatText("Card{0:d2}_Emblem_{1:d2}", size, toInt(attr));
}

std::string PictureNames::getTypeIconName(ATTR attr, int32_t size) {
  // The picture numbers start one below the ATTR values: size 2 with an attribute of value 3 gives
  // type20_002_0.
  return formatText("type{0}0_{1:d3}_0", size, toInt(attr) - 1);
}

std::string PictureNames::getSkillKindIconName(SKILL_KIND skill_kind, int32_t size) {
  return formatText("Card{0:d2}_Skill_{1:d2}", size, toInt(skill_kind));
}

std::string PictureNames::getSkillDravelIconName(DRAVEL_TYPE dravel_type, int32_t size) {
  constexpr int32_t kAnyJob = 99;
  // Both of these values show the icon numbered 99 rather than one of their own.
  const bool is_any = dravel_type == DRAVEL_TYPE::NULL_ || dravel_type == DRAVEL_TYPE::ALCHEMIST;
  return formatText("Card{0:d2}_Job_{1:d2}", size, is_any ? kAnyJob : toInt(dravel_type));
}

std::string PictureNames::getMatTypeIconName(CARD_MATERIAL_TYPE mat_type, int32_t size) {
  using enum CARD_MATERIAL_TYPE;
  const auto element = [size](std::string_view family, int32_t number) {
    return formatText("{0}{1:d2}_Element_{2:d2}", family, size, number);
  };
  const bool is_fusion =
      mat_type == SPHR_FUSION || mat_type == BUDDY_FUSION || mat_type == ALCHEMIST_FUSION;
  // Sphere, buddy and alchemist materials number their icons 1 for fusion and 2 for evolution.
  // Card materials fall through to the last return and use their enum value, so this 2 is unused
  // for them.
  const int32_t use = is_fusion ? 1 : 2;
  if (mat_type == SPHR_FUSION || mat_type == SPHR_EVOLUTION) return element("Sphere", use);
  if (mat_type == BUDDY_FUSION || mat_type == BUDDY_EVOLUTION) return element("Buddy", use);
  if (mat_type == ALCHEMIST_FUSION || mat_type == ALCHEMIST_EVOLUTION)
    return element("Alchemy", use);
  return element("Card", toInt(mat_type));
}

std::string PictureNames::getCurseFrameIconName(int32_t size) {
  return formatText("Curse{0:d2}_Frame_00", size);
}

std::string PictureNames::getBlessFrameIconName(int32_t size) {
  return formatText("Bless{0:d2}_Frame_00", size);
}

std::string PictureNames::getSphrEmblemIconName(ATTR attr) {
  return formatText("Sphere20_Emblem_{0:d2}", toInt(attr));
}

std::string PictureNames::getSphereFrameIconName(int32_t size) {
  // Type NORMAL fixes the grade at 0, so the rarity given here has no influence.
  return getSphereFrameIconName(SPHR_TYPE::NORMAL, RARITY::NORMAL, size);
}

std::string PictureNames::getSphereFrameIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_Frame_{1:d2}", size, sphereGrade(type, rarity));
}

std::string PictureNames::getSphereBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_Base_{1:d2}", size, sphereGrade(type, rarity));
}

std::string PictureNames::getSpherePlusBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_PlusBase{1:d2}", size, sphereGrade(type, rarity));
}

// The meaning of reward_typeid depends on the type: a rarity for cards, a row id for navi
// characters and costumes, and unused for the rest. -1 means that there is no picture.
int32_t PictureNames::getRewardPictID(REWARD_TYPE reward_type, int32_t reward_typeid) {
  switch (reward_type) {
    case REWARD_TYPE::GOLD:
    case REWARD_TYPE::COMPLETE_ITEM: return PICT_ID::REWARD_GOLD;
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: return rarityRankPictID(RARITY(reward_typeid));
    case REWARD_TYPE::ITEM: return PICT_ID::REWARD_ITEM;
    case REWARD_TYPE::FP:
    case REWARD_TYPE::COIN: return PICT_ID::REWARD_POINT;
    case REWARD_TYPE::NAVI_CHARACTER: {
      const auto navi = NaviDataContainer::Instance()->getNaviCsvData(reward_typeid);
      return navi ? navi->item_pict_id : -1;
    }
    case REWARD_TYPE::COSTUME: {
      const Ref<CostumeContainer> costumes = CostumeContainer::getInstance();
      // The costume container may be absent, so it is tested before the row is.
      const auto costume = costumes ? costumes->getData(reward_typeid) : nullptr;
      return costume ? costume->pict_id : -1;
    }
    default: return -1;
  }
}
