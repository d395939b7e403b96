#pragma once

#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::deck {

// Offers to fill a part of the selected deck, or to copy another deck onto it.
class DeckEasyWindow : public cmn::CmnWindowBase {
 public:
  struct BUTTON_GROUP {
    Ref<SceneObject> btn;
    Ref<Label> name_lbl;
    Ref<Label> explan_lbl;
  };

 protected:
  bool DoInitialize() override;

 private:
  void onClickRecommendMain();
  void onClickRecommendSupport();
  void onClickRecommendSphere();
  void onClickDeckCopy();
  void onClickCancel() { Close(); }
  void recommend(int32_t deck_kind);

  BUTTON_GROUP m_recommend_btngrp;
  BUTTON_GROUP m_deckcopy_btngrp;
  Ref<Label> m_recommend_explan_lbl, m_deckcopy_name_lbl, m_deckcopy_explan_lbl;
  COMPONENT(DeckEasyWindow, CmnWindowBase, BIND(m_recommend_explan_lbl),
            BIND_OPTIONAL(m_deckcopy_name_lbl, m_deckcopy_explan_lbl),
            HANDLERS(onClickRecommendMain, onClickRecommendSupport, onClickRecommendSphere,
                     onClickDeckCopy, onClickCancel));
};

}  // namespace ui::deck
