#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/buddyinfo/buddy_info_buttons.h"
#include "collection/info/fusion_handover.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/cards/buddies.h"
#include "net/api/records/card.h"
#include "net/api/records/envelope.h"
#include "net/api/records/reward.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/buddy_tables.h"

class SoundData2D;
namespace ui::common {
class BarBase;
class BuddyIcon30_00;
}  // namespace ui::common
namespace ui::cardinfo {
class CardInfo_InOut;
class CardEnlargedImage;
}  // namespace ui::cardinfo
namespace ui::cmn {
class CmnWindowFusion;
}

namespace ui::buddyinfo {

class BuddyInfoList;
class BuddyInfoLevel;
class BuddyInfoExpBar;
class BuddyInfoOverPower;

// The detail view of one buddy, which the screens that list buddies keep beside their own scene
// "BuddyInfo" and open over themselves.
class BuddyInfoScene : public TSceneBaseBehaviourSingleton<BuddyInfoScene> {
 public:
  NAMED_ENUM(MODE, int32_t, STATUS, PROFILE);
  static constexpr std::string_view kScene = "BuddyInfo";
  using BuddyState = BuddyInfoLvMaxStateChangeBtn::BuddyState;

  // An owned buddy; nothing when it is not in the box.
  void Open(int64_t uniqid);
  // A reward view hides the lock and decide buttons.
  void Open(Ptr<proto::BuddyInfo> info, bool is_reward, bool is_new);
  void Open(const proto::DeckBuddyInfo& deck_buddy_info);
  // A reward: the buddy at the level that it came with, as a reward view.
  void Open(const proto::RewardInfo& reward, bool is_new, bool is_lv_max_btn);
  void OpenFromBuddyID(int32_t buddyid);
  void Close();

  // Whether the story menu has stories of that buddy for the player.
  static bool IsEnableStoryInfo(int32_t buddyid);

  bool isOpen() const { return m_is_open; }
  // What the level panel shows.
  int32_t lv() const;
  int32_t lv_max() const;
  // The new mark of each skill slot, since the last evolution.
  const std::array<bool, Const::BURST_SKILL_MAX>& getIsNews() const { return isnews; }
  Ref<cardinfo::CardEnlargedImage> enlargedImage() const { return enlargedImg; }
  Ref<BuddyInfoVoiceBtn> voiceButton() const { return voiceBtn; }
  // The large picture, once it is made.
  Ref<ui::common::BuddyIcon30_00> largePicture() const { return buddyIcon; }
  bool isWaitRecv() const { return m_is_wait_recv; }
  const Ptr<proto::BuddyInfo>& buddyInfo() const { return _buddyInfo; }
  MODE displayMode() const { return _displayMode; }

  void setMode(MODE mode);
  void SetVisibleDecideBtn(bool is_visible);
  void SetDecideBtnType(BuddyInfoDecideBtn::MODE mode);
  void SetVisibleInfoBtn(bool is_visible);
  // After an evolution: marks the skill slots that the new stage brought.
  void SetNewIcon(const proto::BuddyInfo& info, const BuddyCsvData& old_buddy,
                  const BuddyCsvData& new_buddy);
  void onUpdateState(BuddyState state, int32_t limit_count);
  void onChangeLock(bool is_lock);
  void onBuddyLock(const proto::CommonReceiveData& cmn_data);
  void onBuddyUnlock(const proto::CommonReceiveData& cmn_data);

  void onClickStatus() { setMode(MODE::STATUS); }
  void onClickProfile() { setMode(MODE::PROFILE); }
  void onClickPlayVoice();
  void onClickStopVoice() { stopVoice(); }
  void onClickEnlargedBuddy();
  void onClickJumpStoryBtn();
  void onClickJumpBuddyStory();
  void onClickEvoAndExp();
  void onClickExpFusion();
  void onClickEvoFusion();

  void onCreate() override;

  void onDestroyed() override;

 protected:
  Routine PostStart() override;
  void OnUpdate() override;

 public:
  void notifyBack() override;

 protected:
  void registAddScenes() override;

 private:
  Routine PretreatScene();
  // `is_new` changes nothing on the screen.
  void OpenInternal(Ptr<proto::BuddyInfo> info, bool is_reward, bool is_new);
  void fillIcon();
  // The row at that level: the buddy's own, or a later stage's at its level max.
  void prepareFusionWindow();
  void closeFusionWindow();
  // Keeps the story section in view.
  void focusStory();
  void updateLock();
  void onLockReply(const proto::CommonReceiveData& cmn_data, bool is_lock);
  void dispBeltWindow(std::string text);
  // Takes the waiting wall down as a belt closes; made once for every belt.
  static const Action& beltCloseAction();
  void OnEndOpenAnim();
  void OnEndCloseAnim();
  bool anyPlaying() const;
  bool takeBackKey();
  void stopVoice();

  // Set in the scene template.
  Ref<SceneObject> buddyParent;
  Ref<BuddyInfoLevel> buddyInfoLevel;
  Ref<BuddyInfoOverPower> overPower;
  Ref<BuddyInfoProtectBtn> protectBtn;
  Ref<BuddyInfoDecideBtn> decideBtn;
  Ref<BuddyInfoBtn> changeInfoBtn;
  Ref<BuddyInfoExpBar> expBar;
  Ref<BuddyInfoList> infoList;
  Ref<SceneObject> cmnWindowParent;
  std::vector<Ref<ui::cardinfo::CardInfo_InOut>> UIInouts;
  Ref<cardinfo::CardEnlargedImage> enlargedImg;
  Ref<SceneObject> storyBtn;
  Ref<SceneObject> lockIcon;
  Ref<TextureWidget> bgTex;

  Ref<cmn::CmnWindowFusion> fusionWindow;
  Ref<ui::common::BuddyIcon30_00> buddyIcon;
  std::vector<int32_t> voiceIDList;
  Ptr<SoundData2D> voiceData;
  Ptr<proto::BuddyInfo> _buddyInfo;
  Ptr<const BuddyCsvData> buddyCsvData;
  MODE _displayMode = MODE::STATUS;
  std::array<bool, Const::BURST_SKILL_MAX> isnews{};
  bool m_is_open = false;
  bool m_is_wait_recv = false;

 public:
  // Hosts add their listeners, and remove them with `removeAll(this)`.
  Event<> onOpen;
  Event<> onClose;
  info::MoveQuery onMoveExpOrEvo;

 private:
  // The shade behind the panels, and the side buttons that the screen drives itself.
  Ref<SceneObject> m_view;
  Ref<BuddyInfoLvMaxStateChangeBtn> m_lv_max_btn;
  Ref<BuddyInfoVoiceBtn> voiceBtn;
  // The buddy whose lock or unlock is on its way, until its answer.
  Ptr<proto::BuddyInfo> m_lock_target;
  // The panels are sliding in, and `onOpen` is still to come.
  bool m_is_sliding_in = false;
  ::battle::SkillParameterCacheRunner::Run skillParameterCache;

  COMPONENT(BuddyInfoScene, SceneBaseBehaviour,
            BIND(buddyParent, buddyInfoLevel, overPower, protectBtn, decideBtn, changeInfoBtn,
                 expBar, infoList, cmnWindowParent, UIInouts, enlargedImg, storyBtn, lockIcon,
                 bgTex, m_view, m_lv_max_btn, voiceBtn),
            HANDLERS(onClickStatus, onClickProfile, onClickPlayVoice, onClickStopVoice,
                     onClickEnlargedBuddy, onClickJumpStoryBtn, onClickJumpBuddyStory));
};

}  // namespace ui::buddyinfo
