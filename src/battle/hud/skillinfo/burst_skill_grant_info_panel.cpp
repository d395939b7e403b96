/*
 * Stacks the skills granted to one card as items and splits them into pages that turn while the
 * press lasts. InitPanel builds the pool of items and has to run before set, which walks the
 * card's buffs and sends each text through the base class into _setExplan, where the item is
 * sized, placed and given a page. While set runs, m_index and m_pageIndex are the entry and page
 * being filled; afterwards they are the entry count and the page on view. From then on update
 * watches the press and the timer, and a routine brings in the next page.
 */
#include "battle/hud/skillinfo/burst_skill_grant_info_panel.h"

#include "app/input/input_mgr.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"

REGISTER_COMPONENT(ui::BurstSkillGrantInfoCarousel);
REGISTER_COMPONENT(ui::battle::BurstSkillGrantInfoPanelItem);
REGISTER_COMPONENT(ui::battle::BurstSkillGrantInfoPanel);

namespace ui {

namespace {

constexpr float kMarkSpacing = 57;
// Two-digit endings of a mark's sprite name: 01 for the page on view, 02 for the others.
constexpr int32_t kMarkShown = 1;
constexpr int32_t kMarkOther = 2;

}  // namespace

// The scene's own mark serves as a hidden template. Fewer than two pages need no marks, so any old
// ones are destroyed.
void BurstSkillGrantInfoCarousel::InitCarousel(int32_t cnt) {
  markBase->setActive(false);
  if (cnt < 2) return Clear();
  // With an unchanged count the existing marks are kept, so no objects are destroyed and made
  // again.
  if (std::ssize(swipeList) == cnt) return;
  Clear();
  const Ref<SceneObject>& original = markBase;
  // Centres the row on x = 0: three marks start at -(3 - 1) * 57 * 0.5 = -57 and stand at -57, 0
  // and 57.
  float x = -static_cast<float>(cnt - 1) * kMarkSpacing * 0.5f;
  for (int32_t i = 0; i < cnt; ++i, x += kMarkSpacing) {
    const Ref<SceneObject> mark = instantiate(original, original->parent());
    mark->set_localPosition({x, 0, 0});
    mark->set_localScale(original->localScale());
    mark->setActive(true);
    swipeList.push_back(mark);
  }
  CaruselUpdate(0);
}

void BurstSkillGrantInfoCarousel::CaruselUpdate(int32_t index) {
  for (int32_t i = 0; i < std::ssize(swipeList); ++i) {
    const auto sprite = swipeList[i] ? swipeList[i]->getComponent<Sprite>() : Ref<Sprite>();
    if (!sprite) continue;
    const std::string& name = sprite->spriteName();
    // The part before the last two characters is kept, so the scene's sprite decides the look.
    // Raising the size to at least 2 before subtracting keeps a shorter name from wrapping round
    // to a huge length.
    sprite->set_spriteName(fmt::format("{}{:02}",
                                       name.substr(0, std::max<size_t>(name.size(), 2) - 2),
                                       i == index ? kMarkShown : kMarkOther));
  }
}

void BurstSkillGrantInfoCarousel::Clear() {
  for (const Ref<SceneObject>& mark : swipeList) {
    if (mark) destroy(mark);
  }
  swipeList.clear();
}

}  // namespace ui

namespace ui::battle {

namespace {

namespace bt = ::battle;

constexpr float kCarouselGap = 20;
// Items overlap by their backgrounds' soft edges.
constexpr float kItemOverlap = 9;
constexpr float kItemIconTop = 24;

void setLocalY(const Ref<SceneObject>& obj, float y) {
  const Vec3 pos = obj->localPosition();
  obj->set_localPosition({pos.x, y, pos.z});
}

// The lent skill as the buddy's burst skill has it, with its level and values.
std::optional<bt::SkillData> lentSkill(const bt::MemberData::Dravel& dravel, int32_t skill_id) {
  // Buddy places count from 1 and empty ones are skipped. The first match wins, by buddy and then
  // by skill.
  for (int32_t i = 1; i <= Const::DECK_BUDDY_MAX; ++i) {
    const auto buddy = dravel.deck_data->getBuddyBattleData(static_cast<BATTLE5_BUDDY_TYPE>(i));
    if (!buddy) continue;
    for (const bt::BurstSkillData* burst :
         {&buddy->data.skill1, &buddy->data.skill2, &buddy->data.skill3}) {
      if (burst->skill.skill_base.skillid == skill_id) return burst->skill;
    }
  }
  return std::nullopt;
}

}  // namespace

// An item.

void BurstSkillGrantInfoPanelItem::onCreate() {
  OZMComponent::onCreate();
  m_h = m_base_h;
}

// For a line_h of 40 and three lines the background is 40 * 0.5 * 2 + 40 = 80 high, the icon goes
// to 40 * -0.25 * 2 + 24 = 4, and m_h is 80 - 9 = 71. The full 80 is returned for the page's sum,
// while m_h is the step to the next item.
float BurstSkillGrantInfoPanelItem::setExplan(const std::string& text, float line_h) {
  m_info_lbl->set_text(text);
  const auto lines = static_cast<float>(SkillInfoPanelBase::lineCount(*m_info_lbl));
  const float bg_h = line_h * 0.5f * (lines - 1) + line_h;
  SkillInfoPanelBase::setHeight(m_bg, bg_h);
  setLocalY(m_skill_icon->object(), line_h * -0.25f * (lines - 1) + kItemIconTop);
  m_h = bg_h - kItemOverlap;
  return bg_h;
}

void BurstSkillGrantInfoPanelItem::show(std::string_view anim) {
  object()->setActive(true);
  // A clip that is already running is left to finish instead of starting over.
  if (!m_anim || m_anim->isPlaying(anim)) return;
  m_anim->stop();
  m_anim->play(anim);
}

// The panel.

void BurstSkillGrantInfoPanel::InitPanel() {
  // Kept before any layout, because the first item of each further page is put back here.
  m_item_base_pos = m_item->object()->localPosition();
  m_items[0] = {m_item, -1};
  const Ref<SceneObject> original = m_item->object();
  // Entry 0 is the scene's own item; the other nine are hidden copies under the same parent,
  // reused by each later set.
  for (int32_t i = 1; i < BURST_BUFF_MAX; ++i) {
    const Ref<SceneObject> copy = instantiate(original, original->parent());
    copy->set_localPosition(original->localPosition());
    copy->set_localRotation(original->localRotation());
    copy->setActive(false);
    m_items.at(i) = {copy->getComponent<BurstSkillGrantInfoPanelItem>(), -1};
  }
  m_pageIndex = 0;
  m_index = 0;
  m_page_h = 0;
}

void BurstSkillGrantInfoPanel::clear() {
  setHeight(m_bg, m_bg_base_h);
  for (PanelItemInfo& info : m_items) {
    if (info.item) info.item->object()->setActive(false);
    info.pageIndex = -1;
  }
  // The marks can only be lowered during layout, so they have to start from the top again for each
  // card.
  setLocalY(carousel->object(), 0);
  m_pageIndex = 0;
  m_index = 0;
  m_page_h = 0;
}

void BurstSkillGrantInfoPanel::set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  // Without battle data the panel keeps what it showed, since the clearing comes after this check.
  if (!member || !member->dravel) return;
  clear();
  const auto buffs =
      bt::CardBuffData::SearchSkillRole(member->dravel->cardbuff_data.buffList, card_type);
  for (const bt::CardBuffData::CardBuff& buff : buffs) {
    if (m_index >= BURST_BUFF_MAX) break;
    // What changes the card's cost shows on the card itself.
    if (bt::CardBuffData::CheckSkillRole(buff.skillId, SKILL_ROLE::NEED_COST_DOWN_BURST) ||
        bt::CardBuffData::CheckSkillRole(buff.skillId, SKILL_ROLE::NEED_COST_UP)) {
      continue;
    }
    // A bare record has no values to fill the explanation with: the buddy's own has them, and a
    // skill that no buddy of the deck has is told at its first level.
    const auto lent = lentSkill(*member->dravel, buff.skillId);
    bt::SkillData bare;
    bare.skill_base.skillid = buff.skillId;
    _set(lent.value_or(bare), lent.has_value());
  }
  // The last page filled becomes the maximum index, so two pages give 1 here and 2 marks below.
  m_pageMax = m_pageIndex;
  m_pageIndex = 0;
  carousel->InitCarousel(m_pageMax + 1);
}

void BurstSkillGrantInfoPanel::_set(const bt::SkillData& skill, bool has_values) {
  if (const auto row = _getSkillCsvData(skill.skill_base.skillid)) {
    has_values ? SkillInfoPanelBase::_setExplan(*row, skill)
               : SkillInfoPanelBase::_setExplan(row, 1);
    carousel->CaruselUpdate(0);
  }
  // Advanced after the text is set, because _setExplan writes to the entry at m_index.
  ++m_index;
}

void BurstSkillGrantInfoPanel::_setExplan(const std::string& explan) {
  const Ref<BurstSkillGrantInfoPanelItem> item = m_items.at(m_index).item;
  const Ref<BurstSkillGrantInfoPanelItem> previous =
      m_index > 0 ? m_items.at(m_index - 1).item : Ref<BurstSkillGrantInfoPanelItem>();
  setHeight(m_bg, m_bg_base_h);
  const float e = item ? item->setExplan(explan, m_skillexplan_lbl_line_h) : 0;
  m_page_h += e;
  const Ref<SceneObject> marks = carousel->object();
  // Moves the marks down and never up, so they end below the lowest point that any page reaches
  // and stay put when pages turn.
  const auto lowerMarks = [&](float y) {
    if (marks->localPosition().y > y) setLocalY(marks, y);
  };
  // Three items of 80 add up to 80, 160 and 240; the third passes 192, so it opens the next page
  // with a sum of 80. A sum of exactly 192 still fits.
  if (m_page_h > PAGE_HEIGHT) {
    ++m_pageIndex;
    m_page_h = e;
    if (previous) {
      lowerMarks(previous->object()->localPosition().y - previous->h() - kCarouselGap);
    }
    lowerMarks(-kCarouselGap - e);
    // A new page begins where the first one does.
    if (item) item->object()->set_localPosition(m_item_base_pos);
  } else if (previous && item) {
    const Vec3 pos = item->object()->localPosition();
    item->object()->set_localPosition(
        {pos.x, previous->object()->localPosition().y - previous->h(), pos.z});
    lowerMarks(item->object()->localPosition().y - item->h() - kCarouselGap);
  }
  m_items.at(m_index).pageIndex = m_pageIndex;
  // Read by addRevisePos: the whole panel moves down by the base height of its background.
  m_revise_pos = {0, -m_bg_base_h, 0};
}

// Adds the shift that the card's panel stored in the manager, so the two move together. It is
// added to the current position, so a second call would shift the panel twice.
void BurstSkillGrantInfoPanel::_positionAdustment() {
  if (!m_bg) return;
  const auto mgr = SkillInfoPanelMgr::getInstance();
  const Vec3 revise = mgr ? mgr->reviseSkillInfo() : Vec3{};
  object()->set_localPosition(object()->localPosition() + revise);
}

template <class F>
void BurstSkillGrantInfoPanel::eachOfPage(int32_t page, F f) const {
  for (const PanelItemInfo& info : m_items) {
    if (!info.item) return;
    if (info.pageIndex == page) f(*info.item);
  }
}

void BurstSkillGrantInfoPanel::show(bool is_show) {
  // The card's panel has just been kept on screen; the shift follows it once a showing.
  if (is_show && !m_is_show) _positionAdustment();
  if (is_show == m_is_show) return;
  // Also needed when hiding, as the items' out clips run on children of this object.
  object()->setActive(true);
  m_is_show = is_show;
  setPageFlg(is_show);
  bool any = false;
  eachOfPage(m_pageIndex, [&](BurstSkillGrantInfoPanelItem& item) {
    item.show(is_show ? IN_ANIM_NAME : OUT_ANIM_NAME);
    any = true;
  });
  // The marks have no out clip here, so they vanish at once on hiding and stay away when the page
  // has no items.
  carousel->object()->setActive(is_show && any);
}

void BurstSkillGrantInfoPanel::update() {
  if (!m_is_show) return;
  // Hiding clears m_pageChangeFlg, so the next check ends the update and no page turns after
  // release.
  if (!inputMgr().isPress()) show(false);
  if (!m_pageChangeFlg || m_pageMax <= 0) return;
  if (Time::realNow() - m_burstSkillPageChangeTimer < BURSTSKILL_TIMEOUT_TIME) return;
  PageChange();
  m_burstSkillPageChangeTimer = Time::realNow();
}

void BurstSkillGrantInfoPanel::PageChange() {
  if (!m_items[0].item || m_pageMax <= 0) return;
  const int32_t old_page = m_pageIndex;
  eachOfPage(old_page, [](BurstSkillGrantInfoPanelItem& item) { item.show(OUT_ANIM_NAME); });
  // Wraps after the last page: with a maximum of 2 the order is 0, 1, 2, 0.
  m_pageIndex = m_pageIndex >= m_pageMax ? 0 : m_pageIndex + 1;
  carousel->CaruselUpdate(m_pageIndex);
  // m_pageIndex already names the new page, so the old one has to be handed over.
  startRoutine(ChangeAnime(old_page));
}

Routine BurstSkillGrantInfoPanel::ChangeAnime(int32_t page) {
  bool waits = false;
  eachOfPage(page, [&](BurstSkillGrantInfoPanelItem& item) {
    waits = waits || item.object()->activeSelf();
  });
  // Gives the old page's out clip real time to play before the new page comes in.
  if (waits) co_await waitRealSeconds(0.3);
  eachOfPage(m_pageIndex, [&](BurstSkillGrantInfoPanelItem& item) {
    // Read after the wait, because the finger may have been lifted meanwhile; the new page's items
    // are then switched off instead of sliding in.
    if (m_is_show) {
      item.show(IN_ANIM_NAME);
    } else {
      item.object()->setActive(false);
    }
  });
}

// The timer restarts with either value, so the first page of a showing gets its full three
// seconds.
void BurstSkillGrantInfoPanel::setPageFlg(bool b) {
  m_pageChangeFlg = b;
  m_burstSkillPageChangeTimer = Time::realNow();
}

}  // namespace ui::battle
