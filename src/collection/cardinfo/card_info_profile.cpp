#include "collection/cardinfo/card_info_profile.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/album/card_cl.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/cardinfo/card_info_window.h"

#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/honor_table.h"
#include "shared/text/str_table.h"
#include "shared/types/param.h"
#include "story/menu/story_menu.h"
#include "story/playback/story_tables.h"

REGISTER_COMPONENT(ui::cardinfo::CardInfoProfile);
REGISTER_COMPONENT(ui::cardinfo::CardInfoCtrlClip);

namespace ui::cardinfo {

namespace {

constexpr float kGroupHeight = 64;
constexpr float kProfileHeight = 132;
// The profile's lines, each of one or two terms, and their spacing.
constexpr int32_t kProfileLines = 3;
constexpr float kProfileLine = 30;
constexpr float kOtherHeight = 72;
constexpr float kHonorLine = 28;
constexpr float kHonorBase = 40;
constexpr float kBgHeight = 170;
// The sections begin this far below the top of the scrolling area.
constexpr float kTopMargin = 18;

Ptr<const CardCsvData> rowOf(int32_t card_id) {
  return CardDataContainer::Instance()->getCardCsvData(card_id);
}

}  // namespace

void CardInfoCtrlClip::initScroll() {
  setTarget({}, true, false);
  setScrollPos({});
  updateScroll();
}

void CardInfoCtrlClip::calcRect(float content_height) {
  m_item->set_size({m_item->size().x, content_height});
  calcLength();
  initScroll();
}

void CardInfoProfile::clear() {
  m_card_info = nullptr;
  m_card_csvdata = nullptr;
  m_love = 0;
  for (const Ref<Label>& label : {group_lbl, gender_lbl, weight_lbl, height_lbl, bwh_lbl, hand_lbl,
                                  illust_lbl, cv_lbl, honor_lbl, bg_lbl}) {
    label->set_text("");
  }
}

void CardInfoProfile::set(const Ptr<proto::CardInfo>& card_info) {
  clear();
  if (!card_info) return;
  m_card_info = card_info;
  m_card_csvdata = rowOf(card_info->cardid);
  m_love = card_info->love;
  update();
}

void CardInfoProfile::set(int32_t card_id, int32_t love) {
  clear();
  m_card_csvdata = rowOf(card_id);
  m_love = love;
  update();
}

void CardInfoProfile::set(int32_t card_id) {
  m_card_csvdata = rowOf(card_id);
  update();
}

void CardInfoProfile::update() {
  if (m_card_info) m_love = m_card_info->love;
  const CardCsvData* row = m_card_csvdata.get();

  std::vector<std::string> groups;
  m_group_ids.clear();
  if (row) {
    for (const int32_t id : row->profile.GetValidGroupIDs()) {
      if (const auto group = CardGroupDataContainer::Instance()->getGroupCsvData(id)) {
        groups.push_back(group->name);
        m_group_ids.push_back(id);
      }
    }
  }
  for (size_t i = 0; i < m_group_btns.size(); ++i) {
    m_group_btns[i]->setActive(i < groups.size());
    if (i < groups.size() && i < m_group_btn_lbls.size()) m_group_btn_lbls[i]->set_text(groups[i]);
  }
  const size_t buttons = std::min(groups.size(), m_group_btns.size());
  group_lbl->set_text(join(
      std::vector<std::string>(groups.begin() + static_cast<std::ptrdiff_t>(buttons), groups.end()),
      " / "));
  m_group_obj->setActive(!groups.empty());

  gender_lbl->set_text(row ? row->disp_profile.sex : "");
  weight_lbl->set_text(row ? row->disp_profile.weight : "");
  height_lbl->set_text(row ? row->disp_profile.height : "");
  bwh_lbl->set_text(row ? row->disp_profile.three_size : "");
  hand_lbl->set_text(row ? row->disp_profile.hand : "");
  illust_lbl->set_text(row ? row->author : "");
  cv_lbl->set_text(row ? row->voicer : "");
  showProfileLines();

  std::vector<std::string> honors;
  if (row) {
    for (const auto& honor :
         HonorDataContainer::Instance()->getHonorDataListFromSameCardID(row->same_cardid)) {
      honors.push_back(fmt::format("{}  [{}]", honor->name,
                                   StrTable::format(StrTable::HONOR, 1, toInt(honor->get_type))));
    }
  }
  m_honor_count = static_cast<int32_t>(honors.size());
  honor_lbl->set_text(join(honors, "\n"));
  m_honor_obj->setActive(!honors.empty());

  bg_lbl->set_text(row ? StrTable::convTag(row->flavor_text) : "");
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  const bool has_page = row && album && album->IsUseCardCollection(row->id);
  m_album_btn->setActive(has_page);
  if (has_page) m_album_lbl->set_text(album->GetCardCollectionPageStr(row->id));
  m_story_btn->setActive(row && CardInfoWindow::IsEnableStoryInfo(row->id));
  applyHeight();
}

// Opens the album at the card's page.
void CardInfoProfile::OnAlbumPage() {
  if (!m_card_csvdata) return;
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->close();
  sceneMgr().setNextSceneID(SCENE_CARDCL, {.page_id = toInt(CardCl::PAGE_DATA_TYPE::FOCUS_CARD_ID),
                                           .page_data = m_card_csvdata->id,
                                           .is_force_change = false});
}

void CardInfoProfile::OnGroupButton(Ref<SceneObject> button) {
  const auto found = std::ranges::find(m_group_btns, button);
  const auto index = static_cast<size_t>(found - m_group_btns.begin());
  if (found == m_group_btns.end() || index >= m_group_ids.size()) return;
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->close();
  sceneMgr().setNextSceneID(SCENE_CARDCL,
                            {.page_id = toInt(CardCl::PAGE_DATA_TYPE::FILTER_GROUP_ID),
                             .page_data = m_group_ids[index],
                             .is_force_change = false});
}

void CardInfoProfile::OnStoryPage() {
  const Ref<StorySubSectionDataContainer> sections = StorySubSectionDataContainer::Instance();
  if (!m_card_csvdata) return;
  const int32_t section = sections->GetSectionId(m_card_csvdata->id);
  if (section == 0) return;
  if (const Ref<CardInfoWindow> info = CardInfoWindow::Instance()) info->close();
  sceneMgr().setNextSceneID(
      SCENE_STORY_MENU,
      {.page_data = Utility::Param::Make(toInt(StoryMenu::PageID::SubCharType), section)});
}

void CardInfoProfile::focusStory() {
  if (!m_bg_obj->activeSelf()) return;
  // The sections lie below the top of the content at negative y; the area scrolls by positive y.
  m_ctrlclip->setTarget({0, kTopMargin - m_bg_obj->localPosition().y, 0}, true, false);
}

// Each term sits with its caption in a holder, and the holders of a line in the line's object.
void CardInfoProfile::showProfileLines() {
  m_profile_lines = 0;
  for (const Ref<SceneObject>& line : m_profile_obj->children()) {
    bool has_term = false;
    for (const Ref<Label>& term : {gender_lbl, hand_lbl, height_lbl, weight_lbl, bwh_lbl}) {
      const Ref<SceneObject> holder = term->object()->parent();
      if (holder->parent() != line) continue;
      holder->setActive(!term->text().empty());
      has_term = has_term || !term->text().empty();
    }
    if (line->getComponentInChildren<Label>(Search::All)) {
      line->setActive(has_term);
      m_profile_lines += has_term ? 1 : 0;
    }
  }
  m_profile_obj->setActive(m_profile_lines > 0);
}

float CardInfoProfile::place(const Ref<SceneObject>& section, float y, float height) {
  if (!section->activeSelf()) return y;
  const Vec3 at = section->localPosition();
  section->set_localPosition({at.x, y, at.z});
  return y - height - ITEM_SPACE_H;
}

void CardInfoProfile::applyHeight() {
  float y = 0;
  y = place(m_group_obj, y, kGroupHeight);
  y = place(m_profile_obj, y,
            kProfileHeight - kProfileLine * float(kProfileLines - m_profile_lines));
  y = place(m_other_obj, y, kOtherHeight);
  y = place(m_honor_obj, y, kHonorBase + kHonorLine * m_honor_count);
  y = place(m_bg_obj, y, kBgHeight);
  m_ctrlclip->calcRect(kTopMargin - y);
}

}  // namespace ui::cardinfo
