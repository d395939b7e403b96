/*
 * Eight panels are loaded asynchronously, one per kind, and calls about held items are passed on
 * to the panel that fits. initialize() starts the loads and release() destroys what arrived; in
 * between, a fill or show for a panel that has not arrived does nothing, so callers need no check
 * of their own. The card type decides between the card, token and hold panels, and the burst grant
 * panel goes along with the first two. Calls meant for the whole set, such as hide() or initPos(),
 * run over a list that is rebuilt when a late panel comes in.
 */
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/burst_skill.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/hand/hand.h"
#include "ui/factory/ui_mgr.h"

namespace ui::battle {

namespace {

using Card = BATTLE5_CARD_TYPE;

bool isHoldCard(Card card) {
  return card == Card::APPEND_CARD_CURSE || card == Card::APPEND_CARD_BLESS;
}

// Both ends count, and the test compares numeric values, so an enumerator placed between TOKEN1
// and TOKEN10 is taken for a token as well.
bool isTokenCard(Card card) {
  return toInt(card) >= toInt(Card::APPEND_CARD_TOKEN1) &&
         toInt(card) <= toInt(Card::APPEND_CARD_TOKEN10);
}

BATTLE5_MEMBER_TYPE player() { return ::battle::BattleDefs::getPlayerMemberType(); }

}  // namespace

// Asks for one panel and stores it in the field once it arrives. The callback outlives this call,
// so it may refer only to things that last: the field is a member of the manager, and the name
// points into the static TEMPLATES.
template <class T>
void SkillInfoPanelMgr::request(KIND kind, Ref<T>& field) {
  if (field) return;
  // at() throws for a kind outside the table, such as sizeof_KIND.
  const std::string_view name = TEMPLATES.at(toInt(kind));
  UIMgr::create2DAsync(name, Placement(Ref<SceneObject>{}),
                       bind(this, [this, &field, name](Ref<SceneObject> obj) {
                         const Ref<T> panel = UIMgr::componentOf<T>(obj, name);
                         // An object without the expected component leaves the field null, and
                         // fills and shows then skip this kind.
                         if (!panel) return;
                         // The guard at the top sees only a panel that has already arrived. Should
                         // a second load for the same field finish later, its panel takes over and
                         // the object of the first is destroyed here instead of staying in the
                         // scene.
                         if (field) destroy(field->object());
                         field = panel;
                         // A panel that comes after the others joins the list, so that it too is
                         // stepped and hidden, and is prepared as if it had come at once.
                         if (!m_initialized) return;
                         // Decided at compile time, so that the call to InitPanel() is left out
                         // for the other panel types.
                         if constexpr (std::is_same_v<T, BurstSkillGrantInfoPanel>)
                           panel->InitPanel();
                         listPanels();
                       }));
}

// The list holds copies of the fields as they are now, null for a panel still loading, so it has
// to be built again after a field changes.
void SkillInfoPanelMgr::listPanels() {
  m_skillinfopanels = {m_skillinfopanel,
                       m_hold_skillinfopanel,
                       m_token_skillinfopanel,
                       m_grailsphr_skillinfopanel,
                       m_burstbuff_skillinfopanel,
                       m_burst_skillinfopanel,
                       m_burst_skill_grantinfopanel,
                       m_summon_skillinfopanel};
}

// A repeated call changes nothing. The result tells that the loads were started, not that the
// panels are there.
bool SkillInfoPanelMgr::initialize() {
  if (m_initialized) return true;
  m_revise_skill_info = {};
  request(KIND::SKILL, m_skillinfopanel);
  request(KIND::HOLD, m_hold_skillinfopanel);
  request(KIND::TOKEN, m_token_skillinfopanel);
  request(KIND::GRAIL_SPHR, m_grailsphr_skillinfopanel);
  request(KIND::BURST_BUFF, m_burstbuff_skillinfopanel);
  request(KIND::BURST, m_burst_skillinfopanel);
  request(KIND::BURST_GRANT, m_burst_skill_grantinfopanel);
  // A callback that already ran inside request() found m_initialized still false and skipped this
  // step, so it is done here; a panel that comes later gets it in its callback.
  if (m_burst_skill_grantinfopanel) m_burst_skill_grantinfopanel->InitPanel();
  request(KIND::SUMMON, m_summon_skillinfopanel);
  listPanels();
  m_initialized = true;
  return true;
}

// The flag and the list go first, so that each() reaches no panel while the objects are being
// destroyed. delete_() stays last, when the fields are no longer needed.
void SkillInfoPanelMgr::release() {
  m_initialized = false;
  m_skillinfopanels.clear();
  const auto drop = [](auto& field) {
    if (field) destroy(field->object());
    field = nullptr;
  };
  drop(m_skillinfopanel);
  drop(m_hold_skillinfopanel);
  drop(m_token_skillinfopanel);
  drop(m_grailsphr_skillinfopanel);
  drop(m_burstbuff_skillinfopanel);
  drop(m_burst_skillinfopanel);
  drop(m_burst_skill_grantinfopanel);
  drop(m_summon_skillinfopanel);
  delete_();
}

void SkillInfoPanelMgr::update() {
  each([](SkillInfoPanelBase& panel) { panel.update(); });
}

// Fills the token or the card panel and then the grant panel. A curse or bless card is not routed
// to the hold panel from here; that takes setHold().
void SkillInfoPanelMgr::set(BATTLE5_MEMBER_TYPE member_type, Card card_type,
                            BATTLE5_SPHR_SLOT sphr_slot) {
  if (!m_skillinfopanel) return;
  if (isTokenCard(card_type)) {
    setToken(member_type, card_type, sphr_slot);
  } else {
    m_skillinfopanel->set(member_type, card_type, sphr_slot);
  }
  setBurstGrant(member_type, card_type);
}

void SkillInfoPanelMgr::set(TEAMBATTLE_GIMMICK_TYPE type) {
  if (m_skillinfopanel) m_skillinfopanel->set(type);
}

void SkillInfoPanelMgr::setBurstGrant(BATTLE5_MEMBER_TYPE member_type, Card card_type) {
  if (m_burst_skill_grantinfopanel) m_burst_skill_grantinfopanel->set(member_type, card_type);
}

void SkillInfoPanelMgr::setGrailSphr(const proto::SphrInfo& sphr_info) {
  if (m_grailsphr_skillinfopanel) m_grailsphr_skillinfopanel->set(sphr_info);
}

void SkillInfoPanelMgr::showGrailSphr(bool is_show) {
  if (m_grailsphr_skillinfopanel) m_grailsphr_skillinfopanel->show(is_show);
}

void SkillInfoPanelMgr::setHold(BATTLE5_MEMBER_TYPE member_type, Card card_type,
                                BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index) {
  if (m_hold_skillinfopanel) {
    m_hold_skillinfopanel->set(member_type, card_type, sphr_slot, append_card_index);
  }
}

void SkillInfoPanelMgr::setToken(BATTLE5_MEMBER_TYPE member_type, Card card_type,
                                 BATTLE5_SPHR_SLOT sphr_slot) {
  if (m_token_skillinfopanel) m_token_skillinfopanel->set(member_type, card_type, sphr_slot);
}

void SkillInfoPanelMgr::setSummonsSkill(BATTLE5_MEMBER_TYPE member_type, Card card_type) {
  if (m_summon_skillinfopanel) m_summon_skillinfopanel->set(member_type, card_type);
}

void SkillInfoPanelMgr::setSummonInfoFromHand(const Hand* hand) {
  if (hand) setSummonsSkill(player(), hand->card_type());
}

void SkillInfoPanelMgr::showSummonInfo(bool is_show) {
  if (m_summon_skillinfopanel) m_summon_skillinfopanel->show(is_show);
}

void SkillInfoPanelMgr::setBurstBuff(BATTLE5_MEMBER_TYPE member_type) {
  if (m_burstbuff_skillinfopanel) m_burstbuff_skillinfopanel->set(member_type);
}

void SkillInfoPanelMgr::setBurst(BATTLE5_MEMBER_TYPE member_type,
                                 BATTLE5_BURST_SKILL_SLOT skill_slot) {
  if (m_burst_skillinfopanel) m_burst_skillinfopanel->set(member_type, skill_slot);
}

void SkillInfoPanelMgr::setFromHand(const Hand* hand) {
  if (!hand) return;
  set(player(), hand->card_type(), hand->sphr_slot());
  setBurstGrant(player(), hand->card_type());
}

// Curse and bless cards need their append_card_index, which set() does not take, so they branch
// off to setHold() and leave the grant panel alone, as show() does for them. The member comes from
// the card and not from player().
void SkillInfoPanelMgr::setFromSelectCard(const DravelSelectCard* selectcard) {
  if (!selectcard) return;
  if (isHoldCard(selectcard->card_type())) {
    return setHold(selectcard->member_type(), selectcard->card_type(), selectcard->sphr_slot(),
                   selectcard->append_card_index());
  }
  set(selectcard->member_type(), selectcard->card_type(), selectcard->sphr_slot());
}

// The buddy serves as a null check only: the panel is filled by member type, so it does not matter
// which buddy was passed.
void SkillInfoPanelMgr::setFromBuddy(const Buddy* buddy) {
  if (buddy) setBurstBuff(player());
}

void SkillInfoPanelMgr::setFromBurstSkill(const BurstSkill* buddyskill) {
  if (buddyskill) setBurst(player(), buddyskill->skill_slot());
}

// Picks the panel by card type: APPEND_CARD_TOKEN1 switches the token panel and then the grant
// panel, while APPEND_CARD_CURSE switches the hold panel alone. If the token or card panel has not
// arrived, the return comes before the grant panel, which has no panel to stand beside.
void SkillInfoPanelMgr::show(bool is_show, Card card_type) {
  if (isHoldCard(card_type)) {
    if (m_hold_skillinfopanel) m_hold_skillinfopanel->show(is_show);
    return;
  }
  if (isTokenCard(card_type)) {
    if (!m_token_skillinfopanel) return;
    m_token_skillinfopanel->show(is_show);
  } else {
    if (!m_skillinfopanel) return;
    m_skillinfopanel->show(is_show);
  }
  // Beside the card's panel, moved as that panel was to stay on screen.
  if (m_burst_skill_grantinfopanel) m_burst_skill_grantinfopanel->show(is_show);
}

void SkillInfoPanelMgr::showBurstBuff(bool is_show) {
  if (m_burstbuff_skillinfopanel) m_burstbuff_skillinfopanel->show(is_show);
}

void SkillInfoPanelMgr::showBurst(bool is_show) {
  if (m_burst_skillinfopanel) m_burst_skillinfopanel->show(is_show);
}

void SkillInfoPanelMgr::hide() {
  each([](SkillInfoPanelBase& panel) { panel.show(false); });
}

// False before initialize() and after release(), since each() then visits nothing. After the first
// shown panel the others are still visited but no longer asked.
bool SkillInfoPanelMgr::isShow() const {
  bool shown = false;
  each([&](SkillInfoPanelBase& panel) { shown = shown || panel.is_show(); });
  return shown;
}

void SkillInfoPanelMgr::initPos() {
  each([](SkillInfoPanelBase& panel) { panel.initPos(); });
}

void SkillInfoPanelMgr::setTransform(Ref<SceneObject> trans, bool is_offset, bool is_scale) {
  each([&](SkillInfoPanelBase& panel) {
    SceneObjectMgr::setTransform(panel.object(), trans, is_offset, is_scale);
    // Comes after setTransform(), so that whatever depth that call leaves is overwritten.
    panel.object()->setLocalZ(0);
  });
}

void SkillInfoPanelMgr::setLocalPos(Vec3 pos) {
  each([pos](SkillInfoPanelBase& panel) { panel.object()->set_localPosition(pos); });
}

void SkillInfoPanelMgr::addRevisePos() {
  each([](SkillInfoPanelBase& panel) { panel.addRevisePos(); });
}

}  // namespace ui::battle
