/*
 * Adds the explore commands to the script language, so that a script can put talk windows,
 * treasure boxes and pick-ups on the screen and drive the counters. Most commands read a variable
 * name, create an object and store it under that name for later script lines to use. Creation is
 * asynchronous, so those commands return SUSPENSION and finish in a callback. Reusing an existing
 * talk window and moving the counters complete at once.
 */
#include "story/explore/explore_scriptor.h"

#include "engine/anim/animation_clip.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_pickups.h"
#include "story/explore/explore_script_actions.h"
#include "story/explore/explore_stage_action.h"
#include "story/explore/explore_variables.h"
#include "ui/parts/card_icons/card_icons.h"

using RES = ScriptorBase::RES;
using Explore::Explore_StageAction;

namespace {

constexpr std::string_view kTalkWindow = "Explore_ChrWindow";
constexpr std::string_view kTreasureObject = "Treasure Box";
constexpr std::array<std::string_view, 2> kGetClips{"Explore_Get_In_00", "Explore_Get_Out_00"};

}  // namespace

// Arguments are still unread here; the chosen method pops them in the order the script wrote them.
// Unknown commands go on to the base class.
RES ExploreScriptor::execFunctionCommand(std::string_view cmd) {
  if (cmd == "Explore_Talk") return _talk();
  if (cmd == "Explore_Treasure") return _treasure();
  if (cmd == "Explore_CardGet") {
    return _get<ScriptorVariableExploreCardGet>("Card/Card10_00", "Link_Card");
  }
  if (cmd == "Explore_SphereGet") {
    return _get<ScriptorVariableExploreSphereGet>("Sphere/Sphere10_00", "Link_Card");
  }
  if (cmd == "Explore_CrystalGet" || cmd == "Explore_ItemGet") {
    return _get<ScriptorVariableExploreItemGet>("Item/Item10_00", "Link_Item");
  }
  if (cmd == "Explore_ItemGetNum") return _itemGetNum();
  if (cmd == "Explore_GetItemSet") return _getItemSet();
  return Scriptor::execFunctionCommand(cmd);
}

RES ExploreScriptor::_talk() {
  // Copied into a string because the callback below needs the name after this method has returned.
  const std::string name(popToken());
  if (name.empty()) return RES::FAILURE;
  // A stage that has no window of its own gets a new one.
  const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
  Ref<SceneObject> window;
  if (!stage) {
    window = SceneObject::find(kTalkWindow);
  } else if (stage->npc_msgwindow()) {
    window = stage->npc_msgwindow()->object();
  }
  if (window) {
    // This window was not made here, so it is passed with false and is not released when storing
    // fails, unlike the new one below.
    const bool is_set = setValue(name, makePtr<ScriptorVariableExploreTalk>(window, false));
    window->setActive(false);
    return resultOf(is_set);
  }
  create2DObject(kTalkWindow, Global::getAnchor(Global::ANCHOR::LB),
                 bind(this, [this, name](Ref<SceneObject> made) {
                   const auto talk = makePtr<ScriptorVariableExploreTalk>(made, true);
                   made->setActive(false);
                   // If the variable cannot be stored, the script has no way to reach the window,
                   // so it is released here.
                   if (!setValue(name, talk)) talk->release();
                 }));
  return RES::SUSPENSION;
}

RES ExploreScriptor::_treasure() {
  const std::string name(popToken());
  if (name.empty()) return RES::FAILURE;
  // The rank comes after the name and may be left out; 0 is then used.
  const int32_t rank = popInt().value_or(0);
  const Ref<SceneObject> box = SceneObject::create(kTreasureObject);
  const Ref<Explore::Explore_Treasure> treasure = box->addComponent<Explore::Explore_Treasure>();
  // Counted before Create, which may call back before it returns, for example when the model may
  // not be downloaded. The callback's subWaitAsync would otherwise come first.
  addWaitAsync();
  const auto on_model = [this, name, box](Ref<SceneObject>) {
    subWaitAsync();
    // The box may have been destroyed while its model was loading. A missing model is no obstacle:
    // the argument is ignored and the variable is made anyway.
    if (!box) return;
    const auto variable = makePtr<ScriptorVariableExploreTreasure>(box, true);
    if (!setValue(name, variable)) variable->release();
  };
  if (!treasure->Create(rank, bind(this, on_model))) {
    // When Create returns false the callback has not run, so the wait is taken back here and the
    // empty box removed.
    subWaitAsync();
    engine::destroy(box);
    return RES::FAILURE;
  }
  return RES::SUSPENSION;
}

// The shared icon templates have no motion of their own, so a pick-up is given one to pop in and
// out with, before its component reads the clips.
static void giveGetMotion(Ref<SceneObject> display) {
  // A display that brings its own Animation keeps it untouched.
  if (display->getComponent<Animation>()) return;
  const Ref<Animation> animation = display->addComponent<Animation>();
  for (const std::string_view name : kGetClips) {
    // A clip that is not found is skipped, and the display goes without that motion.
    if (const Ptr<AnimationClip> clip = AnimationClip::find(name)) animation->addClip(clip, name);
  }
}

// Shared by the card, sphere and item commands, which differ in the variable type, the template
// and the node it hangs on.
template <class Variable>
RES ExploreScriptor::_get(std::string_view asset_name, std::string_view link_name) {
  const std::string name(popToken());
  if (name.empty()) return RES::FAILURE;
  const Ref<SceneObject> center = Global::getAnchor(Global::ANCHOR::C);
  const Ref<SceneObject> link = center ? center->findChild(link_name) : nullptr;
  // Without the link node the display hangs on the centre anchor itself. The callback adds the
  // motion before it makes the variable, as the order matters to the component that reads the
  // clips.
  create2DObject(asset_name, link ? link : center, bind(this, [this, name](Ref<SceneObject> made) {
                   giveGetMotion(made);
                   const auto variable = makePtr<Variable>(made, true);
                   if constexpr (std::is_same_v<Variable, ScriptorVariableExploreCardGet>) {
                     if (const auto card = made->getComponent<ui::common::CardIcon10_00>()) {
                       card->CreateRenderer();
                     }
                   }
                   if (!setValue(name, variable)) variable->release();
                 }));
  return RES::SUSPENSION;
}

RES ExploreScriptor::_itemGetNum() {
  const std::string name(popToken());
  if (name.empty()) return RES::FAILURE;
  create2DObject("Explore_GetItemNum", Global::getAnchor(Global::ANCHOR::C),
                 bind(this, [this, name](Ref<SceneObject> made) {
                   const auto variable = makePtr<ScriptorVariableExploreGetItemNum>(made, true);
                   if (!setValue(name, variable)) variable->release();
                 }));
  return RES::SUSPENSION;
}

RES ExploreScriptor::_getItemSet() {
  const std::string_view word = popToken();
  const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
  const Ref<Explore::Explore_GetItemSet> counters = stage ? stage->get_item() : nullptr;
  // Checked before the word, so even a valid word fails when there is no stage or it has no
  // counters.
  if (!counters) return RES::FAILURE;
  if (word == "In" || word == "Out") {
    counters->uiInOut(word == "In");
    return RES::SUCCESS;
  }
  if (word != "Update") return RES::FAILURE;
  counters->update(true);
  return RES::SUCCESS;
}
