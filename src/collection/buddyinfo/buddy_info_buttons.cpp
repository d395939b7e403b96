/*
 * Draws the side buttons of the buddy info screen and passes presses on to the scene. Setting a
 * mode stores it and picks the matching sprite and caption; a later press reads the stored mode to
 * choose the scene call, and does nothing when there is no scene. The level button works from a
 * cycle of states instead: a buddy's evolution chain sets it up, each press steps it, and the
 * scene is then told the new state and count.
 */
#include "collection/buddyinfo/buddy_info_buttons.h"

#include "collection/buddyinfo/buddy_info_scene.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoBackBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoProtectBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoDecideBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoLvMaxStateChangeBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoVoiceBtn);

namespace ui::buddyinfo {

namespace {

constexpr int32_t kButtonTexts = 22;
constexpr int32_t kOkText = 2;
constexpr int32_t kFusionText = 5;
// The captions of the lock and view buttons, among the card info texts.
constexpr int32_t kSideTexts = 10;
constexpr int32_t kProtectText = 22;
constexpr int32_t kUnprotectText = 23;
constexpr int32_t kProfileText = 24;
constexpr int32_t kStatusText = 25;

// A button without this image still records its mode; only the drawing is skipped.
void show(const Ref<Sprite>& img, std::string_view name) {
  if (img) img->set_spriteName(name);
}

void caption(const Ref<Label>& label, int32_t text) {
  if (label) label->set_text(StrTable::format(StrTable::CARD_INFO, kSideTexts, text));
}

}  // namespace

// The mode picks the picture alone: a press raises onCloseFunc in all three, and a listener can
// read mode() to tell them apart.
void BuddyInfoBackBtn::setMode(MODE mode) {
  m_mode = mode;
  switch (mode) {
    case MODE::BACK: return show(m_img, BACK_SPRITE_NAME);
    case MODE::CLOSE: return show(m_img, CLOSE_SPRITE_NAME);
    case MODE::NEXT: return show(m_img, NEXT_SPRITE_NAME);
  }
}

void BuddyInfoBtn::setMode(MODE mode) {
  m_mode = mode;
  switch (mode) {
    case MODE::PROFILE: show(m_img, PROFILE_SPRITE_NAME); return caption(m_lbl, kProfileText);
    case MODE::STATUS: show(m_img, STATUS_SPRITE_NAME); return caption(m_lbl, kStatusText);
  }
}

void BuddyInfoBtn::onClick() {
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  if (!scene) return;
  if (m_mode == MODE::STATUS) return scene->onClickStatus();
  if (m_mode == MODE::PROFILE) scene->onClickProfile();
}

void BuddyInfoProtectBtn::setMode(MODE mode) {
  m_mode = mode;
  switch (mode) {
    case MODE::LOCK: show(m_img, LOCK_SPRITE_NAME); return caption(m_lbl, kProtectText);
    case MODE::UNLOCK: show(m_img, UNLOCK_SPRITE_NAME); return caption(m_lbl, kUnprotectText);
  }
}

// The caption says what the picture does.
void BuddyInfoDecideBtn::setMode(MODE mode) {
  m_mode = mode;
  // NONE takes the fusion picture and caption too, yet a press in NONE does nothing.
  const bool is_ok = mode == MODE::OK;
  if (m_img) m_img->set_spriteName(is_ok ? OK_SPRITE_NAME : FUSION_SPRITE_NAME);
  m_lbl->set_text(
      StrTable::format(StrTable::CARD_INFO, kButtonTexts, is_ok ? kOkText : kFusionText));
}

void BuddyInfoDecideBtn::onClick() {
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  if (!scene) return;
  if (m_mode == MODE::OK) return scene->Close();
  if (m_mode == MODE::FUSION) scene->onClickEvoAndExp();
}

void BuddyInfoVoiceBtn::onClick() {
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  if (!scene) return;
  // The press does not flip the mode; it stays as it is until setMode is called.
  m_mode == MODE::STOP ? scene->onClickStopVoice() : scene->onClickPlayVoice();
}

std::string_view BuddyInfoLvMaxStateChangeBtn::spriteOf(BuddyState state) {
  static constexpr std::string_view names[] = {"SideBtn_BuddyMax_01", "SideBtn_BuddyMax_02",
                                               "SideBtn_BuddyMax_03", "SideBtn_BuddyMax_04",
                                               "SideBtn_BuddyMax_05", "SideBtn_BuddyMax_06"};
  // The names follow the declared order of the states, so LevelMaxPlus2 is 2 and gives
  // SideBtn_BuddyMax_03. A new state needs its name at the same place.
  const int32_t at = toInt(state);
  return at >= 0 && at < std::ssize(names) ? names[at] : std::string_view{};
}

std::string_view BuddyInfoLvMaxStateChangeBtn::spriteName() const {
  return btnImg ? std::string_view(btnImg->spriteName()) : std::string_view{};
}

void BuddyInfoLvMaxStateChangeBtn::SetBuddyInfo(const Ptr<proto::BuddyInfo>& buddy_info) {
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const Ptr<const BuddyCsvData> row =
      buddy_info ? table.getBuddyCsvData(buddy_info->buddyid) : nullptr;
  // Without a row the button keeps its earlier cycle, picture and visibility.
  if (!row) return;
  // The limit count of the last stage that the chain of evolutions reaches.
  int32_t limit = 0;
  if (row->evo_id != 0) {
    Ptr<const BuddyCsvData> last = row;
    // A missing row ends the walk at the last one found, and the bound of 64 steps stops rows that
    // evolve in a loop. If A evolves to B and B to C, the limit is C's; a buddy with no further
    // evolution keeps 0.
    for (int32_t guard = 0; last->evo_id != 0 && guard < 64; ++guard) {
      const Ptr<const BuddyCsvData> next = table.getBuddyCsvData(last->evo_id);
      if (!next) break;
      last = next;
    }
    limit = last->limit_count;
  }
  // The helper works on the private counters as a friend, and must run before updateSprite reads
  // nowBtnState.
  info::prepareLvMaxCycle(*this, 0, limit);
  updateSprite();
  setVisible(true);
}

// Draws nowBtnState, while the scene is told nowState. A state without a name leaves the old
// picture.
void BuddyInfoLvMaxStateChangeBtn::updateSprite() {
  const std::string_view name = spriteOf(nowBtnState);
  if (btnImg && !name.empty()) btnImg->set_spriteName(name);
}

void BuddyInfoLvMaxStateChangeBtn::onClick() {
  // The step comes first, since both the sprite and the scene take their values from the new
  // state.
  info::pressLvMaxCycle(*this);
  updateSprite();
  if (const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance()) {
    scene->onUpdateState(nowState, nowCount);
  }
}

}  // namespace ui::buddyinfo
