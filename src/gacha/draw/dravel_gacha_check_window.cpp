/*
 * Shows a group of gachas as price slots and starts a draw from the slot that is picked.
 * `DoInitialize` requests one icon per slot, `SetGachaInfos` keeps the group and fills the slots,
 * and `execType` searches that kept group. An index ties the icon, the labels and the type of a
 * slot together, so the bound lists must be in the order of `GACHA_DRAVEL_SELECT_TYPE`.
 */
#include "gacha/draw/dravel_gacha_check_window.h"

#include "app/session/game_mgr.h"
#include "gacha/gacha_selector.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

using proto::GachaInfo;

namespace ui::gacha {

REGISTER_COMPONENT(DravelGachaCheckWindow);

namespace {

constexpr std::string_view kServiceIcon = "Gacha_Pop01";
constexpr int32_t kSlotTexts = 11;
constexpr int32_t kSlotNumberText = 0;
constexpr int32_t kSlotPriceText = 10;
constexpr int32_t kHoldingTexts = 1;
constexpr int32_t kCrystalsHeldText = 1;

// Of several gachas of one type the first in the list counts. The pointer leads into `gachas` and
// holds only while that vector is unchanged.
const GachaInfo* firstOfType(const std::vector<GachaInfo>& gachas, GACHA_DRAVEL_SELECT_TYPE type) {
  const auto found = std::ranges::find(gachas, type, &GachaInfo::dravel_type);
  return found == gachas.end() ? nullptr : &*found;
}

}  // namespace

// An open asked for meanwhile waits for the last icon.
bool DravelGachaCheckWindow::DoInitialize() {
  const size_t slots = std::min(serviceIconLinks.size(), numberPriceLabels.size());
  serviceIconList.assign(slots, nullptr);
  for (size_t i = 0; i < slots; ++i) {
    // Paired with `InitWaitEnd` in the callback, which runs for a failed icon too; otherwise one
    // missing icon would leave a wait without its end.
    InitWait();
    UIMgr::create2DAsync(kServiceIcon, Placement(serviceIconLinks[i]),
                         bind(this,
                              [this, i](Ref<SceneObject> icon) {
                                if (icon) {
                                  icon->setActive(false);
                                  serviceIconList.at(i) = icon;
                                }
                                InitWaitEnd();
                              }),
                         this);
  }
  return true;
}

void DravelGachaCheckWindow::SetGachaInfos(const std::vector<GachaInfo>& gacha_infos) {
  gachaInfoList = gacha_infos;
  bodyLabel->set_text(gachaInfoList.empty() ? "" : StrTable::convTag(gachaInfoList.front().buymsg));
  for (size_t i = 0; i < numberPriceLabels.size(); ++i) {
    const GachaInfo* gacha = firstOfType(gachaInfoList, static_cast<GACHA_DRAVEL_SELECT_TYPE>(i));
    // Icons arrive hidden and are shown only here, so they must exist by now; a failed one is
    // skipped.
    if (i < serviceIconList.size() && serviceIconList[i]) {
      serviceIconList[i]->setActive(gacha && GachaInfoExtension::IsInService(*gacha));
    }
    numberPriceLabels[i]->set_text(
        StrTable::getString(StrTable::GACHA, kSlotTexts, kSlotNumberText));
    // A type that the group lacks shows no price.
    if (i < priceLabels.size()) {
      priceLabels[i]->set_text(gacha ? StrTable::format(StrTable::GACHA, kSlotTexts, kSlotPriceText,
                                                        std::to_string(gacha->price))
                                     : "");
    }
  }
  const auto& user = gameMgr().user_info();
  // Widened before the sum: 2,000,000,000 + 500,000,000 does not fit in a signed 32-bit number.
  const int64_t crystals = user ? int64_t{user->coin} + user->coin_free : 0;
  haveCrystalLabel->set_text(
      StrTable::format(StrTable::GACHA, kHoldingTexts, kCrystalsHeldText, crystals));
}

void DravelGachaCheckWindow::execType(GACHA_DRAVEL_SELECT_TYPE type) {
  if (const GachaInfo* gacha = firstOfType(gachaInfoList, type)) RunExecGachaEvent(*gacha);
}

}  // namespace ui::gacha
