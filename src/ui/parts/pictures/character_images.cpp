/*
 * Keeps what a commander, costume or navigator picture should show and asks for its texture
 * whenever that changes. In `DravelImage` the setters store their part of the state and end in
 * `reload`, which picks one source: a costume first, then a summon, then the character's own icon.
 * The texture arrives later through a callback, which also decides which of the two widgets is
 * enabled. `ModelChangeImage` only names a path for its base class, while `NaviImage` loads by the
 * row it holds.
 */
#include "ui/parts/pictures/character_images.h"

#include "assets/pictures/texture_mgr.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/navi_tables.h"

namespace ui::common {

REGISTER_COMPONENT(DravelImage);
REGISTER_COMPONENT(ModelChangeImage);
REGISTER_COMPONENT(NaviImage);

bool DravelImage::initialize(int32_t size, int32_t topic, int32_t pict_kind) {
  m_type = 0;
  setImage(size, topic, 0, pict_kind);
  return true;
}

void DravelImage::setImage(int32_t size, int32_t topic, int32_t pose, int32_t pict_kind) {
  m_size = size;
  m_topic = topic;
  m_pose = pose;
  m_pict_kind = pict_kind;
  reload();
}

void DravelImage::setType(int32_t type) {
  m_type = type;
  reload();
}

void DravelImage::setCostume(int32_t costume_id) {
  const Ref<CostumeContainer> costumes = CostumeContainer::getInstance();
  if (!costumes) return;
  const Ptr<const CostumeCsvData> costume = costumes->getData(costume_id);
  m_costume_pict_id = costume ? costume->pict_id : 0;
  // An unknown costume leaves the summon's id alone, so `reload` shows that summon again if one
  // was set.
  m_topic = costume ? kCostumeTopic : kCommanderTopic;
  reload();
}

void DravelImage::setCardIconImage(int32_t pict_id) {
  // The topic is reset only when a costume was on. With a costume, 70 becomes 30; without one, a
  // topic given to `setImage` stays.
  if (std::exchange(m_costume_pict_id, 0) != 0) m_topic = kCommanderTopic;
  m_summons_pict_id = pict_id;
  reload();
}

void DravelImage::reload() {
  constexpr int32_t kSummonSize = 20;
  // Answers still due for an older state are dropped first, or a slow load could replace a newer
  // picture.
  fileLoader().removeCallback(this);
  // A costume alone shows nothing while the type is 0. Its id is kept, so a later `setType` brings
  // it up.
  if (m_type == 0 && m_summons_pict_id == 0) return showOnly(nullptr);

  const auto into = [this](Ref<TextureWidget> widget) {
    return bind(this, [this, widget](const Ptr<Texture>& texture) {
      if (!texture) return;
      widget->set_texture(texture);
      showOnly(widget);
    });
  };
  if (m_costume_pict_id != 0) {
    TextureMgr::loadAvatarIconAsync(m_size, m_topic, m_costume_pict_id, m_pose, m_pict_kind,
                                    into(m_img));
  } else if (m_summons_pict_id != 0 && m_summons_img) {
    TextureMgr::loadCardIconPictIDAsync(m_summons_pict_id, kSummonSize, TextureMgr::kPlain,
                                        into(m_summons_img));
  } else {
    TextureMgr::loadCharIconAsync(m_size, m_topic, m_type, m_pose, m_pict_kind, into(m_img));
  }
}

void DravelImage::showOnly(Ref<TextureWidget> widget) {
  m_img->set_enabled(widget == m_img);
  if (m_summons_img) m_summons_img->set_enabled(widget == m_summons_img);
}

bool ModelChangeImage::initialize() {
  setImage(0, DRAVEL_TYPE::NULL_, 0);
  return true;
}

void ModelChangeImage::setImage(int32_t model, DRAVEL_TYPE type, int32_t pose) {
  // Model and pose start at -1, so the first call from `initialize` with 0 and 0 passes this check
  // and updates the image.
  if (model == m_model && type == m_dravel_type && pose == m_pose) return;
  m_model = model;
  m_dravel_type = type;
  m_pose = pose;
  updateImage();
}

std::string ModelChangeImage::getLoadIconPath() const {
  constexpr int32_t kSize = 80;
  // Model 0 gives the icon of `m_dravel_type` in topic 30; model 12 gives costume picture 12 in
  // topic 70, whatever the type.
  return m_model < 1
             ? TextureMgr::loadCharIconName(kSize, DravelImage::kCommanderTopic,
                                            toInt(m_dravel_type), m_pose)
             : TextureMgr::loadAvatarIconName(kSize, DravelImage::kCostumeTopic, m_model, m_pose);
}

bool NaviImage::initialize(int32_t size) {
  m_size = size;
  return initialize();
}

void NaviImage::setImage(int32_t size) {
  m_size = size;
  updateImage();
}

void NaviImage::_setData(Ptr<const NaviCsvData> data) {
  if (data && m_data && data->id == m_data->id) return;
  m_data = std::move(data);
  updateImage();
}

bool NaviImage::_setDataFromID(int32_t navi_id) {
  const Ref<NaviDataContainer> navigators = NaviDataContainer::Instance();
  // Read before `initialize`, which may change it. If the table was not loaded yet, true only
  // means that the lookup was requested.
  const bool was_loaded = navigators->initialized();
  navigators->initialize(
      bind(this, [this, navigators, navi_id] { setData(navigators->getNaviCsvData(navi_id)); }));
  return !was_loaded || isValid();
}

void NaviImage::updateImage() {
  startOwnLoad();
  TextureMgr::loadAsyncNaviIcon(m_data, m_size, answerIcon());
}

}  // namespace ui::common
