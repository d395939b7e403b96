/*
 * Builds picture names and loads the textures behind them, mostly asynchronously. The loaders
 * reduce a record to its table row, the row to a picture id or rarity, and that to a path, which
 * ends in loadAsync or loadFilesAsync and so in the file loader. A missing row, or an empty name
 * given to loadAsync, is answered at once with a null texture, so a callback can run before the
 * load function returns. The naming rules repeat those of PictureNames in separate code, so a path
 * changed in one class does not change in the other.
 */
#include "assets/pictures/texture_mgr.h"

#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace {

// Gives a path under the image folder. Names built with formatText directly, such as the card
// frame's, lack this folder and are not full paths.
template <class... Args>
std::string picture(std::string_view format, const Args&... args) {
  return std::string(TextureMgr::IMAGE_ASSETS_PATH) + formatText(format, args...);
}

// The id's first two digits and its next three name two folders. Digits that it lacks count as 0.
std::string foldersOf(int32_t pict_id) {
  // The sign must go before the digits are cut up, and taking abs in 64 bits keeps the lowest
  // int32_t from overflowing. The id is not padded first, so its own leading digits choose the
  // folders: 20450001 gives 20/450.
  const std::string digits = std::to_string(std::abs(int64_t{pict_id}));
  // An id with a single digit has no first pair and gets folder 00, so 7 lands in 00/000.
  const int32_t first = digits.size() < 2 ? 0 : Global::parseInt(digits.substr(0, 2));
  // The guard covers ids that end before a third digit. Ids of three or four digits give a shorter
  // piece, which the format pads again: 2045 gives 20/045.
  const int32_t second = digits.size() < 3 ? 0 : Global::parseInt(digits.substr(2, 3));
  return formatText("{0:d2}/{1:d3}", first, second);
}

// Ends a name with the picture's kind, for instance _03 for kind 3. The plain kind must add
// nothing, since the plain file has no suffix.
std::string variant(int32_t pict_kind) {
  return pict_kind == TextureMgr::kPlain ? "" : formatText("_{0:d2}", pict_kind);
}

// Legends share the art of the rarity below them.
RARITY artRarity(RARITY rarity) { return rarity == RARITY::LEGEND ? RARITY::EXRARE : rarity; }

// Frames, bases and plus bases share this number, so a change here moves all three. Type NORMAL
// wins over rarity and gives 0; otherwise the grade runs from 1 to 3, with 1 for whatever is
// neither RARE nor QUORVEXRARE.
int32_t sphereGrade(SPHR_TYPE type, RARITY rarity) {
  if (type == SPHR_TYPE::NORMAL) return 0;
  return rarity == RARITY::QUORVEXRARE ? 3 : rarity == RARITY::RARE ? 2 : 1;
}

// Compares by enum order, so a rarity added above RARE becomes gold without a change here. Values
// below NORMAL yield -1, the same answer that getRewardPictID uses for no picture.
int32_t rarityRankPictID(RARITY rarity) {
  using PICT_ID = TextureMgr::PICT_ID;
  if (rarity > RARITY::RARE) return PICT_ID::CARD_RARERITYRANK_GOLD;
  if (rarity == RARITY::RARE) return PICT_ID::CARD_RARERITYRANK_SILVER;
  return rarity >= RARITY::NORMAL ? PICT_ID::CARD_RARERITYRANK_BRONZE : -1;
}

}  // namespace

// Lets the record overloads hand on a null row instead of testing the card themselves; the row
// overloads then answer for both cases.
Ptr<const CardCsvData> TextureMgr::rowOf(const Ptr<const proto::CardInfo>& card) {
  return card ? CardDataContainer::Instance()->getCardCsvData(card->cardid) : nullptr;
}

// Serves the buddy loaders as the card version serves the card loaders: a null record becomes a
// null row.
Ptr<const BuddyCsvData> TextureMgr::rowOf(const Ptr<const proto::BuddyInfo>& buddy) {
  return buddy ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid) : nullptr;
}

std::string TextureMgr::getCardIconName(int32_t id, int32_t size, bool is_max) {
  const Ref<CardDataContainer> cards = CardDataContainer::Instance();
  const Ptr<const CardCsvData> row = cards->getCardCsvData(id);
  // The token table is asked just when the card table has no such id, and its result may be null
  // as well, which the row overload turns into an empty name.
  return getCardIconName(row ? row : cards->getCardTokenCsvData(id), size, is_max);
}

std::string TextureMgr::getCardIconName(const Ptr<const CardCsvData>& row, int32_t size,
                                        bool is_max) {
  return row ? _getCardIconName(size, is_max ? row->pict_id.max : row->pict_id.normal) : "";
}

std::string TextureMgr::getCardIconName(const Ptr<const proto::CardInfo>& card, int32_t size) {
  const Ptr<const CardCsvData> row = rowOf(card);
  // A card at its level limit but short of love_max still shows the normal picture. The row test
  // must stay first, as it also shows that card is not null.
  return getCardIconName(row, size, row && card->lv >= card->lv_max && card->love >= row->love_max);
}

// Ignores its last parameter, because the caller has already chosen the art by its picture id.
std::string TextureMgr::getCardIconPictIDName(int32_t pict_id, int32_t size, bool) {
  return _getCardIconName(size, pict_id);
}

// The lower bound on pict_id is applied here, so it covers loading by picture id as well as by
// row. The resulting empty name makes loadAsync answer with null instead of asking for a file.
std::string TextureMgr::_getCardIconName(int32_t size, int32_t pict_id, int32_t pict_kind) {
  return pict_id < VALID_CARD_ID ? "" : _getEnemyIconName(size, pict_id) + variant(pict_kind);
}

std::string TextureMgr::getCardBGName(RARITY rarity, int32_t size) {
  return _getCardBGName(size, rarity);
}

std::string TextureMgr::_getCardBGName(int32_t size, RARITY rarity) {
  // The size appears as folder and again in the file name. LEGEND asks for the EXRARE file.
  return picture("chrbg/{0:d2}/chrbg{0:d2}_{1:d2}", size, toInt(artRarity(rarity)));
}

std::string TextureMgr::getCardBGName(const Ptr<const CardCsvData>& row, int32_t size) {
  return row ? getCardBGName(RARITY(row->rarity), size) : "";
}

std::string TextureMgr::_getCardFrameName(int32_t size, RARITY rarity) {
  // Size 20 gives a folder chrframe20 and in it the plain frame for the rarity, since the limit
  // break flag is fixed to false.
  return picture("chrframe{0:d2}/{1}", size, getCardFrameIconName(rarity, size, false));
}

std::string TextureMgr::loadCharIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                         int32_t pict_kind) {
  return _getCharIconName(size, topic, char_id, pose, pict_kind);
}

std::string TextureMgr::_getCharIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                         int32_t pict_kind) {
  // The three ids form an eight-digit number in the file name, while topic and character also name
  // the folders: size 10, topic 4, character 15, pose 1 gives chr10/04/015/chr10_04015001.
  return picture("chr{0:d2}/{1:d2}/{2:d3}/chr{0:d2}_{1:d2}{2:d3}{3:d3}{4}", size, topic, char_id,
                 pose, variant(pict_kind));
}

std::string TextureMgr::loadAvatarIconName(int32_t size, int32_t topic, int32_t char_id,
                                           int32_t pose, int32_t pict_kind) {
  return _getAvatarIconName(size, topic, char_id, pose, pict_kind);
}

// The avatar's pictures follow the characters' rule.
std::string TextureMgr::_getAvatarIconName(int32_t size, int32_t topic, int32_t char_id,
                                           int32_t pose, int32_t pict_kind) {
  return _getCharIconName(size, topic, char_id, pose, pict_kind);
}

std::string TextureMgr::_getNaviIconName(int32_t size, int32_t pict_id, int32_t pict_kind) {
  // File numbers have seven digits here and eight for enemies, so the two builders cannot stand in
  // for each other even though they share the chr folders.
  return picture("chr{0:d2}/{1}/chr{0:d2}_{2:d7}{3}", size, foldersOf(pict_id), pict_id,
                 variant(pict_kind));
}

// Also the base of card icon names, so a change to this pattern moves the cards' files too.
std::string TextureMgr::_getEnemyIconName(int32_t size, int32_t pict_id) {
  return picture("chr{0:d2}/{1}/chr{0:d2}_{2:d8}", size, foldersOf(pict_id), pict_id);
}

std::string TextureMgr::_getEnemyIconName(int32_t size, int32_t topic, int32_t ver, int32_t kind) {
  // The padding to 2, 3 and 3 digits keeps the parts in their places: topic 21, ver 5, kind 6
  // becomes 21005006 and is found under 21/005.
  return _getEnemyIconName(size,
                           Global::parseInt(formatText("{0:d2}{1:d3}{2:d3}", topic, ver, kind)));
}

std::string TextureMgr::getBuddyIconName(int32_t id, int32_t size) {
  const Ref<BuddyDataContainer> buddies = BuddyDataContainer::getInstance();
  // While there is no container, id is used directly as the picture id; once there is one, an
  // unknown id gives an empty name.
  return buddies ? getBuddyIconName(buddies->getBuddyCsvData(id), size)
                 : _getBuddyIconName(size, id);
}

std::string TextureMgr::getBuddyIconName(const Ptr<const BuddyCsvData>& row, int32_t size) {
  return row ? _getBuddyIconName(size, row->pict_id.normal) : "";
}

std::string TextureMgr::getBuddyIconName(const Ptr<const proto::BuddyInfo>& buddy, int32_t size) {
  return getBuddyIconName(rowOf(buddy), size);
}

std::string TextureMgr::_getBuddyIconName(int32_t size, int32_t pict_id) {
  return picture("buddy{0:d2}/{1}/buddy{0:d2}_{2:d8}", size, foldersOf(pict_id), pict_id);
}

// An overload without a size, for pictures kept in one flat folder with five-digit numbers.
std::string TextureMgr::_getBuddyIconName(int32_t pict_id) {
  return picture("buddy/buddy_{0:d5}", pict_id);
}

std::string TextureMgr::_getBuddyBGName(int32_t size) {
  return picture("buddybg/{0:d2}/Buddybg{0:d2}_01", size);
}

std::string TextureMgr::getItemIconName(int32_t id, int32_t size, int32_t ver) {
  return getItemIconName(ItemDataContainer::Instance()->getItemCsvData(id), size, ver);
}

std::string TextureMgr::getItemIconName(const Ptr<const ItemCsvData>& row, int32_t size,
                                        int32_t ver) {
  return row ? getItemIconNamePictID(row->pict_id, size, ver) : "";
}

std::string TextureMgr::getItemIconNamePictID(int32_t pict_id, int32_t size, int32_t ver) {
  return _getItemIconName(size, ver, pict_id);
}

std::string TextureMgr::_getItemIconName(int32_t size, int32_t ver, int32_t pict_id) {
  // Neither size nor ver is padded, so they run together: size 20 and ver 1 make item201, for the
  // folder and for the file.
  return picture("item{0}{1}/item{0}{1}_{2:d5}", size, ver, pict_id);
}

std::string TextureMgr::getSphereIconName(int32_t pict_id) { return _getSphereIconName(pict_id); }

std::string TextureMgr::_getSphereIconName(int32_t pict_id) {
  return picture("sphere/sphere_{0:d5}", pict_id);
}

std::string TextureMgr::_getSphereBGName(int32_t size, RARITY rarity) {
  // Rarities outside this list are sent to background 0. For the listed ones a type other than
  // NORMAL is passed so that sphereGrade looks at the rarity and gives 1, 2 or 3.
  const bool has_own =
      rarity == RARITY::NORMAL || rarity == RARITY::RARE || rarity == RARITY::QUORVEXRARE;
  return picture("spherebg/{0:d2}/Spherebg{0:d2}_{1:d2}", size,
                 has_own ? sphereGrade(SPHR_TYPE::CHALICE, rarity) : 0);
}

std::string TextureMgr::getSummonSkillIconName(SKILL_KIND kind) {
  return _getSummonSkillIconName(kind);
}

std::string TextureMgr::_getSummonSkillIconName(SKILL_KIND kind) {
  return picture("summons/summons_{0:d2}", toInt(kind));
}

std::string TextureMgr::getBurstSkillIconName(int32_t icon_id) {
  // Stops negative ids before they reach the pattern; the empty name then counts as no icon.
  return icon_id < 0 ? "" : _getBurstSkillIconName(icon_id);
}

std::string TextureMgr::_getBurstSkillIconName(int32_t icon_id) {
  return picture("burstskill/burstskill_{0:d3}", icon_id);
}

std::string TextureMgr::getAvatarPartsIconName(int32_t pict_id) {
  return _getAvatarPartsIconName(pict_id);
}

std::string TextureMgr::_getAvatarPartsIconName(int32_t pict_id) {
  return picture("avatar/parts/avatar_parts_{0:d5}", pict_id);
}

std::string TextureMgr::_getCmnName(std::string_view name) { return picture("cmn/cmn_{0}", name); }

std::string TextureMgr::_getGachaBtnName(int32_t id) {
  return picture("Gacha/Btn/Gacha_SideBtn{0:d2}", id);
}

std::string TextureMgr::getChatStampIconName(int32_t pict_id, int32_t size) {
  return _getChatStampIconName(pict_id, size);
}

std::string TextureMgr::_getChatStampIconName(int32_t pict_id, int32_t size) {
  // The folder is cut from the padded text, not from the number, so stamp 42 becomes 00042 and
  // lies in folder 000.
  const std::string digits = formatText("{0:d5}", pict_id);
  return picture("chat/stamp/{0:d2}/{1}/chat_stamp_{0:d2}_{2}", size, digits.substr(0, 3), digits);
}

std::string TextureMgr::getChatCmnName(std::string_view name) { return _getChatCmnName(name); }

std::string TextureMgr::_getChatCmnName(std::string_view name) {
  return picture("chat/cmn/{0}", name);
}

std::string TextureMgr::getChatStampCategoryIconName(int32_t category) {
  return _getChatStampCategoryIconName(category);
}

std::string TextureMgr::_getChatStampCategoryIconName(int32_t category) {
  return picture("chat/category/chat_category_{0:d3}", category);
}

std::string TextureMgr::getChatStampCategoryFilterName(int32_t category, bool valid) {
  return _getChatStampCategoryFilterName(category, valid);
}

std::string TextureMgr::_getChatStampCategoryFilterName(int32_t category, bool valid) {
  return picture("chat/category/chat_category_filter_{0:d3}_{1:d2}", category, valid ? 1 : 0);
}

std::string TextureMgr::getGimmickIconName(int32_t pict_id) { return _getGimmickIconName(pict_id); }

std::string TextureMgr::_getGimmickIconName(int32_t pict_id) {
  return picture("Race/Gimmick/gimmick_icon_{0:d5}", pict_id);
}

// For picture 0 the event does not matter and is replaced by 0, so that events without a picture
// of their own resolve to one shared file.
std::string TextureMgr::getEventPageBgTexName(int32_t event_id, int32_t pict_id) {
  return _getEventPageBgTexName(pict_id == 0 ? 0 : event_id, pict_id);
}

std::string TextureMgr::_getEventPageBgTexName(int32_t event_id, int32_t pict_id) {
  return picture("eventpage/bg/eventpage_bg_{0:d8}_{1:d2}", event_id, pict_id);
}

// Zeroes the event for picture 0, as for backgrounds; with event 123 and picture 2 the name ends
// in 00000123_02.
std::string TextureMgr::getEventPageBannerTexName(int32_t event_id, int32_t pict_id) {
  return _getEventPageBannerTexName(pict_id == 0 ? 0 : event_id, pict_id);
}

std::string TextureMgr::_getEventPageBannerTexName(int32_t event_id, int32_t pict_id) {
  return picture("eventpage/banner/event_banner_{0:d8}_{1:d2}", event_id, pict_id);
}

std::string TextureMgr::getEventLoginBonusTitle(int32_t pict_id) {
  return _getEventLoginBonusTitle(pict_id);
}

std::string TextureMgr::_getEventLoginBonusTitle(int32_t pict_id) {
  return picture("eventlogin/eventlogin_{0:d6}", pict_id);
}

std::string TextureMgr::getCardFrameIconName(RARITY rarity, int32_t size, bool is_limit_break) {
  // Both conditions are needed for _01: one of these rarities and the limit break itself. The
  // rarity is tested before artRarity maps it.
  const bool can_break = rarity == RARITY::ULTRARARE || rarity == RARITY::QUORVEXRARE;
  return formatText("Card{0:d2}_Frame_{1:d2}{2}", size, toInt(artRarity(rarity)),
                    can_break && is_limit_break ? "_01" : "");
}

std::string TextureMgr::getCardFrameBlankIconName(int32_t size) {
  return formatText("Card{0:d2}_FrameBlank", size);
}

std::string TextureMgr::getCardRarityIconName(RARITY, RARITYPLUS plus, int32_t size, bool) {
  // The rarity itself is not used; the two possible icons tell just whether there is a plus.
  return formatText("Card{0:d2}_Rarity_{1}", size, plus == RARITYPLUS::NONE ? "08" : "09");
}

std::string TextureMgr::getEmblemIconName(ATTR attr, int32_t size) {
  return formatText("Card{0:d2}_Emblem_{1:d2}", size, toInt(attr));
}

std::string TextureMgr::getTypeIconName(ATTR attr, int32_t size) {
  // Shifts the attribute down by one, because the files count from 000: value 1 gives 000. The 0
  // after the size belongs to the pattern, so size 2 reads as type20.
  return formatText("type{0}0_{1:d3}_0", size, toInt(attr) - 1);
}

std::string TextureMgr::getSkillKindIconName(SKILL_KIND skill_kind, int32_t size) {
  return formatText("Card{0:d2}_Skill_{1:d2}", size, toInt(skill_kind));
}

std::string TextureMgr::getSkillDravelIconName(DRAVEL_TYPE dravel_type, int32_t size) {
  constexpr int32_t kAnyJob = 99;
  // NULL_ and ALCHEMIST are drawn with icon 99; other values use their own enum number.
  const bool is_any = dravel_type == DRAVEL_TYPE::NULL_ || dravel_type == DRAVEL_TYPE::ALCHEMIST;
  return formatText("Card{0:d2}_Job_{1:d2}", size, is_any ? kAnyJob : toInt(dravel_type));
}

std::string TextureMgr::getMatTypeIconName(CARD_MATERIAL_TYPE mat_type, int32_t size) {
  using enum CARD_MATERIAL_TYPE;
  // Captures size so that the returns below differ just in family and number, as in
  // Sphere20_Element_01.
  const auto element = [size](std::string_view family, int32_t number) {
    return formatText("{0}{1:d2}_Element_{2:d2}", family, size, number);
  };
  const bool is_fusion =
      mat_type == SPHR_FUSION || mat_type == BUDDY_FUSION || mat_type == ALCHEMIST_FUSION;
  // Chosen before the family is known. It holds for the sphere, buddy and alchemist returns; the
  // final card return uses the enum value instead.
  const int32_t use = is_fusion ? 1 : 2;
  if (mat_type == SPHR_FUSION || mat_type == SPHR_EVOLUTION) return element("Sphere", use);
  if (mat_type == BUDDY_FUSION || mat_type == BUDDY_EVOLUTION) return element("Buddy", use);
  if (mat_type == ALCHEMIST_FUSION || mat_type == ALCHEMIST_EVOLUTION)
    return element("Alchemy", use);
  return element("Card", toInt(mat_type));
}

std::string TextureMgr::getCurseFrameIconName(int32_t size) {
  return formatText("Curse{0:d2}_Frame_00", size);
}

std::string TextureMgr::getBlessFrameIconName(int32_t size) {
  return formatText("Bless{0:d2}_Frame_00", size);
}

std::string TextureMgr::getSphrEmblemIconName(ATTR attr) {
  return formatText("Sphere20_Emblem_{0:d2}", toInt(attr));
}

std::string TextureMgr::getSphereFrameIconName(int32_t size) {
  // The frame for a sphere of which nothing more is known: grade 0, for example Sphere20_Frame_00.
  return getSphereFrameIconName(SPHR_TYPE::NORMAL, RARITY::NORMAL, size);
}

std::string TextureMgr::getSphereFrameIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_Frame_{1:d2}", size, sphereGrade(type, rarity));
}

std::string TextureMgr::getSphereBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_Base_{1:d2}", size, sphereGrade(type, rarity));
}

std::string TextureMgr::getSpherePlusBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size) {
  return formatText("Sphere{0:d2}_PlusBase{1:d2}", size, sphereGrade(type, rarity));
}

// Gives a picture id, not a name. Callers must check for -1, which stands for an unlisted type, a
// missing row or a rarity below NORMAL.
int32_t TextureMgr::getRewardPictID(REWARD_TYPE reward_type, int32_t reward_typeid) {
  switch (reward_type) {
    case REWARD_TYPE::GOLD:
    case REWARD_TYPE::COMPLETE_ITEM: return PICT_ID::REWARD_GOLD;
    case REWARD_TYPE::CARD:
    // For card rewards reward_typeid is read as a rarity, so the picture shows a rank and not the
    // particular card.
    case REWARD_TYPE::CARD_STACK: return rarityRankPictID(RARITY(reward_typeid));
    case REWARD_TYPE::ITEM: return PICT_ID::REWARD_ITEM;
    case REWARD_TYPE::FP:
    case REWARD_TYPE::COIN: return PICT_ID::REWARD_POINT;
    case REWARD_TYPE::NAVI_CHARACTER: {
      // The braces around this case give the local its own scope, without which the jump to later
      // labels would not compile. The item picture is used, not the navi's own icon.
      const auto navi = NaviDataContainer::Instance()->getNaviCsvData(reward_typeid);
      return navi ? navi->item_pict_id : -1;
    }
    case REWARD_TYPE::COSTUME: {
      const Ref<CostumeContainer> costumes = CostumeContainer::getInstance();
      // Two things can be missing, the container and the row, and both end in -1.
      const auto costume = costumes ? costumes->getData(reward_typeid) : nullptr;
      return costume ? costume->pict_id : -1;
    }
    default: return -1;
  }
}

// The route that the single-picture loaders take. An empty name is answered before this function
// returns, so callers must have their state ready before the call.
void TextureMgr::loadAsync(std::string_view name, const OnLoad& on_load_func,
                           const FileLoader::Master& obj) {
  // The loader ignores an empty name; a caller that waits for its picture must still hear.
  if (name.empty()) return on_load_func(nullptr);
  fileLoader().loadAsync<Texture>(name, on_load_func, obj);
}

// Loads several pictures for one callback. When the loader returns false, the callback is run here
// with an empty list, again before this function returns.
void TextureMgr::loadFilesAsync(std::span<const std::string> paths,
                                const FileLoader::AssetsCallback& callback,
                                const FileLoader::Master& obj) {
  // The loader gives no answer for an empty list; a caller waiting for its pictures must still
  // hear, with none.
  if (!fileLoader().loadAsync(paths, callback, obj)) callback({});
}

// The blocking counterpart, which returns the texture directly. It hands an empty name to the
// loader as it is, without the check that loadAsync makes.
Ptr<Texture> TextureMgr::load(std::string_view name) { return fileLoader().load<Texture>(name); }

void TextureMgr::loadAsyncSceneBg(std::string_view name, Ref<TextureWidget> bg_texture,
                                  const FileLoader::Master& obj) {
  // With no widget to fill, nothing is loaded.
  if (!bg_texture) return;
  // The widget handle is captured by value because the picture may arrive after this call has
  // ended. On a null texture the widget keeps the picture it had, which also covers an empty name.
  const auto show = [bg_texture](const Ptr<Texture>& texture) {
    if (texture) bg_texture->set_texture(texture);
  };
  loadAsync(name, bind(bg_texture, show), obj);
}

// Both names are text and easy to swap: the first is the picture, the second the scene object to
// show it on. If no such object is found, the call does nothing and no picture is requested.
void TextureMgr::loadAsyncSceneBg(std::string_view name, std::string_view bg_name,
                                  const FileLoader::Master& obj) {
  if (const Ref<SceneObject> background = SceneObject::find(bg_name)) {
    loadAsyncSceneBg(name, background->getComponent<TextureWidget>(), obj);
  }
}

void TextureMgr::loadCardIconPictIDAsync(int32_t pict_id, int32_t size, int32_t pict_kind,
                                         const OnLoad& on_load_func,
                                         const FileLoader::Master& obj) {
  // Goes through the card builder, so an id below VALID_CARD_ID ends in a null texture.
  loadAsync(_getCardIconName(size, pict_id, pict_kind), on_load_func, obj);
}

void TextureMgr::loadCardIconAsync(int32_t id, int32_t size, bool is_max,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // Looks in the card table alone; the token table, which getCardIconName by id falls back to, is
  // not asked here.
  loadCardIconAsync(CardDataContainer::Instance()->getCardCsvData(id), size, is_max, on_load_func,
                    obj);
}

void TextureMgr::loadCardIconAsync(const Ptr<const CardCsvData>& row, int32_t size, bool is_max,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // A null row is answered directly. A row whose picture id is too low takes the other branch,
  // gets an empty name and is answered with null by loadAsync.
  row ? loadAsync(getCardIconName(row, size, is_max), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardIconAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // The row is looked up here to see that it exists and again inside getCardIconName, which also
  // decides between the max and the normal picture.
  rowOf(card) ? loadAsync(getCardIconName(card, size), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj) {
  // Takes size before rarity, the reverse of getCardBGName; the enum type makes a swap fail to
  // compile.
  loadAsync(_getCardBGName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadCardBGAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadCardBGAsync(size, RARITY(row->rarity), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardBGAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // Needs no check of its own: rowOf turns a missing card into a null row, and the row overload
  // answers that.
  loadCardBGAsync(rowOf(card), size, on_load_func, obj);
}

void TextureMgr::loadCardFrameAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                    const FileLoader::Master& obj) {
  // Asks for the frame under the image folder; the bare name from getCardFrameIconName would not
  // lead there.
  loadAsync(_getCardFrameName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // The row's rarity is converted to the enum that the builder expects, and is all that is used
  // from the row.
  row ? loadCardFrameAsync(size, RARITY(row->rarity), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadCardFrameAsync(rowOf(card), size, on_load_func, obj);
}

void TextureMgr::loadBuddyIconPictIDAsync(int32_t pict_id, int32_t size, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
  // No lower bound is applied to buddy picture ids, unlike card ones, so whatever id is passed
  // becomes a path.
  loadAsync(_getBuddyIconName(size, pict_id), on_load_func, obj);
}

void TextureMgr::loadBuddyIconAsync(int32_t id, int32_t size, const OnLoad& on_load_func,
                                    const FileLoader::Master& obj) {
  // Unlike getBuddyIconName, this has no fallback that uses the id as a picture id: an unknown id
  // leads to a null texture.
  loadBuddyIconAsync(BuddyDataContainer::Instance()->getBuddyCsvData(id), size, on_load_func, obj);
}

void TextureMgr::loadBuddyIconAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // Buddies load their normal picture here, with no max variant as cards have.
  row ? loadBuddyIconPictIDAsync(row->pict_id.normal, size, on_load_func, obj)
      : on_load_func(nullptr);
}

void TextureMgr::loadBuddyIconAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadBuddyIconAsync(rowOf(buddy), size, on_load_func, obj);
}

void TextureMgr::loadBuddyBGAsync(int32_t size, const OnLoad& on_load_func,
                                  const FileLoader::Master& obj) {
  loadAsync(_getBuddyBGName(size), on_load_func, obj);
}

void TextureMgr::loadBuddyBGAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                  const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // The row is tested but not read: the background depends on size alone, and a missing buddy gets
  // null instead of a background.
  row ? loadBuddyBGAsync(size, on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadBuddyBGAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                  const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // A null record reaches the row overload as a null row, so an empty buddy slot gets its answer
  // without a load.
  loadBuddyBGAsync(rowOf(buddy), size, on_load_func, obj);
}

void TextureMgr::loadSphereIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                     const FileLoader::Master& obj) {
  loadAsync(_getSphereIconName(pict_id), on_load_func, obj);
}

void TextureMgr::loadSphereBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  // Rarities without a background of their own still load one, number 0, so this does not fail for
  // them.
  loadAsync(_getSphereBGName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const SphrCsvData>& row, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadSphereBGAsync(size, RARITY(row->rarity), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const proto::SphrInfo>& sphere, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // There is no rowOf for spheres, so the null check is done in place; the null row is then
  // answered by the overload above.
  loadSphereBGAsync(sphere ? SphrContainer::Instance()->getData(sphere->sphrid) : nullptr, size,
                    on_load_func, obj);
}

void TextureMgr::loadCharIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                   int32_t pict_kind, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  // The ids are not checked, so each combination is turned into a path and passed on to the
  // loader.
  loadAsync(_getCharIconName(size, topic, char_id, pose, pict_kind), on_load_func, obj);
}

void TextureMgr::loadAvatarIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                     int32_t pict_kind, const OnLoad& on_load_func,
                                     const FileLoader::Master& obj) {
  loadAsync(_getAvatarIconName(size, topic, char_id, pose, pict_kind), on_load_func, obj);
}

void TextureMgr::loadAsyncNaviIcon(int32_t id, int32_t size, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  loadAsyncNaviIcon(NaviDataContainer::Instance()->getNaviCsvData(id), size, on_load_func, obj);
}

void TextureMgr::loadAsyncNaviIcon(const Ptr<const NaviCsvData>& row, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // Leaves the kind at the builder's default and loads the navi's own icon, whereas
  // getRewardPictID reports item_pict_id for the same row.
  row ? loadAsync(_getNaviIconName(size, row->pict_id), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadEnemyIconAsync(int32_t size, int32_t topic, int32_t ver, int32_t kind,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // Takes the id in parts, which the builder joins into the eight-digit number used for file and
  // folders.
  loadAsync(_getEnemyIconName(size, topic, ver, kind), on_load_func, obj);
}

void TextureMgr::loadItemIconAsync(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  // The order changes on the way: row, size, ver here, but size, ver, picture id in the builder.
  // All three are int32_t there, so the compiler would not catch a mix-up.
  row ? loadAsync(_getItemIconName(size, ver, row->pict_id), on_load_func, obj)
      : on_load_func(nullptr);
}

void TextureMgr::loadItemIconAsyncFromPictID(int32_t pict_id, int32_t size, int32_t ver,
                                             const OnLoad& on_load_func,
                                             const FileLoader::Master& obj) {
  // For callers that have a picture id and no item row, such as the result of getRewardPictID.
  // They must sort out -1 first, since it is not checked here.
  loadAsync(_getItemIconName(size, ver, pict_id), on_load_func, obj);
}

void TextureMgr::loadAvatarPartsIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
  loadAsync(_getAvatarPartsIconName(pict_id), on_load_func, obj);
}

void TextureMgr::loadCmnAsync(std::string_view name, const OnLoad& on_load_func,
                              const FileLoader::Master& obj) {
  // The caller passes the name without folder or cmn_ prefix; both are added here.
  loadAsync(_getCmnName(name), on_load_func, obj);
}

void TextureMgr::loadGachaBtnAsync(int32_t id, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  loadAsync(_getGachaBtnName(id), on_load_func, obj);
}

void TextureMgr::loadSummonSkillIconAsync(SKILL_KIND kind, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
  // Uses the enum value of the kind, padded to two digits, as the file number.
  loadAsync(_getSummonSkillIconName(kind), on_load_func, obj);
}

void TextureMgr::loadGimmickIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                      const FileLoader::Master& obj) {
  loadAsync(_getGimmickIconName(pict_id), on_load_func, obj);
}

void TextureMgr::loadGimmickIconsAsync(std::span<const int32_t> pict_ids,
                                       const FileLoader::AssetsCallback& callback,
                                       const FileLoader::Master& obj) {
  std::vector<std::string> paths;
  // Makes one path for each id, in the given order and with duplicates kept.
  for (const int32_t pict_id : pict_ids) paths.push_back(_getGimmickIconName(pict_id));
  // With no ids the list is empty, and loadFilesAsync still answers if the loader declines it.
  loadFilesAsync(paths, callback, obj);
}
