#include "collection/buddyinfo/buddy_info_scene.h"

#include "app/sound/sound_data.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/proto_mgr.h"
#include "rules/card_rules.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/ui_host.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoScene);

namespace ui::buddyinfo {

namespace {

Ptr<const SkillCsvData> playerSkill(int32_t id) {
  return id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(id) : nullptr;
}

// The numbers of a description come from the rules.
std::string skillText(const Ptr<const SkillCsvData>& skill, int32_t level) {
  return battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, level);
}

void setText(const Ref<Label>& label, std::string_view text) {
  if (label) label->set_text(text);
}

}  // namespace

void BuddyInfoScene::onCreate() {
  TComponentSingleton::onCreate();
  UiHost::back_key += bind(this, &BuddyInfoScene::takeBackKey);
  api().onBuddyLock += bind(this, &BuddyInfoScene::onBuddyLock);
  api().onBuddyUnlock += bind(this, &BuddyInfoScene::onBuddyUnlock);
}

void BuddyInfoScene::onFirstFrame() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_CardInfo00", "Bg_BuddyInfo00", this);
  if (m_is_open) return;
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) part->object()->setActive(false);
  object()->setActive(false);
}

void BuddyInfoScene::onFrame() {
  if (voiceData && (!voiceData->isValid() || voiceData->isEnd())) stopVoice();
}

void BuddyInfoScene::onDestroyed() {
  UiHost::back_key.removeAll(this);
  api().onBuddyLock.removeAll(this);
  api().onBuddyUnlock.removeAll(this);
  stopVoice();
  TComponentSingleton::onDestroyed();
}

void BuddyInfoScene::Open(int64_t uniqid) { Open(cardMgr().GetBuddyInfo(uniqid), false, false); }

void BuddyInfoScene::Open(Ptr<proto::BuddyInfo> info, bool is_reward, bool /*is_new*/) {
  if (!info) return;
  // A record without its master row has nothing to show.
  if (!BuddyDataContainer::Instance()->getBuddyCsvData(info->buddyid)) return;
  m_is_open = true;
  _buddyInfo = std::move(info);
  // The pre-computation runs on this screen, which must be awake for it.
  object()->setActive(true);
  skillParameterCache = battle::SkillParameterCacheRunner::StartBuddyInfo(
      {_buddyInfo}, this, bind(this, [this, is_reward](bool) { OpenInternal(is_reward); }));
}

void BuddyInfoScene::Open(const proto::DeckBuddyInfo& deck_buddy_info) {
  if (deck_buddy_info.buddyid == 0) return;
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = deck_buddy_info.buddyid;
  info->lv = deck_buddy_info.lv;
  Open(info, true, false);
}

void BuddyInfoScene::Open(const proto::RewardInfo& reward, bool /*is_new*/,
                          bool /*is_lv_max_btn*/) {
  if (reward.reward_typeid == 0) return;
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = reward.reward_typeid;
  info->lv = reward.card_lv;
  Open(info, true, false);
}

void BuddyInfoScene::OpenFromBuddyID(int32_t buddyid) {
  if (buddyid == 0) return;
  auto info = makePtr<proto::BuddyInfo>();
  info->buddyid = buddyid;
  info->lv = 1;
  Open(info, true, false);
}

void BuddyInfoScene::OpenInternal(bool is_reward) {
  buddyCsvData = BuddyDataContainer::Instance()->getBuddyCsvData(_buddyInfo->buddyid);
  if (!buddyCsvData) return;
  object()->setActive(true);
  stopVoice();
  const BuddyCsvData& row = *buddyCsvData;
  if (buddyParent) {
    if (const Ref<ui::common::BuddyIcon30_00> icon =
            buddyParent->getComponentInChildren<ui::common::BuddyIcon30_00>(Search::All)) {
      icon->setDataFromBuddyInfo(_buddyInfo);
    }
  }
  setText(nameLbl, row.name);
  setText(levelLbl, std::to_string(_buddyInfo->lv));
  setText(levelMaxLbl, std::to_string(row.lv_max));
  if (expBar) {
    const int32_t sum = _buddyInfo->now_lv_exp + _buddyInfo->next_lv_exp;
    const float value = _buddyInfo->lv >= row.lv_max ? 1.0f
                        : sum < 1                    ? 0.0f
                                  : static_cast<float>(_buddyInfo->now_lv_exp) / sum;
    expBar->setValue(value);
  }
  for (size_t i = 0; i < overPowersprites.size(); ++i) {
    if (!overPowersprites[i]) break;
    overPowersprites[i]->set_spriteName(fmt::format("GachaRe_BuddyRarity_{:02}_{:02}", 1,
                                                    std::cmp_less(i, row.limit_count) ? 1 : 0));
  }
  updateSkills();
  setText(illustLbl, row.author);
  setText(cvLbl, row.voicer);
  setText(bgLbl, StrTable::convTag(row.flavor_text));

  if (protectBtn) protectBtn->setActive(!is_reward);
  updateLock();

  voiceIDList.clear();
  for (const int32_t id : row.voices) {
    if (id > 0 && std::ranges::find(voiceIDList, id) == voiceIDList.end() &&
        Sound::isPlayableSound(id)) {
      voiceIDList.push_back(id);
    }
  }
  setMode(MODE::STATUS);
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) part->object()->setActive(true);
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(UI_InOut::ANIMATION::In, bind(this, &BuddyInfoScene::OnEndOpenAnim));
  }
  m_is_open = true;
  m_is_wait_recv = false;
}

void BuddyInfoScene::updateSkills() {
  const BuddyCsvData& row = *buddyCsvData;
  const int32_t lv = _buddyInfo->lv;
  if (const Ptr<const SkillCsvData> passive = playerSkill(row.skill_id.passive_skillid)) {
    setText(passiveSkillName, passive->name);
    setText(passiveSkillInfo, skillText(passive, lv));
  } else {
    setText(passiveSkillName, "");
    setText(passiveSkillInfo, StrTable::format(StrTable::CARD_INFO, 0, 0));
  }
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
    const BuddyCsvData::SKILL skill = table.GetSkill(row, i);
    const Ptr<const SkillCsvData> data = playerSkill(skill.skillid);
    const auto label = [](const std::vector<Ref<Label>>& labels, int32_t at) {
      return at < std::ssize(labels) ? labels[at] : Ref<Label>();
    };
    if (!data) {
      setText(label(skillNameLbl, i), "");
      setText(label(skillCostLbl, i), "");
      setText(label(skillInfoLbl, i), StrTable::format(StrTable::CARD_INFO, 0, 0));
      continue;
    }
    setText(label(skillNameLbl, i), data->name);
    setText(label(skillCostLbl, i),
            StrTable::format(StrTable::CARD_INFO, 150, 0, skill.gauge_cost) + "  " +
                StrTable::format(StrTable::CARD_INFO, 150, 1, skill.charge_turn));
    const bool own = row.GetSkillID(i) != 0;
    const int32_t release = skill.release_lv;
    std::string text;
    if (own && lv >= release) {
      text = skillText(data, lv);
    } else if (own) {
      text = StrTable::format(StrTable::CARD_FUSION, 4, 0, release, skillText(data, release));
    } else if (lv >= release) {
      text = StrTable::format(StrTable::CARD_FUSION, 4, 2, table.GetMissingLimit(row, i),
                              skillText(data, lv));
    } else {
      text = StrTable::format(StrTable::CARD_FUSION, 4, 3, table.GetMissingLimit(row, i), release,
                              skillText(data, release));
    }
    setText(label(skillInfoLbl, i), text);
  }
}

void BuddyInfoScene::updateLock() {
  const bool locked = _buddyInfo && _buddyInfo->is_lock != 0;
  if (lockIcon) lockIcon->setActive(locked);
  // The button names what a press does.
  setText(protectLbl, StrTable::format(StrTable::CARD_INFO, 10, locked ? 23 : 22));
}

void BuddyInfoScene::Close() {
  stopVoice();
  for (const Ref<ui::cardinfo::CardInfo_InOut>& part : UIInouts) {
    part->ChangeInOut(UI_InOut::ANIMATION::Out, bind(this, &BuddyInfoScene::OnEndCloseAnim));
  }
  if (UIInouts.empty()) OnEndCloseAnim();
}

bool BuddyInfoScene::anyPlaying() const {
  return std::ranges::any_of(UIInouts, [](const auto& part) { return part->IsPlaying(); });
}

void BuddyInfoScene::OnEndOpenAnim() {
  if (anyPlaying()) return;
  if (onOpen) onOpen();
}

void BuddyInfoScene::OnEndCloseAnim() {
  if (anyPlaying() || !m_is_open) return;
  m_is_open = false;
  object()->setActive(false);
  if (onClose) onClose();
}

bool BuddyInfoScene::takeBackKey() {
  if (!m_is_open) return false;
  Close();
  return true;
}

void BuddyInfoScene::setMode(MODE mode) {
  _displayMode = mode;
  if (statusGrp) statusGrp->setActive(mode == MODE::STATUS);
  if (profileGrp) profileGrp->setActive(mode == MODE::PROFILE);
  // The switch names the view that a press shows.
  setText(switchLbl, StrTable::format(StrTable::CARD_INFO, 10, mode == MODE::STATUS ? 24 : 25));
}

void BuddyInfoScene::onClickProtect() { onChangeLock(!(_buddyInfo && _buddyInfo->is_lock)); }

void BuddyInfoScene::onChangeLock(bool is_lock) {
  if (!m_is_open || !_buddyInfo || m_is_wait_recv) return;
  const bool locked = _buddyInfo->is_lock != 0;
  if (is_lock && !locked) {
    api().BuddyLockSend({_buddyInfo->uniqid});
  } else if (!is_lock && locked) {
    api().BuddyUnlockSend({_buddyInfo->uniqid});
  } else {
    return;
  }
  m_is_wait_recv = true;
}

void BuddyInfoScene::onBuddyLock(const proto::CommonReceiveData& cmn_data) {
  m_is_wait_recv = false;
  if (cmn_data.res_code < 0)
    return DialogMgr::Instance()->openErrorDialogDefault(cmn_data.res_str,
                                                         ERROR_DIALOG_CB::GOTO_TITLE);
  ScreenEffectMgr::Instance()->waitWall();
  if (_buddyInfo) _buddyInfo->is_lock = 1;
  updateLock();
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, 20));
}

void BuddyInfoScene::onBuddyUnlock(const proto::CommonReceiveData& cmn_data) {
  m_is_wait_recv = false;
  if (cmn_data.res_code < 0)
    return DialogMgr::Instance()->openErrorDialogDefault(cmn_data.res_str,
                                                         ERROR_DIALOG_CB::GOTO_TITLE);
  ScreenEffectMgr::Instance()->waitWall();
  if (_buddyInfo) _buddyInfo->is_lock = 0;
  updateLock();
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, 21));
}

void BuddyInfoScene::dispBeltWindow(std::string text) {
  // Without a belt nothing else would take the waiting wall down.
  if (text.empty()) return ScreenEffectMgr::Instance()->clearWaitWall();
  DialogMgr::Instance()->openBeltDialog(
      std::move(text), {}, [] { ScreenEffectMgr::Instance()->clearWaitWall(); }, object());
}

void BuddyInfoScene::onClickPlayVoice() {
  if (voiceIDList.empty()) return;
  const int32_t pick = Random::range(0, static_cast<int32_t>(voiceIDList.size()));
  voiceData = Sound::onShotVoice(voiceIDList.at(pick), 1.0f);
}

void BuddyInfoScene::stopVoice() {
  if (voiceData) std::exchange(voiceData, nullptr)->release();
}

}  // namespace ui::buddyinfo
