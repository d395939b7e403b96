/*
 * Fills the window that tells how each challenge of a finished battle went. setResult copies the
 * results into a static vector, which the rows read by their own index, and starts a routine that
 * waits for the list to be visible before building it. A row grows with its conditions and copies
 * a template line for them, and each line turns one condition into name, number, unit and tick.
 * The rows must have their final heights before the list stacks them, so the refresh comes before
 * UpdateList.
 */
#include "battle/results/parts/challenge_result_window.h"

#include "shared/text/str_table.h"

namespace ui::result {

REGISTER_COMPONENT(ChallengeResultCategoryItem);
REGISTER_COMPONENT(ChallengeResultListItem);
REGISTER_COMPONENT(ChallengeResultList);
REGISTER_COMPONENT(ChallengeResultWindow);

namespace {

using Type = CHALLENGE_TYPE;
using Result = CHALLENGE_TYPE_RESULT;
constexpr int32_t kNames = 200;
constexpr int32_t kUnits = 201;
constexpr int32_t kNone = -1;

// The texts of a condition type: its name and its unit, `kNone` where it has none.
struct TypeTexts {
  int32_t name;
  int32_t unit;
};

// Names and units are numbered separately: the chain types pair name 5 with unit 4, and unit 2 is
// shared by five groups of types. The WITHIN and OVER forms of one measure get the same texts.
TypeTexts textsOf(Type type) {
  switch (type) {
    case Type::CLEAR_TURN_WITHIN:
    case Type::CLEAR_TURN_OVER: return {0, 0};
    case Type::TOTAL_DAMAGE_OVER:
    case Type::TOTAL_COVER_DAMAGE: return {1, 1};
    case Type::CARD_USE_COUNT_WITHIN:
    case Type::CARD_USE_COUNT_OVER:
    case Type::OTHER_CARD_USE_COUNT_WITHIN:
    case Type::OTHER_CARD_USE_COUNT_OVER: return {2, 2};
    case Type::CARD_USE_KIND_WITHIN:
    case Type::CARD_USE_KIND_OVER:
    case Type::OTHER_CARD_USE_KIND_WITHIN:
    case Type::OTHER_CARD_USE_KIND_OVER: return {3, 3};
    case Type::STATUS_PARAM_OVER:
    case Type::STATUS_PARAM_WITHIN: return {4, kNone};
    case Type::CHAIN_NUM_WITHIN:
    case Type::CHAIN_NUM_OVER: return {5, 4};
    case Type::SKILL_USE_LIMIT: return {6, 2};
    case Type::DEFEAT_COUNT_OVER: return {7, 2};
    case Type::CONTINUE_COUNT_WITHIN: return {8, 2};
    case Type::BEST_DAMAGE_OVER: return {9, 1};
    case Type::DEAD_COUNT_WITHIN: return {10, 2};
    default: return {kNone, kNone};
  }
}

// The empty text for kNone is also what SetParam goes by when it hides the unit label.
std::string textOf(int32_t sub, int32_t id) {
  return id == kNone ? "" : StrTable::getString(StrTable::RESULT, sub, id);
}

}  // namespace

// A condition.

void ChallengeResultCategoryItem::onCreate() {
  OZMComponent::onCreate();
  // Taken before SetParam can move the number, so that a later condition with a unit can put it
  // back.
  categoryParamDefPos = categoryParam->object()->localPosition();
}

std::string ChallengeResultCategoryItem::getConditionTypeName(Type type) {
  return textOf(kNames, textsOf(type).name);
}

std::string ChallengeResultCategoryItem::getConditionTypeParamUnit(Type type) {
  return textOf(kUnits, textsOf(type).unit);
}

void ChallengeResultCategoryItem::SetParam(const proto::ChallengeCondition& condition) {
  categoryName->set_text(getConditionTypeName(condition.type));
  categoryParam->set_text(fmt::format("{}", condition.param));
  const std::string unit = getConditionTypeParamUnit(condition.type);
  categoryParamUnit->set_text(unit);
  categoryParamUnit->object()->setActive(!unit.empty());
  if (!unit.empty()) {
    categoryParam->object()->set_localPosition(categoryParamDefPos);
  } else {
    // The number ends where the unit would have ended.
    Vec3 pos = categoryParam->object()->localPosition();
    // Only x changes. With the unit label at x 100 and a line width of 60, the number goes to x
    // 160.
    pos.x = categoryParamUnit->object()->localPosition().x +
            static_cast<float>(categoryParamUnit->lineWidth());
    categoryParam->object()->set_localPosition(pos);
  }
  checkIcon->setActive(condition.is_success != 0);
}

// A row.

void ChallengeResultListItem::onCreate() {
  // The bound line is only a template: it stays hidden, and makeLines activates the copies.
  categoryTarget->object()->setActive(false);
  // The designed height already has room for one condition. It is read before updateItem
  // overwrites m_size.y; reading it later would count the added lines twice.
  defaultHeight = static_cast<int32_t>(m_size.y);
  baseClearIconPos = clearBaseObject->localPosition();
  VariableListItem::onCreate();
}

// Adds lines until there are m_item_count of them, so a repeated call with the same count adds
// none. In an empty row with a pitch of 40, three lines land 0, 40 and 80 below the template.
void ChallengeResultListItem::makeLines() {
  const Ref<SceneObject> line = categoryTarget->object();
  const Vec3 origin = line->localPosition();
  const int32_t pitch = targetHeight + itemOffset;
  for (int32_t k = 0; std::ssize(categoryItems) < m_item_count; ++k) {
    const Ref<SceneObject> copy = instantiate(line, line->parent());
    copy->setActive(true);
    copy->set_localPosition({origin.x, origin.y - static_cast<float>(k * pitch), origin.z});
    categoryItems.push_back(copy->getComponent<ChallengeResultCategoryItem>());
  }
}

bool ChallengeResultListItem::updateItem() {
  if (m_index < 0 || m_index >= std::ssize(challenge_results)) return false;
  const proto::ChallengeResultInfo& info = challenge_results[m_index];
  // A challenge cleared before lists no conditions.
  if (!info.conditions.empty() && info.result_type != Result::CLEARED) {
    m_item_count = static_cast<int32_t>(info.conditions.size());
  }
  if (m_item_count >= 1) makeLines();

  const int32_t pitch = itemOffset + targetHeight;
  // With a default height of 100, a pitch of 40 and three conditions, the row is 100 + 2 * 40 =
  // 180 high.
  const int32_t height = defaultHeight + std::max(m_item_count - 1, 0) * pitch;
  m_size.y = static_cast<float>(height);
  set_hit_size(m_size);
  itemBaseSprite->set_size({m_size.x, m_size.y});
  if (m_item_count >= 2) {
    // Moves the icon down by half of the added height, 40 in that example, measured from the
    // stored position so that refreshes don't add up.
    clearBaseObject->set_localPosition(
        {baseClearIconPos.x,
         baseClearIconPos.y - static_cast<float>(pitch * (m_item_count - 1) / 2),
         baseClearIconPos.z});
  }

  const bool failed = info.result_type == Result::FAILED;
  challengeNameLbl->set_text(info.message);
  // Stars count from 1 while rows count from 0: row 0 gives "Cmn_ChallengeStar_01_01" when failed
  // and "Cmn_ChallengeStar_01_00" otherwise.
  challengeNumberIcon->set_spriteName(
      fmt::format("Cmn_ChallengeStar_{:02}_{:02}", m_index + 1, failed ? 1 : 0));
  clearIcon->object()->setActive(!failed);
  judgeIcon->object()->setActive(info.result_type != Result::CLEARED);
  judgeIcon->set_spriteName(fmt::format("Cmn_ChallengeFont{:02}", failed ? 2 : 1));
  judgeIconAnimation->set_enabled(!failed);
  // The two counts can differ, since a CLEARED challenge makes no lines even if it carries
  // conditions.
  const size_t lines = std::min(categoryItems.size(), info.conditions.size());
  for (size_t i = 0; i < lines; ++i) categoryItems[i]->SetParam(info.conditions[i]);
  return true;
}

// The list and the window.

void ChallengeResultList::UpdateList() { createItem(); }

// The vector belongs to the row class, so these results replace those of any earlier window. It is
// filled before the routine starts because the rows read it when they update.
void ChallengeResultWindow::setResult(const std::vector<proto::ChallengeResultInfo>& results) {
  if (results.empty()) return;
  ChallengeResultListItem::challenge_results = results;
  startRoutine(setChallengeList(static_cast<int32_t>(results.size())));
}

Routine ChallengeResultWindow::setChallengeList(int32_t count) {
  co_await until([this] { return challengeList->object()->activeInHierarchy(); });
  challengeList->setItemCount(count);
  challengeList->updateItems();
  challengeList->initScrollPos();
  challengeList->UpdateList();
}

}  // namespace ui::result
