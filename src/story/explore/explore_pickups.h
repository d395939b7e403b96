/*
 * Declares the displays that show what an explore run hands the player, and the counters of its
 * running totals. One base holds the state, the animation names and the callbacks, while the card,
 * sphere and item classes lend it their own effect objects through virtual calls. A pick-up begins
 * with the Get method of its class, which takes a callback, and the matching Close method asks the
 * base for the Out state. The counters stand apart from that cycle and remember the numbers in
 * their own fields.
 */
#pragma once

#include "story/explore/explore_types.h"

#include "engine/widgets/label.h"
class Scriptor;
class ScriptorBase;

namespace ui::common {
class CardIcon10_00;
class ItemIcon10_00;
class Sphere10_00;
}  // namespace ui::common

namespace Explore {

// What the card, sphere and item pick-ups share: an effect pops up, the display slides in, waits
// for the player's touch and slides out.
class Explore_GetBase : public OZMComponent {
 public:
  // None is what a new component holds, so it stands for no pick-up in progress. The Close methods
  // of the subclasses go straight to Out.
  NAMED_ENUM(UPDATE_TYPE, int32_t, In, Wait, Out, End, None);

  UPDATE_TYPE update_type() const { return m_update_type; }
  void ChangeUpdate(UPDATE_TYPE type);
  void EndCallback();
  void ReleaseEffect();

  void onCreate() override;
  void onFrame() override;
  void onDisabled() override;

 protected:
  // Plays the effect of that name and slides the display in.
  bool startGet(std::string_view effect_name, Action callback);
  // Does nothing by default, which suits the item display, since that has no rarity object. The
  // card and sphere displays override it to destroy theirs.
  virtual void releaseRarity() {}
  // The particle effect of the pick-up, and a second one that only a subclass would make.
  struct Effects {
    Ref<SceneObject>& effect;
    Ref<SceneObject>& ui_effect;
  };
  // The references lead to the subclass's own fields, so what the base assigns through them is
  // stored there. They must not outlive the component.
  virtual Effects effects() = 0;

 private:
  std::map<UPDATE_TYPE, std::string> m_animation_list;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::None;
  Action m_end_callback;
  PendingStep m_animend_callback;
  COMPONENT(Explore_GetBase, OZMComponent);
};

class Explore_CardGet : public Explore_GetBase {
 public:
  // Both numbers are padded to two digits: 3 and 1 give ef_Exp_CardGet03_01.
  static constexpr std::string_view CARDGET_FX_NAME_FMT = "ef_Exp_CardGet{0:d2}_{1:d2}";

  bool CardGet(int32_t card_id, Action callback);
  void CardClose() { ChangeUpdate(UPDATE_TYPE::Out); }
  Ref<ui::common::CardIcon10_00> card_icon() const { return m_card_icon; }
  void set_card_icon(Ref<ui::common::CardIcon10_00> icon) { m_card_icon = icon; }

 private:
  // The field becomes null before the object is destroyed, so a repeated call finds no stale
  // reference to destroy again.
  void releaseRarity() override { destroy(std::exchange(m_card_rarity, nullptr)); }
  Effects effects() override { return {m_card_effect, m_card_ui_effect}; }

  Ref<ui::common::CardIcon10_00> m_card_icon;
  Ref<SceneObject> m_card_effect, m_card_ui_effect;
  Ref<SceneObject> m_card_rarity;
  COMPONENT(Explore_CardGet, Explore_GetBase, BIND_OPTIONAL(m_card_rarity));
};

class Explore_SphereGet : public Explore_GetBase {
 public:
  // Same text as the card format, so a sphere and a card with equal numbers name the same effect.
  static constexpr std::string_view SPHEREGET_FX_NAME_FMT = "ef_Exp_CardGet{0:d2}_{1:d2}";

  bool SphereGet(int32_t sphereId, Action callback);
  void SphereClose() { ChangeUpdate(UPDATE_TYPE::Out); }
  Ref<ui::common::Sphere10_00> sphere() const { return sphereIcon; }
  void set_sphere(Ref<ui::common::Sphere10_00> icon) { sphereIcon = icon; }

 private:
  void releaseRarity() override { destroy(std::exchange(sphereRarity, nullptr)); }
  Effects effects() override { return {sphereEffect, sphereUiEffect}; }

  Ref<ui::common::Sphere10_00> sphereIcon;
  Ref<SceneObject> sphereEffect, sphereUiEffect;
  Ref<SceneObject> sphereRarity;
  COMPONENT(Explore_SphereGet, Explore_GetBase, BIND_OPTIONAL(sphereRarity));
};

class Explore_ItemGet : public Explore_GetBase {
 public:
  // Takes one number where the card and sphere formats take two: 1 gives ef_Exp_ItemGet01.
  static constexpr std::string_view ITEMGET_FX_NAME_FMT = "ef_Exp_ItemGet{0:d2}";

  // Every item shows the same effect.
  bool ItemGet(int32_t item_id, Action callback);
  void ItemClose() { ChangeUpdate(UPDATE_TYPE::Out); }
  Ref<ui::common::ItemIcon10_00> item_icon() const { return m_item_icon; }
  void set_item_icon(Ref<ui::common::ItemIcon10_00> icon) { m_item_icon = icon; }

 private:
  Effects effects() override { return {m_item_effect, m_item_ui_effect}; }

  Ref<ui::common::ItemIcon10_00> m_item_icon;
  Ref<SceneObject> m_item_effect, m_item_ui_effect;
  COMPONENT(Explore_ItemGet, Explore_GetBase);
};

// The counters of what the run has gathered so far, which count up when a script asks.
class Explore_GetItemSet : public OZMComponent {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";
  static constexpr std::string_view DIRECT_PLAYER_GETOTHER_FILE_PATH = "player_getother";
  static constexpr std::string_view DIRECT_NUM_LBL_VALUE_NAME = "num_lbl";
  static constexpr std::string_view DIRECT_NUM_VALUE_NAME = "num";

  bool initialize();
  static bool IsCoinActive();
  void SetCoinActive(bool active);
  void update(bool is_direct);
  Ptr<Scriptor> setGetGoldNum(int32_t num, bool is_direct);
  Ptr<Scriptor> setGetExpNum(int32_t num, bool is_direct);
  Ptr<Scriptor> setGetBpNum(int32_t num, bool is_direct);
  Ptr<Scriptor> setGetCardNum(int32_t num, bool is_direct);
  Ptr<Scriptor> setGetCoinNum(int32_t num, bool is_direct);
  void uiInOut(bool is_in);

 private:
  // Takes the remembered number by reference, so one helper can serve the five rows and still
  // change the right member.
  Ptr<Scriptor> setRow(Ref<Label> label, int32_t& shown, int32_t num, bool is_direct);
  static Ptr<Scriptor> _loadScriptor(std::string_view file_name,
                                     Callback<void(ScriptorBase&, bool)> on_loaded);

  Ref<SceneObject> m_gold_base, m_exp_base, m_bp_base, cardBase, coinBase;
  Ref<Label> m_gold_lbl, m_exp_lbl, m_bp_lbl, cardLabel, coinLabel;
  // -1 cannot be mistaken for a gathered amount, so a row that has shown nothing yet differs from
  // one that shows 0.
  int32_t m_gold_num = -1, m_exp_num = -1, m_bp_num = -1, cardNum = -1, coinNum = -1;
  COMPONENT(Explore_GetItemSet, OZMComponent,
            BIND(m_gold_lbl, m_exp_lbl, m_bp_lbl, cardLabel, coinLabel),
            BIND_OPTIONAL(m_gold_base, m_exp_base, m_bp_base, cardBase, coinBase));
};

}  // namespace Explore
