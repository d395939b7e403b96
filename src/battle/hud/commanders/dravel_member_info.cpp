/*
 * Fills a seat's displays from the room's messages and swaps between them. DravelMemberInfo picks
 * the display, hands it the record and lets the slide out end before the old one is hidden. The
 * loading mark and the leader card are made asynchronously, so each display keeps what it needs
 * until its object arrives and destroys a second copy.
 */
#include "battle/hud/commanders/dravel_member_info.h"

#include "battle/hud/commanders/dravel_panel_set.h"
#include "engine/input/box_collider.h"
#include "home/honors/honor_deck.h"
#include "raid/rooms/battlesv_mgr.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"

namespace ui::battle {

REGISTER_COMPONENT(DravelMemberInfoDisp);
REGISTER_COMPONENT(DravelMemberInfoDispEntry);
REGISTER_COMPONENT(DravelMemberInfoDispIn);
REGISTER_COMPONENT(DravelMemberInfo);

namespace {

constexpr std::string_view kLoadingTemplate = "Loading_Load02";
constexpr std::string_view kCardTemplate = "Card/Card20_00";

}  // namespace

// The computer's seat.

void DravelMemberInfoDispEntry::SetInfo(const room::RoomMemberInfo&) {
  // The mark does not depend on the record, so one is enough for however many records arrive.
  if (m_loading_obj) return;
  UIMgr::create2DAsync(kLoadingTemplate, Placement(m_link_loading),
                       bind(this, &DravelMemberInfoDispEntry::adoptLoading), this);
}

void DravelMemberInfoDispEntry::adoptLoading(Ref<SceneObject> made) {
  if (!made) return;
  // Two records can both ask before the first mark is made; the later mark is destroyed so that
  // only one stays linked.
  if (m_loading_obj) return destroy(made);
  m_loading_obj = UIMgr::componentOf<Loading_Load02>(made, kLoadingTemplate);
}

Ref<AnimationState> DravelMemberInfoDispEntry::mp_anim_state() const {
  return m_loading_obj ? m_loading_obj->mp_anim_state() : nullptr;
}

void DravelMemberInfoDispEntry::onDestroyed() {
  // The mark is created apart from this component, so it is destroyed here by hand.
  if (m_loading_obj) destroy(m_loading_obj->object());
  m_loading_obj = nullptr;
  DravelMemberInfoDisp::onDestroyed();
}

// A player's seat.

void DravelMemberInfoDispIn::SetInfo(const room::RoomMemberInfo& info) {
  const std::string& name = m_deck_rank_sprite->spriteName();
  // The last two characters of the current sprite name are replaced by the rank: with rank 7, a
  // name that ends in 01 ends in 07. The atlas prefix thus comes from the sprite itself, whose
  // name must keep ending in two digits.
  m_deck_rank_sprite->set_spriteName(
      fmt::format("{}{:02}", name.substr(0, name.size() - 2), toInt(info.deck_rank)));
  m_fame_label->set_text(std::to_string(info.leader_fame));
  // Kept in fields because the icon may still be loading. When it arrives, adoptCardIcon reads the
  // newest card and level, not those of the call that asked for it.
  m_card_id = info.leader_cardid;
  m_card_lv = info.leader_lv;
  if (m_card_icon) {
    OnSetupCardIcon();
  } else {
    UIMgr::create2DAsync(kCardTemplate, Placement(m_link_card),
                         bind(this, &DravelMemberInfoDispIn::adoptCardIcon), this);
  }
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // Without a room manager the seat is treated as in a team battle, so the first matching mark may
  // show.
  const bool is_race = rooms && rooms->mp_play_mode != BattlesvMgr::PLAY_MODE::TEAMBATTLE;
  m_first_matching_icon->setActive(!is_race && info.is_first_matching);
  m_rookie_icon->setActive(info.is_rookie);
  setHonor(info);
}

void DravelMemberInfoDispIn::adoptCardIcon(Ref<SceneObject> made) {
  if (!made) return;
  if (m_card_icon) return destroy(made);
  m_card_icon = UIMgr::componentOf<ui::common::CardIcon20_00>(made, kCardTemplate);
  if (!m_card_icon) return;
  // The card in a seat is for display, so its collider is switched off to keep it from taking
  // touches.
  if (const auto box = made->getComponentInChildren<BoxCollider>(Search::All)) {
    box->set_enabled(false);
  }
  m_card_icon->set_viewMode(ui::common::IconViewMode::Level);
  OnSetupCardIcon();
}

void DravelMemberInfoDispIn::OnSetupCardIcon() {
  m_card_icon->setDataFromID(m_card_id);
  m_card_icon->setLevel(m_card_lv);
}

void DravelMemberInfoDispIn::setHonor(const room::RoomMemberInfo& info) {
  const std::string name =
      honor::HonorDefs::getHonorDeckName({info.deck_honorids.begin(), info.deck_honorids.end()});
  m_honor_grp.obj->setActive(!name.empty());
  m_honor_grp.lbl->set_text(name);
}

// The part.

void DravelMemberInfo::onCreate() {
  m_inout = object()->getOrAddComponent<UI_InOutObject>();
  set_mp_disp(DISP::ENTRY);
  for (int32_t i = 0; i < std::ssize(m_disp); ++i) {
    if (m_disp[i]) m_disp[i]->object()->setActive(i == toInt(DISP::ENTRY));
  }
}

void DravelMemberInfo::RoomIn(const room::RoomMemberInfo& info) {
  const DISP next = info.is_cpu != 0 ? DISP::ENTRY : DISP::IN;
  m_disp.at(toInt(next))->SetInfo(info);
  change(next);
}

void DravelMemberInfo::RoomReserve(const room::RoomMemberReserveInfo& info) {
  // A seated player outranks a reservation, so a notice that comes late does not push the player
  // out.
  if (mp_disp() == DISP::IN) return;
  change(info.reserves() ? DISP::RESERVE : DISP::ENTRY);
}

// The choice changes at once; the visible swap waits for the slide out.
void DravelMemberInfo::change(DISP next) {
  const DISP from = mp_disp();
  // An unchanged choice does not slide; RoomIn has already refreshed the display in place.
  if (next == from) return;
  set_mp_disp(next);
  m_inout->Close(bind(this, [this, from, next] { swap(from, next); }));
}

void DravelMemberInfo::swap(DISP from, DISP to) {
  m_disp.at(toInt(from))->object()->setActive(false);
  m_disp.at(toInt(to))->object()->setActive(true);
  if (to == DISP::ENTRY) {
    // Open seats turn their marks in step.
    const auto entry = m_disp.at(toInt(to)).as<DravelMemberInfoDispEntry>();
    const Ref<DravelPanelSet> panels = DravelPanelSet::getInstance();
    // The first other panel that shows an open seat lends its animation time, and the search ends
    // there. If either mark is still loading, its state is null and the time is left alone.
    for (const Ref<DravelPanelBase>& panel :
         panels ? panels->dravelpanels() : std::vector<Ref<DravelPanelBase>>{}) {
      const Ref<DravelMemberInfo> other = panel ? panel->_member_info() : nullptr;
      if (!other || other == this || other->mp_disp() != DISP::ENTRY) continue;
      const auto other_entry = other->mp_disp_info().as<DravelMemberInfoDispEntry>();
      if (entry && other_entry && entry->mp_anim_state() && other_entry->mp_anim_state()) {
        entry->mp_anim_state()->time = other_entry->mp_anim_state()->time;
      }
      break;
    }
  }
  m_inout->Open();
}

}  // namespace ui::battle
