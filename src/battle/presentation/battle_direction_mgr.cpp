#include "battle/presentation/battle_direction_mgr.h"

#include "battle/presentation/battle_direction_2d.h"
#include "battle/result/battle_result_cmd_mgr.h"
#include "battle/session/battle_mgr.h"

namespace battle {

using Mgr = BattleDirectionMgr;
using N = DIRECTION_NOTICE;

namespace {

// The notices after which the interpreter waits until they have been staged.
bool isWaited(N notice) {
  return notice != N::BATTLE_START && notice != N::INPUT_START && notice != N::BATTLE_END &&
         notice != N::CONTINUE && notice != N::DISCONNECT && notice != N::COMEBACK_RESULT &&
         notice != N::ROOM_COMEBACK;
}

void tellStaged() {
  if (const auto results = BattleResultCmdMgr::getInstance()) results->notifyDirectionEnd();
}

}  // namespace

Mgr::~BattleDirectionMgr() {
  if (m_direction) destroy(m_direction->object());
}

bool Mgr::initialize(BATTLE5_MODE battle_mode, bool is_2d) {
  if (m_direction) {
    m_direction->release();
    destroy(m_direction->object());
    m_direction = {};
  }
  m_is_2d = is_2d;
  if (toInt(battle_mode) < 0 || battle_mode > BATTLE5_MODE::STORY_ALCHEMIST || !is_2d) {
    return false;
  }
  const Ref<SceneObject> holder = SceneObject::create("BattleDirection", BattleMgr::workObject());
  m_direction = holder->addComponent<BattleDirection2D>();
  listen();
  return m_direction->initialize(battle_mode);
}

void Mgr::release() {
  if (m_direction) {
    m_direction->release();
    destroy(m_direction->object());
    m_direction = {};
  }
  BattleDirectionHost::notify = {};
  BattleDirectionHost::notifyResultCmd = {};
  delete_();
}

void Mgr::update() {
  if (m_direction) m_direction->update();
}

Ref<SceneObject> Mgr::getCameraObj() const {
  return m_direction ? m_direction->getCameraObj() : Ref<SceneObject>();
}

void Mgr::notifyInputEnd() {
  if (m_direction) m_direction->notifyInputEnd();
}

void Mgr::BeginWaitEndCallback() {
  if (m_direction) m_direction->BeginWaitEndCallback();
}

void Mgr::EndWaitEndCallback() {
  if (m_direction) m_direction->EndWaitEndCallback();
}

void Mgr::listen() {
  BattleDirectionHost::notify = bind(this, &Mgr::onNotice);
  BattleDirectionHost::notifyResultCmd = bind(this, &Mgr::onResultCmd);
}

void Mgr::onNotice(N notice) {
  if (!m_direction) {
    if (isWaited(notice)) tellStaged();
    return;
  }
  const Stage stage;
  Stage::Hold hold = stage.hold();
  if (isWaited(notice)) stage.whenOver(tellStaged);
  m_direction->notify(notice, std::move(hold));
}

void Mgr::onResultCmd(const ResultCmdGroup& group, bool is_immediate) {
  if (!m_direction) {
    if (!is_immediate) tellStaged();
    return;
  }
  if (is_immediate) return m_direction->notifyResultCmdImmediate(group);
  const Stage stage;
  Stage::Hold hold = stage.hold();
  stage.whenOver(tellStaged);
  m_direction->notifyResultCmd(group, std::move(hold));
}

}  // namespace battle
