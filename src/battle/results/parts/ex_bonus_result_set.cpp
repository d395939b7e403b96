#include "battle/results/parts/ex_bonus_result_set.h"

#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "battle/results/result_data.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "home/honors/honor_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/pictures/character_images.h"

namespace ui::result {

REGISTER_COMPONENT(ExBonusDisp);
REGISTER_COMPONENT(ExBonusResultSet);

namespace {

using CardInfoWindow = cardinfo::CardInfoWindow;
constexpr int32_t kPictureSize = 80;

}  // namespace

void ExBonusDisp::onCreate() {
  UI_InOutObject::onCreate();
  m_reward_icon->initialize();
  isCutinPlayAnimation = false;
  m_is_effect_end = false;
}

void ExBonusDisp::setReward(const proto::ResultRewardInfo& reward) {
  m_reward_icon->setReward(reward, true, false);
  rewardInfo = reward;
}

void ExBonusDisp::PlayEffect() {
  isCutinPlayAnimation = true;
  m_is_effect_end = false;
  m_effect = startRoutine(effect());
}

Routine ExBonusDisp::effect() {
  m_is_waiting_info = false;
  const proto::RewardInfo& reward = rewardInfo.reward;
  if (rewardInfo.is_new != 0 &&
      (reward.type == REWARD_TYPE::CARD || reward.type == REWARD_TYPE::CARD_STACK)) {
    co_await revealCard(rewardInfo.uniqid.empty() ? 0 : rewardInfo.uniqid.front());
  } else if (rewardInfo.is_new != 0 && reward.type == REWARD_TYPE::BUDDY) {
    co_await revealBuddy();
  }
  co_await until([this] { return !m_is_waiting_info; });
  m_is_effect_end = true;
}

Routine ExBonusDisp::revealCard(int64_t uid) {
  const proto::RewardInfo& reward = rewardInfo.reward;
  m_is_waiting_info = true;
  ScreenEffectMgr::Instance()->wall();
  newCardAnimSet->setInfo(CardUtility::GetCardInfoFromID(uid, reward.reward_typeid));
  newCardAnimSet->setHonor(HonorMgr::GetHonorNewHonorIDs(rewardInfo, true));
  newCardAnimSet->play(bind(this, &ExBonusDisp::cbOpenNewCardInfo));
  isCutinPlayAnimation = true;
  co_await until([this] { return !isCutinPlayAnimation; });
  ScreenEffectMgr::Instance()->clearWall();
  const auto row = CardDataContainer::Instance()->getCardCsvData(reward.reward_typeid);
  const bool is_summons = row && row->skill_id.summon_id != 0;
  const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
  if (!window) {
    newCardAnimSet->hide();
    m_is_waiting_info = false;
    co_return;
  }
  window->close_end_cb = bind(this, [this] {
    m_is_waiting_info = false;
    newCardAnimSet->hide();
  });
  window->set(CardUtility::GetCardInfoFromID(uid, reward.reward_typeid),
              {.dravel_type = is_summons ? DRAVEL_TYPE::ALCHEMIST : DRAVEL_TYPE::NULL_});
  window->open({.open_anim_idx = 1, .backbtn_type = CardInfoWindow::BACKBTN_TYPE::NONE});
}

Routine ExBonusDisp::revealBuddy() {
  m_is_waiting_info = true;
  ScreenEffectMgr::Instance()->wall();
  newBuddyAnimSet->setInfo(rewardInfo.reward.reward_typeid);
  newBuddyAnimSet->setHonor(HonorMgr::GetHonorNewHonorIDs(rewardInfo, true));
  newBuddyAnimSet->play(bind(this, &ExBonusDisp::cbOpenNewCardInfo));
  isCutinPlayAnimation = true;
  co_await until([this] { return !isCutinPlayAnimation; });
  ScreenEffectMgr::Instance()->clearWall();
  if (const Ref<ui::buddyinfo::BuddyInfoScene> scene =
          ui::buddyinfo::BuddyInfoScene::getInstance()) {
    scene->Open(rewardInfo.reward, true, false);
    // A reward view hides the decide button; a buddy just revealed closes with its OK.
    scene->SetVisibleDecideBtn(true);
    scene->SetDecideBtnType(ui::buddyinfo::BuddyInfoDecideBtn::MODE::OK);
    co_await until([scene] { return !scene || !scene->isOpen(); });
  }
  newBuddyAnimSet->hide();
  m_is_waiting_info = false;
}

bool ExBonusResultSet::initialize(const Ptr<results::TeamBattleResultData>& res_data) {
  m_res_data = res_data;
  if (res_data && m_dravel_picture) {
    m_dravel_picture->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
    m_dravel_picture->setType(toInt(res_data->dravel.select_dravel_type));
    m_dravel_picture->setCostume(res_data->dravel.costume_id);
  }
  return true;
}

void ExBonusResultSet::open() {
  m_dravel_img->Open();
  m_ex_bonus_disp->setReward(m_res_data->ex_bonus.host_rewards.front().result_reward);
  m_ex_bonus_disp->Open(bind(this, &ExBonusResultSet::PlayExBonusEffect));
  autoFusionInfoLabel->show(m_res_data->ex_bonus.HasUsedAutoFusion(),
                            m_res_data->ex_bonus.HasUsedAutoLoveup());
}

void ExBonusResultSet::close() {
  autoFusionInfoLabel->Close();
  m_dravel_img->Close();
  m_ex_bonus_disp->Close();
}

bool ExBonusResultSet::IsPlayEffectEnd() const { return m_ex_bonus_disp->isEffectEnd(); }

void ExBonusResultSet::PlayExBonusEffect() { m_effect = startRoutine(playEffect()); }

Routine ExBonusResultSet::playEffect() {
  m_ex_bonus_disp->PlayEffect();
  co_await until([this] { return m_ex_bonus_disp->isEffectEnd(); });
  m_effect = {};
}

}  // namespace ui::result
