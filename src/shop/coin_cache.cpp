/*
 * Sends direct crystal purchases and shows their outcome. CoinUseSend looks the use up in kUses,
 * checks limit and price locally, and sends the request; the reply comes back through OnUseCoin,
 * which the constructor subscribes. A good reply is stored in m_receive_data before the result
 * window is requested, because fillResult reads it from there. The window is kept between uses and
 * dropped at a scene change.
 */
#include "shop/coin_cache.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"

using ui::cmn::CmnWindow06;

namespace {

constexpr int32_t kLimitText = 0;
constexpr int32_t kExtensionTexts = 400;

// Each row holds type, price, amount and shortage text. The amount is only compared with 0 here,
// to tell extensions from recoveries; the new capacity shown comes from the reply.
constexpr CoinUses::Use kUses[] = {
    {COIN_USE_TYPE::AP_HEAL_FULL, Const::COIN_USE_AP_COIN_NUM, 0, 12},
    {COIN_USE_TYPE::BP_HEAL_FULL, Const::COIN_USE_BP_COIN_NUM, 0, 11},
    {COIN_USE_TYPE::CARD_MAX_EXTEND, Const::COIN_USE_CARD_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_CARD_MAX_EXTEND_NUM, 10},
    {COIN_USE_TYPE::FRIEND_MAX_EXTEND, Const::COIN_USE_FRIEND_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_FRIEND_MAX_EXTEND_NUM, 10},
    {COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND, Const::COIN_USE_CARD_CONTAINER_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_CARD_CONTAINER_MAX_EXTEND_NUM, 10},
};

void openError(int32_t text_id) {
  DialogMgr::Instance()->openErrorDialogDefault(
      StrTable::format(StrTable::SHOP, kExtensionTexts, text_id), ERROR_DIALOG_CB::CLOSE);
}

}  // namespace

// The pointer leads into the static table, so it stays valid and must not be freed.
const CoinUses::Use* CoinUses::find(COIN_USE_TYPE type) {
  const auto use = std::ranges::find(kUses, type, &Use::type);
  return use == std::end(kUses) ? nullptr : &*use;
}

// Reaching the limit already counts: 20 extensions bought with a limit of 20 gives true.
// Recoveries have no such limit and fall to the default.
bool CoinUses::isAtLimit(COIN_USE_TYPE type, const proto::UserInfo& user) {
  switch (type) {
    case COIN_USE_TYPE::CARD_MAX_EXTEND: return user.card_max_extend >= user.card_extend_limit;
    case COIN_USE_TYPE::FRIEND_MAX_EXTEND:
      return user.friend_max_extend >= user.friend_extend_limit;
    case COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND:
      return user.card_container_max_extend >= user.card_container_extend_limit;
    default: return false;
  }
}

CoinCache::CoinCache() { api().onCoinUse += bind(this, &CoinCache::OnUseCoin); }
// Defined here because the header only forward-declares CmnWindow06, which the window member
// refers to.
CoinCache::~CoinCache() = default;

bool CoinCache::CoinUseSend(COIN_USE_TYPE use_type) {
  const CoinUses::Use* use = CoinUses::find(use_type);
  if (!use) return false;
  // The limit comes before the price, so a player who is both full and short of crystals is told
  // about the limit.
  if (CoinUses::isAtLimit(use_type, *gameMgr().user_info())) {
    openError(kLimitText);
    return false;
  }
  // Holding exactly the price is enough.
  if (gameMgr().coin() < use->price) {
    openError(use->shortage_text_id);
    return false;
  }
  api().CoinUseSend({.type = toInt(use_type)});
  return true;
}

void CoinCache::OnUseCoin(const Ptr<proto::CoinUseReceiveData>& reply,
                          const proto::CommonReceiveData& cmndata) {
  // A failed reply stops here: the result window stays shut and OnUseCoinFunc is not raised.
  if (!cmndata.ok())
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  OpenResultWindow(*reply);
  OnUseCoinFunc(reply, cmndata);
}

void CoinCache::OpenResultWindow(const proto::CoinUseReceiveData& reply) {
  m_receive_data = reply;
  const CoinUses::Use* use = CoinUses::find(static_cast<COIN_USE_TYPE>(reply.type));
  if (!use || use->amount == 0) return;
  // The flag keeps this to one subscription; without it each further extension would add another
  // callback.
  if (!m_scene_chg) {
    m_scene_chg = true;
    scene::SimpleSceneMgr::rendition_s_start_callback += bind(this, &CoinCache::onChangeScene);
  }
  // The button text and auto-close are set once per window, when it is created; fillResult sets
  // what changes with each use.
  if (!m_res_window) {
    m_res_window = std::make_unique<LazyWindow<CmnWindow06>>("Cmn_Window06");
    m_res_window->created += bind(this, [](Ref<CmnWindow06> window) {
      window->SetCenterButtonText(StrTable::format(StrTable::COMMON, 0, 2));
      window->SetAutoClose(true);
    });
  }
  m_res_window->use(bind(this, &CoinCache::fillResult));
}

void CoinCache::fillResult(Ref<CmnWindow06> window) {
  const proto::UserInfo& user = *m_receive_data.user;
  const auto fill = [&](int32_t title, int32_t body, int32_t capacity) {
    window->SetTitleText(StrTable::format(StrTable::SHOP, title, 0));
    window->SetBodyText(StrTable::format(StrTable::SHOP, 63, body, capacity));
    window->Open();
  };
  switch (static_cast<COIN_USE_TYPE>(m_receive_data.type)) {
    case COIN_USE_TYPE::CARD_MAX_EXTEND: return fill(60, 0, user.card_max);
    case COIN_USE_TYPE::FRIEND_MAX_EXTEND: return fill(61, 1, user.friend_max);
    case COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND: return fill(64, 2, user.card_container_max);
    default: return;
  }
}

// The next extension then builds a new window. The subscription stays, and resetting an empty
// pointer does nothing.
void CoinCache::onChangeScene() { m_res_window.reset(); }
