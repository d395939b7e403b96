/*
 * Runs the fusion screen's sending code against the sandbox server for cards, spheres and buddies.
 * A test first changes the server's state, then copies it to the client with loadBox, puts the
 * base and materials into the shared data pool and lets the ui send. The reply's results are read
 * from the pool and the client's managers and compared with what the server holds. The selection
 * lists stacked materials one entry per copy, with a unique id of 0.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/card_fusion_sender.h"
#include "fusion/select/display_updaters.h"
#include "fusion/select/exp_fusion_ui.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using fusion::CardFusionDataPool;
using sandbox::Call;
using sandbox::Collection;
using SelectedData = CardInventorySettings::SelectedData;

// The fusion screen's requests and replies, against the sandbox, without the screen's widgets.
class FusionServer : public SandboxTest {
 protected:
  // Logging in and connecting the sender come before any request. The ui gets a bare scene object
  // with the base card updater on it, the one part of the screen that the fixture supplies.
  FusionServer() {
    logInAsUser();
    fusion::CardFusionSender::Connect();
    ui.baseCardUpdater = SceneObject::create("Host")->addComponent<BaseCardUpdater>();
  }

  Collection own() { return server.state<Collection>(); }
  // The first stackable card of that material type, or 0 if the table has none.
  int32_t materialOf(CARD_MATERIAL_TYPE type) {
    for (const auto& [id, row] : server.realm().table<CardDataContainer>().datacontainer()) {
      if (row->is_stack && row->mat_type == type) return id;
    }
    return 0;
  }
  int32_t chalice() {
    for (const auto& [id, row] : server.realm().table<SphrContainer>().datacontainer()) {
      if (row->type == SPHR_TYPE::CHALICE) return id;
    }
    return 0;
  }
  // Brings the client's box up to the server's.
  void loadBox() {
    // Has to run after the test's server.edit, or the client would not know the cards added there.
    // The request asks for the spheres and buddies too, and the answer must be in before the tests
    // look anything up.
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    finishRequests();
    // The user and the stored cards are handed over as copies, so that what the client does to its
    // own objects leaves the server's alone and the two can be compared.
    gameMgr().setUserInfo(makePtr<UserInfo>(*server.state<sandbox::Account>().user));
    for (const auto& stored : own().warehouse) {
      warehouseMgr().AddCardInfo(makePtr<CardInfo>(*stored));
    }
  }
  int32_t stackOf(int32_t cardid) {
    for (const auto& stack : own().stack_cards) {
      if (stack->cardid == cardid) return stack->num;
    }
    return 0;
  }
  // With a uniqid of 0 the entry stands for one copy of a stacked card, known by its cardid alone.
  static SelectedData card(int64_t uniqid, int32_t cardid) {
    return SelectedData({.uniqid = uniqid, .cardid = cardid});
  }

  // The pool is a single shared object: the tests put the selection into it, and the code under
  // test reads it there and leaves its results in it.
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  ExpFusionUI ui;
};

TEST_F(FusionServer, ACardTakesMaterialsFromTheBoxTheWarehouseAndTheStacks) {
  const int32_t stacked = materialOf(CARD_MATERIAL_TYPE::FUSION);
  ASSERT_NE(stacked, 0);
  Ptr<CardInfo> base, boxed, stored;
  server.edit([&](Call& call) {
    auto& state = call.state<Collection>();
    const int32_t cardid = state.cards.front()->cardid;
    base = sandbox::addCard(call, cardid);
    boxed = sandbox::addCard(call, cardid);
    stored = sandbox::addCard(call, cardid);
    // Moves the third card from the box to the warehouse, so that the fusion draws on all three
    // places.
    std::erase(state.cards, stored);
    state.warehouse.push_back(stored);
    sandbox::addStackCards(call, stacked, 3);
    // Comes after the moves, so that the user copied by loadBox has counts that match the box and
    // the warehouse.
    sandbox::refreshUser(call);
  });
  loadBox();
  const int32_t base_exp = base->exp;
  const int32_t warehouse_before = gameMgr().user_info()->card_container_num;
  pool.set_expBaseUniqueIDArray({base->uniqid});
  pool.set_baseType(CardFusionDataPool::BASE_TYPE::CARD);
  // The two stacked copies are kept apart in the list, so they have to be brought together across
  // the other entries.
  pool.set_expMaterialList({card(boxed->uniqid, boxed->cardid), card(0, stacked),
                            card(stored->uniqid, stored->cardid), card(0, stacked)});
  const int64_t gold = gameMgr().user_info()->gold;
  const int32_t copies = stackOf(stacked);
  // Every material costs the base's add price, whatever place it comes from: at 50 each, four cost
  // 200. It is read before the fusion, which changes the base.
  const int32_t price = cardMgr().GetCardInfoFromUniqID(base->uniqid)->base_add_price * 4;

  ui.SendFusionInfo();
  finishRequests();

  EXPECT_EQ(pool.fusionResultType, fusion::FusionResultType::Exp);
  ASSERT_TRUE(pool._exp_fusion_receive_data);
  // Counts the copies, not the distinct materials: two single cards and two of the stack.
  EXPECT_EQ(pool.useMaterialNum, 4);
  // A fusion that went through empties the selection; a refused one keeps it, as the last test
  // shows.
  EXPECT_TRUE(pool.expMaterialList().empty());
  EXPECT_EQ(pool.expBaseUniqueID(), base->uniqid) << "a card below its caps stays the base";
  EXPECT_EQ(gameMgr().user_info()->gold, gold - price);
  EXPECT_EQ(gameMgr().user_info()->card_container_num, warehouse_before - 1);
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(stored->uniqid));
  EXPECT_GT(cardMgr().GetCardInfoFromUniqID(base->uniqid)->exp, base_exp);
  EXPECT_FALSE(sandbox::findOwned(own().cards, boxed->uniqid));
  EXPECT_FALSE(sandbox::findOwned(own().warehouse, stored->uniqid));
  EXPECT_EQ(stackOf(stacked), copies - 2);
}

TEST_F(FusionServer, ASphereSendsAStackOnceWithItsCount) {
  const int32_t stacked = materialOf(CARD_MATERIAL_TYPE::SPHR_FUSION);
  const int32_t sphrid = chalice();
  if (stacked == 0 || sphrid == 0) GTEST_SKIP() << "no chalice or sphere material in the set";
  Ptr<SphrInfo> base, material;
  server.edit([&](Call& call) {
    base = sandbox::addSphere(call, sphrid);
    material = sandbox::addSphere(call, sphrid);
    sandbox::addStackCards(call, stacked, 3);
  });
  loadBox();
  const int32_t base_exp = base->exp;
  const int32_t copies = stackOf(stacked);
  pool.set_expBaseUniqueIDArray({base->uniqid});
  pool.set_baseType(CardFusionDataPool::BASE_TYPE::SPHERE);
  // Three copies with a sphere in between. The stack must shrink by 3, which shows that the count
  // reached the server along with the single id.
  pool.set_expMaterialList({card(0, stacked),
                            SelectedData({.uniqid = material->uniqid, .sphrid = sphrid}),
                            card(0, stacked), card(0, stacked)});

  ui.SendFusionInfo();
  finishRequests();

  // On failure the text of the last dialog is printed, as it may say why the fusion was turned
  // down.
  ASSERT_EQ(pool.fusionResultType, fusion::FusionResultType::SphereExp)
      << (dialogs.empty() ? "" : dialogs.back().text);
  ASSERT_TRUE(pool._exp_old_sphere_info);
  // The pool keeps the sphere as it was before the fusion, while the card manager already has the
  // one with more experience.
  EXPECT_EQ(pool._exp_old_sphere_info->exp, base_exp);
  EXPECT_GT(cardMgr().GetSphereInfo(base->uniqid)->exp, base_exp);
  EXPECT_FALSE(sandbox::findOwned(own().sphrs, material->uniqid));
  EXPECT_EQ(stackOf(stacked), copies - 3);
}

// The buddy material is locked: the screen keeps a locked buddy in the selection, and the server
// takes it.
TEST_F(FusionServer, ABuddyTakesBuddiesAndItsStacksAndKeepsABeforeCopy) {
  const int32_t stacked = materialOf(CARD_MATERIAL_TYPE::BUDDY_FUSION);
  const auto& buddies = server.realm().table<BuddyDataContainer>().datacontainer();
  if (stacked == 0 || buddies.empty()) GTEST_SKIP() << "no buddy or buddy material in the set";
  const int32_t buddyid = buddies.begin()->first;
  Ptr<BuddyInfo> base, material;
  server.edit([&](Call& call) {
    base = sandbox::addBuddy(call, buddyid);
    material = sandbox::addBuddy(call, buddyid);
    material->is_lock = 1;
    sandbox::addStackCards(call, stacked, 2);
  });
  loadBox();
  const int32_t base_exp = base->exp;
  const int32_t copies = stackOf(stacked);
  pool.set_expBaseUniqueIDArray({base->uniqid});
  pool.set_baseType(CardFusionDataPool::BASE_TYPE::BUDDY);
  // A buddy is named by its unique id and buddyid, while the stacked material is still a card.
  pool.set_expMaterialList({SelectedData({.uniqid = material->uniqid, .buddyid = buddyid}),
                            card(0, stacked), card(0, stacked)});

  ui.SendFusionInfo();
  finishRequests();

  ASSERT_EQ(pool.fusionResultType, fusion::FusionResultType::BuddyExp);
  ASSERT_TRUE(pool._exp_old_buddy_info);
  EXPECT_EQ(pool._exp_old_buddy_info->exp, base_exp);
  EXPECT_GT(cardMgr().GetBuddyInfo(base->uniqid)->exp, base_exp);
  EXPECT_FALSE(sandbox::findOwned(own().buddys, material->uniqid));
  EXPECT_EQ(stackOf(stacked), copies - 2);
}

TEST_F(FusionServer, ARefusedFusionChangesNothing) {
  Ptr<CardInfo> base, locked;
  server.edit([&](Call& call) {
    const int32_t cardid = call.state<Collection>().cards.front()->cardid;
    base = sandbox::addCard(call, cardid);
    locked = sandbox::addCard(call, cardid);
    // Unlike the locked buddy above, a locked card is refused as material.
    locked->is_lock = 1;
  });
  loadBox();
  pool.set_expBaseUniqueIDArray({base->uniqid});
  pool.set_baseType(CardFusionDataPool::BASE_TYPE::CARD);
  pool.set_expMaterialList({card(locked->uniqid, locked->cardid)});
  ui.SendFusionInfo();
  finishRequests();
  // No result was set, so the type still has its default value.
  EXPECT_EQ(pool.fusionResultType, fusion::FusionResultType{});
  // The selection is kept, and the locked card is still in it.
  EXPECT_EQ(pool.expMaterialList().size(), 1u);
  EXPECT_TRUE(sandbox::findOwned(own().cards, locked->uniqid));
}

}  // namespace
