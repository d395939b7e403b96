/*
 * Turns ids, table rows and player records into picture names, and fetches textures by those
 * names. Everything is static and the only data are constants, so no instance is needed. Public
 * operations take an id, a row or a record; the private rules take bare numbers and enums. Two
 * kinds of name come out and must not be mixed: asset names, which `load` and `loadAsync` take,
 * and names of sprites within an atlas. Many neighbouring parameters are `int32_t` and their order
 * differs between operations, so a swapped call still compiles.
 */
#pragma once

#include "assets/file_loader.h"
#include "shared/masterdata/game_enums.h"

// The fixed underlying type lets the enum be passed by value here without its enumerators. It must
// match the full definition, or a file that sees both does not compile.
enum class SPHR_TYPE : int32_t;
// Incomplete types are enough while this header only names them behind `Ptr`. Code that reads a
// field of one must include its definition.
struct BuddyCsvData;
struct CardCsvData;
struct ItemCsvData;
struct NaviCsvData;
struct SphrCsvData;
namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine
namespace proto {
struct BuddyInfo;
struct CardInfo;
struct SphrInfo;
}  // namespace proto

// Names every picture of the game by rule, and loads it:
//
//   TextureMgr::loadCardIconAsync(card, 20, bind(this, &CardIcon::onPicture));
//
// The callback gets nothing when the picture, or the row or record that names it, is missing. It
// may come before the call returns. A load may name the object that asks, `obj`; that object and
// the callback's own owner each drop it when they go, or through `FileLoader::removeCallback`.
//
// `size` is a size code: 10, 20 and 40 for icons, 71, 80 and 81 for characters. Without the row or
// record that it needs, a name is empty.
class TextureMgr {
 public:
  // The slash at the end belongs to the value, so a relative name follows it directly.
  static constexpr std::string_view IMAGE_ASSETS_PATH = "05_Image_Assets/";
  // A smaller id has no card picture.
  static constexpr int32_t VALID_CARD_ID = 10'000'000;
  // The `pict_kind` of a picture that is no variant.
  static constexpr int32_t kPlain = -1;

  // Item pictures of fixed meaning.
  struct PICT_ID {
    // These are picture ids, not item ids: they fit parameters called `pict_id`, as in
    // `getItemIconNamePictID`, and not the `id` of `getItemIconName`.
    static constexpr int32_t REWARD_ITEM = 10010;
    static constexpr int32_t REWARD_GOLD = 10030;
    // The ranks run without a gap from 10040 to 10042. Despite the shared word, `REWARD_GOLD`
    // (10030) and `CARD_RARERITYRANK_GOLD` (10042) are different pictures.
    static constexpr int32_t CARD_RARERITYRANK_BRONZE = 10040;
    static constexpr int32_t CARD_RARERITYRANK_SILVER = 10041;
    static constexpr int32_t CARD_RARERITYRANK_GOLD = 10042;
    static constexpr int32_t REWARD_POINT = 10050;
  };

  // Asset names of pictures. By id, a token card is found too.
  static std::string getCardIconName(int32_t id, int32_t size, bool is_max);
  // A row says nothing about one player's copy of the card, so the caller decides `is_max`. The
  // overload for a record has no such parameter because it works that out from the card itself.
  static std::string getCardIconName(const Ptr<const CardCsvData>& row, int32_t size, bool is_max);
  // The grown picture once both level and love are at their caps.
  static std::string getCardIconName(const Ptr<const proto::CardInfo>& card, int32_t size);
  // `is_max` is a bool, not a `pict_kind`. Passing `kPlain` here compiles, but -1 converts to true
  // and so asks for the grown picture.
  static std::string getCardIconPictIDName(int32_t pict_id, int32_t size, bool is_max = false);
  static std::string getCardBGName(RARITY rarity, int32_t size);
  static std::string getCardBGName(const Ptr<const CardCsvData>& row, int32_t size);
  // Before the buddy table exists, the id is taken as the picture's.
  static std::string getBuddyIconName(int32_t id, int32_t size);
  static std::string getBuddyIconName(const Ptr<const BuddyCsvData>& row, int32_t size);
  // A literal `nullptr` does not tell this overload from the one for a row, since both take a
  // `Ptr` and a size. Pass a typed pointer.
  static std::string getBuddyIconName(const Ptr<const proto::BuddyInfo>& buddy, int32_t size);
  static std::string getItemIconName(int32_t id, int32_t size, int32_t ver);
  // The row replaces only the id; `ver` still comes from the caller, as it does in the forms by id
  // and by picture id.
  static std::string getItemIconName(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver);
  static std::string getItemIconNamePictID(int32_t pict_id, int32_t size, int32_t ver);
  static std::string getSphereIconName(int32_t pict_id);
  static std::string getSummonSkillIconName(SKILL_KIND kind);
  static std::string getBurstSkillIconName(int32_t icon_id);
  static std::string getAvatarPartsIconName(int32_t pict_id);
  static std::string getChatStampIconName(int32_t pict_id, int32_t size);
  // Takes a short name and returns the full one as a string of its own, so the result does not
  // depend on the life of the argument.
  static std::string getChatCmnName(std::string_view name);
  static std::string getChatStampCategoryIconName(int32_t category);
  static std::string getChatStampCategoryFilterName(int32_t category, bool valid);
  static std::string getGimmickIconName(int32_t pict_id);
  // Picture 0 is the default that all events share.
  static std::string getEventPageBgTexName(int32_t event_id, int32_t pict_id);
  // The event comes first and the picture second. Both are `int32_t`, so the order is the caller's
  // to keep.
  static std::string getEventPageBannerTexName(int32_t event_id, int32_t pict_id);
  static std::string getEventLoginBonusTitle(int32_t pict_id);
  // These two load nothing either.
  static std::string loadCharIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                      int32_t pict_kind = kPlain);
  // Here `size` comes first, unlike in the icon names above, where the id leads. `pict_kind` may
  // be left out because it is last; the loading forms cannot offer that, as the callback follows
  // it.
  static std::string loadAvatarIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                        int32_t pict_kind = kPlain);

  // Names of atlas sprites.
  static std::string getCardFrameIconName(RARITY rarity, int32_t size, bool is_limit_break);
  // Without a rarity parameter, the blank frame is the same for all rarities of one size.
  static std::string getCardFrameBlankIconName(int32_t size);
  static std::string getCardRarityIconName(RARITY rarity, RARITYPLUS plus, int32_t size,
                                           bool is_limit_break);
  static std::string getEmblemIconName(ATTR attr, int32_t size);
  static std::string getTypeIconName(ATTR attr, int32_t size);
  static std::string getSkillKindIconName(SKILL_KIND skill_kind, int32_t size);
  static std::string getSkillDravelIconName(DRAVEL_TYPE dravel_type, int32_t size);
  static std::string getMatTypeIconName(CARD_MATERIAL_TYPE mat_type, int32_t size);
  static std::string getCurseFrameIconName(int32_t size);
  static std::string getBlessFrameIconName(int32_t size);
  static std::string getSphrEmblemIconName(ATTR attr);
  static std::string getSphereFrameIconName(int32_t size);
  // The number of arguments picks the overload. The form with `size` alone cannot tell spheres
  // apart by type or rarity.
  static std::string getSphereFrameIconName(SPHR_TYPE type, RARITY rarity, int32_t size);
  static std::string getSphereBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size);
  static std::string getSpherePlusBaseIconName(SPHR_TYPE type, RARITY rarity, int32_t size);

  // The item picture that stands for a reward, or -1. For a card, `reward_typeid` is its rarity.
  static int32_t getRewardPictID(REWARD_TYPE reward_type, int32_t reward_typeid);

  using OnLoad = Callback<void(Ptr<Texture>)>;

  // An empty name, such as that of a card picture id below `VALID_CARD_ID`, brings nothing at once.
  static void loadAsync(std::string_view name, const OnLoad& on_load_func,
                        const FileLoader::Master& obj = {});
  // An empty list brings an empty map at once.
  static void loadFilesAsync(std::span<const std::string> paths,
                             const FileLoader::AssetsCallback& callback,
                             const FileLoader::Master& obj = {});
  // The texture is the return value, so there is no callback to drop and no `obj` to name.
  static Ptr<Texture> load(std::string_view name);
  // Adds no folder or prefix: the name must be as complete as one given to `load`.
  static Ptr<Texture> load_EffectImage(std::string_view name) { return load(name); }

  // Puts the picture into the widget, or into that of the scene object with this name or path. One
  // that cannot be loaded leaves it as it is.
  static void loadAsyncSceneBg(std::string_view name, Ref<TextureWidget> bg_texture,
                               const FileLoader::Master& obj = {});
  // Both leading arguments are strings: first the picture, then the scene object. Swapped, they
  // still compile.
  static void loadAsyncSceneBg(std::string_view name, std::string_view bg_name,
                               const FileLoader::Master& obj = {});

  // `pict_kind` is a number here, where the form by card id takes the bool `is_max`. Pass `kPlain`
  // for the ordinary picture; false would convert to 0, which is not `kPlain`.
  static void loadCardIconPictIDAsync(int32_t pict_id, int32_t size, int32_t pict_kind,
                                      const OnLoad& on_load_func,
                                      const FileLoader::Master& obj = {});
  // `id` is a card id, which has to be looked up to find its picture. A caller that already holds
  // a picture id uses `loadCardIconPictIDAsync`.
  static void loadCardIconAsync(int32_t id, int32_t size, bool is_max, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadCardIconAsync(const Ptr<const CardCsvData>& row, int32_t size, bool is_max,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardIconAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // The size precedes the rarity, while `getCardBGName` takes the rarity first.
  static void loadCardBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                              const FileLoader::Master& obj = {});
  static void loadCardBGAsync(const Ptr<const CardCsvData>& row, int32_t size,
                              const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardBGAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                              const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // Loads a picture of its own, named by `_getCardFrameName`. `getCardFrameIconName` names an
  // atlas sprite instead, and its result is no substitute for this.
  static void loadCardFrameAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {});
  static void loadCardFrameAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardFrameAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});

  static void loadBuddyIconPictIDAsync(int32_t pict_id, int32_t size, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  // Takes a buddy id, while the form above takes a picture id. The signatures are otherwise alike,
  // so only the function name keeps the two apart.
  static void loadBuddyIconAsync(int32_t id, int32_t size, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {});
  static void loadBuddyIconAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadBuddyIconAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // No rarity is asked for: `_getBuddyBGName` knows only the size, so buddies shown at one size
  // share a background.
  static void loadBuddyBGAsync(int32_t size, const OnLoad& on_load_func,
                               const FileLoader::Master& obj = {});
  static void loadBuddyBGAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                               const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadBuddyBGAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                               const OnLoad& on_load_func, const FileLoader::Master& obj = {});

  // Sphere icons have no size code; the picture id alone names them.
  static void loadSphereIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                  const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(const Ptr<const SphrCsvData>& row, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(const Ptr<const proto::SphrInfo>& sphere, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});

  // Five numbers precede the callback, in the order of `loadCharIconName`. `pict_kind` has no
  // default here, so an ordinary picture needs `kPlain` written out.
  static void loadCharIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                int32_t pict_kind, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadAvatarIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                  int32_t pict_kind, const OnLoad& on_load_func,
                                  const FileLoader::Master& obj = {});
  static void loadAsyncNaviIcon(int32_t id, int32_t size, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadAsyncNaviIcon(const Ptr<const NaviCsvData>& row, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // Describes the enemy by its parts, for callers without a row. The template below goes by the
  // single `image_id` of a row instead.
  static void loadEnemyIconAsync(int32_t size, int32_t topic, int32_t ver, int32_t kind,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // The enemy table belongs to the battle, which this layer does not include.
  template <class EnemyRow>
  static void loadEnemyIconAsync(const Ptr<EnemyRow>& row, int32_t size, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {}) {
    // `image_id` is looked up only where the template is used, so the caller needs the full row
    // type there. A null row calls back before this returns. The name is a temporary that dies
    // with this statement, so `loadAsync` must copy it if the load outlasts the call.
    row ? loadAsync(_getEnemyIconName(size, row->image_id), on_load_func, obj)
        : on_load_func(nullptr);
  }

  static void loadItemIconAsync(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // Takes `PICT_ID` values directly, with no item row needed.
  static void loadItemIconAsyncFromPictID(int32_t pict_id, int32_t size, int32_t ver,
                                          const OnLoad& on_load_func,
                                          const FileLoader::Master& obj = {});
  static void loadAvatarPartsIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  // `name` is the short name that `_getCmnName` completes, not a finished asset name as for
  // `loadAsync`.
  static void loadCmnAsync(std::string_view name, const OnLoad& on_load_func,
                           const FileLoader::Master& obj = {});
  static void loadGachaBtnAsync(int32_t id, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadSummonSkillIconAsync(SKILL_KIND kind, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  static void loadGimmickIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj = {});
  // The callback comes once with the whole set, not once per picture as `OnLoad` does.
  static void loadGimmickIconsAsync(std::span<const int32_t> pict_ids,
                                    const FileLoader::AssetsCallback& callback,
                                    const FileLoader::Master& obj = {});

 private:
  // The naming tests reach the rules below through it.
  friend struct TextureMgrRules;

  // The naming rules behind the operations above, without their checks.
  static std::string _getCardIconName(int32_t size, int32_t pict_id, int32_t pict_kind = kPlain);
  static std::string _getCardFrameName(int32_t size, RARITY rarity);
  // Two numbers mean a size and a finished picture id; four mean a size and the parts of one.
  static std::string _getEnemyIconName(int32_t size, int32_t pict_id);
  static std::string _getEnemyIconName(int32_t size, int32_t topic, int32_t ver, int32_t kind);
  static std::string _getBuddyIconName(int32_t size, int32_t pict_id);
  // Forgetting the size in a call meant for the overload above lands here: `_getBuddyIconName(20)`
  // reads 20 as a picture id.
  static std::string _getBuddyIconName(int32_t pict_id);
  static std::string _getNaviIconName(int32_t size, int32_t pict_id, int32_t pict_kind = kPlain);
  static std::string _getBuddyBGName(int32_t size);
  static std::string _getSphereBGName(int32_t size, RARITY rarity);
  static std::string _getCmnName(std::string_view name);
  static std::string _getGachaBtnName(int32_t id);
  // The order is the reverse of the public `getCardBGName`, so a call from there has to swap its
  // arguments.
  static std::string _getCardBGName(int32_t size, RARITY rarity);
  static std::string _getCharIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                      int32_t pict_kind);
  static std::string _getAvatarIconName(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                        int32_t pict_kind);
  // The picture id moves to the end. What `getItemIconNamePictID` receives as 10030, 20, 1 has to
  // be passed here as 20, 1, 10030.
  static std::string _getItemIconName(int32_t size, int32_t ver, int32_t pict_id);
  static std::string _getSphereIconName(int32_t pict_id);
  static std::string _getSummonSkillIconName(SKILL_KIND kind);
  static std::string _getBurstSkillIconName(int32_t icon_id);
  static std::string _getAvatarPartsIconName(int32_t pict_id);
  // Unlike the card, buddy and item rules, this one keeps the picture id before the size.
  static std::string _getChatStampIconName(int32_t pict_id, int32_t size);
  static std::string _getChatCmnName(std::string_view name);
  static std::string _getChatStampCategoryIconName(int32_t category);
  static std::string _getChatStampCategoryFilterName(int32_t category, bool valid);
  static std::string _getGimmickIconName(int32_t pict_id);
  static std::string _getEventPageBgTexName(int32_t event_id, int32_t pict_id);
  static std::string _getEventPageBannerTexName(int32_t event_id, int32_t pict_id);
  static std::string _getEventLoginBonusTitle(int32_t pict_id);

  // Leads from a player's record to the shared table row, which is const because all holders of
  // that card read the same one.
  static Ptr<const CardCsvData> rowOf(const Ptr<const proto::CardInfo>& card);
  static Ptr<const BuddyCsvData> rowOf(const Ptr<const proto::BuddyInfo>& buddy);
};
