#pragma once

#include "script/display/scene_object_variable.h"
#include "story/explore/explore_types.h"

#include "engine/widgets/sprite.h"

namespace ui::common {
class NumberTipSpriteLong;
}

namespace Explore {
class Explore_CardGet;
class Explore_ItemGet;
class Explore_NPCMsgWindow;
class Explore_SphereGet;
class Explore_Treasure;
}  // namespace Explore

// The talk window of an explore script. A "Wait" on it hands the player's taps to the window, and
// lasts until its messages are read.
class ScriptorVariableExploreTalk : public ScriptorVariableSceneObject {
 public:
  ScriptorVariableExploreTalk(Ref<SceneObject> obj, bool independence);

  TYPE getType() const override { return TYPE::EXPLORE_TALK; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWait() override;

 private:
  bool execSet(ScriptorBase& scriptor);

  int32_t m_card_id = 0;
  std::string m_image;
  std::string m_name;
  std::string m_text;
  int32_t m_voice_id = -1;
  Ref<Explore::Explore_NPCMsgWindow> m_npc_window;
};

// A treasure box. A "Wait" on it lasts while the box comes in.
class ScriptorVariableExploreTreasure : public ScriptorVariableSceneObject {
 public:
  ScriptorVariableExploreTreasure(Ref<SceneObject> obj, bool independence);

  TYPE getType() const override { return TYPE::EXPLORE_TREASURE; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWait() override;
  Explore::EXPLORE_TREASURE_ANIM anim() const { return m_anim; }

 private:
  bool play(Explore::EXPLORE_TREASURE_ANIM anim);
  void onAnimationEnd();

  Explore::EXPLORE_TREASURE_ANIM m_anim = Explore::EXPLORE_TREASURE_ANIM::Entry;
  // From "Show" until the box has come in.
  bool m_is_entering = false;
  Ref<Explore::Explore_Treasure> m_treasure;
  // Owns the animation callbacks, which end with the variable.
  std::optional<Object> m_callbacks{std::in_place};
};

// The card, sphere and item pick-ups share these: "Set" fills the icon, "Show" pops it up and
// "Close" slides it away.
class ScriptorVariableExploreGetBase : public ScriptorVariableSceneObject {
 public:
  ScriptorVariableExploreGetBase(Ref<SceneObject> obj, bool independence, int32_t default_id);
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  int32_t id() const { return m_id; }

 protected:
  virtual bool hasComponents() const = 0;
  virtual void showId() = 0;
  virtual void startGet() = 0;
  virtual void close() = 0;

  int32_t m_id;
};

class ScriptorVariableExploreCardGet : public ScriptorVariableExploreGetBase {
 public:
  ScriptorVariableExploreCardGet(Ref<SceneObject> obj, bool independence);
  TYPE getType() const override { return TYPE::EXPLORE_CARDGET; }

 private:
  bool hasComponents() const override { return bool(m_cardget); }
  void showId() override;
  void startGet() override;
  void close() override;

  Ref<Explore::Explore_CardGet> m_cardget;
};

class ScriptorVariableExploreSphereGet : public ScriptorVariableExploreGetBase {
 public:
  ScriptorVariableExploreSphereGet(Ref<SceneObject> obj, bool independence);
  TYPE getType() const override { return TYPE::EXPLORE_SPHEREGET; }

 private:
  bool hasComponents() const override { return bool(sphereGet); }
  void showId() override;
  void startGet() override;
  void close() override;

  Ref<Explore::Explore_SphereGet> sphereGet;
};

class ScriptorVariableExploreItemGet : public ScriptorVariableExploreGetBase {
 public:
  // Item ids that stand for gold and coins, and are also their pictures.
  NAMED_ENUM(TREASURE_PICT_ID, int32_t, GOLD = 10030, COIN = 10050);

  ScriptorVariableExploreItemGet(Ref<SceneObject> obj, bool independence);
  TYPE getType() const override { return TYPE::EXPLORE_ITEMGET; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  // The sound of finding that item.
  static int32_t getSoundOf(int32_t item_id);

 private:
  bool hasComponents() const override { return bool(m_itemget); }
  void showId() override;
  void startGet() override;
  void close() override;

  int32_t m_item_num = 0;
  Ref<Explore::Explore_ItemGet> m_itemget;
};

// A gained amount, in digits beside the kind's sign.
class ScriptorVariableExploreGetItemNum : public ScriptorVariableSceneObject {
 public:
  ScriptorVariableExploreGetItemNum(Ref<SceneObject> obj, bool independence);
  TYPE getType() const override { return TYPE::EXPLORE_ITEMGETNUM; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  Ref<ui::common::NumberTipSpriteLong> m_number_ctrl;
  Ref<Sprite> m_type_sprite;
};
