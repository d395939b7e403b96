/*
 * Collects what a skill's staging script needs to know about the card, sphere or hold behind the
 * skill, and writes it into the scriptor under the names in BattleDirectionNames. beginSkill
 * records the skill in m_skilldirection and returns the action that spends its card; spendAtEnd
 * ties such an action to the script's end or to its failed load. skillCardOf and skillSphereOf go
 * from the member's commander to the master rows, and the setters turn these into ids, names,
 * voices and panel objects. Missing data leads to a null, a -1 or a value left unwritten, so a
 * script can start with part of its values.
 */
#include "battle/defs/battle_defs.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "cards/rules/card_utility.h"
#include "rules/help_card_battle_data.h"
#include "rules/tables/support_tables.h"
#include "script/display/scene_object_variable.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"

// What the skill stagings tell their scripts of what uses the skill: the card, the sphere or the
// hold, and where it stands on its commander's panel.

namespace battle {

using Base = BattleDirectionBase;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;
using staging_values::setInt;
using staging_values::setText;

namespace {

// What "skill_mat" tells a skill's script of the place it was given: the card's icon, the
// sphere's, the hold button for a card or a sphere not shown, or the hold button of a held card.
constexpr int32_t kCardMat = 1;
constexpr int32_t kSphereMat = 2;
constexpr int32_t kCardUnshownMat = 3;
constexpr int32_t kSphereUnshownMat = 4;
constexpr int32_t kHoldMat = 5;

// Goes from the battle to the member's data to its commander and gives null as soon as one step is
// absent, so callers need a single null test.
Ptr<MemberData::Dravel> commanderOf(Member member) {
  const auto battle = BattleParamMgr::getInstance();
  const auto data = battle ? battle->getMemberData(member) : nullptr;
  return data ? data->dravel : nullptr;
}

// The summons that a member of no commander type stands for; none for a commander.
Ptr<const SummonsCsvData> summonsOf(Member member) {
  const auto commander = commanderOf(member);
  // The NULL_ type is what marks a summons. A member with a real commander type gives null here
  // even if its summons_csvdata is filled.
  const bool is_summons = commander && commander->user_data.dravel_type == DRAVEL_TYPE::NULL_;
  return is_summons ? commander->summons_csvdata : nullptr;
}

Ref<ui::battle::DravelPanelBase> panelOf(Member member) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  // The side is tested before the panel set is asked. An enemy member gives null, and its panel is
  // looked for through opponentPanelOf instead.
  return panels && BattleDefs::isUserMember(member) ? panels->getDravelPanel(member) : nullptr;
}

void setObject(ScriptorBase& scriptor, std::string_view name, Ref<SceneObject> obj) {
  scriptor.setValue(name, makePtr<ScriptorVariableSceneObject>(obj, false));
}

// A card or sphere shown on its commander's panel, else the panel's hold button.
void setIconValues(ScriptorBase& scriptor, const Ref<ui::battle::DravelPanelBase>& panel, Card card,
                   Sphr slot, int32_t card_mat, int32_t hold_mat) {
  // Without a panel neither an object nor skill_mat is written here.
  if (!panel) return;
  if (const auto place = panel->getSelectCard(card, slot)) {
    // The icon goes under the constant's name with a 0 added, which is a different variable from
    // the bare name that notifySignalGetResultCmdTarget writes.
    setObject(scriptor, fmt::format("{}0", BattleDirectionNames::DIRECT_CARD_ICON_VALUE_NAME),
              place->icon()->object());
    setInt(scriptor, BattleDirectionNames::DIRECT_SKILL_MAT_VALUE_NAME, card_mat);
    return;
  }
  // A hand card that has no place on the panel gives the hold button and skill_mat 3, where a
  // placed one gives its icon and skill_mat 1; for a sphere the pair is 4 and 2.
  setObject(scriptor, BattleDirectionNames::DIRECT_HOLD_BTN_VALUE_NAME, panel->_switch_hold_btn());
  setInt(scriptor, BattleDirectionNames::DIRECT_SKILL_MAT_VALUE_NAME, hold_mat);
}

// The panel of an opposing commander, in a battle between players; none for another member.
Ref<ui::battle::EnemyDravel> opponentPanelOf(Member member) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies && BattleDefs::isEnemyMember(member)
             ? enemies->getEnemyForMemberType(member).as<ui::battle::EnemyDravel>()
             : nullptr;
}

// The card or sphere of an opposing commander, on its panel's row, when it is there.
void setOpponentIconValues(ScriptorBase& scriptor, Member member, Card card, Sphr slot,
                           int32_t card_mat, int32_t missing_mat) {
  const auto panel = opponentPanelOf(member);
  if (!panel) return;
  const auto place = panel->getSelectCard(card, slot);
  if (place) {
    setObject(scriptor, fmt::format("{}0", BattleDirectionNames::DIRECT_CARD_ICON_VALUE_NAME),
              place->object());
  }
  // Written whether or not the place was found. Unlike setIconValues there is no hold button to
  // fall back on, so with 3 or 4 an opponent's skill gets no object from here.
  setInt(scriptor, BattleDirectionNames::DIRECT_SKILL_MAT_VALUE_NAME,
         place ? card_mat : missing_mat);
}

// A commander's own: the player's side's, or an opposing commander's in a battle between players.
bool isCommander(Member member) {
  // A member of the player's side passes without a look at its data, so commanderOf can still give
  // null after a true answer; skillCardOf and skillSphereOf test it again.
  return BattleDefs::isUserMember(member) ||
         (BattleDefs::isEnemyMember(member) && commanderOf(member));
}

}  // namespace

Base::SkillCard Base::skillCardOf(Member member, Card card) {
  SkillCard found;
  const auto cards = CardDataContainer::getInstance();
  if (!cards) return found;
  // A commander's card, and an opposing commander's tokens are its own as well.
  if (isCommander(member)) {
    const auto commander = commanderOf(member);
    if (!commander) return found;
    // Token cards are recognised by standing after APPEND_CARD_BLESS in the enum, so this test
    // depends on the enum's order.
    if (card > Card::APPEND_CARD_BLESS) {
      // A token card shows the row of its token, while the token lasts.
      const auto token = commander->territory_data
                             ? commander->territory_data->getToken(card, Sphr::NONE)
                             : nullptr;
      if (!token) return found;
      // For a token, card_id holds the token's id and the row comes from the token table. is_token
      // has to travel with them, or the id would be taken for a card's.
      found.card_id = token->token_id;
      found.row = cards->getCardTokenCsvData(token->token_id);
      found.is_token = true;
      return found;
    }
    const auto entry =
        commander->deck_data ? commander->deck_data->getCardBattleData(card) : nullptr;
    if (!entry) return found;
    found.card_id = entry->data.cardid;
    // The row that the deck entry already carries is preferred; the container is asked by id when
    // the entry has none.
    found.row = entry->csvdata ? entry->csvdata : cards->getCardCsvData(entry->data.cardid);
    return found;
  }
  if (member == Member::HELP_CARD) {
    const auto battle = BattleParamMgr::getInstance();
    const auto help = battle ? battle->getHelpCardBattleData(member) : nullptr;
    found.card_id = help ? help->data.card.cardid : -1;
    found.row = cards->getCardCsvData(found.card_id);
    // Set even when no help data was found and card_id is -1: the member alone decides that this
    // is a help card.
    found.is_help = true;
  }
  return found;
}

// Opens the staging of one skill: spends a sphere at once, fills m_skilldirection, and returns an
// action that spends a card later. The action can be called for every kind of skill, because it
// does nothing unless an active card skill is staged.
Action Base::beginSkill(const staging_values::SkillHead& head) {
  const Member member = head.member;
  // A sphere's skill is spent before anything else, whether or not it is staged.
  if (head.kind == Cmd::SPHR_SKILL && !head.passive) {
    if (const auto commander = commanderOf(member))
      commander->execSkill(Card::NONE, head.sphr_slot, 0);
  }
  m_skilldirection.initialize(member, head.target, head.skill_id, head.role_id,
                              static_cast<SKILL_TARGET>(head.skill_target), head.passive,
                              head.kind == Cmd::BURST_SKILL, head.card_buff);
  // A held card's skill is its holder's: the holder owns the staging.
  if (head.kind == Cmd::HOLD_SKILL) m_skilldirection.member_type = head.target;
  // Spheres were spent above, and passive, burst and hold skills have no card to spend, so for
  // them the returned action is empty.
  const bool spends = head.kind == Cmd::CARD_SKILL && !head.passive;
  const Card card = head.card_type.value_or(Card::NONE);
  // It holds the member, not its commander, whom the battle may have replaced meanwhile.
  return [member, card, spends, spent = std::make_shared<bool>(false)] {
    // The flag lives behind a shared pointer so that all copies of this action share it.
    // spendAtEnd copies the action into two callbacks; with a plain captured bool each copy would
    // have its own flag and the card could be spent twice.
    if (!spends || std::exchange(*spent, true)) return;
    if (const auto commander = commanderOf(member)) commander->execSkill(card, Sphr::NONE, 0);
  };
}

// Writes first what is known without the card's row, then what the row gives. The row-based values
// are skipped when skillCardOf found no row.
void Base::setCardSkillValues(ScriptorBase& scriptor, const cmd::CARD_SKILL& command, Member member,
                              const SkillCard& card, const SkillCsvData& skill) {
  const Card card_type = command.card_type;
  setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, card.is_help);
  const DRAVEL_TYPE bound = card.row ? CardUtility::GetDravelType(*card.row) : DRAVEL_TYPE::NULL_;
  // Gives 1 if the command says so or if the card is bound to no commander or to the alchemist. A
  // card without a row counts as bound to NULL_ and gives 1; one bound to another type with
  // skill_type 0 gives 0.
  setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME,
         command.skill_type == 1 || bound == DRAVEL_TYPE::NULL_ || bound == DRAVEL_TYPE::ALCHEMIST);
  setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
  if (BattleDefs::isHandCard(card_type) || BattleDefs::isTokenCard(card_type)) {
    setIconValues(scriptor, panelOf(member), card_type, Sphr::NONE, kCardMat, kCardUnshownMat);
  }
  // An opponent's panel is searched for hand cards alone, so an opponent's token leaves skill_mat
  // unwritten. The block above does nothing for an opponent, as panelOf gives null.
  if (BattleDefs::isEnemyMember(member) && BattleDefs::isHandCard(card_type)) {
    setOpponentIconValues(scriptor, member, card_type, Sphr::NONE, kCardMat, kCardUnshownMat);
  }
  // From here on all values come from the row: without one, the cut-in, the id, the name, the
  // invoke word and the voice stay unwritten.
  if (!card.row) return;
  const CardCsvData& row = *card.row;
  setInt(scriptor, DIRECT_CUTIN_KIND_VALUE_NAME, row.skill_id.cutin_kind);
  setInt(scriptor, DIRECT_CARD_ID_VALUE_NAME, card.card_id);
  setText(scriptor, DIRECT_CARD_NAME_VALUE_NAME, row.name);
  setText(scriptor, DIRECT_SKILL_INVOKEWORD_VALUE_NAME, row.GetSkillInvokeComment(skill.kind));
  // A summons speaks with its summons' voice.
  setInt(scriptor, DIRECT_SKILL_INVOKEVOICE_ID_VALUE_NAME,
         summonsOf(member) ? row.GetSummonsSkillInvokeVoiceID(skill.kind)
                           : row.GetSkillInvokeVoiceID(skill.kind));
}

void Base::setCardSkillPartyValues(ScriptorBase& scriptor, Member member, const SkillCard& card) {
  setInt(scriptor, DIRECT_IS_TOKEN_VALUE_NAME, card.is_token);
  const auto commander = commanderOf(member);
  // Stays 0 without a commander, a deck, a set buddy or an entry in the first buddy slot.
  int32_t buddy_leader = 0;
  if (commander && commander->deck_data && commander->isSetBuddy()) {
    const auto buddy = commander->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
    if (buddy) buddy_leader = buddy->data.buddyid;
  }
  setInt(scriptor, DIRECT_BURST_DECK_LEADER_ID_VALUE_NAME, buddy_leader);
  if (!card.row) return;
  const auto summons = summonsOf(member);
  // 0 tells the script that a commander, not a summons, uses the card.
  setInt(scriptor, DIRECT_SUMMONS_ID_VALUE_NAME, summons ? summons->id : 0);
}

Base::SkillSphere Base::skillSphereOf(Member member, Sphr slot) {
  SkillSphere found;
  const auto commander = isCommander(member) ? commanderOf(member) : nullptr;
  const auto entry =
      commander && commander->deck_data ? commander->deck_data->getSphrBattleData(slot) : nullptr;
  // A missing commander, deck, slot entry or info all end in -1, and the container is still asked
  // with that id. setSphereSkillValues then writes an empty name if there is no row.
  found.sphr_id = entry && entry->info ? entry->info->sphrid : -1;
  const auto spheres = SphrContainer::getInstance();
  found.row = spheres ? spheres->getData(found.sphr_id) : nullptr;
  return found;
}

void Base::setSphereSkillValues(ScriptorBase& scriptor, const cmd::SPHR_SKILL& command,
                                Member member) {
  const Sphr slot = command.sphr_slot;
  const SkillSphere sphere = skillSphereOf(member, slot);
  setInt(scriptor, DIRECT_SPHR_ID_VALUE_NAME, sphere.sphr_id);
  setText(scriptor, DIRECT_SPHR_NAME_VALUE_NAME, sphere.row ? sphere.row->name : std::string());
  setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, toInt(slot));
  setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, command.skill_type == 1);
  setIconValues(scriptor, panelOf(member), Card::NONE, slot, kSphereMat, kSphereUnshownMat);
  // No test of the side is needed for these two calls: each returns without writing when its own
  // panel lookup gives null.
  setOpponentIconValues(scriptor, member, Card::NONE, slot, kSphereMat, kSphereUnshownMat);
}

void Base::setHoldSkillValues(ScriptorBase& scriptor, const cmd::HOLD_SKILL& command,
                              Member holder) {
  const auto commander = commanderOf(holder);
  const auto hold =
      commander && commander->territory_data
          ? commander->territory_data->getHold(command.card_type, Sphr::NONE, command.append_index)
          : nullptr;
  setInt(scriptor, DIRECT_IS_HELP_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SKILL_TYPE_VALUE_NAME, 0);
  setInt(scriptor, DIRECT_SPHR_SLOT_VALUE_NAME, 0);
  // The hold is looked up by card and append index at the moment of staging; -1 stands for a hold
  // that is no longer on the field or a holder without a field.
  setInt(scriptor, DIRECT_POWER_VALUE_NAME, hold ? hold->power : -1);
  if (const auto panel = panelOf(holder)) {
    setObject(scriptor, DIRECT_HOLD_BTN_VALUE_NAME, panel->_switch_hold_btn());
    setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, kHoldMat);
  } else if (opponentPanelOf(holder)) {
    // On an opposing panel only skill_mat 5 is given, without a button object. A holder with
    // neither kind of panel gets no skill_mat at all.
    setInt(scriptor, DIRECT_SKILL_MAT_VALUE_NAME, kHoldMat);
  }
}

void Base::spendAtEnd(const Ptr<BattleScriptor>& scriptor, const ResultCmdGroup& group,
                      Action spend) {
  // Handles the normal end. The breaks are staged while the script is still at hand, and forget
  // comes last because the steps before it belong to this script.
  scriptor->setEndFunc(bind(this, [this, spend](ScriptorBase& ended) {
    stageMissedBreaks(ended);
    spend();
    forget(ended);
  }));
  // The group is captured by value: the callback can run after the caller's reference has gone.
  scriptor->setLoadEndFunc(bind(this, [this, spend, group](ScriptorBase& script, bool is_loaded) {
    // A successful load leaves everything to the end function. Only a failed one carries on,
    // showing the results directly with a null scriptor, so the skill's effects and its cost still
    // take place without a script.
    if (is_loaded) return;
    execResultCmdChild(nullptr, group);
    spend();
    forget(script);
  }));
}

}  // namespace battle
