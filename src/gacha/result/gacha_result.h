#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/info/over_power.h"
#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/widgets/label.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "fx/machine/machine_assets.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/result/gacha_re_have_info.h"
#include "gacha/result/gacha_result_data.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/looks/label_parts.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/windows/lazy_window.h"

class GachaMgr;

// The draw result scene: it stages the draw reply that the gacha manager holds on the summon
// machine, reveals the rewards one at a time, and then lists them. Its way back returns to where
// the draw began.
class GachaResult : public TSceneBaseBehaviourSingleton<GachaResult> {
 public:
  NAMED_ENUM(STEP, int32_t, Initialize, GachaEffect, GachaExtendEffect, GetSingle, GetSingleEnded,
             GetMultiPreparation, GetMultiOnce, GetMultiOnceEnded, Character, GetHonor,
             CharacterEnded, GetEnd, ShowResult, Ended);
  using ResultData = GachaResultData;

  // The set of the reveal: three units, two backgrounds and a camera rig, each with its clips.
  static constexpr std::string_view GACHA_UNIT_TEMPLATE_PATH =
      MachineAssets::GACHA_UNIT_TEMPLATE_PATH;
  static constexpr auto GACHA_UNIT_TEMPLATE_NAMES = MachineAssets::GACHA_UNIT_TEMPLATE_NAMES;
  static constexpr std::string_view GACHA_UNIT_MATERIAL_PATH =
      MachineAssets::GACHA_UNIT_MATERIAL_PATH;
  static constexpr std::string_view GACHA_BG_TEMPLATE_PATH = MachineAssets::GACHA_BG_TEMPLATE_PATH;
  static constexpr auto GACHA_BG_TEMPLATE_NAMES = MachineAssets::GACHA_BG_TEMPLATE_NAMES;
  static constexpr std::string_view GACHA_UNIT_CAMERA_NAME = MachineAssets::GACHA_UNIT_CAMERA_NAME;
  // Clip 1 is the first pose, 4 the opening, 2 the reveal and 3 the closing.
  static constexpr auto GACHA_UNIT_ANIM_NAMES = MachineAssets::GACHA_UNIT_ANIM_NAMES;
  static constexpr auto GACHA_UNIT_CAMERA_ANIM_NAMES = MachineAssets::GACHA_UNIT_CAMERA_ANIM_NAMES;
  // By effect expectancy, NORMAL to LEGEND; the legend unit keeps its own look.
  static constexpr std::array<std::string_view, 8> GACHA_UNIT_MATERIAL_NAMES = {
      "GachaUnit01_12", "GachaUnit01_12", "GachaUnit01_01", "GachaUnit01_11",
      "GachaUnit01_13", "GachaUnit01_13", "GachaUnit01_13", ""};
  // By [legend][short].
  static constexpr std::array<std::array<std::string_view, 2>, 2> LINEEFFECT_OBJ_NAMES = {
      {{"gb_01003", "gb_01004"}, {"gb_03003", "gb_03004"}}};
  static constexpr std::string_view EFFECT_FX_NAME_FMT = "ef_Cmn_Gacha{0:d2}";
  static constexpr std::string_view EFFECT_FX_AFTER_NAME_FMT = "ef_Cmn_GachaAfter{0:d2}_{1:d2}";
  static constexpr std::string_view EFFECT_2DFX_NAME_FMT = "ef_Cmn_Gacha2D{0:d2}";
  static constexpr std::string_view EFFECT_2DFX_AFTER_NAME_FMT = "ef_Cmn_Gacha2DAfter{0:d2}";
  static constexpr std::string_view CHANGEEFFECT_FX_NAME = "ef_Cmn_GachaChange00";
  static constexpr std::string_view CARDGET_FX_NAME_FMT = "ef_Exp_CardGet{0:d2}_{1:d2}";
  static constexpr float RARITY_CHANGE_FX_TIME = 1.6f;
  static constexpr float CUTIN_PLAY_START_TIME = 1.5f;

  // Everything that the set is made of, loaded once for the scene's life.
  struct DirectionCacheObject {
    std::array<Ref<SceneObject>, GACHA_UNIT_TEMPLATE_NAMES.size()> gacha_unit_objs;
    // By effect expectancy; only those of a reply are loaded.
    std::array<Ptr<Material>, GACHA_UNIT_MATERIAL_NAMES.size()> gacha_unit_mats;
    std::array<Ref<SceneObject>, GACHA_BG_TEMPLATE_NAMES.size()> gacha_bg_objs;
    Ref<SceneObject> gacha_cam_obj;

    // Destroys every unit, background and the rig; the materials go only with the cache.
    void release();
  };

  // What of the cache is in use now.
  struct DirectionRefObject {
    Ptr<DirectionCacheObject> cache_obj;
    Ref<SceneObject> gacha_unit_obj;
    Ref<SceneObject> gacha_bg_obj;
    Ref<SceneObject> gacha_cam_obj;
    bool is_after = false;

    bool initialize(const Ptr<DirectionCacheObject>& cache);
    // The unit of the expectancy and the gacha's price, in the expectancy's material, and its
    // background are shown; the others are hidden.
    void set(const Ptr<proto::GachaInfo>& gacha_info, GACHA_EXPECTANCY expectancy, bool after);
    void release();
  };

  // An empty list without rewards. Honors of one reward id are merged.
  std::vector<ResultData> CreateResultDataList(const proto::GachaPlay2ReceiveData& receive_data);

  std::optional<ResultData> GetResultData(int32_t index) const;
  std::optional<ResultData> GetResultData() const { return GetResultData(m_play_count); }
  int32_t resultCount() const { return static_cast<int32_t>(m_result_data_list.size()); }
  STEP step() const { return m_step; }
  int32_t playCount() const { return m_play_count; }
  const std::map<int32_t, std::vector<int32_t>>& honorIdList() const { return m_honor_id_list; }
  const DirectionCacheObject& cacheObject() const { return *m_direction_cache_obj; }
  const DirectionRefObject& directionObject() const { return m_direction_ref_obj; }
  Ref<Animation> unitAnimation() const;
  Ref<Animation> cameraAnimation() const;

  void NextStep(STEP next_step, int32_t next_substep = 0);
  void OnDetailButton(int32_t index);
  void notifyBack() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  void Initialize();
  void StopEffectFunc();
  void SetupEffectFunc();
  Routine runStep(std::string name);

  Routine LoadResources();
  void createSetObject(std::string_view path, std::string_view name, Ref<SceneObject>& slot);
  void loadUnitMaterial(GACHA_EXPECTANCY expectancy);
  Routine GachaAnimationInit();
  void changeAfterGachaUnit();
  // Starts clip `index` on the unit in use and on the rig, waits for the rig's to play, and shows
  // the rig.
  Routine playDirection(int32_t index);
  bool playUnitClip(int32_t index);
  bool playCameraClip(int32_t index);
  bool isDirectionPlaying() const;
  GACHA_EXPECTANCY before() const { return m_effectexpectancys.at(0); }
  GACHA_EXPECTANCY after() const { return m_effectexpectancys.at(1); }
  bool isChange() const { return before() != after(); }
  bool hasCutIn() const;
  bool isMulti() const;
  bool isSingle() const;
  void nextReveal();

  Routine GachaEffect();
  Routine GachaExtendEffect();
  Routine GetSingleEffect();
  Routine GetSingleEndedEffect();
  Routine GetMultiPreparationEffect();
  Routine GetMultiOnceEffect();
  Routine GetMultiOnceEndedEffect();
  Routine PreCharacterEffect();
  Routine CharacterEffect();
  Routine GetHonor();
  std::vector<int32_t> takeHonors(const ResultData& result);
  Routine CharacterEndedEffect();
  Routine GetEnd();
  Routine ShowResult();
  // The steps of `ShowResult`.
  Routine clearReveal();
  void tellOfWhatCameBeside();
  Routine showGetList();
  Routine showHonors(std::vector<int32_t> ids);

  void createEffectFx();
  void createChangeEffectFx(Action end_cb);
  void createGetEffectFx(const ResultData& result_data);
  void createLineEffect(bool is_short);
  void deleteEffectFx();
  void deleteChangeEffectFx();
  void deleteGetEffectFx();
  void deleteLineEffect();
  void showRewardIcon(const ResultData& result_data);
  void hideRewardIcon();
  void playIcon(ui::common::RewardIconL::ANIM anim);
  bool isIconPlaying() const;
  void SetupRewardIcon(const ResultData& result_data);
  void charactersInout(bool b, bool skip);
  bool isCharacterAnim() const;
  void stopVoices();
  void showHoldings();

  // A tap that hit no control: the scene root receives those.
  void OnClick();
  void OnSkipButton();
  void OnBackButton() { BackPrevScene(); }
  void OnAgainButton();
  void OnCancelGacha() {}
  void OnGachaPlayReceive(const proto::GachaPlay2ReceiveData& receive_info);
  void BackPrevScene();
  void ShowSendPresentBoxInfo(bool is_sphr);
  void ShowGiftItem(const proto::GachaPlay2ReceiveData& receive_data);

  Ref<Animation> skipButtonAnimation;
  Ref<Animation> cardGetListAnimation;
  Ref<Animation> sideObjectAnimation;
  Ref<Animation> backButtonAnimation;
  Ref<SceneObject> againButtonObject;
  Ref<ui::common::RewardIconL> rewardIconL;
  Ref<ui::common::DynamicPicker> cardGetList;
  Ref<ui::gacha::GachaRe_HaveInfo> haveInfo;
  Ref<GachaMgr> m_gacha_mgr;
  GachaSelector gachaSelector;

 public:
  // The draw made from this scene, which the commander pick hands its type's gacha to.
  std::unique_ptr<GachaExecutor> gachaExecutor = std::make_unique<GachaExecutor>();

 private:
  std::vector<ResultData> m_result_data_list;
  std::array<GACHA_EXPECTANCY, 2> m_effectexpectancys{GACHA_EXPECTANCY::sizeof_GACHA_EXPECTANCY,
                                                      GACHA_EXPECTANCY::sizeof_GACHA_EXPECTANCY};
  STEP m_step = STEP::Initialize;
  int32_t m_substep = 0;
  std::map<STEP, std::vector<std::string>> m_effectfunc_list;
  RoutineHandle m_running;
  uint32_t m_step_serial = 0;
  RoutineHandle m_loading;
  int32_t m_play_num = 0;
  int32_t m_play_count = 0;
  bool m_is_skip = false;
  bool m_is_open_belt_window = false;
  bool m_disable_click = false;
  std::map<int32_t, std::vector<int32_t>> m_honor_id_list;
  std::unique_ptr<AutoFusionResultExecutor> m_auto_fusion_executor;
  Ref<SceneObject> m_effect_fx;
  Ref<SceneObject> m_effect_fx2d;
  Ref<SceneObject> m_changeeffect_fx;
  Ref<SceneObject> m_get_fx;
  Ref<SceneObject> m_lineeffect_obj;
  // Counts the line effect's deletions, so that one asked for earlier is not kept.
  uint32_t m_lineeffect_serial = 0;
  DirectionRefObject m_direction_ref_obj;
  Ptr<DirectionCacheObject> m_direction_cache_obj = makePtr<DirectionCacheObject>();
  int32_t m_load_count = 0;
  // Made while the scene loads, and queued with the other notices of the list.
  LazyWindow<ui::cmn::CmnWindow06> presentBoxSendInfoWindow{"Cmn_Window06"};
  COMPONENT(GachaResult, SceneBaseBehaviour,
            BIND(skipButtonAnimation, cardGetListAnimation, sideObjectAnimation,
                 backButtonAnimation, againButtonObject, rewardIconL, cardGetList, haveInfo),
            HANDLERS(OnClick, OnSkipButton, OnBackButton, OnAgainButton));
};

namespace ui::gacha {

// The final list of a draw. A scroll step moves only the cells whose results leave the view; those
// that stay keep what they show.
class GachaRe_RewardPicker : public common::DynamicPicker {
 public:
  // The place that one cell is wanted at.
  class ItemInfo {
   public:
    ItemInfo(int32_t idx, Vec3 p) : index(idx), pos(p) {}
    int32_t index;
    Vec3 pos;
  };

  // A cell whose result is still in view stays on it; the others take the results that came in.
  void applyScroll() override;

 private:
  // One for each cell of the pool, in order, from the first column and row of the window.
  std::vector<ItemInfo> wantedItemInfos() const;
  static void moveTo(common::IndexedItem& item, const ItemInfo& info);

  COMPONENT(GachaRe_RewardPicker, DynamicPicker);
};

// One result of the final list, with the face of its kind: a card with its level and stats, a
// sphere or a buddy with its level and evolutions, or an item with its count. A cell past the last
// result is blank.
class GachaRe_RewardPickerItem : public common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void onFirstFrame() override;
  void onDestroyed() override;

  static constexpr std::string_view RARITY_SPRITE_FMT = "GachaRe_Rarity_{0:d2}";
  // Appended for a limit-broken card.
  static constexpr std::string_view LIMIT_SPRITE_FMT = "_{0:d2}";
  static constexpr std::string_view SPHERE_RARITY_SPRITE_FMT = "GachaRe_SphereRarity_{0:d2}";
  static constexpr std::string_view SPHERE_OVER_POWER_FMT = "GachaRe_SphereRarity_{0:d2}_{1:d2}";
  static constexpr std::string_view BUDDY_OVER_POWER_FMT = "GachaRe_BuddyRarity_{0:d2}_{1:d2}";

  // The sprite of a sphere's rarity, by its master rarity.
  static int32_t sphereTier(RARITY rarity);

 private:
  void OnDetailButton([[maybe_unused]] Ref<SceneObject> button) {
    ::GachaResult::Instance()->OnDetailButton(m_index);
  }
  template <class Icon>
  void createIcon(std::string_view name, const Ref<SceneObject>& link, Ref<Icon>& icon,
                  bool replace);
  void iconArrived();
  void hideGroups();
  void showCard(const GachaResultData& result);
  void showSphere(const GachaResultData& result);
  void showBuddy(const GachaResultData& result);
  void showItem(const GachaResultData& result);
  // The note line in place of the figures of a result that went to the present box.
  void showNote(std::string_view note);
  void hideNote();

  struct CARD_GROUP {
    Ref<SceneObject> obj, link_icon;
    Ref<common::CardIcon20_00> icon;
    Ref<Label> name_lbl;
    Ref<SceneObject> status_set_obj;
    Ref<Label> hp_lbl, atk_lbl, int_lbl, mnd_lbl;
    Ref<common::SlashSegmentNumber2> lv;
    Ref<Sprite> rarity_spr;
    FIELDS(obj, link_icon, name_lbl, status_set_obj, hp_lbl, atk_lbl, int_lbl, mnd_lbl, lv,
           rarity_spr);
  };
  struct SPHERE_GROUP {
    Ref<SceneObject> obj, link_icon;
    Ref<common::Sphere20_00> icon;
    Ref<Label> name_lbl, info_lbl;
    Ref<common::SlashSegmentNumber2> lv;
    Ref<Sprite> rarity_spr;
    Ref<sphrinfo::SphrInfoOverPower> over_power;
    FIELDS(obj, link_icon, name_lbl, info_lbl, lv, rarity_spr, over_power);
  };
  struct BUDDY_GROUP {
    Ref<SceneObject> obj, link_icon;
    Ref<common::BuddyIcon20_00> icon;
    Ref<Label> name_lbl;
    Ref<common::SlashSegmentNumber2> lv;
    Ref<sphrinfo::SphrInfoOverPower> over_power;
    FIELDS(obj, link_icon, name_lbl, lv, over_power);
  };
  struct ITEM_GROUP {
    Ref<SceneObject> obj;
    Ref<common::RewardIcon> icon;
    Ref<Label> name_lbl, info_lbl, num_lbl;
    FIELDS(obj, icon, name_lbl, info_lbl, num_lbl);
  };
  // How much of the result went into automatic fusion or love-up.
  struct MATERIAL_GROUP {
    Ref<SceneObject> obj, num_obj;
    Ref<Label> num_lbl;
    FIELDS(obj, num_obj, num_lbl);
  };

  CARD_GROUP m_card_grp;
  SPHERE_GROUP m_sphere_grp;
  BUDDY_GROUP m_buddy_grp;
  ITEM_GROUP m_item_grp;
  MATERIAL_GROUP m_material_grp;
  Ref<Label> m_text_lbl;
  Ref<SceneObject> m_detail_btn;
  int32_t m_pending_icons = 0;

  COMPONENT(GachaRe_RewardPickerItem, DynamicPickerItem,
            BIND(m_card_grp, m_sphere_grp, m_buddy_grp, m_item_grp, m_material_grp, m_text_lbl,
                 m_detail_btn),
            HANDLERS(OnDetailButton));
};

}  // namespace ui::gacha
