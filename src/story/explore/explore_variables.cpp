/*
 * Gives explore scripts their variables: the talk window, the treasure box, the pick-up displays
 * and the item counter. Each one wraps a scene object, finds its components in the constructor and
 * then answers text commands through execCommand(), handing unknown commands to its base class. A
 * false result means the command failed, and isWait() tells whether the script has to hold.
 * Setting commands mostly store values that a later Show uses, so their order in a script matters.
 */
#include "story/explore/explore_variables.h"

#include "app/input/input_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/sprite.h"
#include "script/scriptor_base.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/sound/sound.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_pickups.h"
#include "story/explore/explore_script_actions.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/sphere_icons.h"

using Explore::EXPLORE_TREASURE_ANIM;

namespace {

constexpr int32_t kTalkIconSize = 20;
// Shown by card and sphere pick-ups when a script gives no id.
constexpr int32_t kDefaultCardId = 10000001;

}  // namespace

// ScriptorVariableExploreTalk

ScriptorVariableExploreTalk::ScriptorVariableExploreTalk(Ref<SceneObject> obj, bool independence)
    : ScriptorVariableSceneObject(obj, independence) {
  if (isValid()) m_npc_window = component<Explore::Explore_NPCMsgWindow>();
}

bool ScriptorVariableExploreTalk::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  // Handled before the validity check, so a script can release a variable whose object is already
  // gone.
  if (cmd == "Destroy") {
    release();
    return true;
  }
  if (!isValid()) return false;
  if (cmd == "Set") return execSet(scriptor);
  // The text is only stored here; the window gets it with the next Show or ShowWait.
  if (cmd == "SetText") {
    const std::optional<std::string> text = scriptor.popText();
    if (text) m_text = *text;
    return text.has_value();
  }
  if (cmd == "SetVoice") {
    const std::optional<int32_t> voice = scriptor.popStrictInt();
    if (voice) m_voice_id = *voice;
    return voice.has_value();
  }
  const bool uses_window = cmd == "SetWait" || cmd == "Show" || cmd == "ShowWait" || cmd == "Close";
  // Without its window nothing of these can be shown.
  if (uses_window && !m_npc_window) return false;
  if (cmd == "SetWait") {
    const std::optional<int32_t> flag = scriptor.popStrictInt();
    if (flag) m_npc_window->SetWait(*flag != 0);
    return flag.has_value();
  }
  if (cmd == "Show" || cmd == "ShowWait") {
    m_npc_window->setMessage(m_image, m_name, m_voice_id, m_text);
    // Both commands fill the window, but only Show also registers onClick() as its message
    // callback.
    if (cmd == "Show") {
      m_npc_window->SetMessageCallback(
          bind(&*m_npc_window, &Explore::Explore_NPCMsgWindow::onClick));
    }
    return true;
  }
  if (cmd == "Close") {
    m_npc_window->close();
    return true;
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

// Takes the speaker's picture and name from a card row. If the card is unknown the command fails,
// and the picture and name of the former speaker stay in place.
bool ScriptorVariableExploreTalk::execSet(ScriptorBase& scriptor) {
  const std::optional<int32_t> id = scriptor.popStrictInt();
  if (!id) return false;
  m_card_id = *id;
  const auto row = CardDataContainer::Instance()->getCardCsvData(m_card_id);
  if (!row) return false;
  m_image = TextureMgr::getCardIconName(row, kTalkIconSize, false);
  m_name = row->name;
  return true;
}

// Holds the script until the window's message is empty. A new press is passed on only while the
// window is idle. The call that passes it on still answers true, so the script goes on at a later
// check at the earliest.
bool ScriptorVariableExploreTalk::isWait() {
  if (ScriptorVariableSceneObject::isWait()) return true;
  // A talk without a window has nothing to wait for.
  if (!m_npc_window || m_npc_window->isMsgEmpty()) return false;
  if (m_npc_window->is_idle() && InputMgr::Instance()->isPush()) m_npc_window->onClick();
  return true;
}

// ScriptorVariableExploreTreasure

ScriptorVariableExploreTreasure::ScriptorVariableExploreTreasure(Ref<SceneObject> obj,
                                                                 bool independence)
    : ScriptorVariableSceneObject(obj, independence) {
  if (!isValid()) return;
  m_treasure = component<Explore::Explore_Treasure>();
  // The box stays hidden until the script calls Show.
  obj->setActive(false);
}

bool ScriptorVariableExploreTreasure::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Show") {
    if (!setActive(true)) return false;
    // Set before play(), because play() clears it again when the entry animation cannot start; the
    // other order would leave the script waiting.
    m_is_entering = true;
    return play(EXPLORE_TREASURE_ANIM::Entry);
  }
  if (cmd == "Open" || cmd == "Close") {
    if (!isValid()) return false;
    if (m_treasure) m_treasure->StopAnimation();
    return play(cmd == "Open" ? EXPLORE_TREASURE_ANIM::Open : EXPLORE_TREASURE_ANIM::Close);
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

// Answers true even when nothing could be played, so a missing box or clip does not fail the
// script command.
bool ScriptorVariableExploreTreasure::play(EXPLORE_TREASURE_ANIM anim) {
  // Recorded before the animation starts, since onAnimationEnd() chooses its next step by this
  // value.
  m_anim = anim;
  const Action on_end = bind(&*m_callbacks, [this] { onAnimationEnd(); });
  // A box that cannot play comes in at once.
  if (!m_treasure || !m_treasure->ChangeAnimation(anim, on_end, 0)) {
    if (anim == EXPLORE_TREASURE_ANIM::Entry) m_is_entering = false;
  }
  return true;
}

// The end of Entry lets the script go on and starts Wait. The end of Open or Close stops the box
// and puts m_anim back to Entry. The end of Wait changes nothing.
void ScriptorVariableExploreTreasure::onAnimationEnd() {
  if (!isValid() || !m_treasure) return;
  switch (m_anim) {
    case EXPLORE_TREASURE_ANIM::Entry:
      m_is_entering = false;
      m_anim = EXPLORE_TREASURE_ANIM::Wait;
      m_treasure->ChangeAnimation(EXPLORE_TREASURE_ANIM::Wait,
                                  bind(&*m_callbacks, [this] { onAnimationEnd(); }), 0);
      return;
    case EXPLORE_TREASURE_ANIM::Open:
    case EXPLORE_TREASURE_ANIM::Close:
      m_anim = EXPLORE_TREASURE_ANIM::Entry;
      m_treasure->StopAnimation();
      return;
    default: return;
  }
}

// Tests m_is_entering as well, because m_anim is also Entry before the first Show and after Open
// or Close has ended.
bool ScriptorVariableExploreTreasure::isWait() {
  return ScriptorVariableSceneObject::isWait() ||
         (m_is_entering && m_anim == EXPLORE_TREASURE_ANIM::Entry);
}

// The pick-ups

ScriptorVariableExploreGetBase::ScriptorVariableExploreGetBase(Ref<SceneObject> obj,
                                                               bool independence,
                                                               int32_t default_id)
    : ScriptorVariableSceneObject(obj, independence), m_id(default_id) {}

// Holds the commands shared by the card, sphere and item displays; the derived classes supply
// showId(), startGet() and close(). Show hands m_id to startGet() without calling showId(), so a
// script should call Set first.
bool ScriptorVariableExploreGetBase::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd != "Set" && cmd != "Show" && cmd != "Close") {
    return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
  }
  if (!isValid() || !hasComponents()) return false;
  if (cmd == "Set") {
    // Without a number the current id stays, at first the default, and is still shown.
    if (const std::optional<int32_t> id = scriptor.popInt()) m_id = *id;
    showId();
  } else if (cmd == "Show") {
    setActive(true);
    startGet();
  } else {
    close();
  }
  return true;
}

ScriptorVariableExploreCardGet::ScriptorVariableExploreCardGet(Ref<SceneObject> obj,
                                                               bool independence)
    : ScriptorVariableExploreGetBase(obj, independence, kDefaultCardId) {
  if (!isValid()) return;
  m_cardget = obj->getOrAddComponent<Explore::Explore_CardGet>();
  // The object may carry no icon, which is why showId() checks for it before use.
  m_cardget->set_card_icon(component<ui::common::CardIcon10_00>());
  obj->setActive(false);
}

void ScriptorVariableExploreCardGet::showId() {
  if (const auto icon = m_cardget->card_icon()) icon->setDataFromID(m_id);
}
void ScriptorVariableExploreCardGet::startGet() { m_cardget->CardGet(m_id, {}); }
void ScriptorVariableExploreCardGet::close() { m_cardget->CardClose(); }

ScriptorVariableExploreSphereGet::ScriptorVariableExploreSphereGet(Ref<SceneObject> obj,
                                                                   bool independence)
    : ScriptorVariableExploreGetBase(obj, independence, kDefaultCardId) {
  if (!isValid()) return;
  sphereGet = obj->getOrAddComponent<Explore::Explore_SphereGet>();
  sphereGet->set_sphere(component<ui::common::Sphere10_00>());
  obj->setActive(false);
}

// Spheres are looked up by the same kind of id as cards and start from the same default.
void ScriptorVariableExploreSphereGet::showId() {
  if (const auto icon = sphereGet->sphere()) icon->setDataFromID(m_id);
}
void ScriptorVariableExploreSphereGet::startGet() { sphereGet->SphereGet(m_id, {}); }
void ScriptorVariableExploreSphereGet::close() { sphereGet->SphereClose(); }

ScriptorVariableExploreItemGet::ScriptorVariableExploreItemGet(Ref<SceneObject> obj,
                                                               bool independence)
    : ScriptorVariableExploreGetBase(obj, independence, 0) {
  if (!isValid()) return;
  m_itemget = obj->getOrAddComponent<Explore::Explore_ItemGet>();
  m_itemget->set_item_icon(component<ui::common::ItemIcon10_00>());
  obj->setActive(false);
}

// Gold is tested before the item table is read, so it needs no row there. An id without a row gets
// the ordinary item sound.
int32_t ScriptorVariableExploreItemGet::getSoundOf(int32_t item_id) {
  if (item_id == toInt(TREASURE_PICT_ID::GOLD)) return toInt(Sound::SE_ID::GOLD_GET00);
  const auto row = ItemDataContainer::Instance()->getItemCsvData(item_id);
  if (row && row->item_type == ITEM_TYPE::EVENT_POINT) {
    return toInt(Sound::SE_ID::EVENT_POINT_GET00);
  }
  return toInt(Sound::SE_ID::ITEM_GET00);
}

// Adds Num to the shared commands. Without a number the last count is written to the icon again,
// and the command still succeeds.
bool ScriptorVariableExploreItemGet::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd != "Num") return ScriptorVariableExploreGetBase::execCommand(scriptor, cmd);
  if (!isValid() || !m_itemget) return false;
  if (const std::optional<int32_t> num = scriptor.popInt()) m_item_num = *num;
  if (const auto icon = m_itemget->item_icon()) icon->setNum(m_item_num);
  return true;
}

void ScriptorVariableExploreItemGet::showId() {
  // The sound belongs to Set, not to Show, and plays even when there is no icon.
  Sound::onShotSE(getSoundOf(m_id), 1);
  const auto icon = m_itemget->item_icon();
  if (!icon) return;
  // Gold and coins are drawn by picture id, other items by their item id.
  if (m_id == toInt(TREASURE_PICT_ID::GOLD) || m_id == toInt(TREASURE_PICT_ID::COIN)) {
    icon->setImageFromPictID(m_id);
  } else {
    icon->setDataFromID(m_id);
  }
}
void ScriptorVariableExploreItemGet::startGet() { m_itemget->ItemGet(m_id, {}); }
void ScriptorVariableExploreItemGet::close() { m_itemget->ItemClose(); }

// ScriptorVariableExploreGetItemNum

ScriptorVariableExploreGetItemNum::ScriptorVariableExploreGetItemNum(Ref<SceneObject> obj,
                                                                     bool independence)
    : ScriptorVariableSceneObject(obj, independence) {
  if (!isValid()) return;
  m_number_ctrl = obj->getComponentInChildren<ui::common::NumberTipSpriteLong>(Search::All);
  m_type_sprite = obj->getComponentInChildren<Sprite>(Search::All);
  obj->setActive(false);
}

// Set makes the counter visible by itself, while Show also plays the display animation. Close
// hides it at once, without an animation.
bool ScriptorVariableExploreGetItemNum::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Set") {
    if (!isValid()) return false;
    const std::optional<int32_t> num = scriptor.popInt();
    // A missing number or number control leaves the counter as it is, and the script goes on.
    if (num && m_number_ctrl) {
      setActive(true);
      m_number_ctrl->set_paramNum(*num);
    }
    return true;
  }
  if (cmd == "Type") {
    if (!isValid()) return false;
    const std::optional<int32_t> kind = scriptor.popInt();
    // Kind 12 picks "Explore_GetType03" and kind 0 picks "Explore_GetType02"; another value, such
    // as 5, keeps the present sprite and still succeeds.
    if (kind && m_type_sprite && (*kind == 12 || *kind == 0)) {
      m_type_sprite->set_spriteName(*kind == 12 ? "Explore_GetType03" : "Explore_GetType02");
    }
    return true;
  }
  if (cmd == "Show") {
    if (!setActive(true)) return false;
    // The animation is optional: without one the counter simply appears.
    if (const Ref<Animation> animation = component<Animation>()) {
      animation->play("Explore_GetItemNum_Disp_00");
    }
    return true;
  }
  if (cmd == "Close") return setActive(false);
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}
