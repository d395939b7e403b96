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

  // The last two digits of the main link's name, as made. A group of `None` does nothing.
  TYPE type() const { return m_type; }
  int32_t SubItemNum() const { return static_cast<int32_t>(m_sub_link.size()); }

  void Show(int32_t sub_idx, int32_t batch_num = 0);
  void Hide(int32_t sub_idx);
  void ShowMain() { Show(kMain); }
  void HideMain() { Hide(kMain); }
  void AllHide();

  bool IsShow() const { return IsShowMain() || IsShowSub(); }
  bool IsShowMain() const { return m_main_visible; }
  bool IsShowSub() const { return m_sub_show_count > 0; }
  bool IsShowSub(int32_t sub_idx) const { return isMade(sub_idx) && m_sub_icon_visible[sub_idx]; }
  bool IsSubLink(int32_t sub_idx) const;
  // The sum.
  int32_t GetBatchNum() const;
  int32_t GetBatchNum(int32_t sub_idx) const;

  // The count on a mark of a count group.
  void SetBatchNum(Ref<SceneObject> icon, int32_t num) const;
  std::string GetPopIconPath() const;
  // Makes a mark of the group's kind under `link`.
  void CreatePopIcon(Ref<SceneObject> link, Callback<void(Ref<SceneObject>)> on_created);
  // Greys a button out, or brings its colour back; it takes taps either way.
  void SetBtnDisabledColor(bool is_grey, Ref<engine::Button> button) const;
  void SetMainBtnDisabledColor(bool is_grey) const;
  void SetSubBtnDisabledColor(bool is_grey, int32_t sub_idx) const;

  void onCreate() override;
  void onDestroyed() override;

 private:
  // The kind that a main link's name gives.
  static TYPE kindOf(const Ref<SceneObject>& link);
  // Finds the kind, the buttons and the sub links, and makes the main mark; once.
  void make();
  // A sub link that the group was made with.
  bool isMade(int32_t sub_idx) const;
  void changeMain(bool is_shown);
  void changeSub(int32_t sub_idx, bool is_shown, int32_t count);
  void draw(Ref<SceneObject> icon, bool is_shown, int32_t count) const;
  void CreateSubPopIcon(int32_t sub_idx);
  void CreateMainPopIcon();

  // Where the marks go. The parent of each is its button, and a sub link may be absent.
  Ref<SceneObject> m_main_link;
  std::vector<Ref<SceneObject>> m_sub_link;
  TYPE m_type = TYPE::None;
  // The pictures, by sub index, which may still be loading. What was asked of each is kept apart
  // and drawn when its picture comes.
  Ref<SceneObject> m_main_icon;
  std::vector<Ref<SceneObject>> m_sub_icon;
  std::vector<bool> m_sub_icon_visible;
  std::vector<int32_t> m_sub_icon_batch;
  int32_t m_sub_show_count = 0;
  Ref<engine::Button> m_main_btn;
  std::vector<Ref<engine::Button>> m_sub_btn;
  // The main button's colours as made; every button of the group takes them.
  Color m_default_color = kWhite;
  Color m_disabled_color = kWhite;
  // Whether the main mark is up, as asked, so that a request made while it loads is not lost.
  bool m_main_visible = false;
  // Each sub mark is made once, on its first showing, however often it is asked for meanwhile.
  std::vector<bool> m_sub_icon_asked;
  // A group still inactive is made on its first call.
  bool m_is_made = false;
  COMPONENT(Menu_Pop, OZMComponent, BIND_OPTIONAL(m_main_link, m_sub_link));
};

}  // namespace menu
