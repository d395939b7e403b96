#include "ui/parts/menu/menu_pop.h"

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
  const Ref<SceneObject> link = sub_idx == kMain ? m_main_link : m_sub_link.at(sub_idx);
  Mark& mark = m_marks[sub_idx];
  if (type() == TYPE::Lock && is_shown != mark.is_shown) {
    SetBtnDisabledColor(is_shown, link->parent()->getComponent<Button>());
  }
  mark.is_shown = is_shown;
  mark.count = is_shown ? count : 0;
  draw(mark);
  if (is_shown && !std::exchange(mark.is_requested, true)) CreatePopIcon(sub_idx, link);
}

void Menu_Pop::draw(const Mark& mark) const {
  if (!mark.icon) return;
  mark.icon->setActive(mark.is_shown);
  if (type() != TYPE::Batch) return;
  mark.icon->findChild("Label_Num")->getComponent<Label>()->set_text(std::to_string(mark.count));
}

std::string Menu_Pop::GetPopIconPath() const { return fmt::format("Menu_Pop{:02}", toInt(type())); }

void Menu_Pop::CreatePopIcon(int32_t sub_idx, Ref<SceneObject> link) {
  const auto adopt = [this, sub_idx](Ref<SceneObject> icon) {
    m_marks[sub_idx].icon = icon;
    draw(m_marks[sub_idx]);
  };
  UIMgr::create2DAsync(GetPopIconPath(), link, bind(this, adopt), this);
}

void Menu_Pop::onCreate() {
  OZMComponent::onCreate();
  if (type() == TYPE::None || !m_main_link->parent()) return;
  if (const Ref<Button> button = m_main_link->parent()->getComponent<Button>()) {
    m_default_color = button->defaultColor();
    m_disabled_color = button->disabledColor;
  }
}

// Turns the button's own widgets to the colour as a touch does, and leaves its marks bright. The
// button keeps its touch area, so a greyed-out one still answers a tap, and no tint of its own.
void Menu_Pop::SetBtnDisabledColor(bool is_grey, Ref<Button> button) const {
  if (!button) return;
  const Color color = is_grey ? m_disabled_color : m_default_color;
  button->set_defaultColor(color);
  button->hover = color;
  button->pressed = color;
  for (const Ref<SceneObject>& child : button->object()->children()) {
    if (child->getComponent<Widget>()) tweenTo<TweenColor>(child, color, button->duration);
  }
}

void Menu_Pop::onDestroyed() {
  for (const auto& [index, mark] : m_marks) destroy(mark.icon);
  OZMComponent::onDestroyed();
}

}  // namespace menu
