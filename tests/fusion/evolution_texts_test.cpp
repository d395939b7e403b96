/*
 * Checks the wording and the effect names that an evolution uses, by calling the functions that
 * build them rather than by playing a result. The kind of base and the kind of evolution reach
 * those functions through the one CardFusionDataPool instance, so a case has to set them there
 * before it asks. The expected strings are written out, save for the frame of the warnings, which
 * is read from the string table.
 */
#include "collection/inventory/card_checker.h"
#include "fusion/evolution/evo_fusion_ui.h"
#include "fusion/result/evo_fusion_gear_result_ui_controller.h"
#include "fusion/result/evo_fusion_result_ui_controller.h"
#include "shared/text/str_table.h"
#include "support/window_test.h"

namespace {

using card::WarningType;
using fusion::CardFusionDataPool;
using fusion::ErrorType;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;

class EvolutionTexts : public WindowTest {
 protected:
  // GetSimpleErrorText is handed only the error. The same ErrorType::None reads differently for a
  // card, a sphere and a buddy, so the kind has to be in the pool first.
  static void baseOf(BASE_TYPE type) { CardFusionDataPool::Instance()->set_baseType(type); }
};

TEST_F(EvolutionTexts, TheInfoLineNamesTheFirstFaultOrTheKindThatIsReady) {
  // For a buddy, LessUnlockNum counts as ready here, just as None does.
  const std::tuple<BASE_TYPE, ErrorType, std::string> cases[] = {
      {BASE_TYPE::CARD, ErrorType::None, "Ready to evolve."},
      {BASE_TYPE::SPHERE, ErrorType::None, "Ready to evolve the sphere."},
      {BASE_TYPE::BUDDY, ErrorType::LessUnlockNum, "Ready to evolve the buddy."},
      {BASE_TYPE::CARD, ErrorType::NoMoney, "Not enough gold."},
      {BASE_TYPE::BUDDY, ErrorType::NoMaterial, "Materials are missing."},
      {BASE_TYPE::CARD, ErrorType::NoLvMax, "The level is not at its highest yet."},
      {BASE_TYPE::SPHERE, ErrorType::MaterialLock, "A material is locked."},
      {BASE_TYPE::CARD, ErrorType::MaterialNotCondition, "A material lacks fame."},
      // With nothing chosen, the screen does not call itself ready.
      {BASE_TYPE::NONE, ErrorType::NoBase, "Choose a card to evolve."},
  };
  for (const auto& [type, error, text] : cases) {
    baseOf(type);
    EXPECT_EQ(EvoFusionUI::GetSimpleErrorText(error), text) << toInt(error);
  }
  // Unlike the info line, this text has nothing to say when there is no fault.
  EXPECT_EQ(EvoFusionUI::GetErrorText(ErrorType::None), "");
  EXPECT_EQ(EvoFusionUI::GetErrorText(ErrorType::SameUniqID), "A card cannot be its own material.");
}

TEST_F(EvolutionTexts, WarningsComeInAFixedOrderInsideTheirFrame) {
  EvoFusionUI screen;
  // Neither of these two adds a line to the evolution's warning, and without a line the frame is
  // left out as well.
  EXPECT_EQ(screen.CreateWarningText({WarningType::ExistSR, WarningType::UseDeck}), "");
  // The fame warning is named first here, yet the text has to put the sphere first.
  const std::string both =
      screen.CreateWarningText({WarningType::EvoOverFame, WarningType::ExistSphereR});
  const size_t sphere = both.find("sphere is among them");
  const size_t fame = both.find("more fame than the evolution uses");
  // npos is the largest size_t, so a missing fame line would pass the comparison below. Both finds
  // are therefore asserted beforehand.
  ASSERT_NE(sphere, std::string::npos);
  ASSERT_NE(fame, std::string::npos);
  EXPECT_LT(sphere, fame);
  EXPECT_TRUE(both.starts_with(StrTable::getString(StrTable::CARD_FUSION, 1, 2)));
  EXPECT_TRUE(both.ends_with(StrTable::getString(StrTable::CARD_FUSION, 1, 3)));
}

TEST_F(EvolutionTexts, ThePresentationPicksItsEffectsByRarityLimitAndKind) {
  using fusion::EvoFusionResultUIController;
  CardCsvData card;
  // The card-get name holds the rarity's number and then the limit count, each in two digits:
  // SUPERRARE at 2 gives 04_02.
  const std::tuple<RARITY, int32_t, std::string, std::string> cards[] = {
      {RARITY::NORMAL, 0, "", "ef_Exp_CardGet01_00"},
      {RARITY::HIGHNORMAL, 1, "", "ef_Exp_CardGet02_01"},
      {RARITY::SUPERRARE, 2, "ef_Cmn_RareritySuper02", "ef_Exp_CardGet04_02"},
      {RARITY::EXRARE, 1, "ef_Cmn_RarerityMQuorvex01", "ef_Exp_CardGet07_01"},
      {RARITY::LEGEND, 0, "", "ef_Exp_CardGet08_00"},
      // Out of the rarity table: no glow, while the card-get effect is named by rarity and limit
      // count alike.
      {RARITY::NULL_, 0, "", "ef_Exp_CardGet00_00"},
      {RARITY::sizeof_RARITY, 1, "", "ef_Exp_CardGet11_01"},
      {RARITY::ULTRARARE, 9, "ef_Cmn_RarerityUltra09", "ef_Exp_CardGet05_09"},
  };
  for (const auto& [rarity, limit, glow, get] : cards) {
    card.rarity = toInt(rarity);
    card.limit_count = limit;
    EXPECT_EQ(EvoFusionResultUIController::rarityEffectName(card), glow);
    EXPECT_EQ(EvoFusionResultUIController::cardGetEffectName(card), get);
  }
  // A knights' evolution is staged as a god evolution.
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const std::pair<EVOLUTION_TYPE, std::string_view> kinds[] = {
      {EVOLUTION_TYPE::NORMAL, "ef_Cmn_Composite00"},
      {EVOLUTION_TYPE::GOD, "ef_Cmn_Composite01"},
      {EVOLUTION_TYPE::KNIGHTS, "ef_Cmn_Composite01"},
      {EVOLUTION_TYPE::ALCHEMIST, "ef_Cmn_Composite00"},
  };
  for (const auto& [kind, effect] : kinds) {
    // The effect is asked for through the pool's evolutionEffectType(), which follows the kind set
    // here.
    pool.evolutionType = kind;
    EXPECT_EQ(EvoFusionResultUIController::compositeEffectName(pool.evolutionEffectType()), effect);
  }
  using fusion::EvoFusionSphereResultUIController;
  // For a RARE sphere the number is the stage plus 9, so stage 3 gives 12. A SUPERRARE one counts
  // from elsewhere: stage 1 gives 00.
  EXPECT_EQ(EvoFusionSphereResultUIController::grailEffectName(RARITY::RARE, 3),
            "ef_Cmn_CompositeGrailSphr12");
  EXPECT_EQ(EvoFusionSphereResultUIController::grailEffectName(RARITY::SUPERRARE, 1),
            "ef_Cmn_CompositeGrailSphr00");
  // A buddy's glow depends on the stage alone, as the stage plus 29: 3 gives 32.
  EXPECT_EQ(fusion::EvoFusionBuddyResultUIController::grailEffectName(3),
            "ef_Cmn_CompositeGrailCard32");
  // The stage names the glow, also past the last one.
  EXPECT_EQ(EvoFusionSphereResultUIController::grailEffectName(RARITY::RARE, 9),
            "ef_Cmn_CompositeGrailSphr18");
  EXPECT_EQ(fusion::EvoFusionBuddyResultUIController::grailEffectName(1),
            "ef_Cmn_CompositeGrailCard30");
  EXPECT_EQ(fusion::EvoFusionBuddyResultUIController::grailEffectName(7),
            "ef_Cmn_CompositeGrailCard36");
  // A first stage, which a reply may name though no evolution ends on one, has no glow to ask for.
  EXPECT_EQ(fusion::EvoFusionBuddyResultUIController::grailEffectName(0), "");
}

}  // namespace
