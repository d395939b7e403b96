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
                                         const OnLoad& on_load) {
  loadAsync(_getCardIconName(size, pict_id, pict_kind), on_load);
}

void TextureMgr::loadCardIconAsync(int32_t id, int32_t size, bool is_max, const OnLoad& on_load) {
  loadCardIconAsync(CardDataContainer::Instance()->getCardCsvData(id), size, is_max, on_load);
}

void TextureMgr::loadCardIconAsync(const Ptr<const CardCsvData>& row, int32_t size, bool is_max,
                                   const OnLoad& on_load) {
  row ? loadAsync(getCardIconName(row, size, is_max), on_load) : on_load(nullptr);
}

void TextureMgr::loadCardIconAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                   const OnLoad& on_load) {
  rowOf(card) ? loadAsync(getCardIconName(card, size), on_load) : on_load(nullptr);
}

void TextureMgr::loadCardBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load) {
  loadAsync(_getCardBGName(size, rarity), on_load);
}

void TextureMgr::loadCardBGAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                 const OnLoad& on_load) {
  row ? loadCardBGAsync(size, row->rarity, on_load) : on_load(nullptr);
}

void TextureMgr::loadCardBGAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                 const OnLoad& on_load) {
  loadCardBGAsync(rowOf(card), size, on_load);
}

void TextureMgr::loadCardFrameAsync(int32_t size, RARITY rarity, const OnLoad& on_load) {
  loadAsync(_getCardFrameName(size, rarity), on_load);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const CardCsvData>& row, int32_t size,
                                    const OnLoad& on_load) {
  row ? loadCardFrameAsync(size, row->rarity, on_load) : on_load(nullptr);
}

void TextureMgr::loadCardFrameAsync(const Ptr<const proto::CardInfo>& card, int32_t size,
                                    const OnLoad& on_load) {
  loadCardFrameAsync(rowOf(card), size, on_load);
}

void TextureMgr::loadBuddyIconPictIDAsync(int32_t pict_id, int32_t size, const OnLoad& on_load) {
  loadAsync(_getBuddyIconName(size, pict_id), on_load);
}

void TextureMgr::loadBuddyIconAsync(int32_t id, int32_t size, const OnLoad& on_load) {
  loadBuddyIconAsync(BuddyDataContainer::Instance()->getBuddyCsvData(id), size, on_load);
}

void TextureMgr::loadBuddyIconAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                    const OnLoad& on_load) {
  row ? loadBuddyIconPictIDAsync(row->pict_id.normal, size, on_load) : on_load(nullptr);
}

void TextureMgr::loadBuddyIconAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                    const OnLoad& on_load) {
  loadBuddyIconAsync(rowOf(buddy), size, on_load);
}

void TextureMgr::loadBuddyBGAsync(int32_t size, const OnLoad& on_load) {
  loadAsync(_getBuddyBGName(size), on_load);
}

void TextureMgr::loadBuddyBGAsync(const Ptr<const BuddyCsvData>& row, int32_t size,
                                  const OnLoad& on_load) {
  row ? loadBuddyBGAsync(size, on_load) : on_load(nullptr);
}

void TextureMgr::loadBuddyBGAsync(const Ptr<const proto::BuddyInfo>& buddy, int32_t size,
                                  const OnLoad& on_load) {
  loadBuddyBGAsync(rowOf(buddy), size, on_load);
}

void TextureMgr::loadSphereIconAsync(int32_t pict_id, const OnLoad& on_load) {
  loadAsync(_getSphereIconName(pict_id), on_load);
}

void TextureMgr::loadSphereBGAsync(int32_t size, RARITY rarity, const OnLoad& on_load) {
  loadAsync(_getSphereBGName(size, rarity), on_load);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const SphrCsvData>& row, int32_t size,
                                   const OnLoad& on_load) {
  row ? loadSphereBGAsync(size, row->rarity, on_load) : on_load(nullptr);
}

void TextureMgr::loadSphereBGAsync(const Ptr<const proto::SphrInfo>& sphere, int32_t size,
                                   const OnLoad& on_load) {
  loadSphereBGAsync(sphere ? SphrContainer::Instance()->getData(sphere->sphrid) : nullptr, size,
                    on_load);
}

void TextureMgr::loadCharIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                   int32_t pict_kind, const OnLoad& on_load) {
  loadAsync(_getCharIconName(size, topic, char_id, pose, pict_kind), on_load);
}

void TextureMgr::loadAvatarIconAsync(int32_t size, int32_t topic, int32_t char_id, int32_t pose,
                                     int32_t pict_kind, const OnLoad& on_load) {
  loadAsync(_getAvatarIconName(size, topic, char_id, pose, pict_kind), on_load);
}

void TextureMgr::loadAsyncNaviIcon(int32_t id, int32_t size, const OnLoad& on_load) {
  loadAsyncNaviIcon(NaviDataContainer::Instance()->getNaviCsvData(id), size, on_load);
}

void TextureMgr::loadAsyncNaviIcon(const Ptr<const NaviCsvData>& row, int32_t size,
                                   const OnLoad& on_load) {
  row ? loadAsync(_getNaviIconName(size, row->pict_id), on_load) : on_load(nullptr);
}

void TextureMgr::loadEnemyIconAsync(int32_t size, int32_t topic, int32_t ver, int32_t kind,
                                    const OnLoad& on_load) {
  loadAsync(_getEnemyIconName(size, topic, ver, kind), on_load);
}

void TextureMgr::loadItemIconAsync(const Ptr<const ItemCsvData>& row, int32_t size, int32_t ver,
                                   const OnLoad& on_load) {
  row ? loadAsync(_getItemIconName(size, ver, row->pict_id), on_load) : on_load(nullptr);
}

void TextureMgr::loadItemIconAsyncFromPictID(int32_t pict_id, int32_t size, int32_t ver,
                                             const OnLoad& on_load) {
  loadAsync(_getItemIconName(size, ver, pict_id), on_load);
}

void TextureMgr::loadAvatarPartsIconAsync(int32_t pict_id, const OnLoad& on_load) {
  loadAsync(_getAvatarPartsIconName(pict_id), on_load);
}

void TextureMgr::loadCmnAsync(std::string_view name, const OnLoad& on_load) {
  loadAsync(_getCmnName(name), on_load);
}

void TextureMgr::loadGachaBtnAsync(int32_t id, const OnLoad& on_load) {
  loadAsync(_getGachaBtnName(id), on_load);
}

void TextureMgr::loadSummonSkillIconAsync(SKILL_KIND kind, const OnLoad& on_load) {
  loadAsync(_getSummonSkillIconName(kind), on_load);
}

void TextureMgr::loadGimmickIconAsync(int32_t pict_id, const OnLoad& on_load) {
  loadAsync(_getGimmickIconName(pict_id), on_load);
}

void TextureMgr::loadGimmickIconsAsync(std::span<const int32_t> pict_ids,
                                       const FileLoader::AssetsCallback& callback) {
  std::vector<std::string> paths;
  for (const int32_t pict_id : pict_ids) paths.push_back(_getGimmickIconName(pict_id));
  loadFilesAsync(paths, callback);
}
