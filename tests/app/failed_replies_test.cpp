#include <map>

#include "cards/box/card_mgr.h"
#include "gacha/gacha_mgr.h"
#include "home/chat/chat_stamp_mgr.h"
#include "home/honors/honor_mgr.h"
#include "net/api/json.h"
#include "net/api/method_table.h"
#include "net/api/methods.h"
#include "net/api/shop/items.h"
#include "net/proto_mgr.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "shop/items/item_cache.h"
#include "support/app_test.h"

namespace {

using Id = PROTO_METHOD_DEF;
using Kind = JsonType::Kind;

// A record with something in every member: each number 1, each text "x", each list one element.
void fill(const JsonType& type, void* at, int depth = 0) {
  if (depth > 8) return;
  switch (type.kind) {
    case Kind::Bool: *static_cast<bool*>(at) = true; break;
    case Kind::Integer: {
      const int64_t one = 1;
      std::memcpy(at, &one, type.size);
      break;
    }
    case Kind::Float:
      if (type.size == sizeof(float)) {
        *static_cast<float*>(at) = 1;
      } else {
        *static_cast<double*>(at) = 1;
      }
      break;
    case Kind::Text: *static_cast<std::string*>(at) = "x"; break;
    case Kind::Record:
      for (const JsonField& field : type.fields())
        fill(*field.type, static_cast<char*>(at) + field.offset, depth + 1);
      break;
    case Kind::List:
    case Kind::Optional:
    case Kind::Shared: fill(*type.element, type.refill(at, 1), depth + 1); break;
    case Kind::Map: fill(*type.element, type.insert(at, 1), depth + 1); break;
  }
}

std::string fullBody(const proto::Method& method) {
  if (!method.reply.type) return "";
  const std::shared_ptr<void> record = method.reply.make();
  fill(*method.reply.type, record.get());
  return method.reply.write(record.get());
}

template <class T>
std::string text(const std::vector<T>& list) {
  std::string made;
  for (const T& each : list) {
    if constexpr (requires { *each; }) {
      made += each ? toJson(*each) : "none";
    } else {
      made += toJson(each);
    }
    made += '\n';
  }
  return made;
}

// The player at home, with the lists of the box, the items, the exchange, the stamps and the
// honors loaded from the server.
class FailedReplies : public AppTest {
 protected:
  void SetUp() override {
    createUser();
    launchInto(SCENE_HOME);
    const Pending<> box = cardMgr().CardShowSend();
    player.waitFor([&] { return box.isDone(); }, "the card box");
    bool loaded = false;
    itemCache().GetItemDataSend();
    CardExchangeMgr::Instance()->TradeShopShow2Send([&] { loaded = true; });
    player.waitFor([&] { return loaded; }, "the exchange shops");
    loaded = false;
    ChatStampMgr::Instance()->stampShowSend([&] { loaded = true; });
    player.waitFor([&] { return loaded; }, "the stamps");
    HonorMgr::Instance()->HonorShowSend();
    gachas()->GachaShowSend();
    player.waitFor([] { return !gachas()->is_busy(); }, "the gachas");
    player.wait(1);
  }

  static Ref<GachaMgr> gachas() { return ServiceLocator<GachaMgr>::Instance(); }

  // What the player owns and sees listed, as text.
  static std::vector<std::string> owned() {
    const CardMgr::CardShowData& box = cardMgr().cardshow_data();
    std::vector<std::string> texts{
        toJson(*gameMgr().user_info()),
        text(box.cards()),
        text(box.stack_cards()),
        text(box.sphrs()),
        text(box.buddys()),
        text(box.decks),
        text(box.avatars),
        text(box.support_slots),
        itemCache().itemInfos ? text(*itemCache().itemInfos) : "none",
        fmt::format("{}", ChatStampMgr::Instance()->CloneMyFavoriteArray().size()),
        fmt::format("{}", fmt::join(HonorMgr::Instance()->honor_deck.ids, ",")),
    };
    if (const auto shown = gachas()->gachashow()) texts.push_back(text(shown->gacha_list));
    if (const auto shops = CardExchangeMgr::Instance()->_show_data()) {
      texts.push_back(toJson(*shops));
    }
    return texts;
  }
};

// Notes whether the hook that it is added to was raised with a failed envelope.
struct Hear {
  std::shared_ptr<std::map<Id, bool>> failed;
  Id id;

  void operator()(const proto::CommonReceiveData& cmndata) const { (*failed)[id] = !cmndata.ok(); }
  template <class Data>
  void operator()(const Ptr<Data>&, const proto::CommonReceiveData& cmndata) const {
    (*this)(cmndata);
  }
};

// Only a code of 0 has its record read: any other reaches the receivers as a failure with a blank
// record, which they must not take for the server's answer.
TEST_F(FailedReplies, APositiveCodeChangesNothingThatThePlayerOwns) {
  // For each reply, whether its hook was raised with a failure.
  const auto failed = std::make_shared<std::map<Id, bool>>();
#define HEAR_Envelope(CONSTANT, Name)
#define HEAR_Bare(CONSTANT, Name) api().on##Name += Hear{failed, Id::CONSTANT};
#define HEAR_Record(CONSTANT, Name) api().on##Name += Hear{failed, Id::CONSTANT};
#define HEAR(id, CONSTANT, Name, Reply, ...) HEAR_##Reply(CONSTANT, Name)
  PROTO_METHODS(HEAR)
#undef HEAR
#undef HEAR_Envelope
#undef HEAR_Bare
#undef HEAR_Record
  const std::vector<std::string> before = owned();
  ASSERT_FALSE(CardExchangeMgr::Instance()->_show_data()->shops.empty());
  ASSERT_FALSE(cardMgr().cardshow_data().cards().empty());
  ASSERT_FALSE(gachas()->gachashow()->gacha_list.empty());
  for (const proto::Method& method : proto::methods()) {
    // The envelope and the pop-ups are each a line of every reply; a keep-alive's code starts a
    // login of its own.
    if (method.id == Id::COMMON || method.id == Id::POPUP || method.id == Id::PING) continue;
    api().Receive(method.id,
                  fmt::format("{{\"res_code\":1,\"res_str\":\"Refused.\"}}\n{}", fullBody(method)));
    step();
    ASSERT_TRUE(owned() == before) << method.name;
    EXPECT_TRUE(failed->contains(method.id) && failed->at(method.id)) << method.name;
  }
}

// A use that the server granted reaches the screen that waits for it, even of an item that the
// list did not hold.
TEST_F(FailedReplies, AUseOfAnItemNotListedIsStillHeard) {
  Ptr<proto::ItemUseReceiveData> heard;
  itemCache().OnUseItemFunc += [&](const Ptr<proto::ItemUseReceiveData>& data) { heard = data; };
  proto::ItemUseReceiveData used;
  used.item->itemid = 987654;
  used.item->num = 2;
  server.inject("ItemUse", Fault::body(toJson(used)));
  itemCache().UseItemSend(987654);
  player.waitFor([&] { return static_cast<bool>(heard); }, "the use");
  EXPECT_EQ(heard->item->itemid, 987654);
  EXPECT_FALSE(itemCache().IsHaveItemFromID(987654));
}

// A refusal that leaves for home or the title is told by the request layer's dialog alone: the
// asker's own dialog does not lie over it.
class RefusalsThatLeave : public AppTest {
 protected:
  // How many times the refusal's text shows once the exchange's shops were asked for.
  int64_t timesTold(int32_t action) {
    createUser();
    launchInto(SCENE_HOME);
    Fault shut = Fault::refusal(SV_ERR::GENERIC, "The exchange is shut.", action);
    server.inject("TradeShopShow2", shut);
    bool is_done = false;
    CardExchangeMgr::Instance()->TradeShopShow2Send([&] { is_done = true; });
    player.waitFor([&] { return is_done; }, "the refusal");
    player.wait(1);
    return std::ranges::count(player.visibleTexts(), "The exchange is shut.");
  }
};

TEST_F(RefusalsThatLeave, ForHomeAreToldOnce) {
  EXPECT_EQ(timesTold(2), 1);
  player.tapScreen();
  waitForScene(SCENE_HOME);
  player.wait(1);
  EXPECT_FALSE(player.canSee("The exchange is shut."));
}

TEST_F(RefusalsThatLeave, ForTheTitleAreToldOnce) { EXPECT_EQ(timesTold(1), 1); }

}  // namespace
