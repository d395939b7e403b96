#pragma once

#include "assets/file_loader.h"
#include "assets/pictures/picture_names.h"

struct NaviCsvData;
struct SphrCsvData;
namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine
namespace proto {
struct SphrInfo;
}

// Names every picture of the game by rule, and loads it:
//
//   TextureMgr::loadCardIconAsync(card, 20, bind(this, &CardIcon::onPicture));
//
// The callback gets nothing when the picture, or the row or record that names it, is missing. It
// may come before the call returns. A load may name the object that asks, `obj`; that object and
// the callback's own owner each drop it when they go, or through `FileLoader::removeCallback`.
class TextureMgr : public PictureNames {
 public:
  using OnLoad = Callback<void(Ptr<Texture>)>;

  // An empty name, such as that of a card picture id below `VALID_CARD_ID`, brings nothing at once.
  static void loadAsync(std::string_view name, const OnLoad& on_load_func,
                        const FileLoader::Master& obj = {});
  static void loadFilesAsync(std::span<const std::string> paths,
                             const FileLoader::AssetsCallback& callback,
                             const FileLoader::Master& obj = {});
  static Ptr<Texture> load(std::string_view name);
  static Ptr<Texture> load_EffectImage(std::string_view name) { return load(name); }

  // Puts the picture into the widget, or into that of the scene object with this name or path. One
  // that cannot be loaded leaves it as it is.
  static void loadAsyncSceneBg(std::string_view name, Ref<TextureWidget> bg_texture,
                               const FileLoader::Master& obj = {});
  static void loadAsyncSceneBg(std::string_view name, std::string_view bg_name,
                               const FileLoader::Master& obj = {});

  static void loadCardIconPictIDAsync(int32_t pict_id, int32_t size, int32_t pict_kind,
                                      const OnLoad& on_load_func,
                                      const FileLoader::Master& obj = {});
  static void loadCardIconAsync(int32_t id, int32_t size, bool is_max, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadCardIconAsync(const Ptr<const CardCsvData>& row, int32_t size, bool is_max,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardIconAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                              const FileLoader::Master& obj = {});
  static void loadCardBGAsync(const Ptr<const CardCsvData>& row, int32_t size,
                              const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardBGAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                              const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardFrameAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {});
  static void loadCardFrameAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadCardFrameAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});

  static void loadBuddyIconPictIDAsync(int32_t pict_id, int32_t size, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  static void loadBuddyIconAsync(int32_t id, int32_t size, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {});
  static void loadBuddyIconAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadBuddyIconAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadBuddyBGAsync(int32_t size, const OnLoad& on_load_func,
                               const FileLoader::Master& obj = {});
  static void loadBuddyBGAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                               const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadBuddyBGAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                               const OnLoad& on_load_func, const FileLoader::Master& obj = {});

  static void loadSphereIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                  const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(const Ptr<const SphrCsvData>& row, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadSphereBGAsync(const Ptr<const proto::SphrInfo>& sphere, int32_t size,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});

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
  static void loadEnemyIconAsync(int32_t size, int32_t topic, int32_t ver, int32_t kind,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  // The enemy table belongs to the battle, which this layer does not include.
  template <class EnemyRow>
  static void loadEnemyIconAsync(const Ptr<EnemyRow>& row, int32_t size, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj = {}) {
    row ? loadAsync(_getEnemyIconName(size, row->image_id), on_load_func, obj)
        : on_load_func(nullptr);
  }

  static void loadItemIconAsync(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver,
                                const OnLoad& on_load_func, const FileLoader::Master& obj = {});
  static void loadItemIconAsyncFromPictID(int32_t pict_id, int32_t size, int32_t ver,
                                          const OnLoad& on_load_func,
                                          const FileLoader::Master& obj = {});
  static void loadAvatarPartsIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  static void loadCmnAsync(std::string_view name, const OnLoad& on_load_func,
                           const FileLoader::Master& obj = {});
  static void loadGachaBtnAsync(int32_t id, const OnLoad& on_load_func,
                                const FileLoader::Master& obj = {});
  static void loadSummonSkillIconAsync(SKILL_KIND kind, const OnLoad& on_load_func,
                                       const FileLoader::Master& obj = {});
  static void loadGimmickIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj = {});
  static void loadGimmickIconsAsync(std::span<const int32_t> pict_ids,
                                    const FileLoader::AssetsCallback& callback,
                                    const FileLoader::Master& obj = {});
};
