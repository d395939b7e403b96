#include "assets/pictures/texture_mgr.h"

#include "engine/render/texture.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/masterdata/sphere_tables.h"

void TextureMgr::loadAsync(std::string_view name, const OnLoad& on_load_func,
                           const FileLoader::Master& obj) {
  // The loader ignores an empty name; a caller that waits for its picture must still hear.
  if (name.empty()) return on_load_func(nullptr);
  fileLoader().loadAsync<Texture>(name, on_load_func, obj);
}

void TextureMgr::loadFilesAsync(std::span<const std::string> paths,
                                const FileLoader::AssetsCallback& callback,
                                const FileLoader::Master& obj) {
  fileLoader().loadAsync(paths, callback, obj);
}

Ptr<Texture> TextureMgr::load(std::string_view name) { return fileLoader().load<Texture>(name); }

void TextureMgr::loadAsyncSceneBg(std::string_view name, Ref<TextureWidget> bg_texture,
                                  const FileLoader::Master& obj) {
  if (!bg_texture) return;
  const auto show = [bg_texture](const Ptr<Texture>& texture) {
    if (texture) bg_texture->set_texture(texture);
  };
  loadAsync(name, bind(bg_texture, show), obj);
}

void TextureMgr::loadAsyncSceneBg(std::string_view name, std::string_view bg_name,
                                  const FileLoader::Master& obj) {
  if (const Ref<SceneObject> background = SceneObject::find(bg_name)) {
    loadAsyncSceneBg(name, background->getComponent<TextureWidget>(), obj);
  }
}

void TextureMgr::loadCardIconPictIDAsync(int32_t pict_id, int32_t size, int32_t pict_kind,
                                         const OnLoad& on_load_func,
                                         const FileLoader::Master& obj) {
  loadAsync(_getCardIconName(size, pict_id, pict_kind), on_load_func, obj);
}

void TextureMgr::loadCardIconAsync(int32_t id, int32_t size, bool is_max,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadCardIconAsync(CardDataContainer::Instance()->getCardCsvData(id), size, is_max, on_load_func,
                    obj);
}

void TextureMgr::loadCardIconAsync(const Ptr<const CardCsvData>& row, int32_t size, bool is_max,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadAsync(getCardIconName(row, size, is_max), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardIconAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  rowOf(card) ? loadAsync(getCardIconName(card, size), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                 const FileLoader::Master& obj) {
  loadAsync(_getCardBGName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadCardBGAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadCardBGAsync(size, row->rarity, on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardBGAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                 const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadCardBGAsync(rowOf(card), size, on_load_func, obj);
}

void TextureMgr::loadCardFrameAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                    const FileLoader::Master& obj) {
  loadAsync(_getCardFrameName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadCardFrameAsync(size, row->rarity, on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadCardFrameAsync(rowOf(card), size, on_load_func, obj);
}

void TextureMgr::loadBuddyIconPictIDAsync(int32_t pict_id, int32_t size, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
  loadAsync(_getBuddyIconName(size, pict_id), on_load_func, obj);
}

void TextureMgr::loadBuddyIconAsync(int32_t id, int32_t size, const OnLoad& on_load_func,
                                    const FileLoader::Master& obj) {
  loadBuddyIconAsync(BuddyDataContainer::Instance()->getBuddyCsvData(id), size, on_load_func, obj);
}

void TextureMgr::loadBuddyIconAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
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
  row ? loadBuddyBGAsync(size, on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadBuddyBGAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                  const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadBuddyBGAsync(rowOf(buddy), size, on_load_func, obj);
}

void TextureMgr::loadSphereIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                     const FileLoader::Master& obj) {
  loadAsync(_getSphereIconName(pict_id), on_load_func, obj);
}

void TextureMgr::loadSphereBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  loadAsync(_getSphereBGName(size, rarity), on_load_func, obj);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const SphrCsvData>& row, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadSphereBGAsync(size, row->rarity, on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const proto::SphrInfo>& sphere, int32_t size,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadSphereBGAsync(sphere ? SphrContainer::Instance()->getData(sphere->sphrid) : nullptr, size,
                    on_load_func, obj);
}

void TextureMgr::loadCharIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                   int32_t pict_kind, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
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
  row ? loadAsync(_getNaviIconName(size, row->pict_id), on_load_func, obj) : on_load_func(nullptr);
}

void TextureMgr::loadEnemyIconAsync(int32_t size, int32_t topic, int32_t ver, int32_t kind,
                                    const OnLoad& on_load_func, const FileLoader::Master& obj) {
  loadAsync(_getEnemyIconName(size, topic, ver, kind), on_load_func, obj);
}

void TextureMgr::loadItemIconAsync(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver,
                                   const OnLoad& on_load_func, const FileLoader::Master& obj) {
  row ? loadAsync(_getItemIconName(size, ver, row->pict_id), on_load_func, obj)
      : on_load_func(nullptr);
}

void TextureMgr::loadItemIconAsyncFromPictID(int32_t pict_id, int32_t size, int32_t ver,
                                             const OnLoad& on_load_func,
                                             const FileLoader::Master& obj) {
  loadAsync(_getItemIconName(size, ver, pict_id), on_load_func, obj);
}

void TextureMgr::loadAvatarPartsIconAsync(int32_t pict_id, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
  loadAsync(_getAvatarPartsIconName(pict_id), on_load_func, obj);
}

void TextureMgr::loadCmnAsync(std::string_view name, const OnLoad& on_load_func,
                              const FileLoader::Master& obj) {
  loadAsync(_getCmnName(name), on_load_func, obj);
}

void TextureMgr::loadGachaBtnAsync(int32_t id, const OnLoad& on_load_func,
                                   const FileLoader::Master& obj) {
  loadAsync(_getGachaBtnName(id), on_load_func, obj);
}

void TextureMgr::loadSummonSkillIconAsync(SKILL_KIND kind, const OnLoad& on_load_func,
                                          const FileLoader::Master& obj) {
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
  for (const int32_t pict_id : pict_ids) paths.push_back(_getGimmickIconName(pict_id));
  loadFilesAsync(paths, callback, obj);
}
