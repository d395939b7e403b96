#include "ui/dialogs/cmn_download_bar.h"

#include "engine/core/text.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnDownloadBar);

constexpr float kPercent = 100;

bool CmnDownloadBar::initialize() {
  m_bar->initialize();
  m_bar->setRange(0, kPercent);
  m_bar->setValue(0);
  return true;
}

void CmnDownloadBar::setProgress(int32_t now, int32_t end, float progress) {
  m_lbl->set_text(formatText(PROGRESS_TEXT_FMT, now, end, truncateToInt(progress * kPercent)));
  m_bar->setValue(progress * kPercent);
}

void CmnDownloadBar::setProgress(int32_t now, int32_t end) {
  setProgress(now, end, end < 1 ? 1 : static_cast<float>(now) / static_cast<float>(end));
}

}  // namespace ui::cmn
