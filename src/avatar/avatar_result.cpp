/*
 * Runs the scene after a purchase: it shows the rewards one at a time in a pop-up and then opens
 * the full list with the buttons that lead on. PostStart prepares the rules and the list, OnUpdate
 * waits for the fade to end and starts the pop-up, and the pop-up's end callback opens the rest.
 * Pop-up and list both read the purchase data held by AvatarMgr, so that manager has to outlive
 * them. List rows for spheres also need a fetch of skill numbers, which is put off while a row is
 * inactive.
 */
#include "avatar/avatar_result.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "fx/game/effect_mgr.h"
#include "models/avatar_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(AvatarResult);
REGISTER_COMPONENT(AvatarResultBackBtn);
REGISTER_COMPONENT(AvatarResultPBoxBtn);
REGISTER_COMPONENT(AvatarResultList);
REGISTER_COMPONENT(AvatarResultListItem);
REGISTER_COMPONENT(AvatarResultReward);

namespace {

using enum REWARD_TYPE;

// The names of crystals, friend points and gold: (COMMON, 20, n).
constexpr int32_t kCurrencyNames = 20, kCrystals = 0, kFriendPoints = 1, kGold = 2;

// Points into the manager's purchase data and is null without a manager or a purchase. Callers ask
// again each time instead of keeping the pointer, which is valid only as long as that data.
const std::vector<proto::ResultRewardInfo>* rewards() {
  const Ref<AvatarMgr> mgr = AvatarMgr::getInstance();
  return mgr && mgr->mp_buy_data ? &mgr->mp_buy_data->result_rewards : nullptr;
}

struct Presented {
  std::string name;
  std::string icon;
};

// What the pop-up shows of a reward; nothing for one that it does not present.
std::optional<Presented> presentationOf(const proto::RewardInfo& reward) {
  const auto currency = [](int32_t name, int32_t pict_id) {
    return Presented{StrTable::format(StrTable::COMMON, kCurrencyNames, name),
                     TextureMgr::getItemIconNamePictID(pict_id, 1, 0)};
  };
  // An empty result, from an unlisted type or a missing master row, makes AvatarResultReward::open
  // go on to the next reward. The list below isn't filtered this way and has a row for each
  // record.
  switch (reward.type) {
    case GOLD: return currency(kGold, AvatarResultReward::GoldIconID);
    case FP: return currency(kFriendPoints, AvatarResultReward::BondsPointIconID);
    case COIN: return currency(kCrystals, AvatarResultReward::CrystalIconID);
    case ITEM: {
      const auto row = ItemDataContainer::Instance()->getItemCsvData(reward.reward_typeid);
      if (!row) return std::nullopt;
      return Presented{row->name, TextureMgr::getItemIconName(row, 1, 0)};
    }
    case SPHR: {
      const auto row = SphrContainer::Instance()->getData(reward.reward_typeid);
      if (!row) return std::nullopt;
      return Presented{row->name, TextureMgr::getSphereIconName(row->pict_id)};
    }
    default: return std::nullopt;
  }
}

}  // namespace

void AvatarResultBackBtn::onClick() {
  if (m_scene_base) m_scene_base->notifyBack();
}

void AvatarResultPBoxBtn::onClick() {
  if (m_scene_base) m_scene_base->notifyPBox();
}

Routine AvatarResult::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", "Bg_Avatar00/Bg_Deck00", this);
  m_back_btn->initialize(this);
  m_pbox_btn->initialize(this);
  // The sphere rows work out their skills' numbers through the rules.
  if (!battle::BattlePluginMgr::getInstance())
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  // Has to follow the rules' start, because updateItem refuses to fill a row while there is no
  // BattlePluginMgr.
  m_result_list->setItem();
  m_is_open_wait = true;
  co_await nextFrame();
}

void AvatarResult::OnUpdate() {
  if (!m_is_open_wait || ScreenEffectMgr::Instance()->isFade(Global::LAYER::FADE)) return;
  // Cleared before the pop-up opens, so the sequence starts once. With nothing to present, the
  // pop-up calls back at once and open() runs inside this very call.
  m_is_open_wait = false;
  m_reward->Open(bind(this, &AvatarResult::open));
}

void AvatarResult::open() {
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance())
    menu->SetupOpen(menu::Menu::kWithStatus, true);
  m_back_btn->Open();
  m_pbox_btn->Open();
  m_result_list->Open();
}

void AvatarResult::close() {
  // Parts that aren't open are skipped, so close() can be called before open() has run.
  for (const Ref<UI_InOutObject>& part :
       std::initializer_list<Ref<UI_InOutObject>>{m_back_btn, m_pbox_btn, m_result_list}) {
    if (part->is_open) part->Close();
  }
}

void AvatarResult::notifyBack() {
  close();
  sceneMgr().setNextSceneID(SCENE_AVATAR_SHOP);
}

void AvatarResult::notifyPBox() {
  close();
  sceneMgr().setNextSceneID(SCENE_PRESENT);
}

void AvatarResult::onDestroyed() {
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The purchase data and the shop's state live in AvatarMgr, so it is kept for the two avatar
  // scenes and deleted on the way to any other. The rules are released whichever scene comes next.
  if (next != SCENE_AVATAR && next != SCENE_AVATAR_SHOP && AvatarMgr::getInstance())
    AvatarMgr::delete_();
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance())
    rules->release();
  SceneBaseBehaviour::onDestroyed();
}

void AvatarResultList::setItem() {
  const auto* all = rewards();
  // Without purchase data the count is 0 and the list stays empty.
  m_picker->setItemCount(all ? static_cast<int32_t>(all->size()) : 0);
  m_picker->setItemIndex(0, false);
  m_picker->updateItems();
}

bool AvatarResultListItem::updateItem() {
  const auto* all = rewards();
  if (!all || m_index < 0 || m_index >= std::ssize(*all)) return false;
  // A sphere row's skill numbers come from the rules, which the scene starts before the list.
  if (!battle::BattlePluginMgr::getInstance()) return false;
  const proto::ResultRewardInfo& record = all->at(static_cast<size_t>(m_index));
  m_name_label->set_text(Reward::getName(record.reward));
  m_text_label->set_text(Reward::getDescription(record.reward));
  m_reward_icon->setReward(record, false, false);
  // The picker reuses rows, so a fetch still waiting for the previous reward is dropped before
  // this one is handled.
  m_waiting_cache.reset();
  if (record.reward.type == SPHR) {
    SetSphereData(record.reward);
  } else {
    m_sphere.setVisible(false);
  }
  return true;
}

// The panel shows once the skill's numbers are there, and only for the reward still on this row:
// a row that the picker has moved on meanwhile keeps its new contents.
void AvatarResultListItem::SetSphereData(const proto::RewardInfo& info) {
  m_sphere.setVisible(false);
  // The reward is copied and the index remembered by value. If the fetch began for index 2 and the
  // row shows index 5 when it ends, the indices differ and the result is ignored.
  CacheSkillParameterIfSphereReward(info, bind(this, [this, info, index = m_index](bool) {
                                      if (m_index == index) m_sphere.setData(info);
                                    }));
}

// A row runs no routine while the list is hidden, so its fetch waits until the row shows.
void AvatarResultListItem::CacheSkillParameterIfSphereReward(const proto::RewardInfo& info,
                                                             Callback<void(bool)> callback) {
  using Runner = battle::SkillParameterCacheRunner;
  // Rewards of other types need no numbers and are answered at once, before this call returns.
  if (info.type != SPHR) return callback(true);
  if (!object()->activeInHierarchy()) {
    m_waiting_cache = WaitingCache{info, std::move(callback)};
    return;
  }
  Runner::Start(
      [info](Runner::Cache cache) {
        return Runner::ParameterCreator::CreateFromReward(cache, info);
      },
      this, callback);
}

void AvatarResultListItem::onEnabled() {
  DynamicPickerItem::onEnabled();
  if (!m_waiting_cache) return;
  // Moved out before the retry, because the retry stores a new wait in the same member if the row
  // is still inactive in the hierarchy.
  WaitingCache waiting = *std::exchange(m_waiting_cache, std::nullopt);
  CacheSkillParameterIfSphereReward(waiting.info, std::move(waiting.callback));
}

void AvatarResultListItem::Sphere::setData(const proto::RewardInfo& reward_data) const {
  const Ptr<const SphrCsvData> row = SphrContainer::Instance()->getData(reward_data.reward_typeid);
  // A missing sphere row is passed on as null together with a null skill, so the skill table isn't
  // asked for an id that doesn't exist.
  AvatarShopCompRewardWindow::Sphere::setData(
      row, row ? SkillDataContainer::Instance()->getPlayerSkillCsvData(row->skill_id) : nullptr);
}

void AvatarResultReward::Open(Action callback) {
  // Stored for the end of the whole sequence, not for this window's opening. The base class's Open
  // runs later, in show(), once per presented reward.
  m_end_callback = std::move(callback);
  open(0);
}

// Walks on from idx to the next reward that can be presented. With three rewards of which the
// second has no presentation, index 0 is shown, a tap asks for 1, the loop skips to 2, and the
// next tap reaches 3 and runs the end callback.
void AvatarResultReward::open(int32_t idx) {
  for (;; ++idx) {
    Close();
    object()->setActive(false);
    // Drops a picture still loading for an earlier reward, which could otherwise arrive late and
    // be shown in place of this one.
    if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
    // Stored before the load, since the next tap continues from m_idx + 1.
    m_idx = idx;
    const auto* all = rewards();
    if (!all || idx >= std::ssize(*all)) return m_end_callback.take()();
    const std::optional<Presented> shown = presentationOf(all->at(static_cast<size_t>(idx)).reward);
    if (!shown || shown->icon.empty()) continue;
    TextureMgr::loadAsync(shown->icon,
                          bind(this, [this, name = shown->name](
                                         Ptr<Texture> texture) { show(std::move(texture), name); }),
                          this);
    return;
  }
}

void AvatarResultReward::show(Ptr<Texture> texture, std::string name) {
  object()->setActive(true);
  m_icon_tex->set_enabled(true);
  m_icon_tex->set_texture(std::move(texture));
  m_name_label->set_text(name);
  // Hidden again once filled; the window appears only when the effect's callback opens it, so
  // reward and effect come up together.
  object()->setActive(false);
  EffectMgr::Instance()->create2D("ef_Cmn_Complete00", Global::ANCHOR::C, Global::LAYER::N_FX, 0,
                                  bind(this, [this](Ref<SceneObject> effect) {
                                    // A missing effect doesn't stop the sequence: the window opens
                                    // anyway, and onFrame needs it open to accept the tap that
                                    // moves on.
                                    if (effect) m_fx = effect->getComponent<zorbe::zobFX>();
                                    // The base version is named on purpose. This class's own Open
                                    // would replace the end callback and start again from the
                                    // first reward.
                                    UI_InOutObject::Open();
                                  }));
}

void AvatarResultReward::onFrame() {
  UI_InOutObject::onFrame();
  // Taps count only while the window is open, so one made during loading can't skip a reward.
  if (is_open && InputMgr::getInstance() && inputMgr().isClick()) open(m_idx + 1);
}

void AvatarResultReward::destroyEffect() {
  // The member is emptied before the object is destroyed, so a repeated call from Close or
  // onDestroyed finds nothing to do.
  if (m_fx) destroy(std::exchange(m_fx, {})->object());
}

void AvatarResultReward::Close(Action callback) {
  destroyEffect();
  UI_InOutObject::Close(std::move(callback));
}

void AvatarResultReward::onDestroyed() {
  destroyEffect();
  UI_InOutObject::onDestroyed();
}
