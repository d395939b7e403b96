/*
 * Makes the check window on a bare shop scene, hands it a list of gachas, and checks the prices,
 * marks and callbacks through a simulated player. The order is makeWindow(), then SetGachaInfos(),
 * then Open(). Taps on the buttons come back through OnExecGachaFunc with the gacha drawn, and
 * closing comes back through OnCloseButtonFunc.
 */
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
    // Sets a scene of little more than a UI root in place before the launch enters it, so the
    // window stands there without the shop's own screens.
    setScene("Shop",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_SHOP);
  }

  // `on_made` runs as soon as the window is there, before its service icons are.
  void makeWindow(const std::function<void(Ref<DravelGachaCheckWindow>)>& on_made = {}) {
    UIMgr::create<DravelGachaCheckWindow>("Gacha_DravelCheckWindow",
                                          {Global::ANCHOR::C, Global::LAYER::N},
                                          [&, on_made](Ref<DravelGachaCheckWindow> made) {
                                            // `window` is set before on_made runs, so a hook may
                                            // use either.
                                            window = made;
                                            if (on_made) on_made(made);
                                          });
    player.waitFor([&] { return bool(window); }, "the window");
    // The service icons come later than the window itself, so a test that went on at once could
    // find them not yet made.
    player.wait(0.2);
  }

  static GachaInfo gacha(int32_t id, GACHA_DRAVEL_SELECT_TYPE type, int32_t price) {
    return {.gachaid = id, .buymsg = "Six ways to summon.", .dravel_type = type, .price = price};
  }

  Ref<DravelGachaCheckWindow> window;
};

// Each type's price stands in its own slot, a lowered one marked; a type button draws that type's
// gacha, and closing draws none.
TEST_F(DravelGachaCheck, EachTypeShowsItsPriceAndItsButtonDrawsIt) {
  makeWindow();
  GachaInfo singer = gacha(505, SINGER, 250);
  singer.is_daily_first = 1;
  // The list is out of type order on purpose, and holds two MERCENARY gachas. The first, 501 at
  // 300, takes the slot; 507 at 999 must not show.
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
  // The paid and free coins are added in 64 bits, so the sum cannot overflow a 32-bit integer.
  player.sees(fmt::format("Crystals held: {}", int64_t{user.coin} + user.coin_free));
  player.screenshot("dravel_gacha_check");

  // The first button belongs to MERCENARY and the fourth to SINGER, hence 501 and then 505 in
  // `drawn`.
  player.tap(Target("Summon").nth(0));
  player.tap(Target("Summon").nth(3));
  EXPECT_EQ(drawn, (std::vector<int32_t>{501, 505}));
  EXPECT_EQ(closed, 0);
  player.back();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(drawn.size(), 2U);
}

// An icon whose creation failed leaves its own slot bare; the others keep to their slots.
TEST_F(DravelGachaCheck, AServiceIconStaysInItsOwnSlot) {
  makeWindow([](Ref<DravelGachaCheckWindow> made) {
    // Taking away one icon holder before the icons are made is what makes a single creation fail.
    destroy(made->object()->findDescendant("serviceIconLinks"));
  });
  GachaInfo thief = gacha(503, THIEF, 320);
  // Only the thief's gacha is marked, so exactly one icon may show.
  thief.is_daily_first = 1;
  window->SetGachaInfos({gacha(500, NULL_, 100), gacha(501, MERCENARY, 300),
                         gacha(502, GOLDWARDEN, 310), thief, gacha(505, SINGER, 250),
                         gacha(506, MIX, 500)});
  window->Open();
  player.sees("320 Crystals");
  // The price slots whose service icon shows.
  std::vector<Ref<SceneObject>> shown;
  // A std::function, so that the lambda can call itself by name. It walks down the tree and, at
  // each icon holder, records the holder's parent once per active icon; two icons showing in one
  // slot would therefore count as 2.
  std::function<void(const Ref<SceneObject>&)> visit = [&](const Ref<SceneObject>& at) {
    for (const Ref<SceneObject>& child : at->children()) {
      if (child->name() != "serviceIconLinks") {
        visit(child);
        continue;
      }
      for (const Ref<SceneObject>& icon : child->children()) {
        if (icon->activeSelf()) shown.push_back(at);
      }
    }
  };
  visit(window->object());
  // Fatal, because front() may not be called on an empty vector.
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_TRUE(shown.front()->findDescendant("priceLabels"));
  // The price tells which slot it is: 320 is the thief's. Had the missing icon shifted the others
  // along, the icon would stand beside another price.
  EXPECT_EQ(shown.front()->findDescendant("priceLabels")->getComponent<Label>()->text(),
            "320 Crystals");
}

}  // namespace
