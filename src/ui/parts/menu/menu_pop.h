#pragma once

#include "shared/singleton/ozm_component.h"

namespace engine {
class Button;
}

namespace menu {

// One kind of mark on a menu item: a mark for each sub-button, and one on the main button that
// follows from them. Locks also grey their buttons, which still take taps. Every answer follows
// from the calls so far, whether or not the pictures have loaded.
class Menu_Pop : public OZMComponent {
 public:
  // `Batch` is a count.
  enum class TYPE { None, Batch, New, Emergency, Sale, Lock, Bonus, Rank, Race, sizeof_TYPE };
  // As a sub index: the main mark alone.
  static constexpr int32_t kMain = -1;

  // The last two digits of the main link's name. A group of `None` does nothing.
  TYPE type() const;
  int32_t SubItemNum() const { return static_cast<int32_t>(m_sub_link.size()); }

  void Show(int32_t sub_idx, int32_t batch_num = 0);
  void Hide(int32_t sub_idx);
  void Set(int32_t sub_idx, bool is_shown) { is_shown ? Show(sub_idx) : Hide(sub_idx); }
  void ShowMain() { Show(kMain); }
  void HideMain() { Hide(kMain); }
  void AllHide();

  bool IsShow() const { return IsShowMain() || IsShowSub(); }
  bool IsShowMain() const { return markAt(kMain).is_shown; }
  bool IsShowSub() const { return shownSubCount() > 0; }
  bool IsShowSub(int32_t sub_idx) const { return sub_idx >= 0 && markAt(sub_idx).is_shown; }
  bool IsSubLink(int32_t sub_idx) const;
  // The sum.
  int32_t GetBatchNum() const;
  int32_t GetBatchNum(int32_t sub_idx) const { return sub_idx >= 0 ? markAt(sub_idx).count : 0; }

  void onCreate() override;
  void onDestroyed() override;

 private:
  struct Mark {
    Ref<SceneObject> icon;
    bool is_requested = false;
    bool is_shown = false;
    int32_t count = 0;
  };

  Mark markAt(int32_t sub_idx) const;
  int32_t shownSubCount() const;
  void change(int32_t sub_idx, bool is_shown, int32_t count = 0);
  void draw(const Mark& mark) const;
  void SetBatchNum(Ref<SceneObject> icon, int32_t num) const;
  std::string GetPopIconPath() const;
  void CreatePopIcon(Ref<SceneObject> link, Callback<void(Ref<SceneObject>)> on_created);
  void CreateMarkIcon(int32_t sub_idx);
  void CreateMainPopIcon();
  void SetBtnDisabledColor(bool is_grey, Ref<engine::Button> button) const;
  void SetMainBtnDisabledColor(bool is_grey) const;
  void SetSubBtnDisabledColor(bool is_grey, int32_t sub_idx) const;

  // Where the marks go. The parent of each is its button, and a sub link may be absent.
  Ref<SceneObject> m_main_link;
  std::vector<Ref<SceneObject>> m_sub_link;
  // What was asked of each mark, by sub index, apart from its picture, which may still be loading.
  std::map<int32_t, Mark> m_marks;
  Ref<engine::Button> m_main_btn;
  std::vector<Ref<engine::Button>> m_sub_btn;
  // The main button's colours as made; every button of the group takes them.
  Color m_default_color = kWhite;
  Color m_disabled_color = kWhite;
  COMPONENT(Menu_Pop, OZMComponent, BIND_OPTIONAL(m_main_link, m_sub_link));
};

}  // namespace menu
