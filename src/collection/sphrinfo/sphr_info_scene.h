#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/info/fusion_handover.h"
#include "collection/sphrinfo/sphr_info_buttons.h"
#include "collection/sphrinfo/sphr_info_panels.h"
#include "net/api/records/envelope.h"
#include "net/api/records/reward.h"
#include "rules/skills/skill_parameter_cache_runner.h"

namespace ui::cardinfo {
class CardInfo_InOut;
}
namespace ui::cmn {
class CmnWindowFusion;
}
namespace ui::common {
class Sphere10_00;
}

namespace ui::sphrinfo {

// The detail view of one sphere, which every screen that shows spheres opens over itself. It is
// the scene "SphereInfo", which host scenes load beside their own; its panels slide in on opening
// and out on closing. Host screens listen to `onClose` and read `sphrInfo` there.
class SphrInfoScene : public TSceneBaseBehaviourSingleton<SphrInfoScene> {
 public:
  static constexpr std::string_view kScene = "SphereInfo";
  static constexpr std::string_view kOverPowerFormat = "SphereInfo_Rarity{0:d2}_{1:d2}";
  using SphrState = SphrInfoLvMaxStateChangeBtn::SphrState;

  using MoveQuery = info::MoveQuery;

  // An owned sphere; nothing when the box does not hold it.
  void Open(int64_t uniqid);
  // Opens once the sphere's skill numbers are known.
  void Open(Ptr<proto::SphrInfo> info, bool is_reward, bool is_new);
  void Open(const proto::DeckSphrInfo& deck_sphr_info);
  void Open(const proto::RewardInfo& reward, bool is_new, bool is_lv_max_btn);
  void OpenFromSphrID(int32_t sphrid);
  void Close();
  void notifyBack() override;
  void SetVisibleDecideBtn(bool is_visible);

  const Ptr<proto::SphrInfo>& sphrInfo() const { return m_sphr_info; }
  const Ptr<const SphrCsvData>& sphrCsvData() const { return m_sphr_csv_data; }
  bool isOpen() const { return m_is_open; }
  bool isWaitRecv() const { return m_is_wait_recv; }
  Ref<cmn::CmnWindowFusion> fusionChoice() const { return fusionWindow; }

  void onSphrLock(const Ptr<proto::SphrLockReceiveData>& data,
                  const proto::CommonReceiveData& cmndata);
  void onSphrUnlock(const Ptr<proto::SphrUnlockReceiveData>& data,
                    const proto::CommonReceiveData& cmndata);
  void onUpdateState(SphrState state, int32_t limit_count);
  void onClickEvoAndExp();
  void onClickExpFusion();
  void onClickEvoFusion();

  void onCreate() override;
  void onDestroyed() override;

 protected:
  Routine PostStart() override;
  // The view has nothing to do each frame.
  void OnUpdate() override {}
  void registAddScenes() override;

 private:
  Routine PretreatScene();
  // The screens below that do not hand the back key on would act under the open view: it takes
  // the key itself while it is open.
  bool takeBackKey();
  void OpenInternal(Ptr<proto::SphrInfo> info, bool is_reward, bool is_new);
  void OnEndOpenAnim();
  void OnEndCloseAnim();
  bool isAnyPlaying() const;
  void fillIcon();
  void onChangeLock(bool is_lock);
  void onLockReply(const proto::CommonReceiveData& cmndata, bool is_lock);
  void dispBeltWindow(std::string text);
  // Whether the lock and fusion buttons are offered for the shown sphere.
  bool isOwnedChalice() const;
  void prepareFusionWindow(cmn::CmnWindowFusion& window) const;
  void closeFusionWindow();

  Ref<SceneObject> sphrParent;
  Ref<SphrInfoLevel> sphrInfoLevel;
  Ref<SphrInfoEquipLimit> equipLimit;
  Ref<SphrInfoCost> cost;
  Ref<SphrInfoSkill> skill;
  Ref<SphrInfoProtect> protect;
  Ref<SphrInfoWayToUse> wayToUse;
  Ref<SphrInfoRarity> rarity;
  Ref<SphrInfoOverPower> overPower;
  Ref<SphrInfoProtectBtn> protectBtn;
  Ref<SphrInfoDecideBtn> decideBtn;
  Ref<SphrInfoExpBar> expBar;
  Ref<SceneObject> cmnWindowParent;
  std::vector<Ref<cardinfo::CardInfo_InOut>> UIInouts;
  Ref<cmn::CmnWindowFusion> fusionWindow;
  Ref<common::Sphere10_00> sphrIcon;
  Ptr<proto::SphrInfo> m_sphr_info;
  Ptr<const SphrCsvData> m_sphr_csv_data;
  bool m_is_open = false;
  bool m_is_wait_recv = false;

 public:
  Event<> onOpen;
  Event<> onClose;
  MoveQuery onMoveExpOrEvo;

 private:
  // Holds the panels and their shade. Their slides only fade them, so the closed screen would
  // otherwise still take the touches meant for the screen below.
  Ref<SceneObject> m_view;
  // Made only once the view is first shown, so they are held here rather than reached as the
  // single instances of their types.
  Ref<SphrInfoBackBtn> m_back_btn;
  Ref<SphrInfoLvMaxStateChangeBtn> m_lv_max_btn;
  // The sphere whose lock or unlock is on its way, until its answer.
  Ptr<proto::SphrInfo> m_lock_target;
  // Counts the openings asked for: only the last one asked is shown, whichever sphere's skill
  // numbers are ready first.
  int32_t m_open_serial = 0;
  bool m_is_reward = false;
  bool m_is_new = false;
  bool m_is_making_window = false;
  ::battle::SkillParameterCacheRunner::Run m_skill_cache;

  COMPONENT(SphrInfoScene, SceneBaseBehaviour,
            BIND(sphrParent, sphrInfoLevel, equipLimit, cost, skill, protect, wayToUse, rarity,
                 overPower, protectBtn, decideBtn, expBar, cmnWindowParent, UIInouts, m_view,
                 m_back_btn, m_lv_max_btn));
};

}  // namespace ui::sphrinfo
