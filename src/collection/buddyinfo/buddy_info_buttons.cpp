#include "collection/buddyinfo/buddy_info_buttons.h"

#include "collection/buddyinfo/buddy_info_scene.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoDecideBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoLvMaxStateChangeBtn);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoVoiceBtn);

namespace ui::buddyinfo {

namespace {

constexpr int32_t kButtonTexts = 22;
constexpr int32_t kOkText = 2;
constexpr int32_t kFusionText = 5;

}  // namespace

// The caption says what the picture does.
void BuddyInfoDecideBtn::setMode(MODE mode) {
  m_mode = mode;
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
  m_mode == MODE::STOP ? scene->onClickStopVoice() : scene->onClickPlayVoice();
}

std::string_view BuddyInfoLvMaxStateChangeBtn::spriteOf(BuddyState state) {
  static constexpr std::string_view names[] = {"SideBtn_BuddyMax_01", "SideBtn_BuddyMax_02",
                                               "SideBtn_BuddyMax_03", "SideBtn_BuddyMax_04",
                                               "SideBtn_BuddyMax_05", "SideBtn_BuddyMax_06"};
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
  if (!row) return;
  // The limit count of the last stage that the chain of evolutions reaches.
  int32_t limit = 0;
  if (row->evo_id != 0) {
    Ptr<const BuddyCsvData> last = row;
    for (int32_t guard = 0; last->evo_id != 0 && guard < 64; ++guard) {
      const Ptr<const BuddyCsvData> next = table.getBuddyCsvData(last->evo_id);
      if (!next) break;
      last = next;
    }
    limit = last->limit_count;
  }
  m_states.prepare(0, limit);
  updateSprite();
  setVisible(true);
}

void BuddyInfoLvMaxStateChangeBtn::updateSprite() {
  const std::string_view name = spriteOf(m_states.nowBtnState);
  if (btnImg && !name.empty()) btnImg->set_spriteName(name);
}

void BuddyInfoLvMaxStateChangeBtn::onClick() {
  m_states.press();
  updateSprite();
  if (const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance()) {
    scene->onUpdateState(m_states.nowState, m_states.nowCount);
  }
}

}  // namespace ui::buddyinfo
