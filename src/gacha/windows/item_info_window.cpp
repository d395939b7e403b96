/*
 * Shows a reward's name, description and icon in a window, with job limits and skill cost for a
 * sphere, and chooses which detail view a reward opens in. Both ways of opening the window follow
 * one order: showBody() activates it, the contents are set, and openBody() hides the body again
 * and starts the opening. The finish callback is stored on opening and taken on closing.
 */
#include "gacha/windows/item_info_window.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shop/rewards/reward.h"

REGISTER_COMPONENT(GachaLineupItemInfoWindow);
REGISTER_COMPONENT(RewardItemInfoOpenWindow);

void GachaLineupItemInfoWindow::Sphere::setData(
    const Ptr<const SphrCsvData>& sphr_csv_data,
    const Ptr<const SkillCsvData>& skill_csv_data) const {
  setVisible(sphr_csv_data && skill_csv_data);
  // The object's own active flag carries the result of the test above, so both pointers are set
  // from here on.
  if (!sceneobject->activeSelf()) return;
  for (size_t i = 0; i < equip_job_icons.size(); ++i) {
    const std::string name = equip_job_icons[i]->spriteName();
    // 01 where the commander type may not wear it, 00 where it may.
    const bool is_limited = sphr_csv_data->isEquipLimit(static_cast<DRAVEL_TYPE>(i + 1));
    // The last two characters are replaced, so a name ending in 00 comes to end in 01 and can be
    // turned back for the next sphere. The sprite names must end in such a two-digit suffix.
    equip_job_icons[i]->set_spriteName(
        fmt::format("{}{:02}", name.substr(0, name.size() - 2), is_limited ? 1 : 0));
  }
  cost_label->set_text(std::to_string(skill_csv_data->cost));
}

void GachaLineupItemInfoWindow::open(const proto::RewardInfo& reward_info, Action callback) {
  callbackFinish = std::move(callback);
  showBody();
  showSphere(reward_info);
  m_name_label->set_text(Reward::getName(reward_info, *m_name_label));
  m_text_label->set_text(Reward::getDescription(reward_info));
  m_reward_icon->setReward(reward_info, false, false);
  openBody();
}

void GachaLineupItemInfoWindow::openItemInfo(int32_t item_id, Action callback) {
  callbackFinish = std::move(callback);
  // An item that the table lacks leaves the window as it was: a closed one is not shown half made.
  const Ptr<const ItemCsvData> row = ItemDataContainer::Instance()->getItemCsvData(item_id);
  if (!row) return;
  showBody();
  m_sphere.setVisible(false);
  // The table's texts as they stand: the name is not fitted to its label.
  m_name_label->set_text(row->name);
  m_text_label->set_text(row->description);
  m_reward_icon->setReward(proto::RewardInfo{.type = REWARD_TYPE::ITEM, .reward_typeid = item_id},
                           false, false);
  openBody();
}

void GachaLineupItemInfoWindow::showBody() {
  object()->setActive(true);
  m_scale_obj->setActive(true);
}

void GachaLineupItemInfoWindow::openBody() {
  // An open window has just had its contents replaced in place; hiding the body and opening again
  // would make it flicker out.
  if (isOpen()) return;
  m_scale_obj->setActive(false);
  Open();
}

void GachaLineupItemInfoWindow::showSphere(const proto::RewardInfo& reward_info) {
  if (reward_info.type != REWARD_TYPE::SPHR) return m_sphere.setVisible(false);
  // A sphere that the table lacks skips the skill lookup, since there is no skill_id to read, and
  // setData() then hides the section.
  const Ptr<const SphrCsvData> sphere =
      SphrContainer::Instance()->getData(reward_info.reward_typeid);
  m_sphere.setData(
      sphere,
      sphere ? SkillDataContainer::Instance()->getPlayerSkillCsvData(sphere->skill_id) : nullptr);
}

void GachaLineupItemInfoWindow::DoNotifyBack() {
  CmnWindowBase::DoNotifyBack();
  onCloseButton();
}

// The back key ends here too, so both ways of closing run the callback. It is taken out of the
// member, so a second close cannot run it again, and it runs after Close() so that it may open
// another window.
void GachaLineupItemInfoWindow::onCloseButton() {
  Close();
  callbackFinish.take()();
}

void RewardItemInfoOpenWindow::OnOpenInfoWindow(
    const std::optional<proto::RewardInfo>& rewardInfo) {
  if (!rewardInfo) return;
  if (rewardInfo->type == REWARD_TYPE::CARD || rewardInfo->type == REWARD_TYPE::CARD_STACK) {
    // On the home scene the card is only looked at; elsewhere it tells where to get it.
    using DECIDEBTN_TYPE = ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE;
    return ui::cardinfo::CardInfoWindow::showReward(
        *rewardInfo,
        sceneMgr().isNowSceneID(SCENE_HOME) ? DECIDEBTN_TYPE::NONE : DECIDEBTN_TYPE::HOWTO_SINGLE);
  }
  // Without the matching scene, a sphere or buddy falls through to the item window below, so it
  // still gets a name and a description.
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (rewardInfo->type == REWARD_TYPE::SPHR && sphere)
    return sphere->Open(*rewardInfo, false, true);
  const Ref<ui::buddyinfo::BuddyInfoScene> buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (rewardInfo->type == REWARD_TYPE::BUDDY && buddy) return buddy->Open(*rewardInfo, false, true);
  // The reward is copied into the lambda, as the window may be made later than this call.
  itemInfoWindow.use(
      [reward = *rewardInfo](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); });
}
