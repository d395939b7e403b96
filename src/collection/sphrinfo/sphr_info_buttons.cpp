/*
 * Buttons of the sphere screen, which keep a mode or state, show the sprite for it and pass clicks
 * on to SphrInfoScene. The level-max button does the most: SetSphrInfo works out its range of
 * stages, and a click then moves m_states on, redraws the button and tells the scene.
 */
#include "collection/sphrinfo/sphr_info_buttons.h"

#include "collection/sphrinfo/sphr_info_scene.h"
#include "shared/masterdata/sphere_tables.h"

REGISTER_COMPONENT(ui::sphrinfo::SphrInfoBackBtn);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoDecideBtn);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoProtectBtn);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoLvMaxStateChangeBtn);

namespace ui::sphrinfo {

namespace {

// An empty name leaves the present sprite in place, which is how a state without a sprite is
// passed over.
void show(const Ref<Sprite>& img, std::string_view name) {
  if (img && !name.empty()) img->set_spriteName(name);
}

}  // namespace

void SphrInfoBackBtn::setMode(MODE mode) {
  m_mode = mode;
  switch (mode) {
    case MODE::BACK: return show(m_img, BACK_SPRITE_NAME);
    case MODE::CLOSE: return show(m_img, CLOSE_SPRITE_NAME);
    case MODE::NEXT: return show(m_img, NEXT_SPRITE_NAME);
  }
}

void SphrInfoDecideBtn::setMode(MODE mode) {
  m_mode = mode;
  show(m_img, FUSION_SPRITE_NAME);
}

void SphrInfoDecideBtn::onClick() {
  if (m_mode != MODE::FUSION) return;
  if (const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance()) scene->onClickEvoAndExp();
}

void SphrInfoProtectBtn::setMode(MODE mode) {
  m_mode = mode;
  show(m_img, mode == MODE::LOCK ? LOCK_SPRITE_NAME : UNLOCK_SPRITE_NAME);
}

// The names stand in the numeric order of SphrState, so both must change together; value 5 gives
// the early sprite, while -1 or 6 gives an empty name.
std::string_view SphrInfoLvMaxStateChangeBtn::spriteOf(SphrState state) {
  static constexpr std::string_view names[] = {
      LevelMaxSpriteNameString,      LevelMaxPlus1SpriteNameString, LevelMaxPlus2SpriteNameString,
      LevelMaxPlus3SpriteNameString, LevelMaxPlus4SpriteNameString, EarlySpriteNameString};
  const int32_t at = toInt(state);
  return at >= 0 && at < std::ssize(names) ? names[at] : std::string_view{};
}

std::string_view SphrInfoLvMaxStateChangeBtn::spriteName() const {
  return btnImg ? std::string_view(btnImg->spriteName()) : std::string_view{};
}

void SphrInfoLvMaxStateChangeBtn::SetSphrInfo(const Ptr<proto::SphrInfo>& sphr_info) {
  const Ref<SphrContainer> table = SphrContainer::Instance();
  const Ptr<const SphrCsvData> row = sphr_info ? table->getData(sphr_info->sphrid) : nullptr;
  // Without a sphere or its row the button keeps its former state and visibility; only a known
  // sphere that is no chalice hides it.
  if (!row) return;
  if (!row->isChalice()) return setVisible(false);
  // The last stage that the chain of evolutions reaches.
  Ptr<const SphrCsvData> last = row;
  // The limit of 64 steps ends the walk even if the evolution ids form a loop; an id without a row
  // ends it at the last stage found.
  for (int32_t guard = 0; last->evo_id != 0 && guard < 64; ++guard) {
    const Ptr<const SphrCsvData> next = table->getData(last->evo_id);
    if (!next) break;
    last = next;
  }
  m_states.prepare(row->evo_count, last->evo_count);
  UpdateSphrBtn();
  setVisible(true);
}

void SphrInfoLvMaxStateChangeBtn::UpdateSphrBtn() { show(btnImg, spriteOf(m_states.nowBtnState)); }

void SphrInfoLvMaxStateChangeBtn::onClick() {
  // The press comes first, because the sprite and the scene both read the state it leaves behind.
  m_states.press();
  UpdateSphrBtn();
  if (const Ref<SphrInfoScene> scene = SphrInfoScene::getInstance()) {
    scene->onUpdateState(m_states.nowState, m_states.nowCount);
  }
}

}  // namespace ui::sphrinfo
