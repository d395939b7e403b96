#pragma once

#include "engine/widgets/label.h"
#include "ui/gauges/bar_base.h"

namespace ui::cmn {

// A small progress bar with the counts of files done and in all.
class CmnDownloadBar : public OZMComponent {
 public:
  static constexpr std::string_view PROGRESS_TEXT_FMT = "{0:d}/{1:d}  {2:d}%";

  bool initialize();
  // `progress` runs from 0 to 1.
  void setProgress(int32_t now, int32_t end, float progress);
  void setProgress(int32_t now, int32_t end);

 private:
  Ref<common::BarBase> m_bar;
  Ref<Label> m_lbl;
  COMPONENT(CmnDownloadBar, OZMComponent, BIND(m_bar, m_lbl));
};

}  // namespace ui::cmn
