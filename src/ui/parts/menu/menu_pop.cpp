#include "ui/parts/menu/menu_pop.h"

#include "engine/input/box_collider.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/label.h"
#include "ui/factory/ui_mgr.h"

namespace menu {

REGISTER_COMPONENT(Menu_Pop);

Menu_Pop::TYPE Menu_Pop::type() const {
  if (!m_main_link || m_main_link->name().size() < 2) return TYPE::None;
  const std::string_view name = m_main_link->name();
  const int32_t kind = Global::tryParse<int32_t>(name.substr(name.size() - 2)).value_or(0);
  return kind > 0 && kind < toInt(TYPE::sizeof_TYPE) ? TYPE(kind) : TYPE::None;
}

void Menu_Pop::Show(int32_t sub_idx, int32_t batch_num) {
  const TYPE kind = type();
  if (kind == TYPE::None) return;
  if (IsSubLink(sub_idx)) change(sub_idx, kind != TYPE::Batch || batch_num > 0, batch_num);

  switch (kind) {
    case TYPE::Lock: return change(kMain, shownSubCount() == SubItemNum());
    case TYPE::Batch: return change(kMain, GetBatchNum() > 0, GetBatchNum());
    default: return change(kMain, true);
  }
}

void Menu_Pop::Hide(int32_t sub_idx) {
  if (type() == TYPE::None) return;
  if (IsSubLink(sub_idx)) change(sub_idx, false);
  change(kMain, sub_idx >= 0 && IsShowSub() && IsShowMain(), GetBatchNum());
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
  int32_t sum = 0;
  for (int32_t i = 0; i < SubItemNum(); ++i) sum += GetBatchNum(i);
  return sum;
}

Menu_Pop::Mark Menu_Pop::markAt(int32_t sub_idx) const {
  const auto found = m_marks.find(sub_idx);
  return found == m_marks.end() ? Mark() : found->second;
}

int32_t Menu_Pop::shownSubCount() const {
  return std::ranges::count_if(
      m_marks, [](const auto& entry) { return entry.first != kMain && entry.second.is_shown; });
}

void Menu_Pop::change(int32_t sub_idx, bool is_shown, int32_t count) {
  Mark& mark = m_marks[sub_idx];
  if (type() == TYPE::Lock && is_shown != mark.is_shown) {
    sub_idx == kMain ? SetMainBtnDisabledColor(is_shown)
                     : SetSubBtnDisabledColor(is_shown, sub_idx);
  }
  mark.is_shown = is_shown;
  mark.count = is_shown ? count : 0;
  draw(mark);
  if (is_shown && !mark.is_requested) CreateMarkIcon(sub_idx);
}

void Menu_Pop::draw(const Mark& mark) const {
  if (!mark.icon) return;
  mark.icon->setActive(mark.is_shown);
  SetBatchNum(mark.icon, mark.count);
}

void Menu_Pop::SetBatchNum(Ref<SceneObject> icon, int32_t num) const {
  if (type() != TYPE::Batch || !icon) return;
  icon->findChild("Label_Num")->getComponent<Label>()->set_text(std::to_string(num));
}

std::string Menu_Pop::GetPopIconPath() const { return fmt::format("Menu_Pop{:02}", toInt(type())); }

void Menu_Pop::CreatePopIcon(Ref<SceneObject> link, Callback<void(Ref<SceneObject>)> on_created) {
  UIMgr::create2DAsync(GetPopIconPath(), link, std::move(on_created), this);
}

// Each mark is made once; until it has come, what was asked of it is kept and then drawn.
void Menu_Pop::CreateMarkIcon(int32_t sub_idx) {
  m_marks[sub_idx].is_requested = true;
  const auto adopt = [this, sub_idx](Ref<SceneObject> icon) {
    if (!icon) return;
    m_marks[sub_idx].icon = icon;
    draw(m_marks[sub_idx]);
  };
  CreatePopIcon(sub_idx == kMain ? m_main_link : m_sub_link.at(sub_idx), bind(this, adopt));
}

void Menu_Pop::CreateMainPopIcon() {
  if (!markAt(kMain).is_requested) CreateMarkIcon(kMain);
}

void Menu_Pop::onCreate() {
  OZMComponent::onCreate();
  if (type() == TYPE::None) return;
  const auto buttonOn = [](const Ref<SceneObject>& link) {
    return link && link->parent() ? link->parent()->getComponent<Button>() : nullptr;
  };
  m_main_btn = buttonOn(m_main_link);
  if (m_main_btn) {
    m_default_color = m_main_btn->defaultColor();
    m_disabled_color = m_main_btn->disabledColor;
  }
  m_sub_btn.clear();
  for (const Ref<SceneObject>& link : m_sub_link) m_sub_btn.push_back(buttonOn(link));
  CreateMainPopIcon();
}

// The button stays enabled, with its touch area, so that a greyed-out entry still answers a tap.
// All its own widgets turn to the colour with the button's usual fade, and the marks stay bright.
void Menu_Pop::SetBtnDisabledColor(bool is_grey, Ref<Button> button) const {
  if (!button) return;
  const Color color = is_grey ? m_disabled_color : m_default_color;
  if (const auto touch = button->getComponent<BoxCollider>()) touch->set_enabled(true);
  button->set_defaultColor(color);
  button->hover = color;
  button->pressed = color;
  for (const Ref<SceneObject>& child : button->object()->children()) {
    if (child->getComponent<Widget>()) tweenTo<TweenColor>(child, color, button->duration);
  }
}

void Menu_Pop::SetMainBtnDisabledColor(bool is_grey) const {
  if (m_main_btn) SetBtnDisabledColor(is_grey, m_main_btn);
}

void Menu_Pop::SetSubBtnDisabledColor(bool is_grey, int32_t sub_idx) const {
  if (sub_idx >= 0 && sub_idx < static_cast<int32_t>(m_sub_btn.size()))
    SetBtnDisabledColor(is_grey, m_sub_btn[sub_idx]);
}

void Menu_Pop::onDestroyed() {
  for (const auto& [index, mark] : m_marks) destroy(mark.icon);
  OZMComponent::onDestroyed();
}

}  // namespace menu
