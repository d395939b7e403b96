/*
 * Shows how many cards of each rarity rank the rewards hold. update() totals the reward list for
 * each rank and passes the number to setGetCardNum(), which writes the label at once or starts a
 * script that counts it up. The last number passed for each rank is kept, so an unchanged count
 * does nothing. Until initialize() has run, updates and the slide animation are ignored.
 */
#include "battle/hud/panels/get_item_set.h"

#include "cards/box/card_mgr.h"
#include "engine/anim/animation.h"
#include "script/display/label_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "shop/rewards/reward_mgr.h"

REGISTER_COMPONENT(ui::battle::GetItemSet);

namespace ui::battle {

bool GetItemSet::initialize() {
  // No count of 0 or more equals -1, so the first update writes its number even when that is 0.
  m_cardnums.assign(m_cardnum_lbls.size(), -1);
  // Set before update(), which would otherwise return at once and leave the labels unwritten.
  m_is_initialized = true;
  update(false);
  return true;
}

void GetItemSet::update(bool is_direct) {
  if (!m_is_initialized) return;
  const auto rewards = RewardMgr::getInstance();
  const RewardMgr::Rewards list = rewards ? rewards->getRewardInfoList() : RewardMgr::Rewards{};
  for (const CARD_RARITYRANK rank :
       {CARD_RARITYRANK::BRONZE, CARD_RARITYRANK::SILVER, CARD_RARITYRANK::GOLD}) {
    const RewardMgr::Total total = RewardMgr::createRewardInfo(list, rank);
    setGetCardNum(rank, total ? total->num : 0, is_direct);
  }
}

Ptr<Scriptor> GetItemSet::setGetCardNum(CARD_RARITYRANK rarityrank, int32_t num, bool is_direct) {
  const int32_t rank = toInt(rarityrank);
  if (!m_is_initialized || rank < 1 || rank > 3) return nullptr;
  // Ranks run from 1 to 3 and the vectors from 0, so rank 3 uses index 2.
  int32_t& shown = m_cardnums.at(rank - 1);
  if (num == shown) return nullptr;
  // Stored before anything is shown, so a repeated call with the same number does not start a
  // second script.
  shown = num;
  const Ref<Label>& label = m_cardnum_lbls.at(rank - 1);
  // Without its count-up the label still shows the count.
  const Action show = [label, num] {
    // Works on its own copies of the label and number, because a missing file may be reported
    // after setGetCardNum() has returned.
    if (label) label->set_text(fmt::format("{}", num));
  };
  if (!is_direct) {
    show();
    return nullptr;
  }
  Ptr<Scriptor> scriptor;
  if (!_loadScriptor(scriptor, DIRECT_PLAYER_GETCARD_FILE_PATH, show)) {
    show();
    return nullptr;
  }
  scriptor->setValue(DIRECT_NUM_LBL_VALUE_NAME,
                     makePtr<ScriptorVariableLabel>(label->object(), false));
  scriptor->setValue(DIRECT_NUM_VALUE_NAME, makePtr<ScriptorVariableInt>(num));
  scriptor->setValue(DIRECT_RARITYRANK_VALUE_NAME, makePtr<ScriptorVariableInt>(rank));
  scriptor->start();
  return scriptor;
}

bool GetItemSet::_loadScriptor(Ptr<Scriptor>& script, std::string_view file_name,
                               Action on_missing) {
  script = nullptr;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts) return false;
  const Ptr<Scriptor> scriptor = scripts->createScriptor(std::string(file_name));
  const auto loaded = [on_missing](ScriptorBase& script, bool is_loaded) {
    if (is_loaded) return;
    script.setScript("#");
    on_missing();
  };
  if (!scriptor->loadCSV(fmt::format("script/{}", file_name), loaded)) {
    // The manager created this script, so one that cannot start loading is taken out of it again.
    scripts->removeScriptor(scriptor);
    return false;
  }
  script = scriptor;
  return true;
}

void GetItemSet::uiInOut(bool is_in) {
  if (!m_is_initialized) return;
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation) return;
  animation->stop();
  animation->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

void GetItemSet::SetBuddy(bool is_buddy) {
  for (const Ref<SceneObject>& obj : normalUIObj) {
    if (obj) obj->setActive(!is_buddy);
  }
  for (const Ref<SceneObject>& obj : buddyUIObj) {
    if (obj) obj->setActive(is_buddy);
  }
}

}  // namespace ui::battle
