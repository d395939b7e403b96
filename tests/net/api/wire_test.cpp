// The client and the sandbox share the mapper, so the wire is held against literal texts here.

#include "net/api/all_records.h"
#include "net/api/methods.h"
#include "support/world_test.h"

namespace {

using namespace proto;
using testing::ElementsAre;
using Id = PROTO_METHOD_DEF;

// Takes the transport's place: a builder's request text and parser are kept for the test to look
// at, and replies are fed in by hand.
class Recorder : public ProtoGen {
 public:
  std::string sent;
  // The parser that the last builder handed over.
  ProtoRecvFunc parser;
  // Runs before `common_result` is returned, so a test can note when the envelope was applied.
  // Left empty, it is skipped.
  std::function<void(const CommonReceiveData&)> common;
  // What `onCommon` answers.
  int32_t common_result = 0;
  // What `SendCall` answers.
  int32_t send_result = 0;

  using ProtoGen::answeredId;

 private:
  int32_t SendCall(std::string jsonstr, Id id, ProtoRecvFunc func) override {
    // Id, name and request text are parted by single spaces. A request without a text therefore
    // still ends in a space, as in "3 HomeShow ".
    sent = fmt::format("{} {} {}", toInt(id), methodOf(id).name, jsonstr);
    parser = std::move(func);
    return send_result;
  }
  int32_t onCommon(const CommonReceiveData& data) override {
    if (common) common(data);
    return common_result;
  }
};

class Wire : public WorldTest {
 protected:
  // Sets the hook, feeds the whole reply and returns the record that the hook was given. The hook
  // runs inside `Receive`, so the result is there on return. If reading throws, the hook is not
  // reached and `envelope` keeps what it held before.
  template <class Data>
  Ptr<Data> receive(RecordHook<Data>& hook, Id id, std::string_view text) {
    Ptr<Data> result;
    hook.set([&](const Ptr<Data>& data, const CommonReceiveData& cmndata) {
      result = data;
      // Copied into the fixture, because the tests look at the envelope after the hook has
      // returned.
      envelope = cmndata;
    });
    api.Receive(id, text);
    return result;
  }
  template <class Data>
  Ptr<Data> body(RecordHook<Data>& hook, Id id, std::string_view text) {
    // Doubled braces are literal ones to fmt, so the first line is {"res_code":0} and `text`
    // becomes the second line, the body.
    return receive(hook, id, fmt::format("{{\"res_code\":0}}\n{}", text));
  }

  Recorder api;
  CommonReceiveData envelope;
};

// A builder answers what the transport's hand-over answers, a refusal included.
TEST_F(Wire, ABuilderAnswersWhatItsSendAnswers) {
  // The default answer is 0. The refusal is then tried on two builders, to show that it is passed
  // on and not turned into some other code.
  EXPECT_EQ(api.ItemShopBuySend({}), 0);
  api.send_result = ProtoGen::kSendRefused;
  EXPECT_EQ(api.ItemShopBuySend({}), ProtoGen::kSendRefused);
  EXPECT_EQ(api.FesTopSend({}), ProtoGen::kSendRefused);
}

// The builder hands on its own API's parser, bound to the object that it was called on.
TEST_F(Wire, ABuilderHandsOnItsOwnParser) {
  // An optional tells a hook that was not raised from one that heard the code 0.
  std::optional<int32_t> heard;
  api.onNaviSelect.set([&](const CommonReceiveData& cmndata) { heard = cmndata.res_code; });
  api.NaviSelectSend({});
  ASSERT_TRUE(api.parser);
  // The reply is an envelope alone with a failing code. The hook is raised all the same and hears
  // -4, while the parser answers `kHookResult` and not the reply's code.
  EXPECT_EQ(api.parser(R"({"res_code":-4})"), ProtoGen::kHookResult);
  EXPECT_EQ(heard, -4);
}

// Each expected text fixes the field order, the key spelling and what is left out or written as
// null. A change to the shared mapper that both sides would agree on still shows up here.
TEST_F(Wire, Requests) {
  api.HomeShowSend({});
  EXPECT_EQ(api.sent, "3 HomeShow ");
  // A request that has a record but nothing to write gives `{}`, unlike `HomeShow`, which gives no
  // text at all.
  api.MissionRewardSend({});
  EXPECT_EQ(api.sent, "86 MissionReward {}");
  // This API's keys are positions, so `deck_info_type` goes out as "0".
  api.CardShow2Send({.deck_info_type = 2});
  EXPECT_EQ(api.sent, R"(9 CardShow2 {"0":2})");
  api.UserCreateSend({.name = "Zoé", .dravel_type = DRAVEL_TYPE::THIEF});
  EXPECT_EQ(api.sent, R"(4 UserCreate {"name":"Zo\u00e9","dravel_type":3})");
  api.UpdPushOptionSend({.option = {-1}});
  EXPECT_EQ(api.sent, R"(146 UpdPushOption {"option":{"enable_flag":-1}})");
  // A nested record is written even when it has nothing inside.
  api.StampDeckSetSend({});
  EXPECT_EQ(api.sent, R"(93 StampDeckSet {"deck":{}})");
  // Zeros within a list are kept, since an element's place carries meaning: {3, 0} must not shrink
  // to [3].
  api.TeamBattleSoloEndSend({.progress = 1, .is_clear = 1, .enemy_dead_bit = {3, 0}, .bossid = 9});
  EXPECT_EQ(
      api.sent,
      R"(59 TeamBattleSoloEnd {"progress":1,"is_clear":1,"enemy_dead_bit":[3,0],"bossid":9})");
  api.AvatarPartsDeckSetSend({{{DRAVEL_TYPE::SINGER, 0, {5, 0}}}});
  EXPECT_EQ(api.sent, R"(162 AvatarPartsDeckSet {"avatar_parts_decks":)"
                      R"([{"dravel_type":4,"idx":0,"avatar_partsids":[5,0]}]})");
  // Fields that the reward leaves unset are written as 0, so the row goes out with `card_lv`,
  // `card_fame` and `card_love`.
  api.GachaPlay2Send({7, PAY_TYPE::FP, "h", {{REWARD_TYPE::CARD, 1, 30}}, 0});
  EXPECT_EQ(api.sent, R"(35 GachaPlay2 {"gachaid":7,"pay_type":2,"gacha_hash":"h",)"
                      R"("select_lineup_list":[{"type":6,"num":1,"reward_typeid":30,"card_lv":0,)"
                      R"("card_fame":0,"card_love":0}],"popupid":0})");
  // An empty `gacha_hash` goes out as null, not as "" and not left out.
  api.GachaItemPlaySend({.itemid = 4, .play_count = 1});
  EXPECT_EQ(api.sent, R"(36 GachaItemPlay {"itemid":4,"play_count":1,"gacha_hash":null})");
  // 4294967297 is 2^32 + 1: cut to 32 bits it would go out as 1. The deck's empty lists, such as
  // `support_card_uniqid`, have no key in the text, while its zero numbers do.
  api.CardDeckSetSend({{makePtr<DeckInfo>(DeckInfo{.dravel_type = DRAVEL_TYPE::THIEF,
                                                   .leader_card_idx = -1,
                                                   .card_uniqid = {4294967297, 0},
                                                   .name = "A"})}});
  EXPECT_EQ(api.sent, R"(18 CardDeckSet {"decks":[{"dravel_type":3,"idx":0,"job_type":0,)"
                      R"("leader_card_idx":-1,"card_uniqid":[4294967297,0],"name":"A",)"
                      R"("is_active":0,"is_rental":0,"deck_rank":0}]})");
}

// A deck that has no name goes out with a null one, and a null name or an empty one reads as none.
TEST_F(Wire, ANamelessDeckIsSentWithANullName) {
  api.CardDeckSetSend({{makePtr<DeckInfo>(DeckInfo{.dravel_type = DRAVEL_TYPE::THIEF})}});
  // `card_uniqid` is empty here and drops out, but the empty name keeps its key with a null.
  EXPECT_EQ(api.sent, R"(18 CardDeckSet {"decks":[{"dravel_type":3,"idx":0,"job_type":0,)"
                      R"("leader_card_idx":0,"name":null,"is_active":0,"is_rental":0,)"
                      R"("deck_rank":0}]})");
  api.CardDeckNameSetSend({.deck_dravel_type = DRAVEL_TYPE::SINGER, .deck_idx = 2});
  EXPECT_EQ(api.sent, R"(19 CardDeckNameSet {"deck_dravel_type":4,"deck_idx":2,"deck_name":null})");
  for (const char* name : {"null", R"("")"}) {
    SCOPED_TRACE(name);
    // After formatting the text is {"idx":1,"name":null} or {"idx":1,"name":""}. Checking `idx`
    // shows that the null did not stop the rest of the record from being read.
    const auto deck = fromJson<DeckInfo>(fmt::format(R"({{"idx":1,"name":{}}})", name));
    EXPECT_TRUE(deck.name.empty());
    EXPECT_EQ(deck.idx, 1);
  }
}

// The reply uses numbers as keys, and `toJson` writes the record back under its field names, which
// shows where each position landed. Key "1" holds 12 and comes out as `cardid`. The keys "01" and
// "cardid", both 99, must match nothing, or that 12 would be overwritten. Positions left out come
// back as 0, such as `atkp` and `intp` in `alchemist_param`.
TEST_F(Wire, TheCardBoxIsKeyedByPosition) {
  const auto box = body(
      api.onCardShow2, Id::CARDSHOW2,
      R"({"0":[{"0":7,"1":12,"2":3,"3":40,"4":50,"5":60,"6":[1,2],"7":70,"8":80,"9":90,"10":100,)"
      R"("11":[{"0":1,"3":4}],"12":[{"0":9,"6":8}],"13":130,"14":140,"15":150,"16":160,"17":1,)"
      R"("18":180,"19":19,"20":1,"21":[{"1":5}],"01":99,"cardid":99}],"1":[{"0":301,"1":6,"7":2}],)"
      R"("2":[{"0":2,"1":1,"2":4,"3":5,"4":[7,0],"5":[8],"6":[9],"7":[10],"8":"Main","9":1,)"
      R"("11":13}],"3":[{"0":3,"1":[5]}],"4":[{"0":1,"1":2}],"5":44})");
  EXPECT_EQ(
      toJson(*box),
      R"({"cards":[{"uniqid":7,"cardid":12,"lv":3,"lv_max":40,"exp":50,"love":60,"skill_lv":[1,2],)"
      R"("hp":70,"atkp":80,"intp":90,"mndp":100,"alchemist_param":[{"hp":1,"atkp":0,"intp":0,)"
      R"("mndp":4}],"summons_param":[{"summonsid":9,"hp":0,"atkp":0,"intp":0,"mndp":0,"defp":0,)"
      R"("mdefp":8}],"next_lv_exp":130,"now_lv_exp":140,"add_exp":150,"base_add_price":160,)"
      R"("is_lock":1,"create_time":180,"fame":19,"slot":1,"passive":[{"hp":0,"atkp":5}]}],)"
      R"("stack_cards":[{"cardid":301,"num":6,"hp":0,"atkp":0,"intp":0,"mndp":0,"add_exp":0,)"
      R"("base_add_price":2}],"decks":[{"dravel_type":2,"idx":1,"job_type":4,"leader_card_idx":5,)"
      R"("card_uniqid":[7,0],"support_card_uniqid":[8],"sphr_uniqid":[9],"buddy_uniqid":[10],)"
      R"("name":"Main","is_active":1,"is_rental":0,"deck_rank":13}],"avatars":[{"costumeid":3,)"
      R"("avatar_partsids":[5]}],"support_slots":[{"dravel_type":1,"unlock_slot_num":2}],)"
      R"("card_collection_num":44})");

  // The same named text is tried on two APIs: `CardShow2` ignores the names and finds no cards,
  // while `CardShow` reads them.
  const char* named = R"({"cards":[{"uniqid":7}]})";
  EXPECT_TRUE(body(api.onCardShow2, Id::CARDSHOW2, named)->cards.empty());
  EXPECT_EQ(body(api.onCardShow, Id::CARDSHOW, named)->cards.at(0)->uniqid, 7);
  // Empty rows still count as cards, because no field of a card is required here.
  EXPECT_EQ(body(api.onCardContainerShow, Id::CARDCONTAINERSHOW, R"({"0":[{},{}]})")->cards.size(),
            2u);
  // Positions are counted anew in each record: "0" is the parts list at the top, `partsid` in a
  // part's row. The zero in `avatar_partsids` stays, so the list keeps two places.
  const auto parts = body(api.onAvatarPartsShow, Id::AVATARPARTSSHOW,
                          R"({"0":[{"0":5}],"1":[{"0":1,"1":0,"2":[5,0]}],"2":[]})");
  EXPECT_EQ(parts->partsids.at(0).partsid, 5);
  EXPECT_THAT(parts->decks.at(0).avatar_partsids, ElementsAre(5, 0));
}

// One reply mixes the battle's own fields with records that other replies also use, each nested
// deep enough to catch a wrong offset or type.
TEST_F(Wire, ABattleResultFillsItsOwnFieldsAndTheSharedOnes) {
  const auto end = body(
      api.onTeamBattleSoloEnd, Id::TEAMBATTLESOLOEND,
      R"({"is_clear":1,"user":{"gold":900,"jobs":[{},{"hp":5}]},"fame_rewards":[{"result_reward":)"
      R"({"reward":{"type":5,"num":2},"add":[{"reward":{"type":17},"is_new":1}]},"dravel_type":2,)"
      R"("ex_teambattle_reward_type":1}],"unlock_notice":[{"battle":[{"start_rule":"SOLO_ONLY"}]}],)"
      R"("auto_fusion_result":[{"notify_type":2,"card":[{"card":{"lv":9},"old_card":{"lv":1},)"
      R"("exp_up":[{"is_lv_max":300}]}]}],"score":[{"damage":5000000000,"grade":8}],)"
      R"("partners":[{"state":3,"is_rookie_bonus":1}],"message":"Well fought"})");
  EXPECT_EQ(end->is_clear, 1);
  // The empty first job still takes index 0, so the filled one is found at 1.
  EXPECT_EQ(end->user->jobs.at(1).hp, 5);
  // The reward's type comes as the number 17, whereas `start_rule` on the next line comes by its
  // name.
  EXPECT_EQ(end->fame_rewards.at(0).result_reward.add.at(0).reward.type, REWARD_TYPE::HONOR);
  EXPECT_EQ(end->unlock_notice.at(0).battle.at(0).start_rule, TEAMBATTLE_START_RULE::SOLO_ONLY);
  // `card` and `old_card` have different levels, 9 and 1, so a mix-up of the two would show.
  EXPECT_EQ(end->auto_fusion_result.at(0).card.at(0).old_card->lv, 1);
  // 5000000000 is more than 32 bits can hold, so the damage needs a 64-bit field.
  EXPECT_EQ(end->score.at(0).damage, 5000000000);
  EXPECT_EQ(end->partners.at(0).state, FRIEND_STATE::FRIEND);
  // The 1 stands in the partner's row. The field of the same name on the result itself must stay
  // 0.
  EXPECT_EQ(end->is_rookie_bonus, 0);
  EXPECT_EQ(end->message, "Well fought");
}

// Partner and clear-deck replies carry the relation in 32 bits, unlike the friend lists.
TEST_F(Wire, ATextThatTheReplyLacksStaysAbsent) {
  const auto draw = body(api.onGachaPlay2, Id::GACHAPLAY2,
                         R"({"user":{},"item":{"exchange":{"reward":{}}},"cutin":[{"pictid":3},)"
                         R"({"text":"Hi"}],"cards":[]})");
  // The first cut-in has no text key, which reads as an absent value and not as an empty text.
  EXPECT_FALSE(draw->cutin.at(0).text.has_value());
  EXPECT_EQ(draw->cutin.at(1).text, "Hi");
  EXPECT_TRUE(draw->cards.empty());
  // Writing keeps the difference: the absent text becomes null, while absent numbers become 0.
  EXPECT_EQ(toJson(draw->cutin.at(0)),
            R"({"uniqid":0,"pictid":3,"voiceid":0,"text":null,"reward_type":0})");
}

// The cut-in names its subject's kind by number, also a kind this client has no name for.
TEST_F(Wire, ACutinsRewardTypeIsReadAsItsNumber) {
  const auto draw = body(api.onGachaPlay2, Id::GACHAPLAY2,
                         R"({"user":{},"item":{"exchange":{"reward":{}}},)"
                         R"("cutin":[{"reward_type":18},{"reward_type":40},{}]})");
  EXPECT_EQ(draw->cutin.at(0).reward_type, toInt(REWARD_TYPE::BUDDY));
  // 40 comes through unchanged instead of being refused or reset, and a cut-in without the key
  // reads as 0.
  EXPECT_EQ(draw->cutin.at(1).reward_type, 40);
  EXPECT_EQ(draw->cutin.at(2).reward_type, 0);
}

TEST_F(Wire, APartnersRelationIsReadAsA32BitNumber) {
  const auto show = body(api.onTeamBattleSoloPartnerShow, Id::TEAMBATTLESOLOPARTNERSHOW,
                         R"({"dravels":[{"partners":[{"leader_card":{},"friend_state":3},)"
                         R"({"leader_card":{},"friend_state":70000}],"dravel_type":2}]})");
  const auto& partners = show->dravels.at(0).partners;
  EXPECT_EQ(partners.at(0).friend_state, FRIEND_STATE::FRIEND);
  // 70000 does not fit 16 bits, where it would turn into 4464. The 300 below does not fit 8 bits,
  // where it would turn into 44.
  EXPECT_EQ(partners.at(1).friend_state.value, 70000);
  const auto decks = body(api.onTeamBattleClearDeckShow, Id::TEAMBATTLECLEARDECKSHOW,
                          R"({"friend_state_list":[{"userid":4,"friend_state":300}]})");
  EXPECT_EQ(decks->friend_state_list.at(0).friend_state.value, 300);
  // The line break inside the raw string parts the envelope from the body. 4294967296 is 2^32, one
  // more than 32 bits can hold, and must be refused rather than wrap round to 0.
  const char* too_wide = R"({"res_code":0}
{"dravels":[{"partners":[{"leader_card":{},"friend_state":4294967296}]}]})";
  EXPECT_THROW(api.Receive(Id::TEAMBATTLESOLOPARTNERSHOW, too_wide), JsonError);
}

TEST_F(Wire, AnExchangeShopsKindsArePlainNumbers) {
  const auto show = body(api.onTradeShopShow2, Id::TRADESHOPSHOW2,
                         R"({"shops":[{"shop_type":9,"tab_type":1,"lineups":[{"prices":)"
                         R"([{"type":7,"num":3}]}],"owns":[{"type":4,"id":12,"num":40}]}]})");
  const TradeShopInfo2& shop = show->shops.at(0);
  EXPECT_EQ(shop.shop_type, 9);
  EXPECT_EQ(shop.tab_type, 1);
  EXPECT_EQ(shop.lineups.at(0).prices.at(0).type, 7);
  EXPECT_EQ(shop.owns.at(0).type, 4);
  // Each text puts a name where this API wants a number: in the shop's two kinds and in an owned
  // item's type. Other APIs do take names, such as "SINGER" in the story battle's `burst_unlock`
  // below.
  for (const char* named :
       {R"({"shops":[{"shop_type":"CARD"}]})", R"({"shops":[{"tab_type":"EVENT"}]})",
        R"({"shops":[{"owns":[{"type":"ITEM"}]}]})"}) {
    EXPECT_THROW(api.Receive(Id::TRADESHOPSHOW2, fmt::format("{{\"res_code\":0}}\n{}", named)),
                 JsonError)
        << named;
  }
}
TEST_F(Wire, EachApiHasItsOwnRequirements) {
  // Each row holds an API, its body and whether it must be read. Rows are paired to show limits:
  // `burst_unlock` needs its `dravel_type`, "L" is a view type but "l" is not, and an `is_new` of
  // 300 passes in a shop but not in a lineup. A 5 in place of a list passes for `gacha_list` but
  // fails for `shops`. The last row's API has no reply record, so its body is not parsed at all.
  const std::tuple<Id, const char*, bool> cases[] = {
      {Id::STORYTEAMBATTLEEND, R"({"user":{},"burst_unlock":[{"dravel_type":"SINGER"}]})", true},
      {Id::STORYTEAMBATTLEEND, R"({"user":{},"burst_unlock":[{}]})", false},
      {Id::STORYMAINEND, R"({"user":{},"new_items":[{"exchange":{}}]})", false},
      {Id::CARDCATEGORYGET, R"({"categories":[{"view_type":"L"}]})", true},
      {Id::CARDCATEGORYGET, R"({"categories":[{"view_type":"l"}]})", false},
      {Id::DECKLIMITSHOW, R"({"infos":[{"decks":[{"idx":1}]}]})", false},
      {Id::TRADESHOPSHOW2, R"({"shops":[{"is_new":300,"owns":[{"num":1}]}]})", true},
      {Id::TRADESHOPSHOW2, R"({"shops":[{"lineups":[{"is_new":300}]}]})", false},
      {Id::TRADESHOPSHOW2, R"({"shops":5})", false},
      {Id::GACHASHOW, R"({"user":{},"gacha_list":5})", true},
      {Id::GACHASHOW, R"({"user":{},"gacha_list":[{}]})", false},
      {Id::TEAMBATTLESOLOSHOW, R"({"key_groups":[{"bosses":[{"awake":{},"unlock":{}}]}]})", true},
      {Id::TEAMBATTLESOLOSHOW, R"({"key_groups":[{"bosses":[{"awake":{}}]}]})", false},
      {Id::TEAMBATTLEMULTIROOMENTER, R"({"battlesv":{"port":65535}})", true},
      {Id::TEAMBATTLESOLOPARTNERINFO, R"({"partner_deck":[{"avatar":{},"dravel_type":200}]})",
       false},
      {Id::PRESENTBOXSHOW, R"({"presents":[{"reward":{},"limit_tm":4294967295}]})", true},
      {Id::PRESENTBOXSHOW, R"({"presents":[{"reward":{},"limit_tm":-1}]})", false},
      {Id::CARDLOCK, "not even JSON", true},
  };
  for (const auto& [id, text, is_valid] : cases) {
    const std::string reply = fmt::format("{{\"res_code\":0}}\n{}", text);
    if (is_valid) {
      EXPECT_NO_THROW(api.Receive(id, reply)) << text;
    } else {
      // Another exception type fails the case, so the refusal has to come from the JSON reader.
      EXPECT_THROW(api.Receive(id, reply), JsonError) << text;
    }
  }
}

// A room's reply names the room server to connect to: one that cannot be read fails the reply's
// reading, and its hook is not raised.
TEST_F(Wire, ARoomServerThatCannotBeReadRaisesNoHook) {
  // A port ends at 65535, which the table above accepts; 65536 is the first value too wide for it.
  const std::string reply = "{\"res_code\":0}\n{\"battlesv\":{\"port\":65536}}";
  constexpr int32_t kUntouched = 12345;
  // A mark that the hook would overwrite with the envelope's 0. Finding it unchanged at the end
  // proves that neither hook ran.
  envelope.res_code = kUntouched;
  EXPECT_THROW(receive(api.onTeamBattleMultiRoomEnter, Id::TEAMBATTLEMULTIROOMENTER, reply),
               JsonError);
  EXPECT_THROW(receive(api.onTeamBattleMultiRoomCreate, Id::TEAMBATTLEMULTIROOMCREATE, reply),
               JsonError);
  EXPECT_EQ(envelope.res_code, kUntouched);
}

// A draw may have been made and paid for: a reply that lacks the player's records, or whose body
// cannot be read, is never taken for the player.
TEST_F(Wire, ADrawThatCannotBeReadIsNeverTakenForThePlayer) {
  // The opening brace is left unclosed, so that each text below can add its own field and close
  // the object.
  const std::string records = R"({"user":{"gold":5},"item":{"exchange":{"reward":{}}},)";
  EXPECT_EQ(body(api.onGachaPlay2, Id::GACHAPLAY2, records + R"("expectancy":13})")->expectancy,
            GACHA_EXPECTANCY::EX_LEGEND);
  EXPECT_TRUE(envelope.ok());

  // Without a body the draw fails, and its blank record carries nothing.
  const auto blank = body(api.onGachaPlay2, Id::GACHAPLAY2, "");
  // An empty body does raise the hook, unlike an unreadable one. The code that it hears is
  // `kNetworkFailure`, although the envelope said 0, and `user` is there to be read without a null
  // check.
  ASSERT_TRUE(blank);
  EXPECT_EQ(envelope.res_code, kNetworkFailure);
  EXPECT_EQ(blank->user->gold, 0);

  // In order: the required records are missing, the expectancy is out of range, a 32-bit id is one
  // too large at 2^32, and a flag deep inside a shared record is 300.
  const std::string unreadable[] = {
      "{}",
      records + R"("expectancy":200})",
      records + R"("cutin":[{"uniqid":4294967296}]})",
      records + R"("auto_loveup_result":[{"card":[{"card":{},"love_up":[{"is_max":300}]}]}]})",
  };
  constexpr int32_t kUntouched = 12345;
  for (const std::string& text : unreadable) {
    // Set again for each text, so that a hook raised by one case cannot hide behind another.
    envelope.res_code = kUntouched;
    EXPECT_THROW(body(api.onGachaPlay2, Id::GACHAPLAY2, text), JsonError) << text;
    EXPECT_EQ(envelope.res_code, kUntouched) << text;
  }
}

// The arena's schedule cannot be guessed: a show reply that leaves out its reset is no reply.
TEST_F(Wire, AnArenaShowWithoutItsResetIsAFailedReply) {
  EXPECT_EQ(body(api.onPvpShow, Id::PVPSHOW, R"({"pvp_point":7,"pvp_reset":{"end_time":9}})")
                ->pvp_reset.end_time,
            9);
  // The reset is left out, null, or a number in place of a record. None of these may turn into a
  // blank reset with an end time of 0.
  for (const char* without :
       {R"({"pvp_point":7})", R"({"pvp_reset":null})", R"({"pvp_reset":3})"}) {
    // Expects any standard exception, so the test does not settle which type reports the missing
    // reset.
    EXPECT_THROW(body(api.onPvpShow, Id::PVPSHOW, without), std::exception) << without;
  }
}

// A race's reward row is its reward: a row that leaves it out is no reply, in the race shown as in
// the race's result.
TEST_F(Wire, ARaceRewardRowWithoutItsRewardIsAFailedReply) {
  EXPECT_EQ(body(api.onTeamRaceResult, Id::TEAMRACERESULT,
                 R"({"user":{},"rewards":[{"type":2,"reward":{"type":9,"num":50}}]})")
                ->rewards.at(0)
                .reward.num,
            50);
  for (const char* row : {R"({"type":1})", R"({"type":1,"reward":null})"}) {
    // Here the inner {} is fmt's placeholder, not an empty row: the result is
    // "rewards":[{"type":1}].
    const std::string rewards = fmt::format(R"("rewards":[{}])", row);
    EXPECT_THROW(body(api.onTeamRaceResult, Id::TEAMRACERESULT, R"({"user":{},)" + rewards + "}"),
                 std::exception)
        << row;
    // In the shown race the rows sit inside `race`, hence the two closing braces. Both places have
    // to refuse the row.
    EXPECT_THROW(body(api.onTeamRaceShow, Id::TEAMRACESHOW,
                      R"({"race":{"race_groupid":3,)" + rewards + "}}"),
                 std::exception)
        << row;
  }
}

TEST_F(Wire, TheEnvelopeAndPopUpsComeBeforeTheHookAndOnlyFromAWholeReply) {
  // The hooks write into one list, so it shows both which of them ran and in what order.
  std::vector<std::string> order;
  api.common = [&](const CommonReceiveData& cmndata) {
    order.push_back(fmt::format("common {}", cmndata.notification.at(0)->pvp_reset.end_time));
  };
  api.onPopup += [&](const Ptr<PopupReceiveData>& data, const CommonReceiveData&) {
    order.push_back(fmt::format("popup {}", data->popup.at(0).popupid));
  };
  api.onPing += [&] { order.push_back("ping"); };
  // The notice carries an end time of 9, which the envelope's handler logs as "common 9".
  const std::string head = R"({"res_code":0,"notification":[{"pvp_reset":{"end_time":9}}]})";
  const std::string popups = R"({"popup":[{"popupid":5}]})";

  // Each line takes effect before the next is read, so a bad body cannot pre-empt the envelope.
  const std::pair<std::string, std::vector<std::string>> bad[] = {
      {head + "\n{\"stamp\":[]}\n" + popups, {"common 9", "popup 5"}},
      {head + "\n{}\n\r", {"common 9"}},
      {"{\"res_code\":0,\"notification\":[{\"pvp_reset\":{\"end_time\":\"late\"}}]}\n{}", {}},
      // Every notice tells the arena's schedule.
      {"{\"res_code\":0,\"notification\":[{\"present_num\":1}]}\n{}", {}}};
  // The first case has a bad body, yet its pop-up line is still applied. The second has a third
  // line that is no JSON, so the envelope alone counts. The last two fail within the envelope, and
  // nothing is applied. In none of them is the ping hook raised.
  for (const auto& [text, applied] : bad) {
    EXPECT_THROW(api.Receive(Id::PING, text), JsonError);
    // `exchange` also empties the log, so that each case is compared with its own entries alone.
    EXPECT_EQ(std::exchange(order, {}), applied) << text;
  }

  // A whole reply raises the API's own hook last, after the pop-ups, although their line follows
  // the body. The fourth line is ignored.
  api.Receive(Id::PING, head + "\n{}\n" + popups + "\na fourth line");
  EXPECT_THAT(order, ElementsAre("common 9", "popup 5", "ping"));
}

TEST_F(Wire, AReplyWhoseBodyWasNotReadIsNeverOk) {
  // The first case below carries a pop-up row under a failed envelope. If this hook is raised for
  // it, the list must be empty.
  api.onPopup += [](const Ptr<PopupReceiveData>& data, const CommonReceiveData&) {
    EXPECT_TRUE(data->popup.empty());
  };
  // A code other than 0 is passed on as it came, whether -1 or 1. A code of 0 without a body
  // becomes `kNetworkFailure`. Lines are counted strictly: with a blank second line, the {} on the
  // third is not taken for the body.
  const std::pair<const char*, int32_t> cases[] = {
      {"{\"res_code\":-1}\n{\"user\":{\"gold\":5}}\n{\"popup\":[{}]}", -1},
      {"{\"res_code\":1}\n{\"user\":{\"gold\":5}}", 1},
      {"{\"res_code\":0}", kNetworkFailure},
      {"{\"res_code\":0}\n\n{}", kNetworkFailure},
      // Without its envelope a reply says nothing, not even that the data has changed.
      {"\n{\"user\":{\"gold\":5}}", kNetworkFailure},
      {"", kNetworkFailure}};
  for (const auto& [text, code] : cases) {
    // The hook is still raised with a usable blank record: gold is 0 even where the unread body
    // said 5.
    EXPECT_EQ(receive(api.onHomeShow, Id::HOMESHOW, text)->user->gold, 0);
    EXPECT_FALSE(envelope.ok());
    EXPECT_EQ(envelope.res_code, code);
  }

  // What the envelope's hook answers below 0 keeps the API's own record unread.
  api.common_result = -1;
  // The second line is a readable body, so the -1 can come from nothing but the envelope's
  // handler.
  EXPECT_EQ(api.CommonReceive("{\"res_code\":0}\n{}"), -1);
  EXPECT_EQ(body(api.onHomeShow, Id::HOMESHOW, R"({"user":{"gold":5}})")->user->gold, 0);
  // Back to 0, or the replies below would be stopped at their envelope as well.
  api.common_result = 0;

  api.onCardLock += [&](const CommonReceiveData& cmndata) { envelope = cmndata; };
  // An API without a reply record expects no body, so the envelope alone is a complete answer.
  api.Receive(Id::CARDLOCK, "{\"res_code\":0}");
  EXPECT_TRUE(envelope.ok());

  // A reply made only of optional lists has nothing to say when the body is empty.
  for (const char* text : {"{\"res_code\":0}", "{\"res_code\":0}\n\n{}"}) {
    EXPECT_TRUE(receive(api.onMissionShow, Id::MISSIONSHOW, text)->missions.empty());
    EXPECT_TRUE(envelope.ok()) << text;
  }
}

// The sandbox reads requests as a server does, exactly by their records' types: whatever the
// client writes, blank or filled, reads back to the same record.
TEST_F(Wire, AServerReadsEveryRequestThatTheClientWrites) {
  for (const Method& method : methods()) {
    const Method::Side& request = method.request;
    const std::string text = request.write(request.make().get());
    // A method whose request has no text leaves nothing to read back.
    if (text.empty()) continue;
    EXPECT_EQ(request.write(request.readExactly(text).get()), text) << method.name;
  }
  // Runs a builder and splits what it sent into id and text. `stoi` stops at the first space, and
  // the text starts one past the name. In `9 CardShow2 {"0":2}` the name starts at 2 and is 9
  // long, so the text starts at 12.
  const auto sent = [&](auto send) {
    send();
    const std::string_view line = api.sent;
    const std::string_view name = methodOf(Id(std::stoi(api.sent))).name;
    return std::pair(Id(std::stoi(api.sent)),
                     std::string(line.substr(line.find(name) + name.size() + 1)));
  };
  // Each text is copied out before the next builder overwrites `api.sent`.
  const std::pair<Id, std::string> filled[] = {
      sent([&] { api.CardShow2Send({.deck_info_type = 2}); }), sent([&] {
        // The é, the quote and the backslash each need escaping, so the name proves that the
        // escapes are undone on reading.
        api.UserCreateSend({.name = "Zo\xc3\xa9\"\\", .dravel_type = DRAVEL_TYPE::THIEF});
      }),
      sent([&] {
        api.TeamBattleSoloEndSend({.progress = -1, .is_clear = 1, .enemy_dead_bit = {3, 0}});
      }),
      sent([&] {
        api.GachaPlay2Send({7, PAY_TYPE::FP, "h", {{REWARD_TYPE::CARD, 1, 30}}, 0});
      }),
      sent([&] {
        api.CardDeckSetSend({{makePtr<DeckInfo>(DeckInfo{.dravel_type = DRAVEL_TYPE::THIEF,
                                                         .leader_card_idx = -1,
                                                         .card_uniqid = {4294967297, 0},
                                                         .name = "A"})}});
      })};
  for (const auto& [id, text] : filled) {
    const Method::Side& request = methodOf(id).request;
    EXPECT_EQ(request.write(request.readExactly(text).get()), text) << text;
  }
}

// The transport is handed the parser of the API that was sent, which reads the reply into that
// API's record.
TEST_F(Wire, ABuilderHandsOverItsOwnApisParser) {
  api.ItemUseSend({.itemid = 4});
  ASSERT_TRUE(api.parser);
  Ptr<ItemUseReceiveData> used;
  api.onItemUse.set([&](const Ptr<ItemUseReceiveData>& data, auto&) { used = data; });
  // The parser takes the whole reply, envelope included, just as `Receive` does.
  EXPECT_EQ(api.parser("{\"res_code\":0}\n{\"item\":{\"itemid\":4,\"num\":2,\"exchange\":"
                       "{\"reward\":{}}},\"ap\":9}"),
            ProtoGen::kHookResult);
  // Tells which API's parser ran last, which the returned `kHookResult` cannot, being the same for
  // each.
  EXPECT_EQ(api.answeredId(), Id::ITEMUSE);
  ASSERT_TRUE(used);
  EXPECT_EQ(used->item->num, 2);
  EXPECT_EQ(used->ap, 9);

  // Sending again replaces `api.parser`, so the call below must answer for `StampDeckSet` and no
  // longer for `ItemUse`.
  api.StampDeckSetSend({});
  std::optional<int32_t> heard;
  api.onStampDeckSet.set([&](const CommonReceiveData& cmndata) { heard = cmndata.res_code; });
  api.parser(R"({"res_code":-4})");
  EXPECT_EQ(api.answeredId(), Id::STAMPDECKSET);
  EXPECT_EQ(heard, -4);
}

TEST_F(Wire, TheTableHasEveryApiOnce) {
  std::set<std::string_view> names;
  for (const Method& method : methods()) names.insert(method.name);
  EXPECT_EQ(names.size(), 172u);
  // These are the APIs without a reply record, whose replies are read by their envelope alone.
  EXPECT_EQ(std::ranges::count_if(methods(), [](auto& each) { return !each.reply.type; }), 28);
  // Ids have gaps: 184 is in use although there are 172 names, and 130 belongs to no API and must
  // throw.
  EXPECT_EQ(methodOf(Id(184)).name, "ShareCodeQuit");
  EXPECT_THROW(methodOf(Id(130)), Error);
}

TEST_F(Wire, AParserIsHadByIdOnlyForAnApi) {
  // For an id without an API the lookup gives an empty result, where `methodOf` throws. The enum's
  // closing count is refused in the same way.
  EXPECT_FALSE(api.getFuncPtr(Id(130)));
  EXPECT_FALSE(api.getFuncPtr(Id::sizeof_PROTO_METHOD_DEF));
  // The name table is indexed by the enum's number, and this entry holds the spelling as it
  // stands.
  EXPECT_EQ(ProtoGen::PROTO_METHOD_NAME[toInt(Id::FOLLOWOFOLLOWSHOW)], "FollowoFollowShow");

  std::optional<int32_t> heard;
  api.onNaviSelect.set([&](const CommonReceiveData& cmndata) { heard = cmndata.res_code; });
  EXPECT_EQ(api.getFuncPtr(Id::NAVISELECT)(R"({"res_code":-3})"), ProtoGen::kHookResult);
  EXPECT_EQ(heard, -3);
  // The envelope's own API answers what applying the envelope answered.
  api.common_result = -2;
  // -2 comes back as it is, whereas an API with a hook of its own answers `kHookResult`.
  EXPECT_EQ(api.getFuncPtr(Id::COMMON)(R"({"res_code":0})"), -2);
}

// An unfollow's reply has a record without fields: its hook gets none, whatever the body holds.
TEST_F(Wire, AnUnfollowReplyGivesNoRecord) {
  bool heard = false;
  // The hook is still raised, so a listener has to expect a null record even when the envelope
  // says 0.
  api.onFollowUnFollow.set([&](const Ptr<FollowUnFollowReceiveData>& data, auto& cmndata) {
    heard = true;
    EXPECT_FALSE(data);
    envelope = cmndata;
  });
  EXPECT_EQ(api.FollowUnFollowReceive("{\"res_code\":0}\n{\"userid\":7}"), ProtoGen::kHookResult);
  EXPECT_TRUE(heard);
  EXPECT_EQ(envelope.res_code, 0);
  // The request side is an ordinary record and does carry its `userid`.
  EXPECT_EQ(api.FollowUnFollowSend({.userid = 7}), 0);
  EXPECT_EQ(api.sent, R"(43 FollowUnFollow {"userid":7})");
}

TEST_F(Wire, EachApiHasAParserOfItsOwn) {
  for (const Method& method : methods()) {
    // The failing code spares each API a valid body of its own, and the parser still marks itself
    // as the one that answered.
    api.getFuncPtr(method.id)(R"({"res_code":-1})");
    EXPECT_EQ(api.answeredId(), method.id) << method.name;
  }

  Ptr<ItemShowReceiveData> items;
  api.onItemShow.set([&](const Ptr<ItemShowReceiveData>& data, auto&) { items = data; });
  // Calls the API's named entry directly, without an id to look it up by.
  api.ItemShowReceive(
      "{\"res_code\":0}\n{\"items\":[{\"itemid\":4,\"exchange\":{\"reward\":{}}}]}");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->items.size(), 1u);
  EXPECT_EQ(items->items[0]->itemid, 4);

  std::optional<int32_t> stored;
  api.onStampDeckSet.set([&](const CommonReceiveData& cmndata) { stored = cmndata.res_code; });
  // This API has no reply record, so the second line is not parsed and the hook hears the
  // envelope's 0.
  api.StampDeckSetReceive("{\"res_code\":0}\nno JSON at all");
  EXPECT_EQ(stored, 0);
}

}  // namespace
