/*
 * Drives what stands behind the raid stage select: a zoomable map for the normal tab, and a plain
 * or event backdrop with a boss picture for the other tabs. The tab, boss list and chosen group
 * are read from `TeamBtMgr` and the current page from `TeamSlSt`. `SetType` has to follow a tab
 * change, since it sets up both backgrounds, while the holder's `Open` and `Close` touch just the
 * one of the current tab. On the map, an icon must be selected through `SetStage` before `ZoomIn`,
 * which takes its target from that icon.
 */
#include "raid/stage_select/team_sl_st_background.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/widgets/controls/tween.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shop/eventpage/event_page_mgr.h"

REGISTER_COMPONENT(TeamSlStMapIcon);
REGISTER_COMPONENT(TeamSlStMapIconMgr);
REGISTER_COMPONENT(TeamSlStStageName);
REGISTER_COMPONENT(TeamSlStBackgroundSt);
REGISTER_COMPONENT(TeamSlStEnImage);
REGISTER_COMPONENT(TeamSlStBackgroundEn);

namespace {

using BOSS_TYPE = TeamBtMgr::BOSS_TYPE;

// Where the ids stand in an icon's sprite name.
constexpr size_t kIdsAt = 4;
constexpr size_t kIdsLength = 7;

// A text too short for the field gives 0, so an icon whose sprite name carries no ids ends up with
// zeros.
int32_t digits(std::string_view text, size_t at, size_t count) {
  return at + count <= text.size() ? Global::parseInt(text.substr(at, count)) : 0;
}

bool onMiddlePage() {
  const Ref<TeamSlSt> scene = TeamSlSt::getInstance();
  return scene && scene->mp_page == TeamSlSt::PAGE::MIDDLE_ITEM;
}

}  // namespace

// Icons.

void TeamSlStMapIcon::onCreate() {
  OZMComponent::onCreate();
  const std::string name = m_icon_sprite->spriteName();
  // With "0103_02" from the fifth character on, id becomes 103, map_id 1, icon_id 3 and
  // variation_id 2; the character between the two parts is skipped. The length is checked first
  // because `substr` throws when it starts past the end.
  const std::string ids = name.size() >= kIdsAt ? name.substr(kIdsAt, kIdsLength) : "";
  id = digits(ids, 0, 4);
  map_id = digits(ids, 0, 2);
  icon_id = digits(ids, 2, 2);
  variation_id = digits(ids, 5, 2);
  is_select = false;
  is_found = false;
  Play();
}

float TeamSlStMapIcon::icon_size() const { return m_icon_sprite->object()->localScale().y; }

void TeamSlStMapIcon::Play() {
  // Selection wins over found, so a selected icon keeps its look even when its area is not open.
  const ANIM state = is_select ? ANIM::Selection : is_found ? ANIM::NotSelection : ANIM::NotOpen;
  if (const Ref<Animation> anim = object()->getComponent<Animation>()) {
    anim->play(engine::formatText(ANIM_NAME_FORMAT, toInt(state)));
  }
}

void TeamSlStMapIcon::Select(bool sel) {
  // An unchanged state returns here so that the animation does not start again.
  if (is_select == sel) return;
  is_select = sel;
  Play();
}

void TeamSlStMapIcon::Found(bool found) {
  if (is_found == found) return;
  is_found = found;
  Play();
}

void TeamSlStMapIcon::SetVariation(int32_t val) {
  if (val < 0 || val > 99) return;
  const std::string name = m_icon_sprite->spriteName();
  // Swaps the last two characters of the name: 7 turns an ending "02" into "07". The range check
  // above keeps the number at two digits, which is what the next call cuts off.
  m_icon_sprite->set_spriteName(
      engine::formatText("{0}{1:D2}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), val));
  variation_id = val;
}

void TeamSlStMapIconMgr::Play() {
  for (const Ref<TeamSlStMapIcon>& icon : m_icons) icon->Play();
}

void TeamSlStMapIconMgr::FoundIcons(const std::vector<int32_t>& icon_ids) {
  for (const Ref<TeamSlStMapIcon>& icon : m_icons) {
    icon->Found(std::ranges::find(icon_ids, icon->icon_id) != icon_ids.end());
  }
}

void TeamSlStMapIconMgr::SelectIcon(int32_t icon_id) {
  if (m_select_icon && m_select_icon->icon_id == icon_id) return;
  for (const Ref<TeamSlStMapIcon>& icon : m_icons) {
    if (icon->icon_id != icon_id) continue;
    // The old icon is released only once a match is found; doing it before the loop would leave
    // nothing selected for an unknown id.
    if (m_select_icon && m_select_icon->is_select) m_select_icon->Select(false);
    m_select_icon = icon;
    if (!icon->is_select) icon->Select(true);
  }
}

// The map.

void TeamSlStBackgroundSt::onFirstFrame() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_ExploreSl00", m_bg_texture, this);
}

void TeamSlStBackgroundSt::Open(Action) {
  Show();
  is_open = true;
  if (onMiddlePage()) m_stage_name->Open();
  // `Select` and `Found` play only on a change, so each opening replays the icons' current states
  // here.
  m_icom_mgr->Play();
}

void TeamSlStBackgroundSt::Close(Action) {
  if (m_stage_name->is_open) m_stage_name->Close();
  Hide();
}

int32_t TeamSlStBackgroundSt::iconOf(int32_t stage_id) {
  // Keeps the last two digits of the thousands: 203045 gives 203 - 2 * 100 = 3.
  return stage_id / 1000 - stage_id / 100000 * 100;
}

void TeamSlStBackgroundSt::SetStage(int32_t stage_id) { SelectIcon(iconOf(stage_id)); }

void TeamSlStBackgroundSt::zoomTo(Vec3 position, Vec3 scale, float seconds) {
  const Ref<SceneObject> map = m_icom_mgr->object();
  if (seconds > 0) {
    engine::tweenTo<engine::TweenPosition>(map, position, seconds);
    engine::tweenTo<engine::TweenScale>(map, scale, seconds);
    return;
  }
  // A tween that still runs would undo the jump.
  for (const auto& tween : map->getComponents<engine::Tween>()) tween->set_enabled(false);
  map->set_localPosition(position);
  map->set_localScale(scale);
}

void TeamSlStBackgroundSt::ZoomIn(bool is_scroll) {
  const Ref<TeamSlStMapIcon>& icon = m_icom_mgr->select_icon();
  // With no icon selected there is nothing to aim at, and the name plate stays as it is too.
  if (!icon) return;
  constexpr float Z = ZOOM_SCALE;
  const Vec3 icon_pos = icon->object()->localPosition();
  const Ref<SceneObject>& plate = m_stage_name->sprite_trans();
  const Vec3 name_pos = plate->localPosition();
  const Vec3 name_size = plate->localScale();
  // A point p on the map lands at target + p * Z, so subtracting the icon's scaled position puts
  // the icon beside the name plate. For y with plate 100, plate height 30, icon 50, icon size 40
  // and no offset: 115 * 2 - 100 + 40 = 170, and the icon lands at 170 + 100 = 270.
  const Vec3 target{(name_pos.x - Global::UISCREEN_W_HALF() + name_size.x / 2) * Z -
                        icon_pos.x * Z + m_zoom_icon_offset.x,
                    (name_pos.y + name_size.y / 2) * Z - icon_pos.y * Z +
                        icon->icon_size() / 2 * Z + m_zoom_icon_offset.y,
                    0};
  // The scroll lasts as long as the plate's entry animation, so both end together; 0 makes the map
  // jump.
  zoomTo(target, ZOOM_SCALE_VECTORE,
         is_scroll ? m_stage_name->GetAnimTime(UI_InOut::ANIMATION::In) : 0);
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance(); teams && teams->mp_select_boss_group) {
    m_stage_name->SetName(teams->mp_select_boss_group->name);
  }
  m_stage_name->Open();
}

void TeamSlStBackgroundSt::ZoomOut(bool is_scroll) {
  zoomTo(Vec3(0), Vec3(1), is_scroll ? m_stage_name->GetAnimTime(UI_InOut::ANIMATION::Out) : 0);
  m_stage_name->Close();
}

// The boss's backdrop.

void TeamSlStBackgroundEn::onFirstFrame() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", m_bg_texture, this);
  // Loads a default event picture, which `setEventBG` shows when the event names none and no other
  // was loaded since.
  TextureMgr::loadAsyncSceneBg(TextureMgr::getEventPageBgTexName(0, 0), m_bg_event_texture, this);
  m_bg_event_texture->object()->setActive(false);
}

void TeamSlStBackgroundEn::Open(Action) {
  // Only the boss picture is opened, and only on the boss list; the backdrop textures are switched
  // by `setNomalBG` and `setEventBG`.
  if (onMiddlePage() && !m_en_image->is_open) m_en_image->Open();
}

void TeamSlStBackgroundEn::Close(Action) {
  if (m_en_image->is_open) m_en_image->Close();
}

void TeamSlStBackgroundEn::SetEnemy(int32_t pict_id) {
  m_en_image->SetImage(pict_id);
  m_en_image->Open();
}

void TeamSlStBackgroundEn::setNomalBG() {
  m_bg_texture->object()->setActive(true);
  m_bg_event_texture->object()->setActive(false);
}

void TeamSlStBackgroundEn::setEventBG() {
  int32_t pict = 0;
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  // The room flow's event, unless a solo one has been shown since.
  if (teams && teams->mp_multi_show_data) pict = teams->mp_multi_show_data->event_bg_pictid;
  // A solo event's value replaces the room's even when it is 0, and 0 skips the load below.
  if (teams && teams->mp_solo_show_data) pict = teams->mp_solo_show_data->event_bg_pictid;
  if (pict != 0) {
    const Ref<EventPageMgr> events = EventPageMgr::getInstance();
    const int32_t event_id =
        events && events->homeEventInfo() ? events->homeEventInfo()->eventid : 0;
    TextureMgr::loadAsyncSceneBg(TextureMgr::getEventPageBgTexName(event_id, pict),
                                 m_bg_event_texture, this);
  }
  m_bg_texture->object()->setActive(false);
  m_bg_event_texture->object()->setActive(true);
}

// Both.

void TeamSlStBackground::SetType() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !m_bg_st || !m_bg_en) return;
  const BOSS_TYPE type = teams->mp_boss_type;
  if (type == BOSS_TYPE::NORMAL) {
    // The areas that have a boss group now are open; the others wait.
    std::vector<int32_t> open_areas;
    for (const TeamBtBossData& entry : teams->mp_boss_list()) {
      const auto& bosses = entry.mp_group_info.bosses;
      // The group's first boss stands for its area; groups without bosses are skipped because
      // `front` needs an element.
      if (!bosses.empty())
        open_areas.push_back(TeamSlStBackgroundSt::iconOf(bosses.front().bg_num));
    }
    m_bg_st->icom_mgr()->FoundIcons(open_areas);
    m_bg_st->Open();
    m_bg_en->Close();
    m_bg_en->setNomalBG();
    return;
  }
  // A schedule tab with no bosses shows neither the map nor a boss.
  if (type == BOSS_TYPE::SCHEDULE && teams->mp_boss_list().empty()) {
    m_bg_st->Close();
    m_bg_en->Close();
    return;
  }
  m_bg_st->Show();
  m_bg_st->SelectIcon(-1);
  // The map jumps back to its full view before it is hidden, so the normal tab does not come back
  // zoomed in. The -1 above leaves the selected icon as it was.
  m_bg_st->ZoomOut(false);
  m_bg_st->Close();
  m_bg_en->Open();
  m_bg_en->setNomalBG();
  if (type == BOSS_TYPE::EVENT) m_bg_en->setEventBG();
}

void TeamSlStBackground::Open() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !m_bg_st || !m_bg_en) return;
  if (teams->mp_boss_type == BOSS_TYPE::NORMAL) {
    m_bg_st->Open();
  } else {
    m_bg_en->Open();
  }
}

void TeamSlStBackground::Close() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !m_bg_st || !m_bg_en) return;
  // The type must still be the one the background was opened under; once it has changed, this
  // would close the other one.
  if (teams->mp_boss_type == BOSS_TYPE::NORMAL) {
    m_bg_st->Close();
  } else {
    m_bg_en->Close();
  }
}
