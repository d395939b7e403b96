/*
 * Runs the game's rule calculations against the loaded rules library and checks the layers above
 * it: the manager, the card screens' entry points, deck conversion, the plugin facade and the
 * skill parameter cache. Most tests share the Rules fixture, which fills small tables with round
 * numbers and initialises the manager, so the expected results can be worked out by hand. The
 * library, the manager, the battle hooks and the cache in use are reached through static access,
 * so the order of initialize, release and deck handover matters within a test. The closing tests
 * need no library setup of their own and check enum mappings, hand filters and record conversion.
 */
#include "battle/defs/battle_defs.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "net/api/raid/partners.h"
#include "rules/battle_dll_import.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/card_rules.h"
#include "rules/rules_defs.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "rules/tables_fixture.h"
#include "sandbox/rules/arbiter.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_growth_tables.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Params = CardParamCalcResultData;

// The manager over the real library.
class Rules : public TablesTest {
 protected:
  Rules() {
    // Skill 1 has numbers for its text, skill 2 has a plain row and two conditional ones, and
    // skill 3 has no numbers. The extend index tests rely on skill 2: 0 is the plain row, 1 the
    // row for two fire cards, 2 the row for a singer.
    loadSkills(line({{1, "1,Slash,,{0} x{2} and {10},10"}, {12, "FIRE"}, {50, "1"}}) +
                   // Two fire cards in the deck, or a singer, each give another line.
                   line({{1, "2"}, {50, "1"}}) +
                   line({{1, "2"}, {37, "SELF_MAIN_DECK_ATTR,FIRE,,2"}, {49, "1,1"}}) +
                   line({{1, "2"}, {37, "SELF_DRAVEL_TYPE,SINGER"}, {49, "2,1"}}) + "3,Material\n",
               role("1", "ATTACK_AA", "100,50,2") + role("1", "POISON", "30,10,3"));
    load<CardDataContainer>({{"card.csv", "10\n"}});
    // The row is edited in place inside the container, before the lookup that fills card.
    CardCsvData& row = *CardDataContainer::Instance()->datacontainer().at(10);
    row.param_init = {100, 10, 20, 30};
    row.param_max = {1100, 110, 20, 30};
    row.param_bonus = {200, 0, 0, 0};
    row.alchemist_param_init = row.alchemist_param_max = {7, 7, 7, 7};
    // Levels 1 to 11 are ten steps, so each level adds 100 and 10 to the first two values, and
    // level 6 lies exactly halfway.
    row.lv_max = 11;
    row.love_max = 200;
    // The first support skill id is 0, an empty place that must be skipped, and the second is
    // skill 2.
    row.skill_id = {.normal_skillid = 1, .support_skillids = {0, 2}, .summon_id = 4};
    card = CardDataContainer::Instance()->getCardCsvData(10);
    load<CardParamBonusDataContainer>(
        {{"card_param_bonus.csv", "FAME_NORMAL,0,0,0,100\nSUPPORT,20,20,20,20\n"}});
    mgr().initialize(BATTLE5_MODE::TEAMBATTLE);
  }

  // Goes through Instance on each call and keeps no pointer, because some tests release the
  // manager and initialise it again.
  static BattlePluginMgr& mgr() { return *BattlePluginMgr::Instance(); }

  Ptr<const CardCsvData> card;
};

TEST_F(Rules, CardsGrowWithLevelLoveAndFame) {
  Params result;
  const auto at = [&](int lv, int love, int fame) {
    EXPECT_TRUE(mgr().CardParamCalc(card, lv, love, fame, result));
    return result;
  };
  EXPECT_EQ(at(1, 0, 0), (Params{100, 10, 20, 30}));
  // First value: 100 plus half of the 1000 growth is 600, and 50 of 200 love adds a quarter of the
  // 200 bonus, giving 650. Fame 40 adds 40 of the row's 100 to the fourth value, 30 to 70.
  EXPECT_EQ(at(6, 50, 40), (Params{650, 60, 20, 70}));
  // Level and love are capped at 11 and 200, so the result is the maximum 1100 plus the full love
  // bonus of 200.
  EXPECT_EQ(at(99, 999, 0), (Params{1300, 110, 20, 30}));
  // The alchemist values are equal at both ends, so all four stay 7 at level 5 and none of the
  // normal values can have been used.
  mgr().AlchemistCardParamCalc(card, 5, 0, 0, result);
  EXPECT_EQ(result, (Params{7, 7, 7, 7}));

  // The leader's factor is one and a half: 200 becomes 300.
  EXPECT_EQ(mgr().LeaderCardParamCalc(200), 300);
  mgr().SupportCardParamCalc(card, {1000, 100, 0, 0}, 0, result);
  // A support card gives a tenth of its values, 1000 to 100. With 100 in place of 0 as the next
  // argument it gives a fifth, 200.
  EXPECT_EQ(result, (Params{100, 10, 0, 0}));
  mgr().SupportCardParamCalc(card, {1000, 100, 0, 0}, 100, result);
  EXPECT_EQ(result, (Params{200, 20, 0, 0}));

  SummonsParamCalcResultData summons;
  // The summons table is not loaded yet, so the card's summon id 4 finds no row and the call
  // reports failure.
  EXPECT_FALSE(mgr().CardSummonsParamCalc(card, 6, summons));
  // Each value is a pair of start and maximum, and level 6 of 11 gives half of it: 0 to 10 becomes
  // 5. The second row repeats id 4 without numbers, and the result still comes from the first.
  load<SummonsDataContainer>({{"summons.csv", "4,Golem,0,10,0,20,0,30,0,40,0,50,0,60\n4,Twin\n"}});
  EXPECT_TRUE(mgr().CardSummonsParamCalc(card, 6, summons));
  EXPECT_EQ(summons, (SummonsParamCalcResultData{5, 10, 15, 20, 25, 30}));

  // The thresholds are percentages of the card's love_max, 200: love 59 is 29.5 percent and stays
  // below the first row, 60 is exactly 30 and reaches it, and only 200 reaches the last.
  load<SupportSkillLvupDataContainer>({{"support_skill_lvup.csv", "1,30\n2,60\n3,100\n"}});
  for (const auto& [love, index] : {std::pair{59, 0}, {60, 1}, {199, 2}, {200, 3}})
    EXPECT_EQ(mgr().SupportSkillIndexGet(card, love), index);
}

TEST_F(Rules, ExplanationsGetTheirNumbers) {
  const auto slash = findSkill(1);
  // {0} and {2} are the first and third number of the first role, 100 and 2, and {10} is the first
  // number of the second role, 30.
  EXPECT_EQ(mgr().GetSkillInfo2Explan(slash->explan(), slash, 1), "100 x2 and 30");
  // Twenty levels above the first add twice each role's second number: 100 + 2 x 50 = 200 and 30 +
  // 2 x 10 = 50. The repeat count {2} does not grow.
  EXPECT_EQ(mgr().GetSkillInfo2Explan(slash->explan(), slash, 21), "200 x2 and 50");
  // A placeholder without a number behind it is left in the text as written, and so is {0} for
  // skill 3, which has no role.
  EXPECT_EQ(mgr().GetSkillInfo2Explan("{0} {200}", slash, 1), "100 {200}");
  EXPECT_EQ(mgr().GetSkillInfo2Explan("{50}", findSkill(2), 1), "100");
  EXPECT_EQ(mgr().GetSkillInfo2Explan("Just {0}", findSkill(3), 1), "Just {0}");

  int32_t param = 0;
  EXPECT_TRUE(mgr().GetSkillParam(param, DRAVEL_TYPE::NULL_, 10, 11));
  EXPECT_EQ(param, 40);
  // A failed lookup also sets the output to 0, so the 40 from the call before cannot be taken for
  // an answer.
  EXPECT_FALSE(mgr().GetSkillParam(param, DRAVEL_TYPE::THIEF, 999, 1));
  EXPECT_EQ(param, 0);
}

// The failure contracts differ and callers may depend on each: CardParamCalc leaves its output
// untouched, GetSkillParam zeroes it, the text comes back with its placeholders, and the index is
// -1.
TEST_F(Rules, OnceReleasedItAnswersNothing) {
  mgr().release();
  Dbg::set_enabled(true);
  Params result{1, 2, 3, 4};
  EXPECT_FALSE(mgr().CardParamCalc(card, 1, 0, 0, result));
  EXPECT_EQ(result, (Params{1, 2, 3, 4}));
  EXPECT_EQ(mgr().GetSkillInfo2Explan("{0}", findSkill(1), 1), "{0}");
  int32_t param = 5;
  EXPECT_FALSE(mgr().GetSkillParam(param, DRAVEL_TYPE::NULL_, 10, 3));
  EXPECT_EQ(param, 0);
  EXPECT_EQ(mgr().SupportSkillIndexGet(100), -1);
  EXPECT_EQ(mgr().LeaderCardParamCalc(100), 0);
  EXPECT_FALSE(mgr().UserSetForSetDeck(Member::USER1, {}, std::vector<CardData>(20)));
  Dbg::set_enabled(false);
  // Each skill question that finds no library says which skill it was.
  const auto warnings = std::ranges::count_if(logLines(), [](const std::string& line) {
    // The search text stops before the level, so warnings count whatever level was asked for.
    return line.find("Invalid skill info [SkillID:1, LV:") != std::string::npos;
  });
  EXPECT_EQ(warnings, 2);
}

// A card screen asks without setting a battle up, also before and after one.
TEST_F(Rules, CardScreensAskWithoutABattle) {
  mgr().release();
  // getInstance only looks, while Instance, used by mgr, brings the manager back. Asking through
  // mgr here would spoil the check below that the card screens did not create one.
  ASSERT_FALSE(BattlePluginMgr::getInstance());
  Params result;
  EXPECT_TRUE(CardRules::CardParamCalc(card, 6, 50, 40, result));
  EXPECT_EQ(result, (Params{650, 60, 20, 70}));
  EXPECT_EQ(CardRules::LeaderCardParamCalc(200), 300);
  EXPECT_EQ(CardRules::GetSkillInfo2Explan(findSkill(1)->explan(), findSkill(1), 1),
            "100 x2 and 30");
  EXPECT_FALSE(CardRules::CardParamCalc(nullptr, 1, 0, 0, result));
  EXPECT_FALSE(BattlePluginMgr::getInstance());

  // Its deck opens the library; a battle takes it over, and the deck is handed over again later.
  const proto::PartnerCardInfo fire{.cardid = 10, .lv = 1};
  // No deck has been handed over since the release, so there is nothing to ask and the answer is
  // -1, not the plain row's 0.
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2)), -1);
  EXPECT_TRUE(DeckUtility::UserSetForSetPartnerDeck({.deck = {fire, fire}}));
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2)), 1);
  // The battle starts without the screen's deck, so skill 2 falls back to its plain row, 0.
  mgr().initialize(BATTLE5_MODE::STORY);
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2)), 0);
  mgr().release();
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2)), -1);
  // This deck equals the last one handed over. It must be sent all the same, because the battle in
  // between discarded it; treating it as already known would leave the index at -1.
  EXPECT_TRUE(DeckUtility::UserSetForSetPartnerDeck({.deck = {fire, fire}}));
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2)), 1);
}

TEST_F(Rules, TheDeckOnScreenDecidesTheExtendSetAndIsHandedOverOnce) {
  // Hands the deck over and asks at once, so the index shows what deck the library really holds,
  // not merely whether the call succeeded.
  const auto indexWith = [&](const proto::PartnerDeckInfo& deck) {
    EXPECT_TRUE(DeckUtility::UserSetForSetPartnerDeck(deck));
    return CardRules::GetSkillExtendIndex(Member::USER1, findSkill(2));
  };
  // Behind the screens' back, the library is given a deck without fire.
  const auto forget = [] {
    // Writes straight to the library, so the screens' memory of the last deck stays as it was.
    // Card types start at 1, hence the inclusive upper bound.
    BattleDllImport::UserSet(Member::USER1, {});
    for (int32_t type = 1; type <= CardRules::kDeckCardCount; ++type)
      BattleDllImport::UserCardSet(Member::USER1, static_cast<BATTLE5_CARD_TYPE>(type), {});
  };
  const proto::PartnerCardInfo fire{.cardid = 10, .lv = 1}, unknown{.cardid = 999};
  // The unknown card is skipped and the support deck does not count towards the condition, so only
  // one fire card is left and the plain row applies.
  EXPECT_EQ(indexWith({.deck = {fire, unknown}, .support_deck = {fire}}), 0);
  EXPECT_EQ(indexWith({.deck = {fire, fire}}), 1);
  forget();
  // A different hp does not make it a different deck: nothing is sent, and the library answers
  // from the emptied deck with 0. Once the remembered deck is cleared below, the same cards are
  // sent and give 1.
  EXPECT_EQ(indexWith({.hp = 5, .deck = {fire, fire}}), 0);
  CardRules::clearDeckCheckData();
  EXPECT_EQ(indexWith({.deck = {fire, fire}}), 1);
  forget();
  // A changed card level does count as a different deck, so it is sent without clearing anything
  // first.
  EXPECT_EQ(indexWith({.deck = {fire, {.cardid = 10, .lv = 2}}}), 1);
  // Both conditions hold here, two fire cards and a singer, and the later row, 2, wins.
  EXPECT_EQ(indexWith({.dravel_type = DRAVEL_TYPE::SINGER, .deck = {fire, fire}}), 2);
  EXPECT_EQ(CardRules::GetSkillExtendIndex(Member::USER1, findSkill(3)), -1);
}

TEST_F(Rules, AnOwnDeckSumsItsCards) {
  // Three owned copies of the same card with 1000 hp and nothing else, so the deck sum shows each
  // card's share.
  for (int64_t id = 1; id <= 3; ++id)
    cardMgr().addCardInfo(
        makePtr<proto::CardInfo>(proto::CardInfo{.uniqid = id, .cardid = 10, .lv = 1, .hp = 1000}));
  const auto deck = makePtr<proto::DeckInfo>(proto::DeckInfo{.dravel_type = DRAVEL_TYPE::THIEF,
                                                             .leader_card_idx = 2,
                                                             .card_uniqid = {1, 0, 2},
                                                             .support_card_uniqid = {3, 77}});
  // The leader index counts from 0, so it means uniqid 2, the third place: 1500. Uniqid 1 adds
  // 1000 and support card 3 a tenth, 100; the empty place and the unowned 77 add nothing.
  EXPECT_THAT(DeckUtility::GetDeckParam(*deck), ElementsAre(1000 + 1500 + 100, 0, 0, 0));
  EXPECT_TRUE(DeckUtility::UserSetForSetPlayerDeck(deck));
  EXPECT_EQ(mgr().GetSkillExtendIndex(Member::USER1, findSkill(2)), 1);

  BattleHost::pvp_costume_ids = [] { return std::vector{11, 12, 13, 14}; };
  UserData user;
  DeckUtility::cnvDeckInfo2UserData(user, 3, 2, deck, proto::AvatarInfo{5, {8}}, true);
  // hp_max is the same sum of 2600, the costume comes from the host's list, and the parts id comes
  // from the avatar.
  EXPECT_EQ(std::tuple(user.hp_max, user.costume_id, user.avatar_parts_id[0]),
            std::tuple(2600, 13, 8));
}

TEST_F(Rules, WhatIsMissingIsAnErrorThatNamesIt) {
  // Two separate failures: here the library itself cannot be found and the message names both it
  // and the function, while below the library exists and only the function is missing.
  EXPECT_THAT(
      [] { findNativeFunction("no-such-rules", "battle5_api_init"); },
      ThrowsMessage<Error>(AllOf(HasSubstr("battle5_api_init"), HasSubstr("no-such-rules"))));
  EXPECT_THAT([] { findNativeFunction(BattleDllImport::pluginName, "battle5_api_nothing"); },
              ThrowsMessage<Error>(HasSubstr("battle5_api_nothing")));
  // Failed lookups leave the loaded library usable: 2 times one and a half is 3.
  EXPECT_EQ(mgr().LeaderCardParamCalc(2), 3);
}

TEST_F(Rules, TheFacadeFilesRepliesOnlyWhileItIsValid) {
  std::vector<ResultGroup> groups;
  BattleHost::add_result_group = [&](const ResultGroup& group) { groups.push_back(group); };
  BattlePlugin plugin;
  // Before init the call is refused and files nothing, which the single group expected at the end
  // confirms.
  EXPECT_FALSE(plugin.battle5_api_user_set(Member::USER1, {}, 0));
  plugin.battle_api_init(BATTLE5_MODE::STORY, true);
  EXPECT_TRUE(plugin.battle5_api_user_set(Member::FIELD, {}, 0));
  plugin.battle_api_final();
  EXPECT_FALSE(plugin.battle5_api_turn_phase());
  EXPECT_EQ(plugin.battle5_api_get_skill_extend_index(Member::USER1, {}), -1);

  // Init and final file no group either. The size is asserted first because the lines below index
  // into the list.
  ASSERT_THAT(groups, SizeIs(1));
  EXPECT_EQ(groups[0].name, "battle5_api_user_set");
  EXPECT_THAT(groups[0].lines, ElementsAre("0"));
}

TEST(ResultText, IsCutIntoLinesAndFields) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the embedded zero character in the view, so it is the function that ends
  // the text there and drops the 4. Empty lines are dropped, but a carriage return stays part of
  // its line.
  EXPECT_THAT(BattlePlugin::ConvertString2ResultList("1,2\r\n\n3\0\n4"sv),
              ElementsAre("1,2\r", "3"));
  EXPECT_THAT(BattlePlugin::ConvertResultString2CommandList("3,,5"), ElementsAre("3", "5"));
  EXPECT_EQ(BattlePlugin::ConvertIntPtr2String(nullptr), "");

  // Only the first two commas separate fields; everything after them, with its own commas and line
  // breaks, is the command text.
  const auto comeback = BattlePlugin::TryParseComebackResponse("3,2,12,0\n14,1").value();
  EXPECT_EQ(std::tuple(comeback.progress, comeback.battleIndex, comeback.resultCommand),
            std::tuple(3, 2, "12,0\n14,1"));
  // The command may be empty but its comma may not be missing: "3,2," is accepted and "3,2" is
  // not.
  EXPECT_TRUE(BattlePlugin::TryParseComebackResponse("3,2,"));
  for (const char* bad : {"", "3,2", "x,2,1", "3,,1"})
    EXPECT_FALSE(BattlePlugin::TryParseComebackResponse(bad)) << bad;
}

TEST(Arbiter, ChanceFollowsTheSeed) {
  const auto rolls = [](int32_t seed) {
    rules::Arbiter arbiter(BATTLE5_MODE::EXPLORE);
    arbiter.setUser(Member::USER1, {.seed = seed});
    // Elements in braces are evaluated from left to right, so the array holds the rolls in the
    // order they were drawn.
    return std::array{arbiter.roll(1000), arbiter.roll(1000), arbiter.roll(1000)};
  };
  // The exact numbers pin the generator: a change to it that is still repeatable fails here. Each
  // call builds a new arbiter, so rolls(1) starts afresh the second time.
  EXPECT_THAT(rolls(1), ElementsAre(845, 139, 124));
  EXPECT_NE(rolls(1), rolls(2));
}

// A skill cache whose queries the test answers, and the keys of 600 levels of one skill.
class Cache : public Rules {
 protected:
  // 600 keys make two full batches of 299 and a last one of 2, so the full and the partial case
  // are both covered.
  static CacheInfo levels() {
    CacheInfo keys;
    for (int lv = 1; lv <= 600; ++lv) keys.emplace(1, lv);
    return keys;
  }

  // Declared before the cache, whose query writes to both through this, so they are constructed
  // before it and destroyed after it.
  std::vector<size_t> batches;
  Callback<void(const SkillParameterCache::Texts&)> answer;
  const Ptr<SkillParameterCache> cache =
      makePtr<SkillParameterCache>([this](auto on_texts, std::span<const SkillData> request) {
        batches.push_back(request.size());
        // The callback is kept rather than called, which lets a test look at the cache while a
        // batch is still open.
        answer = on_texts;
      });
};

TEST_F(Cache, FetchesInBatchesAndKeepsWhatTheTextUses) {
  using Runner = SkillParameterCacheRunner;
  const auto reply = [&](const char* text) {
    // take empties the slot before the call, because answering one batch sends the next query,
    // which stores a new callback there. The vector is built before the call, so it has the size
    // of the batch being answered.
    answer.take()(std::vector<std::string>(batches.back(), text));
  };

  std::string finished;
  const auto run = Runner::RunnerImpl::CreateAndStart(
      cache, levels, ServiceLocator<ServiceLocatorRoot>::Instance(), [&] { finished += 'a'; });
  EXPECT_TRUE(run->AddCallbackIfRunning([&] { finished += 'b'; }));
  reply("9,8,7,6,5,4,3,2,1,0,11");
  reply("9,8,7,6,5,4,3,2,1,0,-1");
  EXPECT_TRUE(cache->IsLoading());
  reply("9,8");
  EXPECT_THAT(batches, ElementsAre(299, 299, 2));
  EXPECT_EQ(finished, "ab");
  EXPECT_FALSE(cache->IsLoading() || run->AddCallbackIfRunning({}));

  EXPECT_EQ(cache->TryGetValue({1, 1}, 10), 11);
  EXPECT_FALSE(cache->TryGetValue({1, 1}, 1));
  // Of the 250 places only three are not 0: 9, 7 and 11 at indexes 0, 2 and 10, the ones the text
  // of skill 1 uses. Index 1 was in the reply as 8 but is not kept.
  EXPECT_THAT(cache->TryGetValues({1, 299}).value(), AllOf(SizeIs(250), Contains(0).Times(247)));
  // Level 300 opens the second batch, where a used value was -1, and level 600 is in the third,
  // whose text ends before index 10. Neither gets an entry.
  EXPECT_FALSE(cache->ContainsKey({1, 300}) || cache->ContainsKey({1, 600}));
  // Card 10 gives its normal skill and its one filled support place, both at the card's level. The
  // unknown card 999 is skipped.
  EXPECT_EQ(Runner::ParameterCreator::CreateFromCardId(*cache, {{10, 5}, {999, 1}}),
            (CacheInfo{{1, 5}, {2, 5}}));
  // Before the login there are no decks to walk.
  EXPECT_TRUE(Runner::ParameterCreator::CreateFromAllDeck(*cache).empty());

  // The cache in use needs no time.
  EXPECT_FALSE(Runner::StartCardId({{10, 5}}, ServiceLocator<ServiceLocatorRoot>::Instance(),
                                   [&](bool ok) { finished += ok ? "c" : ""; }));
  EXPECT_EQ(finished, "abc");
}

// A query that the server refused answers with no texts: the screen waiting on the run goes on
// with what it has, and the batches left are not asked for.
TEST_F(Cache, AFailedBatchEndsTheRun) {
  using Runner = SkillParameterCacheRunner;
  bool finished = false;
  const auto run = Runner::RunnerImpl::CreateAndStart(
      cache, levels, ServiceLocator<ServiceLocatorRoot>::Instance(), [&] { finished = true; });
  // An empty list stands for the refusal, unlike a list of texts that cannot be read, after which
  // the run goes on to its next batch.
  answer.take()({});
  EXPECT_THAT(batches, ElementsAre(299));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(cache->IsLoading() || cache->ContainsKey({1, 1}));
}

// A screen waits on the run's callback: a start that cannot cache says so instead of keeping it
// waiting, and a step of another routine ends at once.
TEST_F(Cache, ARefusedStartCallsBackAtOnce) {
  using Runner = SkillParameterCacheRunner;
  std::string finished;
  const auto record = [&](bool ok) { finished += ok ? 't' : 'f'; };
  // One expected error for each of the three refused starts below, announced before they happen.
  expectError("The caller runs no routine.");
  expectError("Invalid cache enumerator.");
  expectError("No skill parameter cache to fill.");
  const engine::Ref<Component> root = ServiceLocator<ServiceLocatorRoot>::Instance();
  root->object()->setActive(false);
  EXPECT_FALSE(Runner::RunnerImpl::CreateAndStart(cache, levels, root, record));
  EXPECT_TRUE(batches.empty());
  // The root is shared and the routine at the end of this test is started on it, so it has to be
  // active again.
  root->object()->setActive(true);

  EXPECT_FALSE(Runner::RunnerImpl::CreateAndStart(nullptr, levels, root, record));
  CardRules::SetSkillParameterCache(nullptr);
  EXPECT_FALSE(Runner::StartAllCard(root, record));
  EXPECT_EQ(finished, "fff");
  bool asked = false;
  const auto creator = [&](SkillParameterCacheRunner::Cache) {
    asked = true;
    return levels();
  };
  // Started as an ordinary routine, the enumerator belongs to no run. It finishes in its first
  // step without asking the creator for keys.
  EXPECT_TRUE(root->startRoutine(Runner::CreateEnumerator(creator)).isFinished());
  EXPECT_FALSE(asked);
  // The cache is shared state, so the null set above is replaced before the test ends.
  CardRules::SetSkillParameterCache(makePtr<DisableSkillParameterCache>());
}

TEST(BattleDefs, IndexesStayInTheirSlots) {
  // NONE gives 0 here, while an unsuitable member gives -1 below, so this index alone does not
  // tell that no card was given.
  EXPECT_EQ(BattleDefs::getCardTypeIndex(BATTLE5_CARD_TYPE::NONE), 0);
  EXPECT_EQ(BattleDefs::getCardTypeIndex(BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN10), 19);
  EXPECT_EQ(BattleDefs::cnvIndex2UserMemberType(4), Member::NONE);
  EXPECT_EQ(BattleDefs::cnvIndex2EnemyMemberType(3), Member::ENEMY4);
  EXPECT_EQ(BattleDefs::cnvIndex2EnemyMemberType(-1), Member::NONE);
  EXPECT_EQ(BattleDefs::getUserMemberTypeIndex(Member::ENEMY1), -1);

  std::array<int, 3> counts{};
  for (const auto cmd : enumValues<BATTLE5_RESULT_CMD>()) {
    // Each predicate adds 1 for a kind it accepts. The totals catch a kind added to or lost from a
    // class, but not two that change places.
    counts[0] += BattleDefs::isResultCmdPartition(cmd);
    counts[1] += BattleDefs::isResultCmdGroupChild(cmd);
    counts[2] += BattleDefs::isResultCmdGroupGrandson(cmd);
  }
  EXPECT_THAT(counts, ElementsAre(25, 26, 23));
}

TEST(BattleDefs, AnswersFollowTheRunningBattle) {
  EXPECT_FALSE(BattleDefs::isManualDravelOperateMode() || BattleDefs::isCanChangeDravel(true));
  std::optional<RunningFlow> flow;
  // The hook reads flow by reference, so each assignment below changes the running battle without
  // setting the hook again. While it is empty there is no battle, and changing is allowed.
  BattleHost::running_flow = [&] { return flow; };
  EXPECT_TRUE(BattleDefs::isCanChangeDravel(false));

  flow = {.operate_mode = DRAVEL_OPERATE_MODE::ALL_AUTO,
          .speed_mode = BATTLE_SPEED_MODE::SPEED_UP_SV_NUM};
  // In full automatic play the argument decides: false refuses and true allows. The tutorial below
  // refuses even with true.
  EXPECT_FALSE(BattleDefs::isCanChangeDravel(false));
  EXPECT_TRUE(BattleDefs::isCanChangeDravel(true));
  // This speed mode takes its value from the room hook and runs at 1 while no hook is set.
  EXPECT_EQ(BattleDefs::getBattleGameSpeed(), 1);
  BattleHost::pvp_room_game_speed = [] { return 1.5f; };
  EXPECT_EQ(BattleDefs::getBattleGameSpeed(), 1.5f);

  flow = {.mode = BATTLE5_MODE::STORY, .is_tutorial = true};
  EXPECT_FALSE(BattleDefs::isCanChangeDravel(true));
  flow = {.mode = BATTLE5_MODE::PVP};
  EXPECT_EQ(BattleDefs::getBattleFxTarget(Member::ENEMY2), BATTLE_FX_TARGET::DRAVEL);
}

TEST(BattleDefs, HandFiltersKnowDoubleAttributes) {
  using enum ATTR;
  const auto picker = makePtr<SkillCsvData>();
  // Each case is the wanted attribute, the card's attribute and the outcome. A single attribute
  // matches a double one that contains it, in either direction, but two doubles that share only
  // one half, FIRE_ICE and ICE_WIND, do not match.
  const std::tuple<ATTR, ATTR, bool> cases[] = {
      {NULL_, NULL_, true},     {FIRE, FIRE_ICE, true}, {FIRE, LIGHT_DARK, false},
      {FIRE, NULL_, false},     {FIRE_ICE, ICE, true},  {FIRE_ICE, ICE_WIND, false},
      {FIRE_ICE, NULL_, false}, {WATER, WATER, true}};
  for (const auto& [wanted, attr, passes] : cases) {
    picker->target_hand_order.attr = wanted;
    EXPECT_EQ(BattleDefs::isTargetHandAttr(picker, attr), passes)
        << enumName(wanted) << ' ' << enumName(attr);
  }
  // Replaces the whole filter, so no attribute from the loop remains. With no maximum given, cost
  // 10 passes and only the minimum of 3 limits.
  picker->target_hand_order = {.cost_min = 3, .group_ids = {0, 7}};
  EXPECT_TRUE(BattleDefs::isTargetHandCost(picker, 10));
  EXPECT_FALSE(BattleDefs::isTargetHandCost(picker, 2));
  // One common group is enough, here 7. A card without groups fails, since the filter still asks
  // for one.
  EXPECT_TRUE(BattleDefs::isTargetHandGroups(picker, std::array{1, 7}));
  EXPECT_FALSE(BattleDefs::isTargetHandGroups(picker, {}));
}

}  // namespace

namespace {

// A buddy's three burst skills go to the record's three places in the order of its row, and a
// slot outside the three names none.
TEST(RulesRecords, ABuddysBurstSkillsTakeTheirPlacesByTheirSlot) {
  auto row = makePtr<BuddyCsvData>();
  row->id = 3;
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
    // Each field has its own scale, so a mix-up of place or field shows: the second skill gets
    // level 2, gauge 200 and turn 1.
    row->skill_id.skills[i] = {.release_lv = i + 1, .gauge_cost = 100 * (i + 1), .charge_turn = i};
  }
  battle::BuddyData buddy;
  battle::RulesDefs::cnvBuddyCsvData2BuddyData(buddy, row, 5);
  EXPECT_EQ(buddy.buddyid, 3);
  // The cases hold addresses inside buddy, so the comparison proves that burstSkill returns the
  // record's own place and not a copy.
  const std::vector<std::pair<BATTLE5_BURST_SKILL_SLOT, const battle::BurstSkillData*>> cases = {
      {BATTLE5_BURST_SKILL_SLOT::SKILL1, &buddy.skill1},
      {BATTLE5_BURST_SKILL_SLOT::SKILL2, &buddy.skill2},
      {BATTLE5_BURST_SKILL_SLOT::SKILL3, &buddy.skill3},
      {BATTLE5_BURST_SKILL_SLOT::NONE, nullptr}};
  for (const auto& [slot, place] : cases) EXPECT_EQ(buddy.burstSkill(slot), place) << toInt(slot);
  EXPECT_EQ(buddy.skill2.gauge, 200);
  EXPECT_EQ(buddy.skill3.recharge_turn, 2);
  EXPECT_EQ(buddy.skill1.required_lv, 1);
  // burstSkillAt counts from 0, so 3 is the first index past the three skills and gives null.
  EXPECT_EQ(buddy.burstSkillAt(3), nullptr);
}

}  // namespace
