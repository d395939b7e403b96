/*
 * Fills the profile page of a card from the master data and stacks its sections from the top down.
 * A set() call picks the card's row, update() writes the labels and the list lengths, and
 * applyHeight() then places the sections by the heights that result. The rows of the group and
 * honor lists take nothing from the page: each looks up the card that the window shows and picks
 * its entry by m_index. The window and the page must therefore be on the same card, or the row
 * counts and the rows' contents come from different ones.
 */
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
REGISTER_COMPONENT(ui::cardinfo::CardInfoGroupListItem);
REGISTER_COMPONENT(ui::cardinfo::CardInfoHonorListItem);

namespace ui::cardinfo {

namespace {

// A row's backdrop shows by its last two digits whether it leads anywhere.
constexpr int32_t kRowOff = 0;
constexpr int32_t kRowOn = 1;

Ptr<const CardCsvData> rowOf(int32_t card_id) {
  return CardDataContainer::Instance()->getCardCsvData(card_id);
}

// The card that the window shows now, whose groups and honors the rows take.
Ptr<const CardCsvData> windowCard() {
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  return info ? rowOf(info->card_id()) : nullptr;
}

// Honors are looked up by same_cardid, not by the card's own id, so cards that share that value
// list the same honors. A null row gives an empty list, which hides the section.
HonorDataContainer::Honors honorsOf(const CardCsvData* row) {
  if (!row) return {};
  return HonorDataContainer::Instance()->getHonorDataListFromSameCardID(row->same_cardid);
}

// The height is written straight into the y scale, so for these backdrops scale and height are one
// number. onCreate() relies on the same when it reads base_h from the scale.
void setVerticalScale(const Ref<SceneObject>& obj, float height) {
  const Vec3 scale = obj->localScale();
  obj->set_localScale({scale.x, height, scale.z});
}

void show(const Ref<ui::common::CtrlClipItem>& section, bool active) {
  section->object()->setActive(active);
}

// The groups of the card shown, each on a row that leads to the album's cards of that group.
std::vector<Ptr<const CardGroupCsvData>> groupsOf(const CardCsvData* row) {
  std::vector<Ptr<const CardGroupCsvData>> groups;
  if (!row) return groups;
  for (const int32_t id : row->profile.GetValidGroupIDs()) {
    // An id without a row in the group table is left out, and m_index counts what remains. Of the
    // ids 3, 7 and 9 with 7 missing, two rows are made, and row 1 is group 9.
    if (auto group = CardGroupDataContainer::Instance()->getGroupCsvData(id))
      groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

bool CardInfoGroupListItem::updateItem() {
  // Dropped first, so that a row whose update fails has no group and onClickJump() ignores a press
  // on it.
  m_group_csvdata = nullptr;
  const Ptr<const CardCsvData> card = windowCard();
  if (!card) return false;
  const auto groups = groupsOf(card.get());
  if (m_index < 0 || m_index >= std::ssize(groups)) return false;
  m_group_csvdata = groups.at(static_cast<size_t>(m_index));
  m_name_lbl->set_text(m_group_csvdata->name);
  UpdateState();
  return true;
}

// In the album a group filters it in place; elsewhere only a card that the album has leads there.
void CardInfoGroupListItem::UpdateState() {
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  m_is_jump = sceneMgr().isNowSceneID(SCENE_CARDCL) ||
              (album && info && album->IsUseCardCollection(info->card_id()));
  const std::string& name = m_base_img->spriteName();
  // Only the last two characters are replaced: a name ending in _00 becomes the same name ending
  // in _01 when the row leads somewhere. The sprite in the template must therefore end in two
  // digits.
  m_base_img->set_spriteName(
      fmt::format("{}{:02}", name.substr(0, name.size() - 2), m_is_jump ? kRowOn : kRowOff));
  const LABEL_COLOR& look = m_is_jump ? m_on_lbl_color : m_off_lbl_color;
  m_name_lbl->set_color(look.body);
  // The name has one effect at most: the outline in the row's colour, or none when that colour is
  // clear.
  m_name_lbl->set_outline(look.outline);
  m_name_lbl->set_shadow(kClear);
}

void CardInfoGroupListItem::onClickJump() {
  if (!m_group_csvdata || !m_is_jump) return;
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  // The filter is applied in place only when the album object exists and its scene is the current
  // one. Otherwise the group goes along with the scene change below.
  if (const Ref<CardCl> album = CardCl::getInstance();
      album && sceneMgr().isNowSceneID(SCENE_CARDCL)) {
    album->applyGroupFilter({m_group_csvdata->id});
    if (info) info->close();
    return;
  }
  // page_id tells the album how to read page_data: here it is a group id, while
  // onClickJumpCardCollection() sends a card id.
  sceneMgr().setNextSceneID(SCENE_CARDCL,
                            {.page_id = toInt(CardCl::PAGE_DATA_TYPE::FILTER_GROUP_ID),
                             .page_data = m_group_csvdata->id,
                             .is_force_change = false});
}

bool CardInfoHonorListItem::updateItem() {
  if (!CardInfoWindow::Instance()) return false;
  const Ptr<const CardCsvData> card = windowCard();
  const auto honors = honorsOf(card.get());
  if (m_index < 0 || m_index >= std::ssize(honors)) return false;
  const auto& honor = honors.at(static_cast<size_t>(m_index));
  m_name_lbl->set_text(honor->name);
  m_get_lbl->set_text(StrTable::format(StrTable::HONOR, 1, toInt(honor->get_type)));
  return true;
}

void CardInfoCtrlClip::initScroll() {
  setTarget({}, true, false);
  setScrollPos({});
  updateScroll();
}

// The length is worked out first, and the scroll then goes back to the origin, so any target set
// before this call is lost.
void CardInfoCtrlClip::calcRect() {
  calcLength();
  initScroll();
}

void CardInfoProfile::onCreate() {
  OZMComponent::onCreate();
  // The template's heights are read here, before resize() first overwrites the scales. Read later,
  // they would already be stretched, and each update would grow from the last one.
  m_group_grp.base_h = m_group_grp.base_img->object()->localScale().y;
  m_honor_grp.base_h = m_honor_grp.base_img->object()->localScale().y;
  m_bg_grp.base_h = m_bg_grp.base_img->object()->localScale().y;
  // A one-line text is set just to measure the height of a line; clear() or update() replaces it.
  m_bg_grp.bg_lbl->set_text("-");
  m_bg_grp.line_h = m_bg_grp.bg_lbl->printedSize().y;
}

void CardInfoProfile::clear() {
  // Without this, update() would go on taking m_love from the former card's record.
  m_card_info = nullptr;
  m_card_csvdata = nullptr;
  m_love = 0;
  for (const Ref<Label>& label :
       {m_profile_grp.gender_lbl, m_profile_grp.weight_lbl, m_profile_grp.height_lbl,
        m_profile_grp.bwh_lbl, m_profile_grp.hand_lbl, m_other_grp.illust_lbl, m_other_grp.cv_lbl,
        m_bg_grp.bg_lbl, m_cardcl_grp.cardPosLbl}) {
    label->set_text("");
  }
  fillList(m_group_grp.clip_item, m_group_grp.btn_list, 0);
  fillList(m_honor_grp.clip_item, m_honor_grp.honor_list, 0);
  show(m_cardcl_grp.clip_item, false);
  show(m_story_grp.clip_item, false);
}

void CardInfoProfile::set(const Ptr<proto::CardInfo>& card_info) {
  // rowOf() uses the container unchecked, so this test comes first. Without a container the page
  // keeps what it showed, whereas a null card_info leaves it cleared.
  if (!CardDataContainer::getInstance()) return;
  clear();
  if (!card_info) return;
  m_card_info = card_info;
  m_card_csvdata = rowOf(card_info->cardid);
  m_love = card_info->love;
  update();
}

void CardInfoProfile::set(int32_t card_id, int32_t love) {
  if (!CardDataContainer::getInstance()) return;
  clear();
  m_card_csvdata = rowOf(card_id);
  m_love = love;
  update();
}

void CardInfoProfile::set(int32_t card_id) {
  if (!CardDataContainer::getInstance()) return;
  // This overload does not call clear(): a record set earlier stays, and update() still reads
  // m_love from it while the texts come from the new card.
  m_card_csvdata = rowOf(card_id);
  update();
}

void CardInfoProfile::fillList(const Ref<ui::common::CtrlClipItem>& section,
                               const Ref<ui::common::DynamicList>& list, int32_t rows) {
  // With no rows the section is hidden and its items are not updated; listHeight() then gives 0,
  // and applyHeight() closes the gap.
  show(section, rows > 0);
  list->setItemCount(rows, true);
  if (rows > 0) list->updateItems();
}

void CardInfoProfile::update() {
  if (m_card_info) m_love = m_card_info->love;
  const CardCsvData* row = m_card_csvdata.get();
  // The count comes from the same groupsOf() that the rows index, so the ids it leaves out are not
  // counted either.
  fillList(m_group_grp.clip_item, m_group_grp.btn_list, static_cast<int32_t>(groupsOf(row).size()));

  m_profile_grp.gender_lbl->set_text(row ? row->disp_profile.sex : "");
  m_profile_grp.weight_lbl->set_text(row ? row->disp_profile.weight : "");
  m_profile_grp.height_lbl->set_text(row ? row->disp_profile.height : "");
  m_profile_grp.bwh_lbl->set_text(row ? row->disp_profile.three_size : "");
  m_profile_grp.hand_lbl->set_text(row ? row->disp_profile.hand : "");
  m_other_grp.illust_lbl->set_text(row ? row->author : "");
  m_other_grp.cv_lbl->set_text(row ? row->voicer : "");

  fillList(m_honor_grp.clip_item, m_honor_grp.honor_list,
           static_cast<int32_t>(honorsOf(row).size()));
  m_bg_grp.bg_lbl->set_text(row ? StrTable::convTag(row->flavor_text) : "");
  fillAlbum();
  show(m_story_grp.clip_item, row && CardInfoWindow::IsEnableStoryInfo(row->id));
  // Last, because the heights depend on the row counts and the flavor text's line count set above.
  applyHeight();
}

// The page text, and of the page's slots only the card's own marked.
void CardInfoProfile::fillAlbum() {
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  const CardCsvData* row = m_card_csvdata.get();
  const bool has_page = row && album && album->IsUseCardCollection(row->id);
  show(m_cardcl_grp.clip_item, has_page);
  if (!has_page) return;
  m_cardcl_grp.cardPosLbl->set_text(album->GetCardCollectionPageStr(row->id));
  const int32_t pos = album->GetCardCollectionPos(row->id);
  // Positions count from 0, so 2 marks the third slot. Each slot is set either way, which also
  // clears the mark of the card shown before.
  for (int32_t i = 0; i < std::ssize(m_cardcl_grp.cardPosImg); ++i)
    m_cardcl_grp.cardPosImg.at(static_cast<size_t>(i))->setActive(i == pos);
}

// Opens the album at the card's page.
void CardInfoProfile::onClickJumpCardCollection() {
  if (!m_card_csvdata) return;
  sceneMgr().setNextSceneID(SCENE_CARDCL, {.page_id = toInt(CardCl::PAGE_DATA_TYPE::FOCUS_CARD_ID),
                                           .page_data = m_card_csvdata->id,
                                           .is_force_change = false});
}

void CardInfoProfile::onClickJumpCharaStory() {
  const Ref<StorySubSectionDataContainer> sections = StorySubSectionDataContainer::Instance();
  if (!m_card_csvdata) return;
  const int32_t section = sections->GetSectionId(m_card_csvdata->id);
  // Section 0 means that the card has no story to go to, and the scene stays.
  if (section == 0) return;
  sceneMgr().setNextSceneID(
      SCENE_STORY_MENU,
      {.page_data = Utility::Param::Make(toInt(StoryMenu::PageID::SubCharType), section)});
}

// The sections lie in the content at negative y; the area scrolls by positive y. The place is
// the one within the content: where the content itself stands on screen does not count.
void CardInfoProfile::focusStory() {
  // A section at y -640 gives the target 640. Call this after set(), since applyHeight() ends by
  // sending the scroll back to the top and would undo it.
  const Vec3 at = m_story_grp.clip_item->pos();
  m_ctrlclip->setTarget({at.x, -at.y, at.z}, true, false);
}

void CardInfoProfile::place(const Ref<ui::common::CtrlClipItem>& section, float y) {
  const Vec3 at = section->pos();
  section->set_pos({at.x, y, at.z});
}

void CardInfoProfile::resize(const Ref<ui::common::CtrlClipItem>& section,
                             const Ref<Sprite>& base_img, float height) {
  // The backdrop, hit area, section size and collider centre change together, so that what is
  // touched and what the layout measures match what is drawn.
  setVerticalScale(base_img->object(), height);
  section->set_hit_size({section->hit_size().x, height});
  section->set_size({section->size().x, height});
  // The section hangs down from its origin, so a height of 300 puts the centre at -150.
  if (const Ref<BoxCollider> collider = section->object()->getComponent<BoxCollider>())
    collider->center = {collider->center.x, -height / 2, collider->center.z};
}

template <class Group>
float CardInfoProfile::listHeight(const Group& group, const Ref<ui::common::DynamicList>& list) {
  // base_h already holds the first row, and each further row adds line_h: with 60 and 40, three
  // rows give 60 + 2 * 40 = 140. An empty list gives 0, not base_h.
  const int32_t rows = list->item_count() > 0 ? list->item_count_y() : 0;
  return rows > 0 ? group.base_h + float(rows - 1) * group.line_h : 0;
}

void CardInfoProfile::applyHeight() {
  m_ctrlclip->initScroll();
  // y is the top of the next section and runs downward into negative values. If ITEM_SPACE_H were
  // 10, a group section 140 high would put the profile at -150; an empty one leaves y at 0, and
  // the profile takes its place with no gap.
  float y = 0;
  place(m_group_grp.clip_item, y);
  const float group_h = listHeight(m_group_grp, m_group_grp.btn_list);
  resize(m_group_grp.clip_item, m_group_grp.base_img, group_h);
  if (group_h > 0) y -= ITEM_SPACE_H + group_h;
  place(m_profile_grp.clip_item, y);
  y -= ITEM_SPACE_H + m_profile_grp.clip_item->size().y;
  place(m_other_grp.clip_item, y);
  y -= ITEM_SPACE_H + m_other_grp.clip_item->size().y;
  place(m_honor_grp.clip_item, y);
  const float honor_h = listHeight(m_honor_grp, m_honor_grp.honor_list);
  resize(m_honor_grp.clip_item, m_honor_grp.base_img, honor_h);
  if (honor_h > 0) y -= ITEM_SPACE_H + honor_h;
  place(m_bg_grp.clip_item, y);
  // As in the lists, base_h covers the first line, so a text of four lines adds three times
  // line_h.
  const float bg_h = m_bg_grp.base_h + float(m_bg_grp.bg_lbl->lineCount() - 1) * m_bg_grp.line_h;
  resize(m_bg_grp.clip_item, m_bg_grp.base_img, bg_h);
  y -= ITEM_SPACE_H + bg_h;
  place(m_cardcl_grp.clip_item, y);
  // The album's room stays kept while it is hidden, so the story does not move up into it.
  if (m_story_grp.clip_item->object()->activeSelf())
    place(m_story_grp.clip_item, y - ITEM_SPACE_H - m_cardcl_grp.clip_item->size().y);
  // Must follow the last place() and resize(), as the scroll length is worked out again here.
  m_ctrlclip->calcRect();
}

}  // namespace ui::cardinfo
