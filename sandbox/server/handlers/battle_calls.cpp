#include "sandbox/server/handlers/battle_calls.h"
#include "engine/core/text.h"
#include "net/api/core/libbattle.h"
#include "rules/rules_defs.h"
#include "rules/tables/enemy_tables.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/realm.h"
#include "shared/global/global.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"

// The battles that the server computes. Each request carries one line, "sequence,call,arguments",
// that the rules stand-in plays as the library would; see docs/rules.md.

namespace sandbox {

battle::UserSetData commanderOfDeck(const Collection& owned, const Ptr<proto::DeckInfo>& deck,
                                    int32_t userid, int32_t seed) {
  battle::UserSetData data{.seed = seed};
  data.user.userid = userid;
  data.user.cost_initial = 3;
  if (!deck) return data;
  data.user.dravel_type = deck->dravel_type;
  for (const int64_t uniqid : deck->card_uniqid) {
    const Ptr<proto::CardInfo> card = findOwned(owned.cards, uniqid);
    if (!card) continue;
    data.user.hp_max += card->hp;
    data.user.atkp += card->atkp;
    data.user.intp += card->intp;
    data.user.mndp += card->mndp;
  }
  data.user.hp = data.user.hp_max;
  return data;
}

battle::SkillData skillOf(Realm& realm, int32_t skillid, int32_t lv) {
  battle::SkillData skill{.lv = lv};
  battle::SkillData::SkillBase& base = skill.skill_base;
  const auto& skills = realm.table<SkillDataContainer>();
  const auto row = skills.getSkillCsvData(skillid);
  if (!row) return skill;
  base.skillid = row->id;
  base.type = row->type;
  base.kind = row->kind;
  base.attr = row->attr;
  base.cost = row->cost;
  base.target = row->target;
  base.timing = row->timing;
  base.hold = {row->hold.turn, row->hold.extend_order.order, row->hold.extend_order.order_params};
  for (size_t i = 0; i < base.extend.size() && i < row->extends.size(); ++i) {
    const auto& from = row->extends[i];
    if (!from) continue;
    battle::SkillExtendData& extend = base.extend[i];
    for (size_t j = 0; j < extend.extend_order.size(); ++j) {
      extend.extend_order[j] = {.order = from->extend_orders.at(j).order,
                                .order_param = from->extend_orders.at(j).order_params};
    }
    extend.priority = from->priority;
    extend.skill_value_role_no = from->skill_value_role_no;
    extend.roleid = from->roleid;
    const auto roles = skills.getSkillRoleCsvData(from->roleid);
    if (!roles) continue;
    for (int32_t j = 0; j < Const::SKILL_ROLE_MAX; ++j) {
      battle::RulesDefs::setSkillRoleData(extend.role[static_cast<size_t>(j)], *roles, j);
    }
  }
  return skill;
}

battle::CardData cardOf(Realm& realm, int32_t cardid, int32_t lv, int32_t fame) {
  battle::CardData card{.cardid = cardid, .lv = lv, .fame = fame};
  const auto row = realm.table<CardDataContainer>().getCardCsvData(cardid);
  if (!row) return card;
  card.rarity = RARITY(row->rarity);
  card.rarity_plus = RARITYPLUS(row->rarity_plus);
  card.normal_skill = skillOf(realm, row->GetNormalSkillID(), lv);
  card.bonus_skill = skillOf(realm, row->GetBonusSkillID(), lv);
  return card;
}

void setDeckCards(Realm& realm, rules::Arbiter& battle, BATTLE5_MEMBER_TYPE member,
                  const Collection& owned, const proto::DeckInfo& deck) {
  for (size_t i = 0; i < deck.card_uniqid.size() && i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
    const Ptr<proto::CardInfo> card = findOwned(owned.cards, deck.card_uniqid[i]);
    if (!card) continue;
    battle::CardData data = cardOf(realm, card->cardid, card->lv, card->fame);
    data.hp = card->hp;
    battle.setCard(member, static_cast<BATTLE5_CARD_TYPE>(i + 1), data);
  }
}

namespace {

using namespace proto;
using Member = BATTLE5_MEMBER_TYPE;

// The call numbers of the line's second field.
enum Api : int32_t {
  SOLO_INIT = 0,
  STORY_INIT,
  TUTORIAL_INIT,
  ENEMY_INIT,
  START,
  USER_CARD_PLAY,
  CPU_CARD_PLAY,
  USER_ATTACK,
  USER_PHASE,
  ENEMY_PHASE,
  TURN_PHASE,
  CONTINUE,
  GAMEOVER,
  CONTINUE_DATA_GET,
  GET_SKILL_INFO_PARAM,
  PVP_INIT = 19,
  PVP_TURN_PHASE,
  PVP_USER_PHASE,
  PVP_USER_ATTACK,
  PVP_USER_CARD_PLAY,
  PVP_CPU_CARD_PLAY,
  PVP_MEMBER_GAMEOVER,
  COMEBACK,
  CHALICE_SPHR_RESERVE,
  CHALICE_SPHR_EXEC_USER_PHASE,
  CHALICE_SPHR_EXEC_ENEMY_PHASE,
  BURST_SKILL_EXEC,
  ALCHEMIST_INIT
};

struct Line {
  int32_t api = -1;
  std::vector<int64_t> args;
  int32_t at(size_t i) const { return i < args.size() ? static_cast<int32_t>(args[i]) : 0; }
};

Line readLine(std::string_view text) {
  const std::vector<std::string> fields = split(text.substr(0, text.find('\n')), ',');
  Line line;
  for (size_t i = 1; i < fields.size(); ++i) {
    const auto value = Global::tryParse<int64_t>(fields[i]);
    if (i == 1) line.api = value ? static_cast<int32_t>(*value) : -1;
    if (i > 1) line.args.push_back(value.value_or(0));
  }
  return line;
}

// The deck that the player fights with: the first active one, or else the first.
Ptr<DeckInfo> deckOf(Call& call) {
  const auto& decks = call.state<Collection>().decks;
  const auto active = std::ranges::find_if(decks, [](const auto& deck) { return deck->is_active; });
  if (active != decks.end()) return *active;
  return decks.empty() ? nullptr : decks.front();
}

// What the server keeps of the battle that it plays for an account, beside its cache: how it was
// set up and every step since, from which the battle is played again when the cache has lost it.
struct ServerBattle {
  int32_t mode = -1;  // none while negative
  int32_t seed = 0;
  std::vector<std::string> lines;
  // The last step answered, which a retry of it gets again instead of playing it twice.
  std::string last_line;
  std::string last_answer;
  FIELDS(mode, seed, lines, last_line, last_answer);
};

battle::UserSetData commanderOf(Call& call, int32_t seed) {
  return commanderOfDeck(call.state<Collection>(), deckOf(call), call.userid, seed);
}

// The commanders of a solo run's partner decks, after the player's.
void setUpPartners(Call& call, rules::Arbiter& battle) {
  int32_t member = toInt(Member::USER2);
  for (const PartnerDeckInfo& deck : runningPartnerDecks(call)) {
    if (member > toInt(Member::USER4)) break;
    battle::UserSetData data;
    data.user.userid = deck.userid;
    data.user.dravel_type = deck.dravel_type;
    data.user.cost_initial = 3;
    data.user.hp = data.user.hp_max = deck.hp;
    data.user.atkp = deck.atkp;
    data.user.intp = deck.intp;
    data.user.mndp = deck.mndp;
    const auto type = static_cast<Member>(member++);
    battle.setUser(type, data);
    for (size_t i = 0; i < deck.deck.size() && i < Const::BATTLE5_CARD_DECK_MAX; ++i) {
      const PartnerCardInfo& card = deck.deck[i];
      battle.setCard(type, static_cast<BATTLE5_CARD_TYPE>(i + 1),
                     {.cardid = card.cardid, .hp = card.hp, .lv = card.lv});
    }
  }
}

void setUpDeck(Call& call, rules::Arbiter& battle, int32_t seed) {
  battle.setUser(Member::USER1, commanderOf(call, seed));
  if (battle.mode() != BATTLE5_MODE::PVP) setUpPartners(call, battle);
  if (const Ptr<DeckInfo> deck = deckOf(call)) {
    setDeckCards(call.realm, battle, Member::USER1, call.state<Collection>(), *deck);
  }
}

// The server keeps no stages of its own: every battle that it computes meets the first foe.
constexpr int32_t kFirstEnemyId = 101;

void setUpEnemy(Call& call, rules::Arbiter& battle) {
  battle.clearEnemies();
  const auto found = call.table<EnemyDataContainer>().getEnemyCsvData(kFirstEnemyId);
  if (!found) return;
  const EnemyCsvData& row = *found;
  battle::EnemyData enemy{.enemyid = row.id, .tribalid = row.tribalid};
  enemy.hp = enemy.hp_max = row.hp;
  enemy.atkp = row.atkp;
  enemy.def = row.def;
  battle.setEnemy(Member::ENEMY1, enemy);
}

rules::Arbiter& newBattle(Call& call, BATTLE5_MODE mode, int32_t seed) {
  rules::Arbiter& battle =
      call.realm.battles.insert_or_assign(call.userid, rules::Arbiter(mode)).first->second;
  setUpDeck(call, battle, seed);
  return battle;
}

std::string step(Call& call, rules::Arbiter& battle, const Line& line);

// Plays the kept steps again into a new battle; none when nothing is kept.
rules::Arbiter* restore(Call& call) {
  const ServerBattle& kept = call.state<ServerBattle>();
  if (kept.mode < 0) return nullptr;
  rules::Arbiter& battle = newBattle(call, static_cast<BATTLE5_MODE>(kept.mode), kept.seed);
  for (const std::string& text : kept.lines) step(call, battle, readLine(text));
  return &battle;
}

bool isTurnPhase(int32_t api) { return api == TURN_PHASE || api == PVP_TURN_PHASE; }

// A comeback takes the battle up where its last turn began, as it was then, and the client starts
// that turn again: the steps of the turn that was cut short are forgotten. The answer begins with
// the progress and the index of the battle of the stage, which is the count of foes set up before.
std::optional<std::string> comeback(Call& call) {
  ServerBattle& kept = call.state<ServerBattle>();
  if (kept.mode < 0) return std::nullopt;
  std::vector<Line> lines;
  for (const std::string& text : kept.lines) lines.push_back(readLine(text));
  const auto last = [&](auto is) -> ptrdiff_t {
    const auto found = std::ranges::find_if(lines.rbegin(), lines.rend(), is);
    return std::distance(found, lines.rend()) - 1;
  };
  const auto turn = last([](const Line& line) { return isTurnPhase(line.api); });
  const auto start = last([](const Line& line) { return line.api == START; });
  if (turn > start) kept.lines.resize(static_cast<size_t>(turn));
  const auto battles = std::ranges::count_if(
      kept.lines, [](const std::string& text) { return readLine(text).api == ENEMY_INIT; });
  const auto index = std::max<int64_t>(battles - 1, 0);
  return fmt::format("{},{},", index, index) + restore(call)->continueData();
}

// The answer to one step; none when the server holds no battle for the account.
std::optional<std::string> play(Call& call, const Line& line, BATTLE5_MODE mode) {
  switch (line.api) {
    case SOLO_INIT:
    case STORY_INIT:
    case TUTORIAL_INIT:
    case ALCHEMIST_INIT:
    case PVP_INIT: {
      const int32_t seed = call.realm.random(1 << 30);
      newBattle(call, mode, seed);
      call.state<ServerBattle>() = {.mode = toInt(mode), .seed = seed};
      return "";
    }
    default: break;
  }
  if (line.api == COMEBACK) return comeback(call);
  auto& battles = call.realm.battles;
  const auto found = battles.find(call.userid);
  if (found == battles.end()) return std::nullopt;
  const std::string answer = step(call, found->second, line);
  std::string kept = fmt::format("0,{}", line.api);
  for (const int64_t arg : line.args) kept += fmt::format(",{}", arg);
  call.state<ServerBattle>().lines.push_back(std::move(kept));
  return answer;
}

std::string step(Call& call, rules::Arbiter& battle, const Line& line) {
  const auto member = static_cast<Member>(line.at(0));
  switch (line.api) {
    case ENEMY_INIT: setUpEnemy(call, battle); return "";
    case START: return battle.start();
    case TURN_PHASE:
    case PVP_TURN_PHASE: return battle.turnPhase();
    case USER_PHASE:
    case PVP_USER_PHASE: return battle.userPhase();
    case USER_CARD_PLAY:
    case PVP_USER_CARD_PLAY: {
      battle::CardPlayData cards;
      for (size_t i = 0; i < cards.card_type.size(); ++i) {
        cards.card_type[i] = static_cast<BATTLE5_CARD_TYPE>(line.at(1 + i));
        cards.target[i] = static_cast<Member>(line.at(6 + i));
      }
      if (line.api == USER_CARD_PLAY) cards.summons_card_idx_bit = line.at(19);
      return battle.userCardPlay(member, cards);
    }
    case CPU_CARD_PLAY:
    case PVP_CPU_CARD_PLAY: return battle.cpuCardPlay(member);
    case USER_ATTACK:
    case PVP_USER_ATTACK: return battle.userAttack();
    case ENEMY_PHASE: return battle.enemyPhase();
    case CONTINUE: return battle.continueBattle(member);
    case GAMEOVER:
    case PVP_MEMBER_GAMEOVER: return battle.gameOver(member);
    case CONTINUE_DATA_GET: return battle.continueData();
    default: return "";
  }
}

// A reply always holds a line, so that an empty answer is told from a failed one.
std::string asText(std::string text) { return text.empty() ? "\n" : text; }

void libbattleTeamBattle(Call& call, const LibbattleTeamBattleSendData& request,
                         LibbattleTeamBattleReceiveData& reply) {
  const BATTLE5_MODE mode =
      request.is_story_alchemist ? BATTLE5_MODE::STORY_ALCHEMIST : BATTLE5_MODE::EXPLORE;
  const ServerBattle& kept = call.state<ServerBattle>();
  if (request.is_retry != 0 && !kept.last_line.empty() && request.cmd == kept.last_line) {
    reply.result_cmd = kept.last_answer;
    return;
  }
  const std::optional<std::string> text = play(call, readLine(request.cmd), mode);
  reply.disappear_cache = text ? 0 : 1;
  reply.result_cmd = asText(text.value_or(""));
  if (text) {
    ServerBattle& after = call.state<ServerBattle>();
    after.last_line = request.cmd;
    after.last_answer = reply.result_cmd;
  }
}

void libbattlePvp(Call& call, const LibbattlePvpSendData& request, LibbattlePvpReceiveData& reply) {
  reply.result_cmd = asText(play(call, readLine(request.cmd), BATTLE5_MODE::PVP).value_or(""));
}

// Skill texts come from the client's own library; a line per question keeps the count.
void libbattleParam(Call&, const LibbattleParamSendData& request,
                    LibbattleParamReceiveData& reply) {
  for (const std::string& line : split(request.cmd, '\n', EmptyPieces::Drop)) {
    if (readLine(line).api == GET_SKILL_INFO_PARAM) reply.result_cmd += '\n';
  }
  if (reply.result_cmd.empty()) reply.result_cmd = "\n";
}

const Handlers kHandlers(libbattleTeamBattle, libbattlePvp, libbattleParam);

}  // namespace
}  // namespace sandbox
