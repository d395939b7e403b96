#include "ui/parts/menu/menu_pop.h"

#include <numeric>

#include "engine/input/box_collider.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/label.h"
#include "ui/factory/ui_mgr.h"

namespace menu {

REGISTER_COMPONENT(Menu_Pop);

void Menu_Pop::Show(int32_t sub_idx, int32_t batch_num) {
  make();
  if (m_type == TYPE::None) return;
  if (IsSubLink(sub_idx)) changeSub(sub_idx, m_type != TYPE::Batch || batch_num > 0, batch_num);

  switch (m_type) {
    case TYPE::Lock: {
      const bool is_all_locked = m_sub_show_count == SubItemNum();
      // A main lock that goes because an entry is free again takes its grey with it.
      if (is_all_locked || m_main_visible) SetMainBtnDisabledColor(is_all_locked);
      return changeMain(is_all_locked);
    }
    case TYPE::Batch: return changeMain(GetBatchNum() > 0);
    default: return changeMain(true);
  }
}

void Menu_Pop::Hide(int32_t sub_idx) {
  make();
  if (m_type == TYPE::None) return;
  if (IsSubLink(sub_idx)) changeSub(sub_idx, false, 0);
  // The main mark stays as it was while a sub mark is left; else it goes.
  const bool keeps_main = sub_idx >= 0 && IsShowSub();
  if (m_type == TYPE::Lock && !keeps_main) SetMainBtnDisabledColor(false);
  changeMain(keeps_main && IsShowMain());
}

void Menu_Pop::AllHide() {
  if (m_sub_link.empty()) HideMain();
  for (int32_t i = 0; i < SubItemNum(); ++i) {
    if (IsShowSub(i)) Hide(i);
  }
}

bool Menu_Pop::IsSubLink(int32_t sub_idx) const {
  return sub_idx >= 0 && sub_idx < SubItemNum() && m_sub_link[sub_idx];
}

int32_t Menu_Pop::GetBatchNum() const {
  return std::accumulate(m_sub_icon_batch.begin(), m_sub_icon_batch.end(), 0);
}

int32_t Menu_Pop::GetBatchNum(int32_t sub_idx) const {
  return isMade(sub_idx) ? m_sub_icon_batch[sub_idx] : 0;
}

bool Menu_Pop::isMade(int32_t sub_idx) const {
  return IsSubLink(sub_idx) && sub_idx < static_cast<int32_t>(m_sub_icon_visible.size());
}

void Menu_Pop::changeMain(bool is_shown) {
  m_main_visible = is_shown;
  draw(m_main_icon, is_shown, GetBatchNum());
}

void Menu_Pop::changeSub(int32_t sub_idx, bool is_shown, int32_t count) {
  if (is_shown != m_sub_icon_visible.at(sub_idx)) {
    m_sub_show_count += is_shown ? 1 : -1;
    if (m_type == TYPE::Lock) SetSubBtnDisabledColor(is_shown, sub_idx);
  }
  // Once its main mark is there, a group that is not a count keeps the count that a mark was
  // first shown with.
  const bool keeps_count =
      is_shown && m_sub_icon_visible[sub_idx] && m_type != TYPE::Batch && m_main_icon;
  m_sub_icon_visible[sub_idx] = is_shown;
  if (!keeps_count) m_sub_icon_batch.at(sub_idx) = is_shown ? count : 0;
  draw(m_sub_icon.at(sub_idx), is_shown, m_sub_icon_batch[sub_idx]);
  if (is_shown && !m_sub_icon_asked.at(sub_idx)) CreateSubPopIcon(sub_idx);
}

void Menu_Pop::draw(Ref<SceneObject> icon, bool is_shown, int32_t count) const {
  if (!icon) return;
  icon->setActive(is_shown);
  SetBatchNum(icon, count);
}

void Menu_Pop::SetBatchNum(Ref<SceneObject> icon, int32_t num) const {
  if (m_type != TYPE::Batch || !icon) return;
  icon->findChild("Label_Num")->getComponent<Label>()->set_text(std::to_string(num));
}

std::string Menu_Pop::GetPopIconPath() const { return fmt::format("Menu_Pop{:02}", toInt(m_type)); }

void Menu_Pop::CreatePopIcon(Ref<SceneObject> link, Callback<void(Ref<SceneObject>)> on_created) {
  UIMgr::create2DAsync(GetPopIconPath(), link, std::move(on_created), this);
}

void Menu_Pop::CreateSubPopIcon(int32_t sub_idx) {
  m_sub_icon_asked.at(sub_idx) = true;
  const auto adopt = [this, sub_idx](Ref<SceneObject> icon) {
    if (!icon) return;
    m_sub_icon.at(sub_idx) = icon;
    draw(icon, m_sub_icon_visible.at(sub_idx), m_sub_icon_batch.at(sub_idx));
  };
  CreatePopIcon(m_sub_link.at(sub_idx), bind(this, adopt));
}

void Menu_Pop::CreateMainPopIcon() {
  const auto adopt = [this](Ref<SceneObject> icon) {
    if (!icon) return;
    m_main_icon = icon;
    draw(icon, m_main_visible, GetBatchNum());
  };
  CreatePopIcon(m_main_link, bind(this, adopt));
}

Menu_Pop::TYPE Menu_Pop::kindOf(const Ref<SceneObject>& link) {
  if (!link || link->name().size() < 2) return TYPE::None;
  const std::string_view name = link->name();
  const int32_t kind = Global::tryParse<int32_t>(name.substr(name.size() - 2)).value_or(0);
  return kind > 0 && kind < toInt(TYPE::sizeof_TYPE) ? TYPE(kind) : TYPE::None;
}

void Menu_Pop::onCreate() {
  OZMComponent::onCreate();
  make();
}

// Also at the first call, as a menu may set the marks of a group while it is still inactive.
void Menu_Pop::make() {
  if (std::exchange(m_is_made, true)) return;
  m_type = kindOf(m_main_link);
  if (m_type == TYPE::None) return;
  const auto buttonOn = [](const Ref<SceneObject>& link) {
    return link && link->parent() ? link->parent()->getComponent<Button>() : nullptr;
  };
  m_main_btn = buttonOn(m_main_link);
  if (m_main_btn) {
    m_default_color = m_main_btn->defaultColor();
    m_disabled_color = m_main_btn->disabledColor;
  }
  const size_t count = m_sub_link.size();
  m_sub_icon.assign(count, nullptr);
  m_sub_icon_visible.assign(count, false);
  m_sub_icon_batch.assign(count, 0);
  m_sub_icon_asked.assign(count, false);
  m_sub_btn.clear();
  for (const Ref<SceneObject>& link : m_sub_link) m_sub_btn.push_back(buttonOn(link));
  CreateMainPopIcon();
}

// The button stays enabled, with its touch area, so that a greyed-out entry still answers a tap.
// Its colour at rest and under the finger become the grey, and it fades there as a touch would.
void Menu_Pop::SetBtnDisabledColor(bool is_grey, Ref<Button> button) const {
  if (!button) return;
  const Color color = is_grey ? m_disabled_color : m_default_color;
  if (const auto touch = button->getComponent<BoxCollider>()) touch->set_enabled(true);
  button->set_defaultColor(color);
  button->hover = color;
  button->pressed = color;
  button->updateColor(false);
}

void Menu_Pop::SetMainBtnDisabledColor(bool is_grey) const {
  if (m_main_btn) SetBtnDisabledColor(is_grey, m_main_btn);
}

void Menu_Pop::SetSubBtnDisabledColor(bool is_grey, int32_t sub_idx) const {
  if (sub_idx >= 0 && sub_idx < static_cast<int32_t>(m_sub_btn.size()))
    SetBtnDisabledColor(is_grey, m_sub_btn[sub_idx]);
}

void Menu_Pop::onDestroyed() {
  destroy(m_main_icon);
  for (const Ref<SceneObject>& icon : m_sub_icon) destroy(icon);
  OZMComponent::onDestroyed();
}

}  // namespace menu
