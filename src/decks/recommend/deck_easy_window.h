#pragma once

#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::deck {

// Offers to fill a part of the selected deck, or to copy another deck onto it.
class DeckEasyWindow : public cmn::CmnWindowBase {
 public:
  // A button with its name and explanation; each part may be absent.
  struct BUTTON_GROUP {
    Ref<SceneObject> btn;
    Ref<Label> name_lbl;
    Ref<Label> explan_lbl;
    FIELDS(btn, name_lbl, explan_lbl);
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
  COMPONENT(DeckEasyWindow, CmnWindowBase, BIND_OPTIONAL(m_recommend_btngrp, m_deckcopy_btngrp),
            HANDLERS(onClickRecommendMain, onClickRecommendSupport, onClickRecommendSphere,
                     onClickDeckCopy, onClickCancel));
};

}  // namespace ui::deck
