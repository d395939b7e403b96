/*
 * Shows what the player picks up: a full display for a single card, sphere or item, and the
 * running totals of the rewards so far. A display goes from In to Wait to Out to End, moved on by
 * the end of its clips and by a tap on the stage, and it runs the caller's callback once the Out
 * step is over. The totals are recounted from the reward manager's list, and a row is touched only
 * when its number has changed, either by writing the label or by starting a script that is given
 * the label and the number.
 */
#include "story/explore/explore_pickups.h"

#include "app/session/game_mgr.h"
#include "engine/core/text.h"
#include "engine/widgets/label.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/particle_components.h"
#include "script/display/label_variable.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shop/rewards/reward_mgr.h"
#include "story/explore/explore_stage_action.h"

namespace Explore {

REGISTER_COMPONENT(Explore_CardGet);
REGISTER_COMPONENT(Explore_SphereGet);
REGISTER_COMPONENT(Explore_ItemGet);
REGISTER_COMPONENT(Explore_GetItemSet);

// Explore_GetBase

void Explore_GetBase::onCreate() {
  m_animation_list = clipsByMember(getComponent<Animation>(), UPDATE_TYPE::None);
  m_end_callback = {};
  m_animend_callback.clear();
  effects().effect = nullptr;
  effects().ui_effect = nullptr;
  m_update_type = UPDATE_TYPE::None;
}

bool Explore_GetBase::startGet(std::string_view effect_name, Action callback) {
  // The display goes on even if no effect object comes back; only the component that ties the
  // effect's end to its particles is then left out.
  const Ref<SceneObject> effect =
      EffectMgr::Instance()->create2DAsync(effect_name, Global::ANCHOR::C, Global::LAYER::N, 0);
  effects().effect = effect;
  if (effect) effect->getOrAddComponent<ParticleStopToDestroy>();
  m_end_callback = std::move(callback);
  ChangeUpdate(UPDATE_TYPE::In);
  return true;
}

void Explore_GetBase::ChangeUpdate(UPDATE_TYPE type) {
  if (type == m_update_type) return;
  // End is final until the state returns to None, which disabling the object does. A display must
  // therefore be disabled before it can be used for another pickup.
  if (m_update_type == UPDATE_TYPE::End && type != UPDATE_TYPE::None) return;
  m_update_type = type;
  // The other states have no clip of their own: Wait ends with a tap, while None and End are at
  // rest.
  if (type != UPDATE_TYPE::In && type != UPDATE_TYPE::Out) return;
  const Ref<Animation> animation = getComponent<Animation>();
  const auto clip = m_animation_list.find(type);
  if (animation && clip != m_animation_list.end() && animation->state(clip->second)) {
    animation->stop();
    animation->play(clip->second);
    m_animend_callback.set(bind(this, &Explore_GetBase::EndCallback));
    return;
  }
  // A missing clip counts as one that has already ended, so the sequence cannot stall here: a
  // missing In leads directly to Wait, a missing Out directly to the caller's callback.
  EndCallback();
}

void Explore_GetBase::EndCallback() {
  switch (m_update_type) {
    case UPDATE_TYPE::In:
      // The tap comes back into this same method, which by then finds Wait and starts the Out.
      // Without a stage there is no tap to wait for, so Wait is skipped.
      if (const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance()) {
        stage->set_touch_callback(bind(this, &Explore_GetBase::EndCallback));
        return ChangeUpdate(UPDATE_TYPE::Wait);
      }
      return ChangeUpdate(UPDATE_TYPE::Out);
    case UPDATE_TYPE::Wait: ReleaseEffect(); return ChangeUpdate(UPDATE_TYPE::Out);
    case UPDATE_TYPE::Out: {
      if (Action end = std::exchange(m_end_callback, {})) end();
      // After a Wait the effect is already gone; this release serves the path without a stage,
      // where it is still up.
      ReleaseEffect();
      return ChangeUpdate(UPDATE_TYPE::End);
    }
    default: return;
  }
}

void Explore_GetBase::ReleaseEffect() {
  // The fields are emptied as their objects are handed over, so a repeated release does not
  // destroy the same object twice.
  destroy(std::exchange(effects().ui_effect, nullptr));
  destroy(std::exchange(effects().effect, nullptr));
  releaseRarity();
}

void Explore_GetBase::onFrame() { m_animend_callback.poll(getComponent<Animation>()); }

void Explore_GetBase::onDisabled() {
  ReleaseEffect();
  m_animend_callback.clear();
  // Back to None, so that the next In is accepted even after an End.
  m_update_type = UPDATE_TYPE::None;
}

bool Explore_CardGet::CardGet(int32_t card_id, Action callback) {
  const auto row = CardDataContainer::Instance()->getCardCsvData(card_id);
  // An id without a table row still gets a display, with 0 for both numbers in the effect's name.
  const int32_t rarity = row ? row->rarity : 0;
  const int32_t limit = row ? row->limit_count : 0;
  return startGet(formatText(CARDGET_FX_NAME_FMT, rarity, limit), std::move(callback));
}

bool Explore_SphereGet::SphereGet(int32_t sphereId, Action callback) {
  const auto row = SphrContainer::Instance()->getData(sphereId);
  const int32_t rarity = row ? row->rarity : 0;
  const int32_t evolution = row ? row->evo_count : 0;
  return startGet(formatText(SPHEREGET_FX_NAME_FMT, rarity, evolution), std::move(callback));
}

bool Explore_ItemGet::ItemGet(int32_t /*item_id*/, Action callback) {
  // The id plays no part: the effect is the same for all items.
  return startGet(formatText(ITEMGET_FX_NAME_FMT, 1), std::move(callback));
}

// Explore_GetItemSet

bool Explore_GetItemSet::initialize() {
  // No count is -1, so the update below writes every row, even one whose total is 0.
  m_gold_num = m_exp_num = m_bp_num = cardNum = coinNum = -1;
  SetCoinActive(IsCoinActive());
  update(false);
  return true;
}

bool Explore_GetItemSet::IsCoinActive() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  // The coin row is hidden while this flag is set, and also when there is no game manager to ask.
  return game &&
         !Global::bit_and_long(game->cl_behavior_flag, toInt(CL_BEHAVIOR::EXPLORE_CRYSTAL_OFF));
}

void Explore_GetItemSet::SetCoinActive(bool active) {
  if (coinBase) coinBase->setActive(active);
}

void Explore_GetItemSet::update(bool is_direct) {
  const RewardMgr::Rewards rewards = RewardMgr::getInstance()
                                         ? RewardMgr::getInstance()->getRewardInfoList()
                                         : RewardMgr::Rewards{};
  const auto count = [&](REWARD_TYPE type) {
    const RewardMgr::Total total = RewardMgr::createOtherRewardInfo(rewards, type);
    // A type without any reward yet counts as 0.
    return total ? total->num : 0;
  };
  setGetGoldNum(count(REWARD_TYPE::GOLD), is_direct);
  setGetExpNum(count(REWARD_TYPE::EXP), is_direct);
  setGetBpNum(count(REWARD_TYPE::BP), is_direct);
  // Three reward types share this row: 2 cards, 1 card stack and 3 spheres show as 6.
  setGetCardNum(
      count(REWARD_TYPE::CARD) + count(REWARD_TYPE::CARD_STACK) + count(REWARD_TYPE::SPHR),
      is_direct);
  setGetCoinNum(count(REWARD_TYPE::COIN), is_direct);
}

Ptr<Scriptor> Explore_GetItemSet::setGetGoldNum(int32_t num, bool is_direct) {
  return setRow(m_gold_lbl, m_gold_num, num, is_direct);
}
Ptr<Scriptor> Explore_GetItemSet::setGetExpNum(int32_t num, bool is_direct) {
  return setRow(m_exp_lbl, m_exp_num, num, is_direct);
}
Ptr<Scriptor> Explore_GetItemSet::setGetBpNum(int32_t num, bool is_direct) {
  return setRow(m_bp_lbl, m_bp_num, num, is_direct);
}
Ptr<Scriptor> Explore_GetItemSet::setGetCardNum(int32_t num, bool is_direct) {
  return setRow(cardLabel, cardNum, num, is_direct);
}
Ptr<Scriptor> Explore_GetItemSet::setGetCoinNum(int32_t num, bool is_direct) {
  return setRow(coinLabel, coinNum, num, is_direct);
}

Ptr<Scriptor> Explore_GetItemSet::setRow(Ref<Label> label, int32_t& shown, int32_t num,
                                         bool is_direct) {
  // An unchanged number starts no script. With 5 shown, a new 5 ends here, while an 8 is noted at
  // once, so a second update to 8 during the script's loading does not start another.
  if (num == shown) return nullptr;
  shown = num;
  if (!is_direct) {
    label->set_text(fmt::format("{}", num));
    return nullptr;
  }
  const Ref<SceneObject> label_object = label->object();
  return _loadScriptor(
      DIRECT_PLAYER_GETOTHER_FILE_PATH, [label_object, num](ScriptorBase& loaded, bool ok) {
        // The label may be destroyed while the script loads, hence the second condition. Both
        // values have to be in place before the script starts.
        if (!ok || !label_object) return;
        loaded.setValue(DIRECT_NUM_LBL_VALUE_NAME, makePtr<ScriptorVariableLabel>(label_object));
        loaded.setValue(DIRECT_NUM_VALUE_NAME, makePtr<ScriptorVariableInt>(num));
        loaded.start();
      });
}

Ptr<Scriptor> Explore_GetItemSet::_loadScriptor(std::string_view file_name,
                                                Callback<void(ScriptorBase&, bool)> on_loaded) {
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts) return nullptr;
  const Ptr<Scriptor> script = scripts->createScriptor(std::string(file_name));
  if (!script->loadCSV(fmt::format("script/{}", file_name), std::move(on_loaded))) {
    // A load that is refused at once takes its script out of the manager again, so none is left
    // there unused.
    scripts->removeScriptor(script);
    return nullptr;
  }
  return script;
}

void Explore_GetItemSet::uiInOut(bool is_in) {
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation) return;
  // Stopped first, so that a change of direction midway starts the new clip afresh.
  animation->stop();
  animation->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

}  // namespace Explore
