#include "battle/results/parts/fame_result_set.h"

#include "app/input/input_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::result {

REGISTER_COMPONENT(FameBonusSingleDisp);
REGISTER_COMPONENT(FameBonusWindow);
REGISTER_COMPONENT(FameResultSet);

namespace {

using RESULT_KIND = results::RESULT_KIND;
using CardInfoWindow = cardinfo::CardInfoWindow;

constexpr std::string_view kEmptyBase = "Result_FameBonusBase2_00";
constexpr std::string_view kFullFameBase = "Result_FameBonusBase2_01";
constexpr std::string_view kOpenFx = "ef_Cmn_Meisei00";
constexpr int32_t kAlchemistRow = 4;
constexpr std::string_view kPreloadedIcons[] = {"Card/Card20_00", "Item/Item10_00"};

bool isNewCard(const proto::ResultRewardInfo& info) {
  return info.is_new != 0 &&
         (info.reward.type == REWARD_TYPE::CARD || info.reward.type == REWARD_TYPE::CARD_STACK);
}
bool isNewBuddy(const proto::ResultRewardInfo& info) {
  return info.is_new != 0 && info.reward.type == REWARD_TYPE::BUDDY;
}

// Puts the number in place of the two digits that end the sprite's name.
void numberSprite(Sprite& sprite, int32_t number) {
  const std::string& name = sprite.spriteName();
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), number));
}

// The facts of the row of commander type `type`.
FameBonusInfo infoOf(DRAVEL_TYPE type, const results::TeamBattleResultData::FAME& fame,
                     const std::vector<proto::FriendUserInfo>& members) {
  FameBonusInfo info;
  const auto member = std::ranges::find(members, type, &proto::FriendUserInfo::dravel_type);
  if (member != members.end()) {
    info.playerName = member->name;
    info.dravelType = member->dravel_type;
    info.leaderCardId = member->leader_cardid;
    info.leaderCardFame = member->leader_card_fame;
    info.is_rookie = member->is_rookie_bonus != 0;
  } else {
    // A type that no member played is the player's own.
    const auto& user = gameMgr().user_info();
    info.playerName = user ? user->name : "";
    info.is_rookie = fame.is_rookie;
    if (const Ref<CardMgr> cards = CardMgr::getInstance()) {
      info.dravelType = cards->select_deck_dravel_type();
      if (const auto leader = cards->select_deck_leader_card()) {
        info.leaderCardId = leader->cardid;
        info.leaderCardFame = leader->fame;
      }
    }
  }
  info.bonusFameNum = fame.bonus_fame_num;
  for (const proto::ExResultRewardInfo& reward : fame.rewards) {
    if (reward.dravel_type == type) info.fame_reward_infos.push_back(reward);
  }
  const int32_t index = toInt(type) - 1;
  info.is_npc = index >= 0 && index < std::ssize(fame.npc_flags) && fame.npc_flags.at(index);
  return info;
}

}  // namespace

// A reward slot.

void FameBonusSingleDisp::RewardObject::initRewardDisplay(const FameBonusInfo& info, int32_t idx) {
  if (!isValid()) return;
  reward_info.reset();
  if (idx < std::ssize(info.fame_reward_infos)) {
    const proto::ExResultRewardInfo& entry = info.fame_reward_infos[idx];
    reward_info = entry.result_reward;
    rewardIcon->setReward(entry.result_reward, true, false);
    rewardIcon->setNew(entry.result_reward.is_new != 0);
    const int32_t type = toInt(entry.ex_teambattle_reward_type);
    const bool marked = type >= 1 && type <= 5;
    typeSprite->set_enabled(marked);
    if (marked) numberSprite(*typeSprite, type);
    return;
  }
  itemSlotSprite->set_spriteName(kEmptyBase);
  animation->object()->setActive(false);
  rewardIcon->object()->setActive(false);
  if (idx > 0) gameObj->setActive(false);
}

void FameBonusSingleDisp::RewardObject::initNoRewardDisplay(const FameBonusInfo& info,
                                                            int32_t idx) {
  if (!isValid()) return;
  reward_info.reset();
  if (info.is_npc) {
    itemSlotSprite->set_spriteName(kEmptyBase);
    animation->object()->setActive(false);
    if (idx > 0) gameObj->setActive(false);
  } else if (idx > 0 && info.getTotalFame() < Const::CARD_FAME_MAX) {
    itemSlotSprite->set_spriteName(kEmptyBase);
    animation->object()->setActive(false);
    gameObj->setActive(false);
  } else {
    // The leader card reaches full fame with this bonus.
    itemSlotSprite->set_spriteName(kFullFameBase);
    animation->object()->setActive(true);
  }
  rewardIcon->object()->setActive(false);
  typeSprite->set_enabled(false);
}

bool FameBonusSingleDisp::RewardObject::playAnimation() {
  if (!isValid() || !animation->object()->activeInHierarchy()) return false;
  animation->play();
  iconRoot->setActive(true);
  EffectMgr::Instance()->create2DAsync(kOpenFx, iconRoot);
  return true;
}

void FameBonusSingleDisp::RewardObject::endAnimation() {
  if (!isValid() || animation->isPlaying()) return;
  animation->object()->setActive(false);
  iconRoot->setActive(true);
}

// A row.

void FameBonusSingleDisp::onCreate() {
  OZMComponent::onCreate();
  m_dravel = {.nameLabel = nameLabel,
              .faceSprite = faceSprite,
              .npcIconSprite = npcIconSprite,
              .rookieSprite = rookieSprite,
              .bonusFameRoot = bonusFameRoot,
              .bonusFameNum = bonusFameNum,
              .leaderCardLink = leaderCardLink};
  m_dravel.hideFace();
  m_is_cutin_play_animation = false;
  for (size_t i = 0; i < slotObjs.size(); ++i) {
    m_reward_objects.push_back({.gameObj = slotObjs.at(i),
                                .iconRoot = slotIconRoots.at(i),
                                .itemSlotSprite = slotBaseSprites.at(i),
                                .typeSprite = slotTypeSprites.at(i),
                                .animation = slotAnimations.at(i),
                                .rewardIcon = slotRewardIcons.at(i)});
    m_reward_objects.back().rewardIcon->initialize();
  }
}

// The leader card's icon is made under its link and each slot's reward icon loads its kinds; the
// row has loaded once every one of them has reported, also one that could not be made.
bool FameBonusSingleDisp::Initialize() {
  if (m_dravel.leaderCardIcon || std::exchange(m_is_leader_card_loading, true)) return true;
  m_load_count = std::ssize(m_reward_objects) + 1;
  isLoadEnd = false;
  UIMgr::create2DAsync(LEADER_CARD_TEMPLATE, m_dravel.leaderCardLink,
                       bind(this, &FameBonusSingleDisp::onLeaderCardMade), Ref<Object>(this));
  for (RewardObject& slot : m_reward_objects) {
    slot.rewardIcon->initialize(bind(this, &FameBonusSingleDisp::onLoadEnd));
  }
  return true;
}

void FameBonusSingleDisp::onLoadEnd() { isLoadEnd = m_load_count-- == 1; }

void FameBonusSingleDisp::onLeaderCardMade(Ref<SceneObject> obj) {
  m_is_leader_card_loading = false;
  adoptLeaderCard(obj);
  onLoadEnd();
}

void FameBonusSingleDisp::adoptLeaderCard(Ref<SceneObject> obj) {
  if (!obj) return;
  if (m_dravel.leaderCardIcon) return destroy(obj);
  const auto icon = UIMgr::componentOf<common::CardIcon20_00>(obj, LEADER_CARD_TEMPLATE);
  if (!icon) return;
  // The card keeps its own colours under the row's tints.
  for (const auto& tint : obj->getComponentsInChildren<WidgetChildColorChange>(Search::All)) {
    tint->set_enabled(false);
  }
  obj->setActive(false);
  m_dravel.leaderCardIcon = icon;
  if (m_has_info) m_dravel.showLeaderCard(m_fameBonusInfo);
}

void FameBonusSingleDisp::SetBonusInfo(RESULT_KIND kind, const FameBonusInfo& bonus_info) {
  m_fameBonusInfo = bonus_info;
  m_has_info = true;
  npcFilter->setActive(bonus_info.fame_reward_infos.empty() && bonus_info.is_npc);
  m_dravel.setInfo(kind, bonus_info);
  bonus_info.fame_reward_infos.empty() ? InitNoRewardDisplay() : InitRewardDisplay();
}

void FameBonusSingleDisp::InitRewardDisplay() {
  for (int32_t i = 0; i < std::ssize(m_reward_objects); ++i) {
    m_reward_objects[i].initRewardDisplay(m_fameBonusInfo, i);
  }
}

void FameBonusSingleDisp::InitNoRewardDisplay() {
  for (int32_t i = 0; i < std::ssize(m_reward_objects); ++i) {
    m_reward_objects[i].initNoRewardDisplay(m_fameBonusInfo, i);
  }
}

void FameBonusSingleDisp::DravelObject::setInfo(RESULT_KIND kind, const FameBonusInfo& info) {
  const bool by_type =
      info.is_npc && kind != RESULT_KIND::SOLOBATTLE && kind != RESULT_KIND::ALCHEMIST;
  nameLabel->set_text(by_type ? StrTable::getString(StrTable::DRAVEL, 0, toInt(info.dravelType))
                              : info.playerName);
  showLeaderCard(info);
  bonusFameRoot->setActive(info.bonusFameNum >= 1);
  if (info.bonusFameNum >= 1) bonusFameNum->set_paramNum(info.bonusFameNum);
  npcIconSprite->setActive(info.is_npc);
  rookieSprite->setActive(info.is_rookie);
  faceSprite->object()->setActive(true);
  faceSprite->set_spriteName(formatText("Result_FameFace{0:d2}_00", toInt(info.dravelType)));
}

void FameBonusSingleDisp::DravelObject::showLeaderCard(const FameBonusInfo& info) {
  if (!leaderCardIcon) return;
  leaderCardIcon->object()->setActive(true);
  leaderCardIcon->setDataFromID(info.leaderCardId);
  leaderCardIcon->setFame(info.leaderCardFame);
  leaderCardIcon->set_viewMode(common::IconViewMode::Fame);
}

void FameBonusSingleDisp::PlayEffect() {
  m_is_effect_playing = true;
  m_effect = startRoutine(effect());
}

Routine FameBonusSingleDisp::effect() {
  for (RewardObject& slot : m_reward_objects) {
    if (!slot.playAnimation()) continue;
    co_await until([&slot] { return !slot.isPlayAnimation(); });
    if (slot.isOpend) continue;
    slot.isOpend = true;
    if (!slot.reward_info) continue;
    if (isNewCard(*slot.reward_info)) co_await revealCard(*slot.reward_info);
    if (isNewBuddy(*slot.reward_info)) co_await revealBuddy(*slot.reward_info);
    co_await until([this] { return !m_is_waiting_info; });
  }
  m_is_effect_playing = false;
  m_effect = {};
}

Routine FameBonusSingleDisp::revealCard(proto::ResultRewardInfo reward_info) {
  m_is_waiting_info = true;
  const int64_t uid = reward_info.uniqid.empty() ? 0 : reward_info.uniqid.front();
  const int32_t cardid = reward_info.reward.reward_typeid;
  ScreenEffectMgr::Instance()->wall();
  newCardAnimSet->setInfo(CardUtility::GetCardInfoFromID(uid, cardid));
  newCardAnimSet->setHonor(HonorMgr::GetHonorNewHonorIDs(reward_info, true));
  newCardAnimSet->play(bind(this, &FameBonusSingleDisp::cbOpenNewCardInfo));
  m_is_cutin_play_animation = true;
  co_await until([this] { return !m_is_cutin_play_animation; });
  ScreenEffectMgr::Instance()->clearWall();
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
  window->set(CardUtility::GetCardInfoFromID(uid, cardid));
  window->open({.open_anim_idx = 1,
                .backbtn_type = CardInfoWindow::BACKBTN_TYPE::NONE,
                .disp_type = CardInfoWindow::DISP_TYPE::NONE});
}

Routine FameBonusSingleDisp::revealBuddy(proto::ResultRewardInfo reward_info) {
  m_is_waiting_info = true;
  ScreenEffectMgr::Instance()->wall();
  newBuddyAnimSet->setInfo(reward_info.reward.reward_typeid);
  newBuddyAnimSet->setHonor(HonorMgr::GetHonorNewHonorIDs(reward_info, true));
  newBuddyAnimSet->play(bind(this, &FameBonusSingleDisp::cbOpenNewCardInfo));
  m_is_cutin_play_animation = true;
  co_await until([this] { return !m_is_cutin_play_animation; });
  ScreenEffectMgr::Instance()->clearWall();
  if (const auto scene = buddyinfo::BuddyInfoScene::getInstance()) {
    scene->Open(reward_info.reward, true, false);
    // A reward view hides the decide button; a buddy just revealed closes with its OK.
    scene->SetVisibleDecideBtn(true);
    scene->SetDecideBtnType(buddyinfo::BuddyInfoDecideBtn::MODE::OK);
    co_await until([scene] { return !scene || !scene->isOpen(); });
  }
  newBuddyAnimSet->hide();
  m_is_waiting_info = false;
}

bool FameBonusSingleDisp::SkipNextNewCard() {
  for (RewardObject& slot : m_reward_objects) {
    if (slot.reward_info && slot.reward_info->is_new != 0 && !slot.isOpend) return true;
    slot.isOpend = true;
    slot.endAnimation();
  }
  return false;
}

// The window.

bool FameBonusWindow::DoInitialize() {
  // The icons that the rows show are loaded once, so that they come at once when a row fills.
  for (const std::string_view icon : kPreloadedIcons) {
    InitWait();
    UIMgr::create2DAsync(icon, Placement(Ref<SceneObject>{}),
                         bind(this, [this](Ref<SceneObject> made) {
                           if (made) destroy(made);
                           InitWaitEnd();
                         }));
  }
  for (const Ref<FameBonusSingleDisp>& row : fameBonusDisps) row->Initialize();
  isBackButtonAutoClose = false;
  object()->setActive(false);
  return true;
}

void FameBonusWindow::DoOpen() {
  postOpenCallback += bind(this, &FameBonusWindow::PlayBonusEffect);
}

void FameBonusWindow::DoClose() {
  postOpenCallback -= bind(this, &FameBonusWindow::PlayBonusEffect);
}

void FameBonusWindow::SetRewards(RESULT_KIND kind,
                                 const results::TeamBattleResultData::FAME& fame_info,
                                 const std::vector<proto::FriendUserInfo>& member_infos) {
  for (int32_t t = toInt(DRAVEL_TYPE::MERCENARY); t <= toInt(DRAVEL_TYPE::ALCHEMIST); ++t) {
    const auto type = static_cast<DRAVEL_TYPE>(t);
    const bool takes_part = kind == RESULT_KIND::ALCHEMIST ? type == DRAVEL_TYPE::ALCHEMIST
                                                           : type != DRAVEL_TYPE::ALCHEMIST;
    m_bonus_infos.push_back(takes_part ? infoOf(type, fame_info, member_infos) : FameBonusInfo{});
  }
  const bool alchemist = kind == RESULT_KIND::ALCHEMIST;
  for (int32_t i = 0; i < std::ssize(fameBonusDisps); ++i) {
    const bool shown = (i == kAlchemistRow) == alchemist;
    fameBonusDisps[i]->object()->setActive(shown);
    if (shown && i < std::ssize(m_bonus_infos)) {
      fameBonusDisps[i]->SetBonusInfo(kind, m_bonus_infos[i]);
    }
  }
  if (const auto colors = getComponent<WidgetChildColorChange>())
    colors->updateWidgetList(true, false);
}

bool FameBonusWindow::IsInitialized() const {
  return std::ranges::all_of(fameBonusDisps, [](const auto& row) { return row->IsInitialized(); });
}

void FameBonusWindow::PlayBonusEffect() { m_effect = startRoutine(effect()); }

Routine FameBonusWindow::effect() {
  m_is_effect_end = false;
  for (const Ref<FameBonusSingleDisp>& row : fameBonusDisps) {
    if (!row->object()->activeSelf()) continue;
    row->PlayEffect();
    co_await until([row] { return !row || !row->isEffectPlaying(); });
  }
  m_is_effect_end = true;
  m_effect = {};
}

void FameBonusWindow::SkipNextNewCard() {
  for (const Ref<FameBonusSingleDisp>& row : fameBonusDisps) {
    if (row->SkipNextNewCard()) return;
  }
}

bool FameBonusWindow::IsNewPlayingNewEffect() const {
  return std::ranges::any_of(fameBonusDisps, [](const auto& row) {
    return row->object()->activeSelf() && row->isCutinPlayAnimation();
  });
}

// The part of the screen.

bool FameResultSet::initialize(Ptr<results::TeamBattleResultData> res_data) {
  m_res_data = std::move(res_data);
  if (!isExistsBonus() || bonusWindow) return true;
  UIMgr::create2DAsync("Result_FameBonusWindow", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              bonusWindow = UIMgr::componentOf<FameBonusWindow>(
                                  made, "Result_FameBonusWindow");
                              m_is_window_missing = !bonusWindow;
                            }),
                       this);
  return true;
}

void FameResultSet::open() {
  // Its rows are made when it first shows.
  bonusWindow->object()->setActive(true);
  bonusWindow->SetRewards(m_res_data->kind, m_res_data->fame, m_res_data->friend_.members);
  bonusWindow->Open();
  autoFusionInfoLabel->show(m_res_data->fame.HasUsedAutoFusion(),
                            m_res_data->fame.HasUsedAutoLoveup());
}

void FameResultSet::close() {
  autoFusionInfoLabel->Close();
  if (bonusWindow) bonusWindow->Close();
}

void FameResultSet::onDestroyed() {
  if (bonusWindow) destroy(bonusWindow->object());
  OZMComponent::onDestroyed();
}

void FameResultSet::onFrame() {
  if (!bonusWindow || !bonusWindow->isOpen() || bonusWindow->isDirectionEnd()) return;
  if (!inputMgr().isPush() || bonusWindow->IsNewPlayingNewEffect()) return;
  bonusWindow->SkipNextNewCard();
}

}  // namespace ui::result
