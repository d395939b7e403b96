/*
 * Runs the scripted moments of an explore run: the opening words, the tutorial and the stop at a
 * treasure box. An action first plays the player's movement, and its EndCallback then creates a
 * script, fills the variables that the script reads and starts it. The script's end callback
 * closes the action, and where no script can be run the action is closed at once, so the run does
 * not stall. The treasure box component works separately: it loads a model asynchronously, reports
 * through a callback and then plays clips looked up by animation type.
 */
#include "story/explore/explore_script_actions.h"

#include "assets/file_loader.h"
#include "cards/box/card_mgr.h"
#include "engine/templates/template.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/particle_components.h"
#include "models/chr_loader.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/model_animation.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "story/explore/explore_scriptor.h"
#include "story/tutorial/tutorial_mgr.h"

namespace Explore {

REGISTER_COMPONENT(Explore_TreasureAnim);
REGISTER_COMPONENT(Explore_Treasure);

namespace {

constexpr std::string_view kTreasureLight = "ef_Exp_Tresurelight";
constexpr std::string_view kPackSuffix = "_pack";

// A type without an entry gives an empty string instead of an exception. With two names in the
// list, index 1 gives the second name and index 2 gives the empty string.
std::string nameAt(const std::vector<std::string>& names, EXPLORE_TREASURE_ANIM type) {
  const int32_t index = toInt(type);
  return index >= 0 && index < std::ssize(names) ? names.at(index) : std::string();
}

// Spheres and cards live in different tables, so the type id is looked up by reward type. An id
// without a row is ranked as RARITY::NULL_.
CARD_RARITYRANK rarityRankOf(const proto::RewardInfo& reward) {
  if (reward.type == REWARD_TYPE::SPHR) {
    const auto row = SphrContainer::Instance()->getData(reward.reward_typeid);
    return CardMgr::convRarity2RarityRank(row ? RARITY(row->rarity) : RARITY::NULL_);
  }
  const auto row = CardDataContainer::Instance()->getCardCsvData(reward.reward_typeid);
  return CardMgr::convRarity2RarityRank(row ? RARITY(row->rarity) : RARITY::NULL_);
}

void setInt(ScriptorBase& script, std::string_view name, int32_t value) {
  script.setValue(name, makePtr<ScriptorVariableInt>(value));
}

}  // namespace

// Sets the three variables even when the card has no row, so the script finds them defined: the id
// as given, an empty comment and voice 0.
void setLeaderValues(ScriptorBase& script, int32_t card_id, CardCsvData::COMMENT_TYPE comment,
                     CardCsvData::VOICE_TYPE voice) {
  const auto row = CardDataContainer::Instance()->getCardCsvData(card_id);
  setInt(script, Explore_ActionBase::SCRIPT_LEADER_ID, card_id);
  script.setValue(Explore_ActionBase::SCRIPT_LEADER_COMMENT,
                  makePtr<ScriptorVariableString>(row ? row->GetComment(comment) : std::string()));
  setInt(script, Explore_ActionBase::SCRIPT_EVENT_VOICE, row ? row->GetVoiceID(voice) : 0);
}

// Explore_TreasureAnim

std::string Explore_TreasureAnim::GetAnimName(EXPLORE_TREASURE_ANIM type) const {
  return nameAt(m_anim_name, type);
}

std::string Explore_TreasureAnim::GetEventAnimName(EXPLORE_TREASURE_ANIM type) const {
  return nameAt(m_event_name, type);
}

// Explore_Treasure

std::string Explore_Treasure::modelFile(int32_t rank) {
  // Any rank other than RARE gets the treasure00 box, so the name is never empty.
  return rank == toInt(EXPLORE_TREASURE_RANK::RARE) ? "treasure01_pack" : "treasure00_pack";
}

bool Explore_Treasure::Create(int32_t rank, OnCreate on_create_func) {
  return GetModel(modelFile(rank), std::move(on_create_func));
}

// False means that the name was empty and the callback is not called. True says nothing about
// success: a load that cannot start still returns true, and the callback gets null.
bool Explore_Treasure::GetModel(const std::string& file_name, OnCreate on_create_func) {
  if (file_name.empty()) return false;
  // With model downloads switched off the box's template may still be fetched, but not the mesh
  // that it includes: the box goes without a model, as when its model cannot be loaded.
  const std::string key =
      file_name.substr(0, file_name.size() - std::min(file_name.size(), kPackSuffix.size()));
  // The key is the file name less the length of the suffix: treasure01_pack gives treasure01. The
  // std::min stops a name shorter than the suffix from wrapping the unsigned subtraction. Entry 1
  // of the bundle list is the mesh, and at() throws if the list is shorter than that.
  if (!fileLoader().isDownloadForDlType(BundleSettings::DL_Type::EASY_MODEL) &&
      !FileLoader::isExistBundleFile(chr::ChrLoader::GetChrBundles(key).at(1))) {
    on_create_func(nullptr);
    return true;
  }
  const auto on_loaded = [this, file_name, on_create_func](Ptr<Asset> asset) {
    setUp(file_name, asset, on_create_func);
  };
  if (!fileLoader().loadAsync<Asset>(std::string(MODEL_FOLDER) + file_name,
                                     bind(this, on_loaded))) {
    on_create_func(nullptr);
  }
  return true;
}

// Finishes what GetModel began, once the asset is there. Each way out calls on_create, because the
// waiting script counts on hearing back; null tells it that there is no usable model.
void Explore_Treasure::setUp(const std::string& file_name, const Ptr<Asset>& asset,
                             const OnCreate& on_create) {
  const Ptr<Template> model = asset.as<Template>();
  if (!model) return on_create(nullptr);
  m_model = model->instantiate(object());
  if (!m_model_animation) m_model_animation = m_model->getOrAddComponent<ModelAnimation>();
  const std::string node =
      file_name.substr(0, file_name.size() - std::min(file_name.size(), kPackSuffix.size())) +
      "_model";
  // The node to animate is named after the file, so treasure01_pack needs a node called
  // treasure01_model.
  if (!m_model_animation->Initialize(node)) return on_create(nullptr);
  m_anim_name = m_model->getComponentInChildren<Explore_TreasureAnim>(Search::All);
  object()->getOrAddComponent<AnimationExploreEventCall>();
  on_create(m_model);
}

// Needs a model that setUp has completed; before that, or for a box without a model, it returns
// false. The main clip decides the result, while the event clip is optional.
bool Explore_Treasure::ChangeAnimation(EXPLORE_TREASURE_ANIM type, Action callback,
                                       float fade_time) {
  if (!m_model_animation || !m_anim_name) return false;
  if (!m_model_animation->ChangeAnimation(m_anim_name->GetAnimName(type), std::move(callback),
                                          fade_time)) {
    return false;
  }
  if (const std::string event = m_anim_name->GetEventAnimName(type); !event.empty()) {
    m_model_animation->ChangeEventAnimation(event);
  }
  // Close leaves the lights alone. Wait adds one, and the remaining types stop those that are
  // there.
  if (type == EXPLORE_TREASURE_ANIM::Close) return true;
  if (type == EXPLORE_TREASURE_ANIM::Wait) {
    const auto place = [this](Ref<SceneObject> light) {
      if (!light) return;
      // This component doubles as the mark by which the later search finds the light among the
      // box's children.
      light->getOrAddComponent<ParticleStopToDestroy>();
      light->set_localPosition(Vec3(0));
      light->set_rotation(object()->rotation());
    };
    EffectMgr::Instance()->create3DAsync(kTreasureLight, object(), 0, bind(this, place));
    return true;
  }
  for (const Ref<ParticleStopToDestroy>& light :
       object()->getComponentsInChildren<ParticleStopToDestroy>(Search::All)) {
    // The light is asked to stop rather than destroyed on the spot.
    light->is_stop = true;
  }
  return true;
}

void Explore_Treasure::StopAnimation() {
  if (m_model_animation) m_model_animation->StopAnimation();
}

void Explore_Treasure::onDestroyed() {
  destroy(std::exchange(m_model, nullptr));
  OZMComponent::onDestroyed();
}

// Explore_ScriptTreasure

void Explore_ScriptTreasure::Init() {
  ChangeInOut(IN_OUT_TYPE::Treasure, IN_OUT_ANIMATION::Out);
  // Must be set before the animation starts, since EndCallback ignores calls in any other state.
  m_updateType = UPDATE_TYPE::Stop;
  const auto on_start = [this](bool started) {
    if (started) {
      stopRandAnim(true);
    } else {
      // A brake animation that does not start would leave the action waiting, so it moves on
      // directly.
      EndCallback();
    }
  };
  ChangePlayerAnimation(ANIMATION_TYPE::brake, bind(this, on_start),
                        bind(this, &Explore_ScriptTreasure::EndCallback), 0.1f);
}

void Explore_ScriptTreasure::EndCallback() {
  // Lets the reward step run once per stop, even if both the start and the end of the animation
  // lead here.
  if (m_updateType != UPDATE_TYPE::Stop) return;
  // Set before the script starts, because ScriptEndCallback closes the action only in this state
  // and a script may end at once.
  m_updateType = UPDATE_TYPE::Reward;
  if (!ScriptTreasure()) {
    ChangeActionEventEnd();
    return;
  }
  // Unless the script has ended already.
  if (m_updateType == UPDATE_TYPE::Reward) ChangePlayerAnimation(ANIMATION_TYPE::stand);
}

std::string Explore_ScriptTreasure::treasureScriptPath(REWARD_TYPE type) {
  switch (type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: return "script/explore/treasure";
    case REWARD_TYPE::SPHR: return "script/explore/treasure_sphr";
    default: return "script/explore/treasure_item";
  }
}

void Explore_ScriptTreasure::setTreasureValues(ScriptorBase& script,
                                               const proto::ExploreEventTreasureboxInfo& box) {
  // Only the first reward is described to the script; an empty box is described by a default
  // RewardInfo.
  const proto::RewardInfo reward = box.reward.empty() ? proto::RewardInfo{} : box.reward.front();
  setInt(script, SCRIPT_BOXRANK, box.is_rare);
  setLeaderValues(script, box.talk_cardid, CardCsvData::COMMENT_TYPE::EXPLORE_TREASURE,
                  CardCsvData::VOICE_TYPE::EXPLORE_TREASURE);
  setInt(script, SCRIPT_ITEM_ID, reward.reward_typeid);
  switch (reward.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK:
    case REWARD_TYPE::SPHR:
      setInt(script, SCRIPT_CARD_RARITYRANK, toInt(rarityRankOf(reward)));
      return;
    // Coins replace the item id written above with COIN_PICTURE_ID, then fall through to store the
    // amount: 30 coins give item_id 10050 and item_num 30.
    case REWARD_TYPE::COIN: setInt(script, SCRIPT_ITEM_ID, COIN_PICTURE_ID); [[fallthrough]];
    default: setInt(script, SCRIPT_ITEMNUM, reward.num); return;
  }
}

bool Explore_ScriptTreasure::ScriptTreasure() {
  const Ref<ExploreMgr> explores = exploreMgrIfAny();
  const proto::ExploreEventInfo* event = explores ? explores->GetEventInfo() : nullptr;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!event || event->treasureboxes.empty() || !scripts) return false;
  const Ptr<ExploreScriptor> script =
      scripts->createScriptor<ExploreScriptor>("Explore_ScriptTreasure");
  const proto::ExploreEventTreasureboxInfo& box = event->treasureboxes.front();
  // An empty box counts as gold here, which selects the treasure_item script.
  const REWARD_TYPE type = box.reward.empty() ? REWARD_TYPE::GOLD : box.reward.front().type;
  setTreasureValues(*script, box);
  // Registered before the script starts, so the signal has a handler from the first command on.
  script->AddSignalFunc("AddReward", bind(this, &Explore_ScriptTreasure::notifySignalAddReward));
  startEventScript(*script, treasureScriptPath(type),
                   bind(this, &Explore_ScriptTreasure::ScriptEndCallback));
  return true;
}

void Explore_ScriptTreasure::notifySignalAddReward(ScriptorBase&) {
  const Ref<ExploreMgr> explores = exploreMgrIfAny();
  const proto::ExploreEventInfo* event = explores ? explores->GetEventInfo() : nullptr;
  if (!event || event->treasureboxes.empty()) return;
  // Adds the whole list, although the script was told about the first entry alone. The event is
  // fetched anew because the signal arrives while the script is running.
  for (const proto::RewardInfo& reward : event->treasureboxes.front().reward) AddReward(reward);
}

void Explore_ScriptTreasure::ScriptEndCallback(ScriptorBase&) {
  if (m_updateType == UPDATE_TYPE::Reward) ChangeActionEventEnd();
}

void Explore_ScriptTreasure::Exit() {
  ChangeInOut(IN_OUT_TYPE::Treasure, IN_OUT_ANIMATION::In);
  set_eventCount(eventCount() + 1);
  // Leaving the Reward state makes a late script end harmless to the next action.
  m_updateType = UPDATE_TYPE::None;
}

// Explore_ScriptStart

void Explore_ScriptStart::EndCallback() {
  SetInOutActive(IN_OUT_TYPE::Explore, true);
  ChangeInOut(IN_OUT_TYPE::Explore, IN_OUT_ANIMATION::In);
  ScriptStart();
}

void Explore_ScriptStart::ScriptStart() {
  const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
  const auto* start = stage ? stage->enter_data() : nullptr;
  const int32_t leader = start ? start->leader_cardid : 0;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  // A leader id of 0 means that there is nobody to speak, so the action ends without a script.
  if (leader == 0 || !scripts) {
    ChangeActionEventEnd();
    return;
  }
  const Ptr<ExploreScriptor> script =
      scripts->createScriptor<ExploreScriptor>("Explore_ScriptStart");
  setLeaderValues(*script, leader, CardCsvData::COMMENT_TYPE::EXPLORE_START,
                  CardCsvData::VOICE_TYPE::EXPLORE_START);
  startEventScript(*script, "script/explore/start",
                   bind(this, &Explore_ScriptStart::ScriptEndCallback));
}

void Explore_ScriptStart::ScriptEndCallback(ScriptorBase&) { ChangeActionEventEnd(); }

// Explore_ScriptTutorial

void Explore_ScriptTutorial::ScriptStart() {
  const Ref<tutorial::TutorialMgr> tutorials = tutorial::TutorialMgr::getInstance();
  const Ptr<Scriptor> script =
      tutorials ? tutorials->runScript(TUTORIAL_FLAG::EXPLORE,
                                       bind(this, &Explore_ScriptTutorial::ScriptEndCallback))
                : nullptr;
  // No tutorial script means no end callback either, so the action is ended here. In this class
  // that leads to the Start action.
  if (!script) ChangeActionEventEnd();
}

void Explore_ScriptTutorial::ScriptEndCallback(ScriptorBase&) { ChangeActionEventEnd(); }

}  // namespace Explore
