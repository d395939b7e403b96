/*
 * Moves the title plate, the shared side parts and the error window of the fusion screens. Each
 * part may be absent, and is then skipped. The window gets its fixed texts once, when it is made;
 * a refusal fills in the body and opens it.
 */
#include "fusion/select/fusion_base_ui.h"

#include "shared/text/str_table.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

namespace {

Ref<menu::Menu_Title> menuTitle() {
  const Ref<menu::Menu> menu = menu::Menu::Instance();
  return menu ? menu->title() : nullptr;
}

void playOn(const std::array<Ref<Animation>, 3>& players, std::string_view clip) {
  for (const Ref<Animation>& player : players) {
    if (player) player->play(clip);
  }
}

}  // namespace

void FusionBaseUI::OpenMenuTitle() {
  if (const auto title = menuTitle()) title->Open();
}

void FusionBaseUI::CloseMenuTitle() {
  if (const auto title = menuTitle()) title->Close();
}

// Empty text comes back empty, so a fusion without warnings gets no stray opening and closing
// lines.
std::string FusionBaseUI::DecorateWarningText(const std::string& warning_text) {
  if (warning_text.empty()) return warning_text;
  return StrTable::getString(StrTable::CARD_FUSION, 1, 2) + "\n" + warning_text +
         StrTable::getString(StrTable::CARD_FUSION, 1, 3);
}

void FusionCommonUI::PlayInAnimation() {
  playOn({sideButtonAnimation, moneyAnimation, backButtonAnimation}, "Cmn_Std_In02_00");
}

void FusionCommonUI::PlayOutAnimation(bool) {
  playOn({sideButtonAnimation, moneyAnimation, backButtonAnimation}, "Cmn_Std_Out02_00");
}

void prepareFusionError(FusionErrorWindow& window) {
  window.created += [](Ref<ui::cmn::CmnWindow06> made) {
    made->SetTitleText(StrTable::getString(StrTable::COMMON, 0, 14));
    made->SetCenterButtonText(StrTable::getString(StrTable::COMMON, 0, 12));
    made->SetAutoClose(true);
  };
  // Must follow the hook above, or a window made at once would miss its texts.
  window.prepare();
}

void showFusionError(FusionErrorWindow& window, std::string body) {
  // The callback owns the body, as it may run after this call has returned.
  window.use([body = std::move(body)](Ref<ui::cmn::CmnWindow06> shown) {
    shown->SetBodyText(body);
    shown->object()->setActive(true);
    shown->Open();
  });
}
