#pragma once

#include "net/api/shop/items.h"
#include "shared/singleton/singleton.h"

namespace ui::cmn {

class CmnWindowBuy2;

// Offers one more step of room in the card box, the friend list or the card chest, for crystals.
// It ends with each scene.
class ExtendedPurchaseExecutor : public TSingleton<ExtendedPurchaseExecutor> {
 public:
  NAMED_ENUM(Extension, int32_t, None, Card, Friend, Warehouse);

  // False when there is nothing to offer, the window is open, or the limit is reached. Before the
  // window has arrived the extension waits for it.
  bool Open(Extension extension);
  bool Initialize();
  void Release();

 private:
  struct Offer {
    COIN_USE_TYPE use;
    int32_t text_sub;
    int32_t capacity;
  };

  static std::optional<Offer> offerOf(Extension extension);
  void adopt(Ref<SceneObject> object);
  void OnCenterButton();
  void OnCloseButton();

  bool m_init = false;
  bool m_coin = false;
  Ref<CmnWindowBuy2> m_buy_window;
  Extension m_extension = Extension::None;
};

}  // namespace ui::cmn
