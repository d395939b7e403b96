#pragma once

#include "battle/state/buff_data.h"
#include "engine/anim/animation.h"
#include "shared/singleton/singleton.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/icons/small_icons.h"

namespace ui::battle {

// A member's conditions as a strip of icons, each with its count. When there are more conditions
// than icons they are cut into pages that take turns: a page slides in, out, and the next one in.
// Every paging strip on the screen keeps in step with the others, led by the controller.
class BattleCondIcon : public OZMComponent {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Party_CondIcon_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Party_CondIcon_Out_00";

  struct Cond {
    uint32_t cond = 0;
    int32_t count = -1;
    static int32_t getCost() { return 1; }
    bool operator==(const Cond&) const = default;
  };
  struct Page {
    std::vector<Cond> cond_list;
    int32_t getCost() const { return static_cast<int32_t>(cond_list.size()); }
    bool operator==(const Page&) const = default;
  };

  static std::vector<Cond> fromBuffs(const std::vector<::battle::BuffData::Cond>& list);

  void initialize();
  void release();
  void setEnable(bool b) { m_is_enable = b; }
  // The member's conditions, in the order shown. The list is used up: its entries move into the
  // pages and it is left empty.
  void setCond(std::vector<Cond>& list);
  // Once a frame, from the controller: the leading clip and its time.
  void update(const std::string& anim_name, float time);
  void reset();
  void clear();
  void clearIcon();

  bool isEnable() const { return m_is_enable; }
  bool isCond() const { return !m_page_list.empty(); }
  bool isShow() const;
  bool isOverShowMax() const { return m_page_list.size() > 1; }
  const std::string& animation_name() const { return m_anim_name; }
  float animation_time() const;
  const std::vector<Page>& pages() const { return m_page_list; }
  // The condition that icon `idx` shows, 0 for none.
  uint32_t shownCond(size_t idx) const;
  // The count shown beside icon `idx`, or -1 when none is.
  int64_t shownCount(size_t idx) const;
  size_t iconCount() const { return m_icons.size(); }

  const Page* getShowPage() const;
  bool playAnimation(std::string_view name, bool is_end);
  bool checkUpdate();

 private:
  std::vector<Ref<ui::common::CondIcon>> m_icons;
  std::vector<Ref<ui::common::NumberTipSpriteLong>> m_nums;
  std::vector<Page> m_page_list;
  std::string m_anim_name;
  bool m_is_enable = false;
  bool m_is_update = false;
  bool m_is_in = false;
  bool m_is_init = false;
  Ref<Animation> m_anim;

  COMPONENT(BattleCondIcon, OZMComponent, BIND(m_icons), BIND_OPTIONAL(m_nums, m_anim));
};

// Leads the paging strips: the first valid one sets the clip and its time for all of them.
class BattleCondIconController : public TComponentSingleton<BattleCondIconController> {
 public:
  bool initialize();
  void add(const Ref<BattleCondIcon>& icon);
  void remove(const BattleCondIcon& icon);
  void clear();
  Ref<BattleCondIcon> getBase() const { return m_base_icon; }
  void resetBase() { m_base_icon = nullptr; }
  // A strip leads while it shows on the screen, is enabled and pages.
  static bool checkValidBase(const Ref<BattleCondIcon>& icon);
  bool checkValidBase() const { return checkValidBase(m_base_icon); }

  void onFrame() override;

 private:
  void searchBase();

  std::vector<Ref<BattleCondIcon>> m_icon_list;
  Ref<BattleCondIcon> m_base_icon;

  COMPONENT(BattleCondIconController, OZMComponent);
};

}  // namespace ui::battle
