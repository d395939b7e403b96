/*
 * Brings a summons into the party and takes a fallen one out, by a script where there is one and
 * directly where there is not. stageSummonsWith adds the panel, fills in the values of the calling
 * card and runs the script, whose signal shows the panel; stageSummonsDown does the reverse for a
 * summons that is no longer alive. Signal handlers learn which member is meant from the member
 * type stored in the script, so that value must be set before the start. Both methods finish with
 * runAtEnd, which settles the panel even when the signal never comes.
 */
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "script/display/image_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"

// The presentation of an alchemist's summons: the card that calls it, and its panel.

namespace battle {

using D2 = BattleDirection2D;
using Member = BATTLE5_MEMBER_TYPE;
using staging_values::setInt;
using staging_values::setText;

namespace {

// Index in the battle string table of the text that stands as the skill name for a summons,
// whichever card calls it.
constexpr int32_t kSummonsSkillName = 15;

// A signal passes nothing but its script, so the member is read back from the value that the
// staging stored there. A script without it gives NONE.
Member memberOfScript(ScriptorBase& scriptor) {
  const auto value = scriptor.getValue<ScriptorVariableNumber>(
      BattleDirectionNames::DIRECT_MEMBER_TYPE_VALUE_NAME);
  return value ? static_cast<Member>(value->getInt()) : Member::NONE;
}

// Looked up afresh at each use, since the callbacks run long after the staging and the panel may
// be gone by then. A missing set or panel gives null.
Ref<ui::battle::DravelMemberPanel> summonsPanelOf(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
  return panel ? panel.as<ui::battle::DravelMemberPanel>() : nullptr;
}

void removeSummonsPanel(Member member) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance())
    panels->removeSummonsPanel(member);
}

}  // namespace

void BattleDirectionBase::notifyShowSummonsPanel(ScriptorBase& scriptor) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance())
    panels->showSummonsPanel(memberOfScript(scriptor), true);
}

void BattleDirectionBase::notifyRemoveSummonsPanel(ScriptorBase& scriptor) {
  if (const auto panels = ui::battle::DravelPanelSet::getInstance())
    panels->removeSummonsPanel(memberOfScript(scriptor));
}

void BattleDirectionBase::stageSummonsDown(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member) : nullptr;
  // Only places from USER2 on can be cleared, so the first user's own panel is left alone. The
  // panel must exist, be no longer live and still have a member. The null test has to stay ahead
  // of the two reads of the panel.
  if (toInt(member) < toInt(Member::USER2) || !BattleDefs::isUserMember(member) ||
      !BattleDefs::isAlchemistBattleMode() || !panel || panel->_is_live() ||
      panel->_member_type() == Member::NONE) {
    return;
  }
  // The presentation takes the panel away at its signal.
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_PLAYER_SUMMONS_DOWN);
  // Without its presentation the fallen summons' panel goes at once, and the place is free.
  if (!scriptor) return removeSummonsPanel(member);
  scriptor->setValue(DIRECT_PLAYER_FACE_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(panel->faceObject()));
  scriptor->AddSignalFunc("RemoveSummonsPanel", bind(this, [](ScriptorBase& script) {
                            notifyRemoveSummonsPanel(script);
                          }));
  setInt(*scriptor, DIRECT_MEMBER_TYPE_VALUE_NAME, toInt(member));
  startDirect(scriptor);
  // A script that never gives its signal, or turns out missing, still frees the place.
  runAtEnd(scriptor, [member] {
    // The summons row tells whether the place is still taken. When the signal has already removed
    // the panel, this finds no summons and does nothing, so the removal is not done twice.
    const auto left = summonsPanelOf(member);
    if (left && left->summon_base_csvdata()) removeSummonsPanel(member);
  });
}

void D2::stageSummons(Staging& staging) { stageSummonsWith(staging, DIRECT_PLAYER_SKILL_SUMMONS); }

// Returns the script once it has been started, and null when the summons was shown without one. A
// caller with more to add to the staging must stop at null.
Ptr<BattleScriptor> BattleDirectionBase::stageSummonsWith(Staging& staging,
                                                          std::string_view file_name,
                                                          ScriptorBase::SignalFunc on_action) {
  // A copy of the command, so its values stay good whatever becomes of the group while it is
  // shown.
  const auto summons = staging.group.front()->as<cmd::SUMMONS_EXEC>();
  const Member member = staging_values::viewed(summons.member);
  Dbg::Log(formatText("SUMMONS_EXEC member_type({0}) card_type({1}) summons_id({2})", toInt(member),
                      toInt(summons.card_type), summons.summons_id));
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, file_name);
  const auto params = BattleParamMgr::getInstance();
  const auto alchemist = params ? params->getMemberData(DRAVEL_TYPE::ALCHEMIST) : nullptr;
  // Both the alchemist's data and its dravel are needed: setSummonsCardValues follows the latter
  // to the deck without testing it.
  const bool has_caller = alchemist && alchemist->dravel;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  if (!scriptor) {
    // Without its script the summons still joins the party: its panel comes in at once, and the
    // group shows what it did.
    const auto summons_panel =
        has_caller && panels
            ? panels->addSummonsMember(member, summons.card_type, summons.summons_id)
            : nullptr;
    execResultCmdChild(nullptr, staging.group);
    // Showing the group may already have brought the panel in, so it is shown here only if it is
    // still hidden.
    if (summons_panel && !summons_panel->isSummonsPanelShown()) {
      summons_panel->showSummonsPanel(true);
    }
    return nullptr;
  }
  if (!has_caller) {
    // Nobody to call it: the group shows what it did without its script.
    execResultCmdChild(nullptr, staging.group);
    // The script is loaded but will never start, so no end function would clear it away; it is
    // taken out of the manager by hand. No panel has been added on this path.
    if (const auto scripts = ScriptorMgr::getInstance()) scripts->removeScriptor(scriptor);
    return nullptr;
  }
  // The panel joins before the script starts, because the script is given its face and the signal
  // expects to find it. It may be null, in which case only the face is left out.
  const auto summons_panel =
      panels ? panels->addSummonsMember(member, summons.card_type, summons.summons_id) : nullptr;
  if (on_action) scriptor->AddSignalFunc("PlayPreRegistAction", std::move(on_action));
  scriptor->AddSignalFunc("showSummonsPanel",
                          bind(this, [](ScriptorBase& script) { notifyShowSummonsPanel(script); }));
  // Owner and member differ: the owner is the first user, who calls, while the member is the
  // summons. The signal handler reads the member.
  setInt(*scriptor, DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME, toInt(Member::USER1));
  setInt(*scriptor, DIRECT_MEMBER_TYPE_VALUE_NAME, toInt(member));
  scriptor->setValue(DIRECT_CAMERA_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(getCameraObj()));
  setInt(*scriptor, DIRECT_IS_SOLO_VALUE_NAME, m_is_solo);
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, 1);
  setSummonsCardValues(*scriptor, *alchemist, summons);
  if (summons_panel) {
    scriptor->setValue(DIRECT_PLAYER_FACE_VALUE_NAME,
                       makePtr<ScriptorVariableImage>(summons_panel->faceObject()));
  }
  setResultCmdValue(*scriptor, staging.group);
  run(staging, scriptor);
  // A script that never gives its signal, or turns out missing, still shows the summons.
  runAtEnd(scriptor, [member] {
    const auto shown = summonsPanelOf(member);
    if (shown && !shown->isSummonsPanelShown()) shown->showSummonsPanel(true);
  });
  return scriptor;
}

void BattleDirectionBase::setSummonsCardValues(ScriptorBase& scriptor, const MemberData& alchemist,
                                               const cmd::SUMMONS_EXEC& summons) {
  const BATTLE5_CARD_TYPE card_type = summons.card_type;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto alchemist_panel = panels ? panels->getDravelPanel(alchemist.member_type) : nullptr;
  // Only hand and token cards are looked up on the alchemist's panel. For other card types, the
  // icon and the value set with it are left out.
  const bool is_deck_card = BattleDefs::isHandCard(card_type) || BattleDefs::isTokenCard(card_type);
  const auto place = alchemist_panel && is_deck_card
                         ? alchemist_panel->getSelectCard(card_type, BATTLE5_SPHR_SLOT::NONE)
                         : nullptr;
  if (place) {
    scriptor.setValue(fmt::format("{}0", DIRECT_CARD_ICON_VALUE_NAME),
                      makePtr<ScriptorVariableSceneObject>(place->icon()->object(), false));
    setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, 1);
  }
  const auto& deck = alchemist.dravel->deck_data;
  // A missing deck or card only leaves out the values drawn from it. The card type, the skill name
  // and the summons id below are set in either case.
  const auto card = deck ? deck->getCardBattleData(card_type) : nullptr;
  if (card) setInt(scriptor, DIRECT_CARD_ID_VALUE_NAME, card->data.cardid);
  // The deck's card carries its row once the battle has looked it up; else the table has it.
  const auto rowOf = [](const auto& entry) -> Ptr<const CardCsvData> {
    if (entry.csvdata) return entry.csvdata;
    const auto cards = CardDataContainer::getInstance();
    return cards ? cards->getCardCsvData(entry.data.cardid) : nullptr;
  };
  if (const Ptr<const CardCsvData> row = card ? rowOf(*card) : nullptr) {
    setInt(scriptor, DIRECT_CUTIN_KIND_VALUE_NAME, row->skill_id.cutin_kind);
    setText(scriptor, DIRECT_CARD_NAME_VALUE_NAME, row->name);
    setText(scriptor, DIRECT_SKILL_INVOKEWORD_VALUE_NAME,
            row->GetComment(CardCsvData::COMMENT_TYPE::SUMMON_EXEC));
    setInt(scriptor, DIRECT_SKILL_INVOKEVOICE_ID_VALUE_NAME,
           row->GetVoiceID(CardCsvData::VOICE_TYPE::SUMMON_EXEC));
  }
  setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card_type));
  setText(scriptor, DIRECT_SKILL_NAME_VALUE_NAME,
          StrTable::getString(StrTable::BATTLE, kSummonsSkillName, 0));
  setInt(scriptor, DIRECT_SUMMONS_ID_VALUE_NAME, summons.summons_id);
}

// Runs an extra step when the script ends or fails to load. The step must bear running after the
// signal has already done its work, so both callers first check the panel's state.
void BattleDirectionBase::runAtEnd(const Ptr<ScriptorBase>& scriptor, Action then) {
  scriptor->setEndFunc(bind(this, [this, then](ScriptorBase& ended) {
    // The step comes before onDirectEnd, so the panel is settled by the time the staging goes on.
    then();
    onDirectEnd(ended);
  }));
  scriptor->setLoadEndFunc(bind(this, [this, then](ScriptorBase& script, bool is_loaded) {
    // A script that did load is left to the end function above; acting here as well would run the
    // step before the script had played. After a failed load no end follows, so the script is
    // forgotten here.
    if (is_loaded) return;
    then();
    forget(script);
  }));
}

}  // namespace battle
