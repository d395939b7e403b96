/*
 * Lets one chalice sphere be reserved for each commander during an attack. Initialize() comes
 * first: it finds out whether a grail sphere is carried at all and links the buttons to their
 * groups. Open() then fills the groups from the commander panels, and a press travels from button
 * to group to setReservedSphr(), which changes the icon beside the panel and sends the mark back
 * to the buttons. In a room the press goes to BattlesvMgr instead. At the phase's end the window
 * closes and each group's Exec() spends the hand's flags and, outside a room, tells the rules.
 */
#include "battle/hud/spheres/sphr_select_window.h"

#include "app/input/input_mgr.h"
#include "battle/commands/battle_result_cmd_solo_function.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/sphere_icons.h"

namespace ui::battle {

REGISTER_COMPONENT(SphrSelectBtn);
REGISTER_COMPONENT(SphrSelectGroup);
REGISTER_COMPONENT(SphrSelectReservedIcon);
REGISTER_COMPONENT(SphrSelectWindow);

namespace bt = ::battle;

// Members without dravel data are turned away here, so callers can use member->dravel without
// testing it again.
Ptr<bt::MemberData> commanderMemberOf(DRAVEL_TYPE type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params && type != DRAVEL_TYPE::NULL_ ? params->getMemberData(type) : nullptr;
  return member && member->dravel ? member : nullptr;
}

Ptr<bt::MemberData> commanderMemberOf(BATTLE5_MEMBER_TYPE type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(type) : nullptr;
  return member && member->dravel ? member : nullptr;
}

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;
using Defs = bt::BattleDefs;

constexpr int32_t kHandSelectSe = 1003003;

constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";

// Indexes count from 0 and slots from 1: index 2 is the slot of value 3. The way back, toInt(slot)
// - 1, holds only for a slot other than NONE.
Sphr slotOf(int32_t index) { return static_cast<Sphr>(index + 1); }

// The sphere record of slot `index` of the deck, when there is one there.
Ptr<const proto::SphrInfo> sphereAt(const bt::MemberData& member, int32_t index) {
  // The deck data has to be there, as it is not tested. A sphere that is not valid counts as an
  // empty slot.
  const auto sphere = member.dravel->deck_data->getSphrBattleData(slotOf(index));
  return sphere && sphere->isValid() ? sphere->info : nullptr;
}

// The record itself is not asked for its kind: the sphere table is searched by the record's id,
// and a missing record or row means no chalice.
bool isChalice(const Ptr<const proto::SphrInfo>& info) {
  const auto row = info ? SphrContainer::Instance()->getData(info->sphrid) : nullptr;
  return row && row->type == SPHR_TYPE::CHALICE;
}

// The commander's face, in its burst look while it is in burst; a state that it does not know
// leaves the face as it was.
void showFace(const bt::MemberData& member, DRAVEL_TYPE type, Sprite& normal, Sprite& burst) {
  using State = USER_BURST_GAUGE_STATE;
  const State state = member.dravel->burst_state;
  if (state != State::NONE && state != State::NORMAL && state != State::BURST &&
      state != State::BREAK) {
    return;
  }
  // BREAK shows the normal face, like NONE and NORMAL. Only the sprite being shown gets a new
  // name: type 3 in burst gives "Battle_T_GrailSphr_Icon03".
  const bool is_burst = state == State::BURST;
  normal.object()->setActive(!is_burst);
  burst.object()->setActive(is_burst);
  if (is_burst) {
    burst.set_spriteName(formatText(SphrSelectGroup::BURST_DRAVEL_ICON_SPRITE_FMT, toInt(type)));
  } else {
    normal.set_spriteName(formatText(SphrSelectGroup::DRAVEL_ICON_SPRITE_FMT, toInt(type)));
  }
}

// A sphere icon made for a slot or a reserved icon: its own touch box is off, as the button
// takes the touches.
Ref<common::Sphere20_00> adoptSphereIcon(Ref<SceneObject> obj) {
  const auto icon = UIMgr::componentOf<common::Sphere20_00>(obj, kSphereIconTemplate);
  if (!icon) return nullptr;
  for (const auto& box : obj->getComponentsInChildren<BoxCollider>(Search::All)) {
    box->set_enabled(false);
  }
  return icon;
}

}  // namespace

// A sphere slot.

void SphrSelectBtn::SetSphrIocn(DRAVEL_TYPE type, int32_t index) {
  const auto member = commanderMemberOf(type);
  if (!member) return;
  // Filling a slot drops its reservation mark, so a mark lasts no longer than the next Open() that
  // fills this group.
  set_isReady(false);
  dravelType = type;
  sphrSlot = slotOf(index);
  is_used = false;
  sphrInfo = sphereAt(*member, index);
  if (!sphrInfo) {
    // The icon is hidden, not destroyed, so that it can serve again when the slot is filled later.
    if (sphrIcon) sphrIcon->object()->setActive(false);
    turnCountObj->setActive(false);
    disableObj->setActive(false);
    emptyIcon->setActive(true);
    return;
  }
  const bool chalice = isChalice(sphrInfo);
  const auto& hands = *member->dravel->hands_data;
  // Despite its name, is_used means that the sphere can be reserved now; onClick() and the
  // window's isUseSphere() go by it.
  is_used = chalice && hands.is_use_grailsphr.at(index);
  emptyIcon->setActive(false);
  createSphrIcon();
  // On first use the icon may not have arrived yet. This call then does nothing, and the callback
  // in createSphrIcon() repeats it.
  setSphrIcon(is_used);
  // A chalice sphere that cannot be played yet shows how long it still waits.
  const auto slot = hands.getHandSlot(BATTLE5_CARD_TYPE::NONE, sphrSlot);
  const bool waits = chalice && slot && !slot->hand.isUse();
  // The counter and the disabled mark exclude each other. A waiting chalice with a hand count of 1
  // and a param of 3 shows the counter with 3; with a param of 0 it shows the disabled mark
  // instead.
  const bool counts = waits && slot->hand.count >= 1 && slot->hand.play_cond.param > 0;
  turnCountObj->setActive(counts);
  disableObj->setActive(waits && !counts);
  if (counts) {
    turnCountLbl->set_text(
        StrTable::format(StrTable::MAIN_ID::BATTLE, 11, 1, slot->hand.play_cond.param));
  }
}

void SphrSelectBtn::createSphrIcon() {
  if (sphrIcon) return sphrIcon->object()->setActive(true);
  // The icon is asked for once, however often the slot is filled before it arrives.
  if (std::exchange(m_is_icon_requested, true)) return;
  UIMgr::create2DAsync(kSphereIconTemplate, sphrIconLink,
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              sphrIcon = adoptSphereIcon(obj);
                              if (!sphrIcon) return;
                              // The slot may have been filled anew or emptied since the request,
                              // so the present sphrInfo and is_used decide what the icon shows.
                              sphrIcon->object()->setActive(static_cast<bool>(sphrInfo));
                              setSphrIcon(is_used);
                            }),
                       this);
}

void SphrSelectBtn::setSphrIcon(bool is_use) {
  if (!sphrIcon || !sphrInfo) return;
  sphrIcon->setDataFromID(sphrInfo->sphrid);
  sphrIcon->setVisibleLockIcon(false);
  // The filter colour is on for a sphere that cannot be reserved now.
  sphrIcon->setFilterColor(!is_use);
}

void SphrSelectBtn::set_isReady(bool b) {
  is_ready = b;
  readyIcon->setActive(b);
}

// The button does not change its own mark: the group decides what a press means, and the mark
// comes back through set_isReady().
void SphrSelectBtn::onClick() {
  if (!sphrInfo || !is_used) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1);
  if (onStateChangeFunc) onStateChangeFunc(Ref<SphrSelectBtn>(this));
}

void SphrSelectBtn::onMouseOver() { is_mouse_over = true; }

void SphrSelectBtn::onMouseOut() {
  is_mouse_over = false;
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

// A press that rests on the button tells of its sphere, once.
void SphrSelectBtn::onFrame() {
  if (!is_mouse_over || !inputMgr().isDrag()) return;
  // Cleared before the call, so the information is asked for once for each onMouseOver(), not on
  // each frame of the press.
  is_mouse_over = false;
  onShowSkillInfo();
}

void SphrSelectBtn::onShowSkillInfo() {
  const auto member = commanderMemberOf(dravelType);
  if (member && sphrInfo && onShowSphrInfoFunc) {
    onShowSphrInfoFunc(member->member_type, sphrSlot);
  }
}

// A commander's group.

void SphrSelectGroup::Initialize() {
  // Callbacks that are already set are kept, so a second Initialize() does not replace them.
  for (const Ref<SphrSelectBtn>& btn : sphrBtns) {
    if (!btn->onStateChangeFunc) {
      btn->onStateChangeFunc = bind(this, &SphrSelectGroup::onSphrBtnStateChanged);
    }
    if (!btn->onShowSphrInfoFunc) {
      btn->onShowSphrInfoFunc = bind(this, &SphrSelectGroup::onShowSphrInfoWindow);
    }
  }
}

void SphrSelectGroup::setGroupData(DRAVEL_TYPE type, int32_t idx) {
  dravelType = type;
  // The panel set keeps a panel for every seat; a seat without a commander shows no row, where
  // the template's own row would stand for a commander who is not there.
  object()->setActive(static_cast<bool>(commanderMemberOf(type)));
  for (int32_t i = 0; i < std::ssize(sphrBtns); ++i) sphrBtns[i]->SetSphrIocn(type, i);
  const auto panels = DravelPanelSet::getInstance();
  const auto& list = panels ? panels->dravelpanels() : std::vector<Ref<DravelPanelBase>>{};
  // The burst state comes from the member of the panel at idx, the sprite's number from type. An
  // index out of range or an empty place gives NONE.
  const Member member_type =
      idx >= 0 && idx < std::ssize(list) && list[idx] ? list[idx]->_member_type() : Member::NONE;
  if (const auto member = commanderMemberOf(member_type))
    showFace(*member, type, *dravelIcon, *burstIcon);
}

bool SphrSelectGroup::isUseSphere() const {
  return std::ranges::any_of(sphrBtns, [](const auto& btn) { return btn->isUsed(); });
}

void SphrSelectGroup::Exec() {
  const auto ready = std::ranges::find_if(sphrBtns, [](const auto& btn) { return btn->isReady(); });
  const auto member = commanderMemberOf(dravelType);
  if (!member) return;
  // One reservation spends all of the commander's flags, not just that of the chosen slot. This
  // stands before the return below because it is done in a room as well.
  if (ready != sphrBtns.end()) member->dravel->hands_data->is_use_grailsphr.fill(false);
  const auto params = bt::BattleParamMgr::getInstance();
  if ((params && params->is_end) || Defs::isOnlineBattle()) return;
  // No reservation is one of slot NONE.
  const Sphr slot = ready != sphrBtns.end() ? (*ready)->slot() : Sphr::NONE;
  if (const auto rules = bt::BattlePluginMgr::getInstance()) {
    rules->ChaliceSphrReserve(member->member_type, slot);
  }
}

void SphrSelectGroup::setReady(Sphr slot) {
  // Each button is written, so at most one stays marked: after slot 1 and then slot 3, only slot 3
  // has the mark.
  for (int32_t i = 0; i < std::ssize(sphrBtns); ++i) sphrBtns[i]->set_isReady(slotOf(i) == slot);
}

void SphrSelectGroup::onSphrBtnStateChanged(Ref<SphrSelectBtn> btn) {
  // A second press withdraws the reservation.
  const Sphr slot = btn->isReady() ? Sphr::NONE : btn->slot();
  // In a room the reservation is the room's: its answer marks it.
  if (Defs::isOnlineBattle()) {
    if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance())
      rooms->SendChaliceSphrReserve(slot);
    return;
  }
  const auto panels = DravelPanelSet::getInstance();
  const auto window = SphrSelectWindow::getInstance();
  // The mark is left to the window, so that the button and the icon beside the panel change
  // together.
  if (panels && window) window->setReservedSphr(panels->getDravelPanel(dravelType), slot);
}

void SphrSelectGroup::onShowSphrInfoWindow(Member member_type, Sphr slot) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  const auto member = commanderMemberOf(member_type);
  // Information that is already open is not replaced. NONE has to be turned away before the slot
  // is made into an index below.
  if (!panels || panels->isShow() || slot == Sphr::NONE || !member) return;
  const auto sphere = sphereAt(*member, toInt(slot) - 1);
  if (!sphere) return;
  panels->initPos();
  panels->setTransform(sphrInfoLink, true, true);
  panels->setTransform(Global::getAnchor(Global::ANCHOR::C), false, true);
  // A chalice sphere has its own panel, filled from the record; other spheres are looked up by
  // member and slot.
  if (isChalice(sphere)) {
    panels->setGrailSphr(*sphere);
    return panels->showGrailSphr(true);
  }
  panels->set(member_type, BATTLE5_CARD_TYPE::NONE, slot);
  panels->show(true, BATTLE5_CARD_TYPE::NONE);
}

// The reserved sphere beside a panel.

void SphrSelectReservedIcon::setReserved(DRAVEL_TYPE type, int32_t index) {
  const auto member = commanderMemberOf(type);
  if (!member) return;
  if (dravelIcon && burstIcon) showFace(*member, type, *dravelIcon, *burstIcon);
  sphrInfo = sphereAt(*member, index);
  setSphrIcon();
}

void SphrSelectReservedIcon::createSphrIcon() {
  if (sphrIcon) return sphrIcon->object()->setActive(true);
  if (std::exchange(m_is_icon_requested, true)) return;
  UIMgr::create2DAsync(kSphereIconTemplate, icon_link,
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              sphrIcon = adoptSphereIcon(obj);
                              // This leads back to createSphrIcon(), which now finds the icon and
                              // just shows it, so the two do not call each other without end.
                              if (sphrIcon) setSphrIcon();
                            }),
                       this);
}

void SphrSelectReservedIcon::setSphrIcon() {
  if (!sphrInfo) {
    if (sphrIcon) sphrIcon->object()->setActive(false);
    return;
  }
  createSphrIcon();
  // Still empty while the icon is being made; the callback comes back here once it has arrived.
  if (!sphrIcon) return;
  sphrIcon->setDataFromID(sphrInfo->sphrid);
  sphrIcon->setVisibleLockIcon(false);
}

// The window.

const std::vector<Ref<SphrSelectGroup>>& SphrSelectWindow::controlGroup() const {
  return Defs::isMultiBattle() ? multiSphrGroup : soloSphrGroup;
}

Ref<UI_InOutObject> SphrSelectWindow::controlWindow() const {
  return Defs::isMultiBattle() ? multiSphrWindow : soloSphrWindow;
}

// Tells of the window with the groups, not of the switch button, which can be out while the window
// is closed.
bool SphrSelectWindow::isOpen() const {
  const auto window = controlWindow();
  return window && window->is_open;
}

void SphrSelectWindow::Initialize() {
  for (const Ref<UI_InOutObject>& part :
       {Ref<UI_InOutObject>(switchWindowBtn), soloSphrWindow, multiSphrWindow}) {
    if (part && part->is_open) part->Close();
  }
  CloseReservedIcon();
  isSetSphr = false;
  // In a multi battle only the player's own deck counts; otherwise the search stops at the first
  // commander with a grail sphere.
  if (Defs::isMultiBattle()) {
    const auto self = commanderMemberOf(Defs::getSelfMemberType());
    isSetSphr = self && self->dravel->deck_data->isSetGrailSphr();
  } else if (!Defs::isPvPMode()) {
    for (int32_t i = 0; i < Const::BATTLE5_USER_MAX && !isSetSphr; ++i) {
      const auto member = commanderMemberOf(Defs::cnvIndex2UserMemberType(i));
      isSetSphr = member && member->dravel->deck_data->isSetGrailSphr();
    }
  }
  for (const Ref<SphrSelectGroup>& group : groups()) group->Initialize();
  // Gives the solo result commands a way to ask whether the window is open, without knowing the
  // window.
  bt::BattleResultCmdSoloFunction::is_reserving = bind(this, [this] { return isOpen(); });
}

void SphrSelectWindow::notifyAttack() {
  if (isSetSphr && !Defs::isPvPMode()) Open();
}

void SphrSelectWindow::notifyPhaseEnd() {
  if (!isSetSphr || Defs::isPvPMode()) return;
  // Closing leaves the marks on the buttons, so Exec() can still read them afterwards.
  Close();
  Exec();
}

void SphrSelectWindow::Open() {
  if (!isSetSphr || Defs::isPvPMode()) return;
  if (const auto panels = DravelPanelSet::getInstance()) {
    const auto& list = panels->dravelpanels();
    const auto& all = groups();
    // Groups and panels are paired by position, and the shorter list sets the end: with one group
    // and five panels, only the first panel is used.
    for (int32_t i = 0; i < std::ssize(all) && i < std::ssize(list); ++i) {
      if (list[i]) all[i]->setGroupData(list[i]->_dravel_type(), i);
    }
  }
  // Has to follow the filling above, which sets the flags that isUseSphere() reads.
  switchWindowBtnAnimeObj->setActive(isUseSphere());
  // Taken off before it is added, so that opening twice does not make one press switch the window
  // twice.
  switchWindowBtn->click_callback -= bind(this, &SphrSelectWindow::onSwitchWindow);
  switchWindowBtn->click_callback += bind(this, &SphrSelectWindow::onSwitchWindow);
  switchWindowBtn->Open();
}

void SphrSelectWindow::onSwitchWindow() {
  const auto window = controlWindow();
  // A press during the window's slide is ignored.
  if (!isSetSphr || !window || window->is_playing()) return;
  if (window->is_open) {
    window->Close();
  } else {
    window->Open();
  }
}

void SphrSelectWindow::Close() {
  if (!isSetSphr) return;
  // Without its callback the switch cannot open the window again while it slides out.
  switchWindowBtn->click_callback -= bind(this, &SphrSelectWindow::onSwitchWindow);
  if (switchWindowBtn->is_open) switchWindowBtn->Close();
  if (const auto window = controlWindow(); window && window->is_open) window->Close();
}

void SphrSelectWindow::Exec() {
  for (const Ref<SphrSelectGroup>& group : groups()) group->Exec();
}

void SphrSelectWindow::setReservedSphr(Ref<DravelPanelBase> panel, Sphr slot) {
  const auto panels = DravelPanelSet::getInstance();
  if (!panels || !panel) return;
  const auto& list = panels->dravelpanels();
  const auto found = std::ranges::find(list, panel);
  if (found == list.end()) return;
  // The panel's position also picks the reserved icon and the group, so the three lists have to
  // keep the same order.
  const auto index = static_cast<size_t>(found - list.begin());
  const Ref<SphrSelectReservedIcon> icon = reservedIcons[index];
  const bool was_open = icon->is_open;
  if (slot == Sphr::NONE) {
    if (was_open) icon->Close();
  } else {
    icon->setReserved(panel->_dravel_type(), toInt(slot) - 1);
    if (!was_open) icon->Open();
  }
  // Sounds only when the icon has opened or closed: moving a reservation from slot 1 to slot 2
  // refills an open icon and stays silent, as does a change for USER1.
  if (icon->is_open != was_open && Defs::isMultiBattle() &&
      panel->_member_type() != Member::USER1) {
    Sound::onShotSE(kHandSelectSe, 1);
  }
  // There may be fewer groups than panels; a commander without a group still gets the icon.
  if (index < groups().size()) groups()[index]->setReady(slot);
}

// Closes the icons alone; the marks on the buttons stay, unlike in the version for one member.
void SphrSelectWindow::CloseReservedIcon() {
  for (const Ref<SphrSelectReservedIcon>& icon : reservedIcons) {
    if (icon->is_open) icon->Close();
  }
}

void SphrSelectWindow::CloseReservedIcon(Member member_type) {
  const auto panels = DravelPanelSet::getInstance();
  if (!panels) return;
  const auto& list = panels->dravelpanels();
  for (size_t i = 0; i < list.size() && i < reservedIcons.size(); ++i) {
    if (!list[i] || list[i]->_member_type() != member_type || !reservedIcons[i]->is_open) continue;
    reservedIcons[i]->Close();
    // The mark goes with the icon, so that the group no longer shows a reservation for this
    // member.
    if (i < groups().size()) groups()[i]->setReady(Sphr::NONE);
  }
}

// The two sets of objects are shown in turn, never together by this call; empty entries are passed
// over.
void SphrSelectWindow::SetBuddy(bool is_buddy) {
  for (const Ref<SceneObject>& obj : normalUIObj) {
    if (obj) obj->setActive(!is_buddy);
  }
  for (const Ref<SceneObject>& obj : buddyUIObj) {
    if (obj) obj->setActive(is_buddy);
  }
}

bool SphrSelectWindow::isUseSphere() const {
  return std::ranges::any_of(groups(), [](const auto& group) { return group->isUseSphere(); });
}

// Close() does nothing when no grail sphere is carried, but the reserved icons are closed in
// either case.
void SphrSelectWindow::notifyBattleEnd() {
  Close();
  CloseReservedIcon();
}

}  // namespace ui::battle
