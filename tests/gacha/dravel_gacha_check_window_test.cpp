#include "gacha/draw/dravel_gacha_check_window.h"

#include "app/session/game_mgr.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"

namespace {

using proto::GachaInfo;
using ui::gacha::DravelGachaCheckWindow;
using enum GACHA_DRAVEL_SELECT_TYPE;

class DravelGachaCheck : public AppTest {
 protected:
  DravelGachaCheck() {
    createUser();
    setScene("Shop",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_SHOP);
    UIMgr::create<DravelGachaCheckWindow>("Gacha_DravelCheckWindow",
                                          {Global::ANCHOR::C, Global::LAYER::N},
                                          [&](Ref<DravelGachaCheckWindow> made) { window = made; });
    player.waitFor([&] { return bool(window); }, "the window");
  }

  static GachaInfo gacha(int32_t id, GACHA_DRAVEL_SELECT_TYPE type, int32_t price) {
    return {.gachaid = id, .buymsg = "Six ways to summon.", .dravel_type = type, .price = price};
  }

  Ref<DravelGachaCheckWindow> window;
};

// Each type's price stands in its own slot, a lowered one marked; a type button draws that type's
// gacha, and closing draws none.
TEST_F(DravelGachaCheck, EachTypeShowsItsPriceAndItsButtonDrawsIt) {
  GachaInfo singer = gacha(505, SINGER, 250);
  singer.is_daily_first = 1;
  window->SetGachaInfos({gacha(501, MERCENARY, 300), gacha(500, NULL_, 100),
                         gacha(502, GOLDWARDEN, 310), gacha(503, THIEF, 320), singer,
                         gacha(506, MIX, 500), gacha(507, MERCENARY, 999)});
  std::vector<int32_t> drawn;
  int32_t closed = 0;
  window->OnExecGachaFunc += [&](const GachaInfo& info) { drawn.push_back(info.gachaid); };
  window->OnCloseButtonFunc += [&] { ++closed; };
  window->Open();
  player.sees("Six ways to summon.");
  for (const char* price : {"100 Crystals", "300 Crystals", "310 Crystals", "320 Crystals",
                            "250 Crystals", "500 Crystals"}) {
    player.sees(price);
  }
  player.doesNotSee("999 Crystals");
  player.sees("Special price!");
  const auto& user = *gameMgr().user_info();
  player.sees(fmt::format("Crystals held: {}", int64_t{user.coin} + user.coin_free));
  player.screenshot("dravel_gacha_check");

  player.tap(Target("Summon").nth(0));
  player.tap(Target("Summon").nth(3));
  EXPECT_EQ(drawn, (std::vector<int32_t>{501, 505}));
  EXPECT_EQ(closed, 0);
  player.back();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(drawn.size(), 2U);
}

}  // namespace
