#pragma once

#include "battle/hud/skillinfo/skill_info_panel.h"
#include "engine/core/routine.h"

namespace ui {

// The page marks under the burst grant panel: one a page, the shown one lit.
class BurstSkillGrantInfoCarousel : public OZMComponent {
 public:
  void InitCarousel(int32_t cnt);
  void CaruselUpdate(int32_t index);
  void Clear();
  const std::vector<Ref<SceneObject>>& marks() const { return swipeList; }

 private:
  Ref<SceneObject> markBase;
  std::vector<Ref<SceneObject>> swipeList;

  COMPONENT(BurstSkillGrantInfoCarousel, OZMComponent, BIND(markBase));
};

}  // namespace ui

namespace ui::battle {

// One skill that a burst skill has granted to a card: a mark and its explanation on a background
// that grows with the lines.
class BurstSkillGrantInfoPanelItem : public OZMComponent {
 public:
  void onCreate() override;
  // The item's background height for the text, half a line for each further line.
  float setExplan(const std::string& text, float line_h);
  void show(std::string_view anim);
  float h() const { return m_h; }
  float base_h() const { return m_base_h; }
  const std::string& info() const { return m_info_lbl->text(); }

 private:
  Ref<Sprite> m_skill_icon;
  Ref<SceneObject> m_bg;
  Ref<Label> m_info_lbl;
  Ref<SceneObject> m_connect;
  float m_base_h = 48;
  float m_h = 48;
  Ref<Animation> m_anim;

  COMPONENT(BurstSkillGrantInfoPanelItem, OZMComponent, BIND(m_skill_icon, m_bg, m_info_lbl),
            BIND_OPTIONAL(m_connect, m_anim, m_base_h));
};

// The skills that burst skills have granted to one card, shown under the card's own skill panel in
// pages that turn by themselves while the finger stays down.
class BurstSkillGrantInfoPanel : public SkillInfoPanelBase {
 public:
  static constexpr float BURSTSKILL_TIMEOUT_TIME = 3.0f;
  static constexpr int32_t BURST_BUFF_MAX = 10;
  // The most that one page holds.
  static constexpr float PAGE_HEIGHT = 192;

  struct PanelItemInfo {
    Ref<BurstSkillGrantInfoPanelItem> item;
    int32_t pageIndex = -1;  // -1: free
  };

  void InitPanel();
  void clear() override;
  void update() override;
  void show(bool is_show) override;
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type);
  void setPageFlg(bool b);
  void PageChange();

  int32_t pageIndex() const { return m_pageIndex; }
  int32_t pageMax() const { return m_pageMax; }
  int32_t itemCount() const { return m_index; }
  const std::array<PanelItemInfo, BURST_BUFF_MAX>& items() const { return m_items; }
  Ref<BurstSkillGrantInfoCarousel> pageMarks() const { return carousel; }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;
  void _positionAdustment() override;

 private:
  void _set(const ::battle::SkillData& skill, bool has_values);
  // The items of a page, up to the first free entry.
  template <class F>
  void eachOfPage(int32_t page, F f) const;
  Routine ChangeAnime(int32_t page);

  Ref<BurstSkillGrantInfoPanelItem> m_item;
  Ref<BurstSkillGrantInfoCarousel> carousel;
  std::array<PanelItemInfo, BURST_BUFF_MAX> m_items{};
  Vec3 m_item_base_pos{};
  int32_t m_pageIndex = 0;
  int32_t m_pageMax = 0;
  int32_t m_index = 0;
  float m_page_h = 0;
  bool m_pageChangeFlg = false;
  double m_burstSkillPageChangeTimer = 0;

  COMPONENT(BurstSkillGrantInfoPanel, SkillInfoPanelBase, BIND(m_item, carousel));
};

}  // namespace ui::battle
