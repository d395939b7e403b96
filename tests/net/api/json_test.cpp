/*
 * Checks the JSON reader and writer by passing small records through toJson, fromJson and
 * readJson, and at the end through the reply readers that proto::methodOf finds. The records made
 * here list their members with FIELDS, and that order settles both the order of the written text
 * and the numbers that serve as keys in the positional style. The style argument decides how
 * strict a read is: with none given, nulls and missing records are mostly refused, Stored lets
 * them pass, and Loose takes a wrong value for a list as no list. What can't be read or written
 * comes back as a JsonError. The tests share no state and can run in any order.
 */
#include "net/api/json.h"

#include <gmock/gmock.h>

#include "net/api/gacha/catalogue.h"
#include "net/api/methods.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/offer.h"
#include "net/api/shop/item_shop.h"

namespace {

using testing::ElementsAre;

struct Inner {
  int32_t n = 0;
  FIELDS(n);
};

// The order of the members matters twice: the tests fill this by position in braces, and the
// positional style counts from it, so tiny is "0" and inners is "8". A member added in the middle
// shifts both.
struct Plain {
  int8_t tiny = 0;
  uint16_t port = 0;
  int32_t number = 0;
  uint32_t count = 0;
  int64_t wide = 0;
  std::string text;
  std::vector<int16_t> numbers;
  std::vector<std::string> texts;
  std::vector<Inner> inners;
  FIELDS(tiny, port, number, count, wide, text, numbers, texts, inners);
};

struct Nested {
  Inner inner;
  Ptr<Inner> shared = makePtr<Inner>();
  PAY_TYPE pay{};
  FIELDS(inner, shared, pay);
  BY_NAME(pay);
};

// The defaults differ from zero and empty on purpose: list starts as {1, 2} and added as 7, so a
// test can tell a member that was read from one left as it was made.
struct Saved {
  bool flag = false;
  float ratio = 0;
  uint64_t bits = 0;
  std::optional<std::string> note;
  Ptr<Inner> absent;
  std::vector<int32_t> list{1, 2};
  std::map<int32_t, Inner> by_id;
  Inner added{7};
  FIELDS(flag, ratio, bits, note, absent, list, by_id, added);
};

TEST(Json, WritesCompactlyInFieldOrderAndLeavesEmptyListsOut) {
  EXPECT_EQ(toJson(Plain{}), R"({"tiny":0,"port":0,"number":0,"count":0,"wide":0,"text":""})");
  // Values at the edges of their types. 9007199254740993 is 2^53 + 1, which a double can't hold,
  // so it would come out as ...992 if it passed through one. A list holding one empty text is not
  // an empty list and is written.
  EXPECT_EQ(toJson(Plain{-128, 65535, -5, 4294967295, 9007199254740993, "a", {1, -2}, {""}, {{3}}}),
            R"({"tiny":-128,"port":65535,"number":-5,"count":4294967295,"wide":9007199254740993,)"
            R"("text":"a","numbers":[1,-2],"texts":[""],"inners":[{"n":3}]})");
  EXPECT_EQ(toJson(Nested{.pay = PAY_TYPE::COIN}, JsonStyle::Positional),
            R"({"0":{"0":0},"1":{"0":0},"2":3})");
  // A null shared record is an error in this style, not a written null.
  EXPECT_THROW(toJson(Nested{.shared = nullptr}), JsonError);
}

TEST(Json, EscapesAllButPrintableAscii) {
  // The slash and the tilde stay as they are, while 0x7f, though ASCII, is escaped because it
  // isn't printable.
  EXPECT_EQ(quoteJson("\"\\/\b\f\n\r\t\x01~\x7f"), R"("\"\\/\b\f\n\r\t\u0001~\u007f")");
  // The last character lies above U+FFFF, so it takes two escapes, a surrogate pair.
  EXPECT_EQ(quoteJson("é漢😀"), R"("\u00e9\u6f22\ud83d\ude00")");
  EXPECT_EQ(fromJson<Plain>(R"({"text":"\u00e9\ud83d\ude00\n"})").text, "é😀\n");
}

TEST(Json, ConvertsNumbersOfOtherForms) {
  // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. A number in a text may have
  // leading zeros, so "-07" is -7.
  const std::pair<const char*, int32_t> cases[] = {
      {"2.5", 2},  {"3.5", 4},   {"-2.5", -2},    {"2.6", 3},       {"true", 1},
      {"null", 0}, {"false", 0}, {R"("12")", 12}, {R"("-07")", -7}, {"-2147483648", INT32_MIN}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(fromJson<Plain>(fmt::format(R"({{"number":{}}})", text)).number, expected) << text;
  }
}

struct Shelf {
  std::vector<Ptr<Inner>> items;
  FIELDS(items);
};

TEST(Json, ListsOfSharedRecordsHoldOneRecordForEachElement) {
  auto shelf = fromJson<Shelf>(R"({"items":[{"n":1},{"n":2},{}]})");
  ASSERT_EQ(shelf.items.size(), 3u);
  // Changing the first record must not show in the others, as it would if the elements shared one.
  shelf.items[0]->n = 9;
  EXPECT_EQ(shelf.items[1]->n, 2);
  EXPECT_EQ(shelf.items[2]->n, 0);
  // A shelf read again replaces its records and lets go of the old ones.
  const Ptr<Inner> kept = shelf.items[1];
  shelf = fromJson<Shelf>(R"({"items":[{"n":5}]})");
  EXPECT_EQ(kept->n, 2);
  EXPECT_EQ(shelf.items[0]->n, 5);

  // Only the stored style keeps a null in the list, as an empty pointer in its place, so the
  // records behind it keep their index.
  const auto stored = fromJson<Shelf>(R"({"items":[{"n":1},null,{"n":3}]})", JsonStyle::Stored);
  ASSERT_EQ(stored.items.size(), 3u);
  EXPECT_FALSE(stored.items[1]);
  EXPECT_EQ(stored.items[2]->n, 3);
  EXPECT_THROW(fromJson<Shelf>(R"({"items":[{"n":1},null]})"), JsonError);
}

TEST(Json, PositionalKeysMayComeInAnyOrder) {
  // The key "9" is one past the last member, so it is passed over like an unknown name.
  const auto read =
      fromJson<Plain>(R"({"2":7,"0":1,"8":[{"0":4}],"1":3,"9":5})", JsonStyle::Positional);
  EXPECT_EQ(read.tiny, 1);
  EXPECT_EQ(read.port, 3);
  EXPECT_EQ(read.number, 7);
  ASSERT_EQ(read.inners.size(), 1u);
  EXPECT_EQ(read.inners[0].n, 4);
}

TEST(Json, IgnoresOrderUnknownMembersAndWhatFollowsTheObject) {
  // The brace inside the text of "other" must not end the skipped object, nor may its inner "tiny"
  // reach the record. Of two equal keys the last wins, so tiny is 2. A null in a list of numbers
  // or texts becomes 0 or an empty text.
  const auto read = fromJson<Plain>(
      R"({"numbers":[3,null,"5"],"other":{"tiny":"}"},"tiny":1,"tiny":2,"texts":["a",null]} rest)");
  EXPECT_EQ(read.tiny, 2);
  EXPECT_THAT(read.numbers, ElementsAre(3, 0, 5));
  EXPECT_THAT(read.texts, ElementsAre("a", ""));
}

TEST(Json, RefusesWhatDoesNotFit) {
  // Most numbers here are just one past what the member holds, such as 128 for an int8_t. A text
  // must be a whole number with nothing around it, and a null, fine for a number, is refused for a
  // record in a list.
  for (const char* text : {R"({"tiny":128})",
                           R"({"tiny":-129})",
                           R"({"port":-1})",
                           R"({"port":65536})",
                           R"({"number":2147483648})",
                           R"({"count":-1})",
                           R"({"wide":9223372036854775808})",
                           R"({"wide":99999999999999999999})",
                           R"({"wide":1e30})",
                           R"({"number":"1x"})",
                           R"({"number":""})",
                           R"({"number":"+7"})",
                           R"({"number":" 7"})",
                           R"({"number":"7 "})",
                           R"({"number":"-"})",
                           R"({"number":"2147483648"})",
                           R"({"number":[]})",
                           R"({"text":5})",
                           R"({"numbers":[40000]})",
                           R"({"numbers":7})",
                           R"({"texts":[7]})",
                           R"({"inners":[null]})",
                           R"({"inners":[1]})",
                           R"({"tiny":1)",
                           "[]",
                           "null",
                           "",
                           "\r"}) {
    EXPECT_THROW(fromJson<Plain>(text), JsonError) << text;
  }
  EXPECT_TRUE(fromJson<Plain>(R"({"numbers":7})", JsonStyle::Loose).numbers.empty());
}

TEST(Json, RefusesDeepAndHugeTexts) {
  // The nesting sits under a name the record lacks, so the limit on depth has to hold for skipped
  // values too.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  EXPECT_THROW(fromJson<Plain>(R"({"other":)" + deep + "}"), JsonError);
  // This makes 1,000,001 records in about 3 MB of text, far shorter than the 17 MiB text tried
  // after it.
  std::string many = R"({"inners":[{})";
  for (int i = 0; i < 1'000'000; ++i) many += ",{}";
  EXPECT_THROW(fromJson<Plain>(many + "]}"), JsonError);
  EXPECT_THROW(fromJson<Plain>(R"({"text":")" + std::string(17 << 20, 'x') + "\"}"), JsonError);
}

TEST(Json, NestedRecordsAndNamedMembersAreRequired) {
  const auto withPay = [](std::string_view pay) {
    return fromJson<Nested>(fmt::format(R"({{"inner":{{}},"shared":{{}},"pay":{}}})", pay)).pay;
  };
  // Joined names unite their bits, so GOLD and FP give 3, which is COIN. Naming FP twice changes
  // nothing, as it would if the values were added up.
  for (const char* coin : {"3", "3.0", R"("3")", R"(" 3")", R"("COIN")", R"(" COIN\t")",
                           R"("GOLD, FP")", R"("FP,GOLD,FP")"}) {
    EXPECT_EQ(withPay(coin), PAY_TYPE::COIN) << coin;
  }
  EXPECT_EQ(withPay(R"("NULL")"), PAY_TYPE::NULL_);
  EXPECT_EQ(toInt(withPay("42")), 42);
  // Names are matched by case, and a list of names takes neither a number nor an empty entry.
  // Null, true and 2.5, which a plain integer member accepts, are refused here.
  for (const char* bad : {R"("coin")", R"("GOLD,coin")", R"("GOLD,")", R"("GOLD,2")", R"("")",
                          R"(" ")", "null", "true", "2.5"}) {
    EXPECT_THROW(withPay(bad), JsonError) << bad;
  }
  for (const char* text : {R"({"shared":{},"pay":1})", R"({"inner":{},"shared":null,"pay":1})",
                           R"({"inner":{},"shared":{}})"}) {
    EXPECT_THROW(fromJson<Nested>(text), JsonError) << text;
  }
  // A required member that comes after those behind it is not missing; one that never comes is
  // named, whether it was skipped or is among the last.
  EXPECT_EQ(fromJson<Nested>(R"({"pay":1,"shared":{"n":2},"inner":{"n":3}})").inner.n, 3);
  EXPECT_EQ(fromJson<Nested>(R"({"2":1,"1":{},"0":{"0":4}})", JsonStyle::Positional).inner.n, 4);
  EXPECT_THAT([] { fromJson<Nested>(R"({"pay":1,"inner":{}})"); },
              testing::ThrowsMessage<JsonError>("Unexpected JSON: shared is missing"));
  EXPECT_THAT([] { fromJson<Nested>(R"({"shared":{},"inner":{}})"); },
              testing::ThrowsMessage<JsonError>("Unexpected JSON: pay is missing"));
  EXPECT_NO_THROW(fromJson<Nested>(R"({"pay":1})", JsonStyle::Stored));
}

TEST(Json, NestedSharedRecordsAreFilledInThoseTheConstructorMade) {
  proto::FusionResultCardInfo result;
  const Ptr<proto::CardInfo> card = result.card;
  const Ptr<proto::CardInfo> old_card = result.old_card;
  // Unlike fromJson, readJson fills a record that already exists. The pointers taken before it
  // show that the shared records are written in place and not replaced, so whoever holds them sees
  // the new values.
  readJson(R"({"card":{"uniqid":7,"lv":5},"old_card":{"uniqid":7,"lv":4}})",
           kJsonType<proto::FusionResultCardInfo>, &result, JsonStyle::Named);
  EXPECT_EQ(result.card.get(), card.get());
  EXPECT_EQ(result.old_card.get(), old_card.get());
  EXPECT_EQ(card->lv, 5);
  EXPECT_EQ(old_card->lv, 4);
  // One that was absent is made.
  const auto saved = fromJson<Saved>(R"({"absent":{"n":3}})", JsonStyle::Stored);
  ASSERT_TRUE(saved.absent);
  EXPECT_EQ(saved.absent->n, 3);
}

struct MaybeList {
  std::optional<std::vector<Inner>> list;
  FIELDS(list);
};

TEST(Json, AnEmptyListOnTheWireLeavesAnOptionalListAbsent) {
  EXPECT_FALSE(fromJson<MaybeList>(R"({"list":[]})").list);
  EXPECT_FALSE(fromJson<MaybeList>(R"({"list":7})", JsonStyle::Loose).list);
  ASSERT_TRUE(fromJson<MaybeList>(R"({"list":[{"n":1}]})").list);
  // The stored style keeps an empty list apart from an absent one.
  EXPECT_TRUE(fromJson<MaybeList>(R"({"list":[]})", JsonStyle::Stored).list);
}

TEST(Json, AnErrorNamesTheFieldButNotItsValue) {
  // ThrowsMessage compares the whole message, so the value can't appear anywhere in it.
  EXPECT_THAT([] { fromJson<Plain>(R"({"number":"secret"})"); },
              testing::ThrowsMessage<JsonError>("Unexpected JSON: number is not an integer"));
}

TEST(Json, StoredRecordsKeepEmptyListsAndOutliveNewFields) {
  // The closing brace is left off so that the same text can be finished in two ways: read without
  // "added", then compared with "added" at its default of 7. The empty list must replace the
  // default {1, 2}, and the map's integer key is written as a text.
  const std::string text =
      R"({"flag":true,"ratio":0.5,"bits":18446744073709551615,"note":null,"absent":null,)"
      R"("list":[],"by_id":{"-3":{"n":4}})";
  const auto saved = fromJson<Saved>(text + "}", JsonStyle::Stored);
  EXPECT_EQ(toJson(saved, JsonStyle::Stored), text + R"(,"added":{"n":7}})");
  // A record that a stored list holds as null is left as it is made.
  const auto inners = fromJson<Plain>(R"({"inners":[{"n":1},null,{"n":3}]})", JsonStyle::Stored);
  ASSERT_EQ(inners.inners.size(), 3u);
  EXPECT_EQ(inners.inners[1].n, 0);
  EXPECT_EQ(inners.inners[2].n, 3);
}

// The gacha replies name a member exactly; the other replies let blanks stand around a name and
// join names by commas into the union of their bits.
TEST(Json, OnlyTheGachaRepliesNameTheirMembersExactly) {
  proto::GachaShowReceiveData gachas;
  // Each list needs one record, since an empty list is left out and there would be no pay_type to
  // replace.
  gachas.gacha_list = {makePtr<proto::GachaInfo>(proto::GachaInfo{.gachaid = 1})};
  proto::ItemShopShowReceiveData shop;
  shop.tabs = std::vector{proto::ItemShopTabInfo{.lineup = {proto::ItemShopLineupInfo{}}}};
  // Swaps the first pay_type in the text for the given JSON. It relies on the default being
  // written as 0: if that is not found, replace throws std::out_of_range.
  const auto paying = [](std::string text, std::string_view pay) {
    constexpr std::string_view kBlank = "\"pay_type\":0";
    text.replace(text.find(kBlank), kBlank.size(), fmt::format("\"pay_type\":{}", pay));
    return text;
  };
  const proto::Method::Side& gacha_reply = proto::methodOf(PROTO_METHOD_DEF::GACHASHOW).reply;
  const proto::Method::Side& shop_reply = proto::methodOf(PROTO_METHOD_DEF::ITEMSHOPSHOW).reply;
  for (const char* pay : {R"("COIN")", "3", R"("3")"}) {
    EXPECT_NO_THROW(gacha_reply.read(paying(toJson(gachas), pay))) << pay;
  }
  for (const char* pay : {R"(" COIN")", R"("GOLD,FP")"}) {
    EXPECT_THROW(gacha_reply.read(paying(toJson(gachas), pay)), JsonError) << pay;
    EXPECT_NO_THROW(shop_reply.read(paying(toJson(shop), pay))) << pay;
  }
}

// A gacha reply may write a number as a text with blanks around it and a sign; elsewhere such a
// text holds digits after an optional minus, and nothing else.
TEST(Json, OnlyTheGachaRepliesTakeAPaddedNumberInAText) {
  // The cast holds only for the id of the gacha reply, whose record type it names; the shop reply
  // is therefore read directly below. The gold is copied out before the temporary reply is
  // destroyed.
  const auto goldOf = [](PROTO_METHOD_DEF id, const char* gold) {
    const auto text = fmt::format(R"({{"user":{{"gold":{}}}}})", gold);
    return static_cast<const proto::GachaShowReceiveData*>(
               proto::methodOf(id).reply.read(text).get())
        ->user->gold;
  };
  for (const char* gold : {R"(" +150 ")", R"("150 ")", R"("\t-150")"}) {
    // The absolute value lets one expectation serve +150, 150 and -150.
    EXPECT_EQ(std::abs(goldOf(PROTO_METHOD_DEF::GACHASHOW, gold)), 150) << gold;
    EXPECT_THROW(proto::methodOf(PROTO_METHOD_DEF::ITEMSHOPSHOW)
                     .reply.read(fmt::format(R"({{"user":{{"gold":{}}}}})", gold)),
                 JsonError)
        << gold;
  }
  // Blanks may stand only around the number: not after its sign, not between digits, and not
  // alone. Two signs are refused as well.
  for (const char* gold : {R"("+ 150")", R"("1 50")", R"("+-150")", R"(" ")"}) {
    EXPECT_THROW(goldOf(PROTO_METHOD_DEF::GACHASHOW, gold), JsonError) << gold;
  }
}

}  // namespace
