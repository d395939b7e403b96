/*
 * Fills the buddy info list from a master data row and, when there is one, the player's own buddy
 * record. Setting a buddy stores both, refreshes the picture, skills, credits, honor, background
 * text and story, and then lays out the column for the scene's status or profile mode. Skill items
 * take the row and level from their parent list, so the parent must be set before they update.
 * Heights follow from the lines of the texts, which is why texts are set before anything is
 * measured or placed.
 */
#include "collection/buddyinfo/buddy_info_list.h"

#include "collection/buddyinfo/buddy_info_panels.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "home/honors/honor_deck.h"
#include "rules/card_rules.h"
#include "shared/masterdata/honor_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/small_icons.h"

REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoListItem);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoCtrlClip);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoSkillListItem);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoSkillList);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoList);

namespace ui::buddyinfo {

namespace {

// A text of more than three lines makes its box taller by a line height for each more line.
constexpr int32_t kBaseLines = 3;
constexpr Color kUnreleasedIcon{0.5f, 0.5f, 0.5f, 1};

// Five lines at a line height of 20 give 40 more; three lines or fewer, or no label, give 0.
float extraLines(const Ref<Label>& label, float line_h) {
  const int32_t lines = label ? label->lineCount() : 0;
  return lines > kBaseLines ? static_cast<float>(lines - kBaseLines) * line_h : 0;
}

// An id of 0 or less stands for no skill and is not looked up.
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

void setVerticalScale(const Ref<Sprite>& sprite, float h) {
  sprite->set_size({sprite->size().x, h});
}

}  // namespace

void BuddyInfoListItem::notifyClick(bool hit) {
  if (!hit) return;
  if (const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance())
    scene->onClickEnlargedBuddy();
}

// Both the target and the current position go to zero, so an earlier target is not kept.
void BuddyInfoCtrlClip::initScroll() {
  setTarget({}, true, false);
  setScrollPos({});
  updateScroll();
}

// Measures the content anew and goes back to the start, so a call gives up the current scroll
// position.
void BuddyInfoCtrlClip::calcRect() {
  calcLength();
  initScroll();
}

void BuddyInfoSkillListItem::onCreate() {
  DynamicListItem::onCreate();
  prepare();
  // The list's touches go to the scrolling area.
  if (m_boxcolider) m_boxcolider->set_enabled(false);
}

// Also before the item is first drawn, which may come before it is awake.
void BuddyInfoSkillListItem::prepare() {
  // The height is taken once, before the frame is stretched. Reading it again after a resize would
  // count the extra lines twice.
  if (baseFrameObjHeiht > 0) return;
  if (const Ref<Widget> frame = baseFrameObj->getComponent<Widget>())
    baseFrameObjHeiht = frame->size().y;
}

void BuddyInfoSkillListItem::SetNewIcon(bool visible) { newIcon->setActive(visible); }

void BuddyInfoSkillListItem::CalcListLength(float height) {
  set_size({m_size.x, height});
  set_hit_size({m_hit_size.x, height});
}

void BuddyInfoSkillListItem::UpdateListLength() {
  if (!skillInfoLbl) return;
  prepare();
  // Counts from the first height, not the present one, so a shorter text shrinks the frame again.
  // With a base of 100, a line height of 20 and five lines, the frame becomes 140.
  const float h = baseFrameObjHeiht + extraLines(skillInfoLbl, baseSkillInfoTextHeiht);
  if (const Ref<Widget> frame = baseFrameObj->getComponent<Widget>())
    frame->set_size({frame->size().x, h});
  CalcListLength(h);
}

int32_t BuddyInfoSkillListItem::GetLv() const { return parentList ? parentList->GetLv() : 1; }

// Gives the text and whether the skill can be used now. With release_lv 30, a skill of this row
// reads plainly at level 40; at level 20 the text names level 30 and describes the skill as it is
// at 30. A skill that the row itself lacks also gets the marks from GetMissingLimit, and counts as
// unreleased even at level 40.
std::pair<std::string, bool> BuddyInfoSkillListItem::description(
    const BuddyCsvData& row, const BuddyCsvData::SKILL& skill) const {
  const Ptr<const SkillCsvData> data = playerSkill(skill.skillid);
  const bool own = row.GetSkillID(m_index) != 0;
  const int32_t lv = GetLv();
  const int32_t release = skill.release_lv;
  if (own && lv >= release) return {skillText(data, lv), true};
  if (own) {
    return {StrTable::format(StrTable::CARD_FUSION, 4, 0, release, skillText(data, release)),
            false};
  }
  const std::string marks = BuddyDataContainer::Instance()->GetMissingLimit(row, m_index);
  if (lv >= release)
    return {StrTable::format(StrTable::CARD_FUSION, 4, 2, marks, skillText(data, lv)), false};
  return {StrTable::format(StrTable::CARD_FUSION, 4, 3, marks, release, skillText(data, release)),
          false};
}

bool BuddyInfoSkillListItem::updateItem() {
  if (!BuddyInfoScene::getInstance() || !parentList || !parentList->buddyCsvData()) return false;
  const BuddyCsvData& row = *parentList->buddyCsvData();
  const BuddyCsvData::SKILL skill = BuddyDataContainer::Instance()->GetSkill(row, m_index);
  const Ptr<const SkillCsvData> data = playerSkill(skill.skillid);
  // A slot without a skill is still drawn, with blank labels and a stock text, and counts as
  // updated.
  if (!data) {
    for (const Ref<Label>& label : {skillNameLbl, skillGaugeCostLbl, skillTurnLbl})
      setText(label, "");
    setText(skillInfoLbl, StrTable::format(StrTable::CARD_INFO, 0, 0));
    if (skillIconImage) skillIconImage->setImage(common::BurstSkillImage::kNone);
    return true;
  }
  setText(skillNameLbl, data->name);
  setText(skillGaugeCostLbl, StrTable::format(StrTable::CARD_INFO, 150, 0, skill.gauge_cost));
  setText(skillTurnLbl, StrTable::format(StrTable::CARD_INFO, 150, 1, skill.charge_turn));
  if (skillIconImage) skillIconImage->setImage(skill.skillicon_id);
  // The parent's method of this name only answers whether the skill is new; the item's own one
  // shows the icon.
  SetNewIcon(parentList->SetNewIcon(m_index));
  const auto [text, released] = description(row, skill);
  setText(skillInfoLbl, text);
  // The icon of a skill that this stage does not have yet, at this level or at all, is grey.
  if (skillIconImage) skillIconImage->setColor(released ? kWhite : kUnreleasedIcon);
  // Must follow the text, as the new height comes from its line count.
  UpdateListLength();
  return true;
}

// Reaches the items already made; those made later get the parent in createShowItem.
void BuddyInfoSkillList::set_parentList(Ref<BuddyInfoList> list) {
  m_parent = std::move(list);
  for (const Ref<common::CtrlClipItem>& item : m_items)
    static_cast<BuddyInfoSkillListItem*>(item.get())->set_parentList(m_parent);
}

// Every item is in view: one column, as many rows as items, each made once and kept.
void BuddyInfoSkillList::createShowItem() {
  m_item_count_x = 1;
  m_item_show_count_x = 1;
  m_item_show_count_y = m_item_show_count = m_item_count;
  while (std::ssize(m_items) < m_item_count) {
    const Ref<SceneObject> copy = cloneItem(m_org_item);
    copy->set_localScale(m_org_item->object()->localScale());
    m_items.push_back(copy->getComponent<BuddyInfoSkillListItem>());
  }
  for (const Ref<common::CtrlClipItem>& item : m_items) {
    static_cast<BuddyInfoSkillListItem*>(item.get())->set_parentList(m_parent);
    item->object()->setActive(true);
  }
}

// Bounded by the items really made: a count of 4 before any item exists gives an empty span, not
// one past the end.
std::span<const Ref<common::CtrlClipItem>> BuddyInfoSkillList::shownItems() const {
  const size_t shown = static_cast<size_t>(std::clamp(std::min(m_item_show_count_y, m_item_count),
                                                      0, static_cast<int32_t>(m_items.size())));
  return std::span(m_items).first(shown);
}

float BuddyInfoSkillList::getTotalHeight() const {
  float total = 0;
  for (const Ref<common::CtrlClipItem>& item : m_items) total += item->size().y;
  return total;
}

void BuddyInfoSkillList::calcLength() {
  if (!m_org_item) return;
  setExtent(measureGrid());
  m_range = extentOf(m_item_count_x, item_count_y());
  const std::span<const Ref<common::CtrlClipItem>> shown = shownItems();
  // Items differ in height, so their sum replaces the height that the grid gave.
  if (!shown.empty()) {
    float items = 0;
    for (const Ref<common::CtrlClipItem>& item : shown) items += item->size().y;
    // Heights of 100, 140 and 100 with a margin of 20 and a padding of -5 give 340 - 20 + 10 =
    // 330.
    m_range.y = m_item_range.y = items - m_margin.y + 2 * -m_patting.y;
  }
  // Content of 330 in a view of 200 can scroll by 130; content shorter than the view gives 0.
  m_length = glm::max(m_range, m_size) - m_size;
  fitScrollBar(m_range, m_size);
}

void BuddyInfoSkillList::applyScroll() {
  DynamicList::applyScroll();
  const std::span<const Ref<common::CtrlClipItem>> shown = shownItems();
  if (shown.empty()) return;
  // Stacks the items again from the first one, each below the real height of the one before. From
  // 0, heights of 100 and 140 put the next two at -100 and -240. The heights must be final by now.
  Vec3 at = shown.front()->pos();
  for (const Ref<common::CtrlClipItem>& item : shown) {
    item->set_pos(at);
    at.y -= item->size().y;
  }
}

void BuddyInfoList::onCreate() {
  OZMComponent::onCreate();
  prepare();
  if (buddyIcon) return;
  // The picture arrives later, and UpdateImage does nothing until then. The callback therefore
  // draws whichever buddy has been set in the meantime.
  UIMgr::create2DAsync(
      "Buddy/Buddy10_01", Placement(buddyImageGrp.buddyImgPos),
      bind(this,
           [this](Ref<SceneObject> obj) {
             if (!obj) return;
             buddyIcon = obj->getComponentInChildren<common::BuddyIcon10_01>(Search::All);
             if (!buddyIcon) return;
             // A tap on the picture is the list's, and it keeps its colours.
             buddyIcon->setEnableBoxCol(false);
             if (const auto tint =
                     obj->getComponentInChildren<WidgetChildColorChange>(Search::All)) {
               destroy(tint);
             }
             UpdateImage();
           }),
      this);
}

// The scene fills the list before the list is first awake.
void BuddyInfoList::prepare() {
  // Runs once, whichever of onCreate and _set comes first. The base height of the passive skill's
  // back must be read before UpdateSkill stretches it.
  if (std::exchange(m_prepared, true)) return;
  bgGrp.baseH = bgGrp.baseImg->size().y;
  skillGrp.baseBackH = skillGrp.passiveSkillBaseBack->size().y;
  skillGrp.normalSkillInfoList->set_parentList(this);
}

// A null record hides the list and leaves the stored buddy as it was.
void BuddyInfoList::set(Ptr<proto::BuddyInfo> buddy_info) {
  if (!buddy_info) return object()->setActive(false);
  m_buddy_info = std::move(buddy_info);
  _set(BuddyDataContainer::Instance()->getBuddyCsvData(m_buddy_info->buddyid));
}

// Dropping the record matters: GetLv would otherwise go on using the level of the last buddy
// instead of the scene's.
void BuddyInfoList::set(Ptr<const BuddyCsvData> csv_data) {
  m_buddy_info = nullptr;
  _set(std::move(csv_data));
}

// A row that is shown again brings the list back.
void BuddyInfoList::_set(Ptr<const BuddyCsvData> csv_data) {
  prepare();
  if (!csv_data) return object()->setActive(false);
  object()->setActive(true);
  m_buddy_csv_data = std::move(csv_data);
  updateAll();
}

// The sections are filled first and UpdateDisplay comes last, because the layout reads the text
// sizes and which sections are active.
void BuddyInfoList::updateAll() {
  UpdateImage();
  UpdateSkill();
  updateOther();
  updateHonor();
  updateBackGround();
  updateStory();
  ctrlClip->initScroll();
  UpdateDisplay();
}

void BuddyInfoList::UpdateDisplay() {
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  // Without a scene the list shows the status view.
  const bool status = !scene || scene->displayMode() == BuddyInfoScene::MODE::STATUS;
  skillGrp.clipItem->object()->setActive(status);
  profileAllGrp->setActive(!status);
  ctrlClip->object()->setActive(true);
  ctrlClip->initScroll();
  applyHeight();
}

void BuddyInfoList::UpdateImage() {
  if (!buddyIcon || !m_buddy_csv_data) return;
  buddyIcon->setData(m_buddy_csv_data);
  buddyIcon->SetVisibleLockIcon(false);
}

void BuddyInfoList::UpdateSkill() {
  if (!m_buddy_csv_data) return;
  const BuddyCsvData& row = *m_buddy_csv_data;
  if (const Ptr<const SkillCsvData> passive = playerSkill(row.skill_id.passive_skillid)) {
    setText(skillGrp.passiveSkillName, passive->name);
  } else {
    setText(skillGrp.passiveSkillName, "");
  }
  setText(skillGrp.passiveSkillInfo, BuddyInfoProtect::passiveSkillText(row, GetLv()));
  // The heading names the skill's place; its text says what it does.
  if (skillGrp.passiveSkillName) skillGrp.passiveSkillName->object()->setActive(false);
  setVerticalScale(skillGrp.passiveSkillBaseBack,
                   skillGrp.baseBackH + extraLines(skillGrp.passiveSkillInfo, skillGrp.lineH));
  // From here h runs down the section and ends as its height: a back of 100, a title gap of 30 and
  // skill items of 340 in all would make 470.
  float h = skillGrp.passiveSkillBaseBack->size().y;
  // The order counts: updating the items sets their heights, and only then can the range be summed
  // and the items be stacked.
  skillGrp.normalSkillInfoList->setItemCount(Const::BURST_SKILL_MAX);
  skillGrp.normalSkillInfoList->updateItems();
  skillGrp.normalSkillInfoList->calcLength();
  skillGrp.normalSkillInfoList->applyScroll();
  h += ITEM_SKILL_TITLE_SPACE_H;
  const Vec3 at = skillGrp.passiveSkillObj->localPosition();
  // y falls going down, so the skill list hangs h below the passive skill's back.
  skillGrp.normalSkillInfoList->object()->set_localPosition(
      {at.x, skillGrp.passiveSkillBaseBack->object()->localPosition().y - h, at.z});
  h += skillGrp.normalSkillInfoList->getTotalHeight();
  setHeight(skillGrp.clipItem, h);
}

void BuddyInfoList::updateOther() {
  setText(otherGrp.illustLbl, m_buddy_csv_data ? m_buddy_csv_data->author : "");
  setText(otherGrp.cvLbl, m_buddy_csv_data ? m_buddy_csv_data->voicer : "");
}

void BuddyInfoList::updateHonor() {
  // Hidden first, so that a buddy without a valid honor does not keep the last one's. The layout
  // gives a hidden honor no room.
  honorGrp.clipItem->object()->setActive(false);
  const Ptr<const HonorData> honor =
      honor::HonorDefs::getHonorDataFromBuddyCsvData(m_buddy_csv_data);
  if (!honor || !honor->IsValid()) return;
  honorGrp.clipItem->object()->setActive(true);
  setText(honorGrp.honorNameLbl, honor->name);
  setText(honorGrp.honorGetLbl, StrTable::format(StrTable::HONOR, 1, toInt(honor->get_type)));
}

void BuddyInfoList::updateBackGround() {
  setText(bgGrp.bgLbl, m_buddy_csv_data ? StrTable::convTag(m_buddy_csv_data->flavor_text) : "");
}

void BuddyInfoList::updateStory() {
  // applyHeight reads this active state to decide whether to place the section.
  storyGrp.clipItem->object()->setActive(m_buddy_csv_data &&
                                         BuddyInfoScene::IsEnableStoryInfo(m_buddy_csv_data->id));
}

void BuddyInfoList::focusSkill() {
  const Vec3 at = skillGrp.clipItem->object()->localPosition();
  // Sections lie at negative y while the scroll target counts downward as positive: a section at
  // -300 is reached with 300.
  ctrlClip->setTarget({at.x, -at.y, at.z}, true, false);
}

// Uses the place that applyHeight last gave the section, so the layout must have run in profile
// mode first.
void BuddyInfoList::focusStory() {
  const Vec3 at = storyGrp.clipItem->object()->localPosition();
  ctrlClip->setTarget({at.x, -at.y, at.z}, true, false);
}

bool BuddyInfoList::SetNewIcon(int32_t index) const {
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  // No scene, or an index outside its flags, reads as not new.
  if (!scene || index < 0 || index >= std::ssize(scene->getIsNews())) return false;
  return scene->getIsNews()[static_cast<size_t>(index)];
}

int32_t BuddyInfoList::GetLv() const {
  // The player's own record goes before the scene's level; 1 is left when there is neither.
  if (m_buddy_info) return m_buddy_info->lv;
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  return scene ? scene->lv() : 1;
}

// Here h is the y position to take, not a height; x and z stay.
void BuddyInfoList::applyItemHeight(const Ref<SceneObject>& item_trans, float h) {
  const Vec3 at = item_trans->localPosition();
  item_trans->set_localPosition({at.x, h, at.z});
}

void BuddyInfoList::setHeight(const Ref<common::CtrlClipItem>& item, float h) {
  // The width is divided by the item's own x scale before it is written back, so 200 at scale 2
  // writes 100. The height is written as given.
  item->set_size({item->size().x / item->object()->localScale().x, h});
  item->set_hit_size({item->hit_size().x / item->object()->localScale().x, h});
}

void BuddyInfoList::applyHeight() {
  ctrlClip->initScroll();
  applyItemHeight(buddyImageGrp.clipItem->object(), 0);
  const float a = buddyImageGrp.clipItem->size().y;
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  if (scene && scene->displayMode() == BuddyInfoScene::MODE::PROFILE) {
    // y is the top of the next section: each one is placed there, then y drops by its height and a
    // space. In status mode only the picture is placed.
    float y = -ITEM_ICON_NEXT_SPACE_H - a;
    applyItemHeight(otherGrp.clipItem->object(), y);
    y -= ITEM_SPACE_H + otherGrp.clipItem->size().y;
    // A hidden honor is skipped without moving y, so the background text closes up under the
    // credits.
    if (honorGrp.clipItem->object()->activeSelf()) {
      applyItemHeight(honorGrp.clipItem->object(), y);
      y -= ITEM_SPACE_H + honorGrp.clipItem->size().y;
    }
    applyItemHeight(bgGrp.clipItem->object(), y);
    const float label_y = bgGrp.bgLbl->object()->localPosition().y;
    // Leaves as much room below the text as above it: a label 20 under the back's position with
    // 300 of text gives 2 * 20 + 300 = 340.
    float c =
        (bgGrp.baseImg->object()->localPosition().y - label_y) * 2 + bgGrp.bgLbl->printedSize().y;
    setVerticalScale(bgGrp.baseImg, c);
    c += ITEM_TITLE_SPACE_H;
    setHeight(bgGrp.clipItem, c);
    // y still marks the top of the background section, so its height and the space are taken off
    // here.
    if (storyGrp.clipItem->object()->activeSelf())
      applyItemHeight(storyGrp.clipItem->object(), y - ITEM_SPACE_H - c);
  }
  // Comes last, since the length must be measured from the final places and sizes.
  ctrlClip->calcRect();
}

}  // namespace ui::buddyinfo
