#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/cards/buddies.h"
#include "net/api/records/card.h"
#include "net/api/records/envelope.h"
#include "net/api/records/reward.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/singleton/singleton.h"

class SoundData2D;
namespace ui::common {
class BarBase;
}
namespace ui::cardinfo {
class CardInfo_InOut;
}

namespace ui::buddyinfo {

// The detail view of one buddy, which the screens that list buddies keep beside their own scene
// "BuddyInfo" and open over themselves.
class BuddyInfoScene : public TComponentSingleton<BuddyInfoScene> {
 public:
  NAMED_ENUM(MODE, int32_t, STATUS, PROFILE);
  static constexpr std::string_view kScene = "BuddyInfo";

  // An owned buddy; nothing when it is not in the box.
  void Open(int64_t uniqid);
  // A reward view hides the lock and decide buttons.
  void Open(Ptr<proto::BuddyInfo> info, bool is_reward, bool is_new);
  void Open(const proto::DeckBuddyInfo& deck_buddy_info);
  // A reward: the buddy at the level that it came with, as a reward view.
  void Open(const proto::RewardInfo& reward, bool is_new, bool is_lv_max_btn);
  void OpenFromBuddyID(int32_t buddyid);
  void Close();

  bool isOpen() const { return m_is_open; }
  bool isWaitRecv() const { return m_is_wait_recv; }
  const Ptr<proto::BuddyInfo>& buddyInfo() const { return _buddyInfo; }
  MODE displayMode() const { return _displayMode; }

  void setMode(MODE mode);
  void onChangeLock(bool is_lock);
  void onBuddyLock(const proto::CommonReceiveData& cmn_data);
  void onBuddyUnlock(const proto::CommonReceiveData& cmn_data);

  void onClickStatus() { setMode(MODE::STATUS); }
  void onClickProfile() { setMode(MODE::PROFILE); }
  void onClickSwitch() { setMode(_displayMode == MODE::STATUS ? MODE::PROFILE : MODE::STATUS); }
  void onClickProtect();
  void onClickBack() { Close(); }
  void onClickPlayVoice();

  Action onOpen;
  Action onClose;

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void OpenInternal(bool is_reward);
  void updateSkills();
  void updateLock();
  void dispBeltWindow(std::string text);
  void OnEndOpenAnim();
  void OnEndCloseAnim();
  bool anyPlaying() const;
  bool takeBackKey();
  void stopVoice();

  std::vector<Ref<ui::cardinfo::CardInfo_InOut>> UIInouts;
  Ref<SceneObject> buddyParent, lockIcon, protectBtn, statusGrp, profileGrp;
  Ref<Label> nameLbl, levelLbl, levelMaxLbl, passiveSkillName, passiveSkillInfo, illustLbl, cvLbl,
      bgLbl, protectLbl, switchLbl;
  Ref<ui::common::BarBase> expBar;
  std::vector<Ref<Sprite>> overPowersprites;
  std::vector<Ref<Label>> skillNameLbl, skillCostLbl, skillInfoLbl;

  Ptr<proto::BuddyInfo> _buddyInfo;
  Ptr<const BuddyCsvData> buddyCsvData;
  MODE _displayMode = MODE::STATUS;
  bool m_is_open = false;
  bool m_is_wait_recv = false;
  std::vector<int32_t> voiceIDList;
  Ptr<SoundData2D> voiceData;
  battle::SkillParameterCacheRunner::Run skillParameterCache;

  COMPONENT(BuddyInfoScene, OZMComponent,
            BIND(UIInouts, buddyParent, lockIcon, protectBtn, statusGrp, profileGrp, nameLbl,
                 levelLbl, levelMaxLbl, passiveSkillName, passiveSkillInfo, illustLbl, cvLbl, bgLbl,
                 protectLbl, switchLbl, expBar, overPowersprites, skillNameLbl, skillCostLbl,
                 skillInfoLbl),
            HANDLERS(onClickSwitch, onClickProtect, onClickBack, onClickPlayVoice));
};

}  // namespace ui::buddyinfo
