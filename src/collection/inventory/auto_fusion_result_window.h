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
  NAMED_ENUM(OpenMode, int32_t, FUSION, LOVE_UP);

  using FusionResults = Ptr<const std::vector<proto::FusionResultCardInfo>>;
  using LoveupResults = Ptr<const std::vector<proto::CardLoveupResultInfo>>;

  // The window keeps the list it is given and shows it from the next open or `updateCardIcon`.
  void setFusionResultInfo(FusionResults cards);
  void setLoveupResultInfo(LoveupResults cards);
  void setTitleText(std::string_view text);
  // Nothing past the end of the list, nor from a list that is missing.
  std::optional<proto::FusionResultCardInfo> getFusionResultInfo(int32_t index) const;
  std::optional<proto::CardLoveupResultInfo> getLoveupResultInfo(int32_t index) const;
  // As many lines as the list of the mode has results, each drawn afresh.
  void updateCardIcon();

  // The listeners hear of it as the window begins to close, also on the back key.
  void onCloseButton();

 protected:
  // From the first line.
  void DoOpen() override;
  void DoNotifyBack() override { onCloseButton(); }

 private:
  Ref<Label> m_title_lbl;
  Ref<common::DynamicList> m_result_list;
  FusionResults m_fusion_result_info_ary;
  LoveupResults m_loveup_result_info_ary;

 public:
  Event<> m_on_close_func;
  OpenMode _open_mode = OpenMode::FUSION;

 private:
  COMPONENT(AutoFusionResultWindow, CmnWindowBase, BIND(m_title_lbl, m_result_list),
            HANDLERS(onCloseButton));
};

// One card of the list. Its icon is made when the line is, and the line draws nothing until the
// icon has come.
class AutoFusionResultListItem : public common::DynamicListItem {
 public:
  static constexpr std::string_view kCardIconTemplate = "Card/Card20_00";

  void onFirstFrame() override;
  void onDestroyed() override;
  bool updateItem() override;

 private:
  void onCardIconCreated(Ref<SceneObject> made);
  // A change above, and another below it when there are two.
  void showLines(const std::string& top, const std::string& bottom, bool shows_bottom);

  Ref<AutoFusionResultWindow> m_root_instance;
  Ref<SceneObject> m_card_icon_link;
  Ref<Label> m_info_top_lbl, m_info_bottom_lbl;
  Ref<common::CardIcon20_00> m_card_icon;
  COMPONENT(AutoFusionResultListItem, DynamicListItem,
            BIND(m_root_instance, m_card_icon_link, m_info_top_lbl, m_info_bottom_lbl));
};

}  // namespace ui::card_inve
