/*
 * Cuts a member's conditions into pages of as many entries as there are icons and shows them one
 * page at a time. `setCond()` only stores pages and flags a redraw; the drawing happens in
 * `update()`, which the controller calls from its `onFrame()`. A strip with several pages
 * alternates the In and Out clips and swaps its icons when In starts. Clip speed is zero, so time
 * moves only because the controller reads the leading strip's clip and time, adds the frame's
 * delta, and gives the result to the registered strips.
 */
#include "battle/hud/panels/battle_cond_icon.h"

#include "engine/core/time.h"
#include "shared/types/array_utility.h"
#include "ui/looks/color_change.h"

REGISTER_COMPONENT(ui::battle::BattleCondIcon);
REGISTER_COMPONENT(ui::battle::BattleCondIconController);

namespace ui::battle {

std::vector<BattleCondIcon::Cond> BattleCondIcon::fromBuffs(
    const std::vector<::battle::BuffData::Cond>& list) {
  std::vector<Cond> conds;
  conds.reserve(list.size());
  for (const auto& entry : list) conds.push_back({entry.cond, entry.count});
  return conds;
}

void BattleCondIcon::initialize() {
  // A tint over the strip reaches the icons that its template holds.
  if (const auto colors = getComponent<WidgetChildColorChange>()) {
    colors->updateWidgetList(false, false);
  }
  // A second call first undoes the earlier one, so the strip is not left half set up. That also
  // disables it: `setEnable(true)` is needed again before `update()` does anything.
  release();
  if (const auto controller = BattleCondIconController::getInstance())
    controller->add(Ref<BattleCondIcon>(this));
  reset();
  m_is_init = true;
}

void BattleCondIcon::release() {
  if (!m_is_init) return;
  if (const auto controller = BattleCondIconController::getInstance()) controller->remove(*this);
  clear();
  m_is_init = false;
  m_is_enable = false;
}

// Keeps the pages, unlike `clear()`, so `checkUpdate()` finds icons missing for existing pages and
// draws them again.
void BattleCondIcon::reset() {
  m_anim_name.clear();
  m_is_update = false;
  m_is_in = false;
  if (m_anim) m_anim->stop();
  clearIcon();
}

// Dropping the pages matters for the next `setCond()`: even the same list then differs from what
// is stored and is drawn anew.
void BattleCondIcon::clear() {
  m_page_list.clear();
  if (m_anim) m_anim->stop();
  clearIcon();
}

void BattleCondIcon::clearIcon() {
  for (const auto& icon : m_icons) {
    if (icon) icon->setImage(0);
  }
  for (const auto& num : m_nums) {
    if (num) num->object()->setActive(false);
  }
}

bool BattleCondIcon::isShow() const {
  return std::ranges::any_of(m_icons, [](const auto& icon) { return icon && icon->isShow(); });
}

uint32_t BattleCondIcon::shownCond(size_t idx) const {
  return idx < m_icons.size() && m_icons[idx] ? m_icons[idx]->cond() : 0;
}

int64_t BattleCondIcon::shownCount(size_t idx) const {
  if (idx >= m_nums.size() || !m_nums[idx] || !m_nums[idx]->object()->activeSelf()) return -1;
  return m_nums[idx]->paramNumLong();
}

float BattleCondIcon::animation_time() const {
  if (!m_anim || m_anim_name.empty()) return 0;
  const auto state = m_anim->state(m_anim_name);
  return state ? state->time : 0;
}

void BattleCondIcon::setCond(std::vector<Cond>& list) {
  const int32_t per_page = static_cast<int32_t>(m_icons.size());
  std::vector<Page> pages;
  // Without icons nothing can be paged: the list goes all the same.
  if (per_page > 0) {
    Page page;
    for (const Cond& cond : list) {
      page.cond_list.push_back(Cond(cond));
      // A page is closed as soon as it is full: with 3 icons, 7 conditions give pages of 3, 3 and
      // 1, and 6 give two pages with no empty third.
      if (page.getCost() + 1 > per_page) pages.push_back(std::exchange(page, {}));
    }
    if (!page.cond_list.empty()) pages.push_back(std::move(page));
  }
  list.clear();
  // An unchanged list must not restart the clip, so the same conditions can be set repeatedly
  // without disturbing a running cycle.
  if (::Utility::Util::Equals(pages, m_page_list)) return;
  // Read before the new pages replace the old ones, as `isOverShowMax()` looks at the stored list.
  const bool was_paging = isOverShowMax();
  m_page_list = std::move(pages);
  // A running cycle picks the new pages up at its next change of page.
  if (!(was_paging && isOverShowMax())) m_is_update = true;
}

void BattleCondIcon::update(const std::string& anim_name, float time) {
  // A redraw flagged while the strip is disabled or hidden stays pending until it is enabled and
  // active again.
  if (!m_is_enable || !object()->activeInHierarchy()) return;
  if (isOverShowMax() && m_anim) {
    m_anim_name = anim_name;
    if (const auto state = m_anim_name.empty() ? nullptr : m_anim->state(m_anim_name)) {
      state->time = time;
    }
  }
  if (checkUpdate()) playAnimation(m_is_in ? OUT_ANIM_NAME : IN_ANIM_NAME, false);
}

bool BattleCondIcon::checkUpdate() {
  if (m_is_update) {
    // Jumps to the end of In, so a changed list stands in place at once; an empty list ends up
    // with its icons cleared here.
    playAnimation(IN_ANIM_NAME, true);
    m_is_update = false;
    return false;
  }
  if (isShow()) {
    if (isOverShowMax()) return !m_anim || !m_anim->isPlaying(m_anim_name);
    if (m_page_list.empty()) reset();
    return false;
  }
  // Pages exist but no icon shows, as after `reset()`. A single page is put straight at its
  // resting place, while several start the clip from its beginning.
  if (!m_page_list.empty()) playAnimation(m_anim_name, !isOverShowMax());
  return false;
}

// The current page is recognised by the condition on its first icon, not by a stored index. With
// pages starting with 1, 4 and 7, a first icon showing 4 leads to the page of 7, and 7 wraps round
// to the page of 1. If the pages changed and none starts with the shown condition, the second page
// comes next.
const BattleCondIcon::Page* BattleCondIcon::getShowPage() const {
  if (m_page_list.empty()) return nullptr;
  if (!isShow() || !isOverShowMax()) return &m_page_list.front();
  const uint32_t first = shownCond(0);
  for (size_t i = 0; i < m_page_list.size(); ++i) {
    const auto& conds = m_page_list[i].cond_list;
    if (!conds.empty() && conds.front().cond == first) {
      return &m_page_list[(i + 1) % m_page_list.size()];
    }
  }
  return &m_page_list[m_page_list.size() > 1 ? 1 : 0];
}

bool BattleCondIcon::playAnimation(std::string_view name, bool is_end) {
  if (name.empty()) name = IN_ANIM_NAME;
  m_is_in = name == IN_ANIM_NAME;
  // Out keeps the icons that are already up, so the old page slides away before In brings the
  // next.
  if (m_is_in || !isShow()) {
    // Must be chosen before `clearIcon()`, because the choice reads the icons on show; cleared
    // first, it would give the front page each time.
    const Page* shown = getShowPage();
    const Page page = shown ? *shown : Page{};
    clearIcon();
    for (size_t k = 0; k < page.cond_list.size() && k < m_icons.size(); ++k) {
      const Cond& cond = page.cond_list[k];
      if (m_icons[k]) m_icons[k]->setImage(cond.cond);
      if (cond.count > 0 && k < m_nums.size() && m_nums[k]) {
        m_nums[k]->object()->setActive(true);
        m_nums[k]->updateNumber(cond.count);
      }
    }
  }
  m_anim_name = std::string(name);
  if (!m_anim) return false;
  m_anim->stop();
  m_anim->set_enabled(false);
  m_anim->set_enabled(true);
  const auto state = m_anim->state(name);
  if (!state) return false;
  // The controller moves the clip, so that every paging strip shares one time line.
  state->speed = 0;
  if (!m_anim->play(name)) return false;
  // With speed zero a single page would stay at the start of In, since `update()` moves the time
  // only for paging strips. Sampling applies the final pose at once.
  if (is_end) {
    state->set_normalizedTime(1);
    m_anim->sample();
  }
  return true;
}

// The controller.

bool BattleCondIconController::initialize() {
  // Strips added before this call are forgotten and must register again through their own
  // `initialize()`.
  m_icon_list.clear();
  m_base_icon = nullptr;
  return true;
}

void BattleCondIconController::add(const Ref<BattleCondIcon>& icon) {
  if (icon && std::ranges::find(m_icon_list, icon) == m_icon_list.end())
    m_icon_list.push_back(icon);
}

void BattleCondIconController::remove(const BattleCondIcon& icon) {
  // Empty references are swept out along with the strip.
  std::erase_if(m_icon_list, [&](const auto& each) { return !each || &*each == &icon; });
  if (m_base_icon && &*m_base_icon == &icon) m_base_icon = nullptr;
}

void BattleCondIconController::clear() {
  for (const auto& icon : std::vector(m_icon_list)) {
    if (icon) icon->clear();
  }
  m_icon_list.clear();
  m_base_icon = nullptr;
}

bool BattleCondIconController::checkValidBase(const Ref<BattleCondIcon>& icon) {
  return icon && icon->object()->activeInHierarchy() && icon->isEnable() && icon->isOverShowMax();
}

// A leader is kept as long as it stays valid, even if a strip earlier in the list becomes valid
// too, so the shared time does not jump between strips.
void BattleCondIconController::searchBase() {
  if (!checkValidBase()) m_base_icon = nullptr;
  if (m_base_icon) return;
  for (const auto& icon : m_icon_list) {
    if (checkValidBase(icon)) {
      m_base_icon = icon;
      return;
    }
  }
}

void BattleCondIconController::onFrame() {
  searchBase();
  std::string anim_name;
  float time = 0;
  if (m_base_icon) {
    // Clip and time are taken once, before any strip is updated, so that the leader's own change
    // of clip cannot give later strips different values. A leader at 0.40 in a frame of 0.02 puts
    // the paging strips at 0.42.
    anim_name = m_base_icon->animation_name();
    time = m_base_icon->animation_time() + Time::delta();
  }
  // Runs without a leader too: strips with one page still need their pending redraws. The copy
  // keeps the loop valid if the list changes meanwhile.
  for (const auto& icon : std::vector(m_icon_list)) {
    if (icon) icon->update(anim_name, time);
  }
}

}  // namespace ui::battle
