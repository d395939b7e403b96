#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/fusion_result.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardIcon20_00;
}

namespace ui::card_inve {

// Lists what the server's automatic fusion or love-up did with the cards just received: each card
// with its level and its fame, or its love, before and after.
class AutoFusionResultWindow : public cmn::CmnWindowBase {
 public:
  // One line of the list: a change above, and another below it when there is one.
  struct Line {
    Ptr<proto::CardInfo> card;
    std::string top, bottom;
  };

  Event<> m_on_close_func;

  void setFusionResultInfo(const std::vector<proto::FusionResultCardInfo>& cards);
  void setLoveupResultInfo(const std::vector<proto::CardLoveupResultInfo>& cards);
  const std::vector<Line>& lines() const { return m_lines; }

  void OnCloseButton() { Close(); }
  void onCreate() override;

 private:
  void show(int32_t title);

  std::vector<Line> m_lines;
  Ref<Label> m_title_lbl;
  Ref<common::DynamicList> m_list;
  COMPONENT(AutoFusionResultWindow, CmnWindowBase, BIND(m_title_lbl, m_list),
            HANDLERS(OnCloseButton));
};

// One card of the list.
class AutoFusionResultListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<common::CardIcon20_00> m_card_icon;
  Ref<Label> m_name_lbl, m_info_top_lbl, m_info_bottom_lbl;
  COMPONENT(AutoFusionResultListItem, DynamicListItem,
            BIND(m_card_icon, m_name_lbl, m_info_top_lbl, m_info_bottom_lbl));
};

}  // namespace ui::card_inve
