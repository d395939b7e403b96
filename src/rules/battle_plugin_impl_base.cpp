/*
 * Forwards six parameter questions to whatever library() returns, so a derived class need only say
 * which library it holds. Each method asks for the pointer anew, tests it for null and passes its
 * arguments on unchanged. Nothing is cached here, so a library that appears or goes away between
 * two questions is noticed at the next one.
 */
#include "rules/battle_plugin_impl_base.h"

namespace battle {

using OverLibrary = BattlePluginImplOverLibrary;

int32_t OverLibrary::GetSkillExtendIndex(Member user_type, const SkillData& skill) {
  BattlePluginImplBase* rules = library();
  return rules ? rules->GetSkillExtendIndex(user_type, skill) : -1;
}

int32_t OverLibrary::SupportSkillIndexGet(const SupportSkillLvupPartitionData& data,
                                          int32_t love_rate) {
  BattlePluginImplBase* rules = library();
  return rules ? rules->SupportSkillIndexGet(data, love_rate) : -1;
}

void OverLibrary::CardParamCalc(int32_t cardId, int32_t lv, int32_t love,
                                const CardParamBaseData& param_base, int32_t fame,
                                const CardParamBonusData& bonus, CardParamCalcResultData& result) {
  // Without a library the caller's result keeps its old contents, so fill it beforehand if it will
  // be read either way.
  if (BattlePluginImplBase* rules = library()) {
    rules->CardParamCalc(cardId, lv, love, param_base, fame, bonus, result);
  }
}

int32_t OverLibrary::LeaderCardParamCalc(int32_t value) {
  BattlePluginImplBase* rules = library();
  // A missing library gives 0 here, which looks the same as a computed 0.
  return rules ? rules->LeaderCardParamCalc(value) : 0;
}

void OverLibrary::SupportCardParamCalc(const CardParamCalcResultData& param_base,
                                       const CardParamBonusData& bonus, int32_t love_rate,
                                       CardParamCalcResultData& result) {
  if (BattlePluginImplBase* rules = library()) {
    rules->SupportCardParamCalc(param_base, bonus, love_rate, result);
  }
}

void OverLibrary::SummonsParamCalc(int32_t lv, const SummonsParamBaseData& param_base,
                                   SummonsParamCalcResultData& result) {
  if (BattlePluginImplBase* rules = library()) rules->SummonsParamCalc(lv, param_base, result);
}

}  // namespace battle
