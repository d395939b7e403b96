/*
 * Declares a singleton with three groups of calls: fills that put a skill into a panel, shows that
 * switch a panel on or off, and placement for the whole set at once. Filling and showing are
 * separate steps, and for cards the type passed to each picks the panel. The panels are kept in
 * typed fields for the targeted calls and again in a base class list for the calls that treat them
 * alike.
 */
#pragma once

#include "battle/hud/skillinfo/burst_skill_grant_info_panel.h"
#include "battle/hud/skillinfo/grail_sphr_skill_info_panel.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "battle/hud/skillinfo/summon_token_panels.h"
#include "shared/global/global.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

class DravelSelectCard;
class Hand;
class Buddy;
class BurstSkill;

// The one panel of each kind that explains a held item's skill, and the routing of every fill,
// show and placement to it. The battle's presentation makes it and takes it down with itself.
class SkillInfoPanelMgr : public TSingleton<SkillInfoPanelMgr> {
 public:
  // The values index TEMPLATES, so both must keep the same order: BURST_GRANT is 6 and finds
  // "Party_BurstSkillGrantInfoPanel". A kind added without a name would still compile and get an
  // empty one.
  NAMED_ENUM(KIND, int32_t, SKILL, HOLD, TOKEN, GRAIL_SPHR, BURST_BUFF, BURST, BURST_GRANT, SUMMON,
             sizeof_KIND);
  static constexpr std::array<std::string_view, toInt(KIND::sizeof_KIND)> TEMPLATES{
      "Party_SkillInfoPanel",           "Party_HoldSkillInfoPanel",
      "Party_TokenSkillInfoPanel",      "Party_GrailSphrSkillInfoPanel",
      "Party_BurstBuffSkillInfoPanel",  "Party_BurstSkillInfoPanel",
      "Party_BurstSkillGrantInfoPanel", "Party_AlInfoPanel"};

  bool initialize();
  void release();
  void update();
  // True as soon as the loads have been started; single panels may still be missing.
  bool isInitialized() const { return m_initialized; }

  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
           BATTLE5_SPHR_SLOT sphr_slot);
  // The fill that belongs to show() with a curse or bless card, since show() sends those two types
  // to the hold panel.
  void setHold(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
               BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index);
  void setBurstBuff(BATTLE5_MEMBER_TYPE member_type);
  void setBurst(BATTLE5_MEMBER_TYPE member_type, BATTLE5_BURST_SKILL_SLOT skill_slot);
  void setToken(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                BATTLE5_SPHR_SLOT sphr_slot);
  void setBurstGrant(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type);
  void set(TEAMBATTLE_GIMMICK_TYPE type);
  void setGrailSphr(const proto::SphrInfo& sphr_info);
  void setSummonsSkill(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type);
  void setSummonInfoFromHand(const Hand* hand);
  void setFromHand(const Hand* hand);
  void setFromSelectCard(const DravelSelectCard* selectcard);
  void setFromBuddy(const Buddy* buddy);
  void setFromBurstSkill(const BurstSkill* buddyskill);

  void show(bool is_show, BATTLE5_CARD_TYPE card_type);
  void showGrailSphr(bool is_show);
  void showBurstBuff(bool is_show);
  void showBurst(bool is_show);
  void showSummonInfo(bool is_show);
  void hide();
  void notifyUserAttack() { hide(); }
  bool isShow() const;

  void initPos();
  void setTransform(Ref<SceneObject> trans, bool is_offset, bool is_scale);
  void setLocalPos(Vec3 pos);
  void addRevisePos();

  // The shift that kept a panel inside the screen, for another panel to follow. It is one value
  // for all, so the last panel to write it wins; initialize() sets it back to zero.
  Vec3 reviseSkillInfo() const { return m_revise_skill_info; }
  void set_reviseSkillInfo(Vec3 revise) { m_revise_skill_info = revise; }

  // This and the getters below return null until the panel in question has arrived, and again
  // after release().
  Ref<SkillInfoPanel> skill_panel() const { return m_skillinfopanel; }
  Ref<HoldSkillInfoPanel> hold_panel() const { return m_hold_skillinfopanel; }
  Ref<BurstBuffSkillInfoPanel> burstbuff_panel() const { return m_burstbuff_skillinfopanel; }
  Ref<BurstSkillInfoPanel> burst_panel() const { return m_burst_skillinfopanel; }
  Ref<TokenSkillInfoPanel> token_panel() const { return m_token_skillinfopanel; }
  Ref<SummonSkillInfoPanel> summon_panel() const { return m_summon_skillinfopanel; }
  Ref<GrailSphrSkillInfoPanel> grailsphr_panel() const { return m_grailsphr_skillinfopanel; }
  Ref<BurstSkillGrantInfoPanel> burst_grant_panel() const { return m_burst_skill_grantinfopanel; }

 private:
  // Defined in the .cpp file, where it is instantiated; a call from another file would find no
  // definition.
  template <class T>
  void request(KIND kind, Ref<T>& field);
  void listPanels();
  // Visits the panels that have arrived, in list order, and none outside the time between
  // initialize() and release(). The function passed in must not lead to listPanels() or release(),
  // as both change the vector under the loop.
  template <class F>
  void each(F f) const {
    if (!m_initialized) return;
    for (const auto& panel : m_skillinfopanels) {
      if (panel) f(*panel);
    }
  }

  bool m_initialized = false;
  Ref<SkillInfoPanel> m_skillinfopanel;
  Ref<HoldSkillInfoPanel> m_hold_skillinfopanel;
  Ref<TokenSkillInfoPanel> m_token_skillinfopanel;
  Ref<GrailSphrSkillInfoPanel> m_grailsphr_skillinfopanel;
  Ref<BurstBuffSkillInfoPanel> m_burstbuff_skillinfopanel;
  Ref<BurstSkillInfoPanel> m_burst_skillinfopanel;
  Ref<BurstSkillGrantInfoPanel> m_burst_skill_grantinfopanel;
  Ref<SummonSkillInfoPanel> m_summon_skillinfopanel;
  // Null entries stand for panels still loading.
  std::vector<Ref<SkillInfoPanelBase>> m_skillinfopanels;
  Vec3 m_revise_skill_info{};
};

}  // namespace ui::battle
