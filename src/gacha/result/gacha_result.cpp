/*
 * Plays the reveal that follows a gacha draw, from the machine's animation through the prizes to a
 * scrolling list of what was drawn. The reply becomes a list of results, and a step machine walks
 * it: each step names its coroutine routines, and NextStep stops the running routine before
 * starting the next. Routines, taps and the skip button move on through that one function, so a
 * routine can be cut off at any of its waits. PreStart fills the results before the fade-in calls
 * Initialize, whose loading routine starts the first step when the set is ready. A further draw
 * made from the list refills the results and goes through Initialize again.
 */
#include "gacha/result/gacha_result.h"

#include "engine/core/text.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/key_event_inspector.h"
#include "gacha/gacha_mgr.h"
#include "gacha/result/gacha_re_parts.h"
#include "home/honors/honor_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/windows/popup_ui_mgr.h"

using proto::GachaPlay2ReceiveData;
using STEP = GachaResult::STEP;
using ICON_ANIM = ui::common::RewardIconL::ANIM;
using namespace ui::gacha;

REGISTER_COMPONENT(GachaResult);

namespace {

// The first pair moves the skip button, the side panel and the back button; the second pair moves
// the result list.
constexpr char kSlideIn[] = "Cmn_Std_In02_00";
constexpr char kSlideOut[] = "Cmn_Std_Out02_00";
constexpr char kListIn[] = "Cmn_Std_In04_01";
constexpr char kListOut[] = "Cmn_Std_Out04_01";
// Second argument of the StrTable lookups for this scene's notices; the third picks the text, such
// as 2 for the gift dialog or 10 for the present box title.
constexpr int32_t kNoticeTexts = 24;

bool downloadsIdle() {
  // The service is tested before it is used: without a FileLoader the answer is false, and
  // fileLoader() is not reached.
  return ServiceLocator<FileLoader>::getInstance() && !fileLoader().isDownloading();
}

// The routines of each step, by name, in substep order.
const std::map<STEP, std::vector<std::string>>& stepRoutines() {
  // A step missing here, such as Initialize, has no routine and simply rests. Character is the one
  // step with two substeps, 0 and 1. Each name must also be known to runStep, which takes an
  // unknown one for ShowResult.
  static const std::map<STEP, std::vector<std::string>> table = {
      {STEP::GachaEffect, {"GachaEffect"}},
      {STEP::GachaExtendEffect, {"GachaExtendEffect"}},
      {STEP::GetSingle, {"GetSingleEffect"}},
      {STEP::GetSingleEnded, {"GetSingleEndedEffect"}},
      {STEP::GetMultiPreparation, {"GetMultiPreparationEffect"}},
      {STEP::GetMultiOnce, {"GetMultiOnceEffect"}},
      {STEP::GetMultiOnceEnded, {"GetMultiOnceEndedEffect"}},
      {STEP::Character, {"PreCharacterEffect", "CharacterEffect"}},
      {STEP::GetHonor, {"GetHonor"}},
      {STEP::CharacterEnded, {"CharacterEndedEffect"}},
      {STEP::GetEnd, {"GetEnd"}},
      {STEP::ShowResult, {"ShowResult"}}};
  return table;
}

// These two groups let SetupEffectFunc leave out the reveal steps of the kind of draw that is not
// being played.
bool isSingleStep(STEP step) { return step == STEP::GetSingle || step == STEP::GetSingleEnded; }
bool isMultiStep(STEP step) {
  return step == STEP::GetMultiPreparation || step == STEP::GetMultiOnce ||
         step == STEP::GetMultiOnceEnded;
}

// The get effect's rarity and limit: a card's own, a chalice sphere's by its tier, a buddy's.
std::pair<int32_t, int32_t> getEffectOf(const GachaResultData& result) {
  // The pair fills the two numbers of the get effect's name. A card of rarity 5 with limit count 2
  // gives {5, 2}; a chalice sphere of tier RARE gives {14, 0}. The sphere's row is read without a
  // test, so isChaliceSphr must be true only when that row is present.
  if (result.card_csv) return {result.card_csv->rarity, result.card_csv->limit_count};
  if (result.isChaliceSphr()) {
    switch (RARITY(result.sphr_csv->rarity)) {
      case RARITY::QUORVEXRARE: return {15, 0};
      case RARITY::RARE: return {14, 0};
      case RARITY::NORMAL: return {13, 0};
      // A chalice sphere of another tier falls back to its raw rarity number.
      default: return {result.sphr_csv->rarity, 0};
    }
  }
  if (result.buddy_csv) return {8, 0};
  // Whatever has none of the rows above lands here, including a card or buddy whose id has no
  // master row.
  return {1, 0};
}

void destroyEffect(Ref<SceneObject>& effect) {
  // Clears the caller's own reference as well, so a second call does nothing and the delete
  // functions can run in any order and any number of times.
  if (effect) destroy(effect);
  effect = nullptr;
}

// The rig's clips play on the camera below its root.
Ref<Animation> animationBelow(const Ref<SceneObject>& rig) {
  // A missing rig and a rig without a player both give null, which callers take as nothing to play
  // or wait for.
  if (!rig) return nullptr;
  const auto found = rig->getComponentsInChildren<Animation>(Search::All);
  return found.empty() ? nullptr : found.front();
}

// From its start; false when there is no player or it lacks the clip.
bool playFromStart(const Ref<Animation>& animation, std::string_view clip) {
  if (!animation) return false;
  animation->stop();
  return animation->replay(clip);
}

void setMaterial(const Ref<SceneObject>& unit, const Ptr<Material>& material) {
  // With no material the unit keeps the look it has, which is what a failed or unnamed material
  // comes down to.
  if (!material) return;
  for (const Ref<Renderer>& renderer : unit->getComponentsInChildren<Renderer>(Search::All)) {
    // Each material slot of the renderer gets the same material: three slots give three copies,
    // and a renderer with none still gets one.
    renderer->set_sharedMaterials(std::vector<Ptr<Material>>(
        std::max<size_t>(1, renderer->sharedMaterials().size()), material));
  }
}

// Every filled slot is switched on or off in one pass, so a null choice hides them all. A slot
// whose piece did not arrive is passed over.
template <size_t N>
void showOnly(const std::array<Ref<SceneObject>, N>& slots, const Ref<SceneObject>& chosen) {
  for (const Ref<SceneObject>& each : slots) {
    if (each) each->setActive(each == chosen);
  }
}

}  // namespace

std::vector<GachaResult::ResultData> GachaResult::CreateResultDataList(
    const GachaPlay2ReceiveData& receive_data) {
  std::vector<ResultData> list;
  // An empty reply leaves before the resets below and gives an empty list, for which the reveal
  // steps go straight to ShowResult.
  if (receive_data.rewards.empty()) {
    haveInfo->SetDispHaveType(false, false, false);
    return list;
  }
  // Building the list also clears what the previous draw left behind: its pending honors, the belt
  // dialog flag and the click lock. It must therefore run once per reply, before any step of the
  // new reveal.
  m_honor_id_list.clear();
  m_is_open_belt_window = false;
  m_disable_click = false;
  bool is_card = false;
  bool is_chalice = false;
  bool is_buddy = false;
  for (size_t i = 0; i < receive_data.rewards.size(); ++i) {
    const proto::ResultRewardInfo& reward = receive_data.rewards[i];
    // A reply that names no place for a reward gave it directly.
    const int32_t add_type = i < receive_data.reward_adds.size() ? receive_data.reward_adds[i] : 0;
    // Anything that is not direct is marked as present box at first; the test further down then
    // drops the places that are neither.
    const bool is_direct = add_type == toInt(GACHA_RESULT_ADD_TYPE::DIRECT);
    ResultData result{.reward_info = reward.reward,
                      .num = reward.reward.num,
                      .is_new = reward.is_new != 0,
                      .is_present_box = !is_direct};
    const int32_t id = reward.reward.reward_typeid;
    using enum REWARD_TYPE;
    // At most one of the three rows is filled, by reward type. The others stay null, and later
    // code tells the kinds apart partly by which row is there.
    if (reward.reward.type == CARD || reward.reward.type == CARD_STACK)
      result.card_csv = CardDataContainer::Instance()->getCardCsvData(id);
    if (reward.reward.type == SPHR) result.sphr_csv = SphrContainer::Instance()->getData(id);
    if (reward.reward.type == BUDDY)
      result.buddy_csv = BuddyDataContainer::Instance()->getBuddyCsvData(id);
    // Counted before the place is checked, so a reward that gets no entry in the list still makes
    // its kind of holding appear in the panel.
    is_card |= result.isCard();
    is_chalice |= result.isChaliceSphr();
    is_buddy |= result.isBuddy();
    if (!is_direct && add_type != toInt(GACHA_RESULT_ADD_TYPE::PRESENT_BOX)) continue;
    if (is_direct) {
      // Zero stands for no single owned copy. The list cells read it that way, and a present box
      // prize keeps it because it is not in the player's box yet.
      result.uniqid = reward.uniqid.empty() ? 0 : reward.uniqid.front();
      result.auto_fusion_used_num = reward.auto_fusion_used;
      result.auto_loveup_used_num = reward.auto_loveup_used;
      if (HonorMgr::IsHonorNewHonor(reward)) {
        // The result keeps its own honors and the map keeps the union by reward id. If one prize
        // brings honor 7 and another of the same id brings 7 and 9, the map entry is 7, 9 while
        // the results hold {7} and {7, 9}.
        result.honor_ids = HonorMgr::GetHonorNewHonorIDs(reward, true);
        // Two prizes of one reward id share an entry: each brings its own honors to it.
        std::vector<int32_t>& stored = m_honor_id_list[id];
        for (const int32_t honor : result.honor_ids) {
          if (std::ranges::find(stored, honor) == stored.end()) stored.push_back(honor);
        }
      }
    }
    list.push_back(std::move(result));
  }
  haveInfo->SetDispHaveType(is_card, is_chalice, is_buddy);
  return list;
}

std::optional<GachaResult::ResultData> GachaResult::GetResultData(int32_t index) const {
  // A negative index or one past the end is an ordinary case: spare list cells ask for such
  // indices and expect nothing back.
  if (index < 0 || index >= resultCount()) return std::nullopt;
  // Handed out as a copy, so a routine can hold its result across waits even if a new reply
  // replaces the list meanwhile.
  return m_result_data_list.at(index);
}

void GachaResult::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // The card, sphere and buddy scenes registered here are the ones OnDetailButton later opens
  // through their Instance().
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(Global::SCENE_LINEUP_SELECT_NAME);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

Routine GachaResult::PreStart() {
  // Taken here and given back in onDestroyed, which does so only while this object still holds it.
  Pointer::set_fallThrough(object());
  m_gacha_mgr = ServiceLocator<GachaMgr>::Instance();
  // Only a draw's reply leads here.
  m_result_data_list = CreateResultDataList(*m_gacha_mgr->gachaPlayReceiveData);
  // The selector is given the address of the list inside the current reply, so it has to be
  // initialized again when a new reply comes, as OnGachaPlayReceive does.
  gachaSelector.Initialize(&m_gacha_mgr->gachaPlayReceiveData->gacha_list);
  gachaExecutor->onGachaReceiveFunc += bind(this, &GachaResult::OnGachaPlayReceive);
  // A cancelled and a failed draw end in the same handler; a successful one alone replaces the
  // results.
  gachaExecutor->onCancelGachaFunc += bind(this, &GachaResult::OnCancelGacha);
  gachaExecutor->onFailureExecGachaFunc += bind(this, &GachaResult::OnCancelGacha);
  co_await nextFrame();
}

Routine GachaResult::PostStart() {
  // The card window has a draw-again button of its own, which is led to the same handler as the
  // one beside the list.
  if (const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance())
    info->gachaagain_cb = bind(this, &GachaResult::OnAgainButton);
  // Initialize hangs on the fade-in callback instead of being called here, so that it also runs
  // for each later draw that comes back to this scene. onDestroyed must take it off again.
  sceneMgr().rendition_e_start_callback += bind(this, &GachaResult::Initialize);
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  placeAddScene(ui::sphrinfo::SphrInfoScene::kScene, {0, 0, -50});
  co_await nextFrame();
}

void GachaResult::onDestroyed() {
  presentBoxSendInfoWindow.reset();
  // The references go before the cache that owns the pieces, so nothing here still points at a
  // destroyed unit or camera.
  m_direction_ref_obj.release();
  m_direction_cache_obj->release();
  deleteEffectFx();
  deleteChangeEffectFx();
  deleteGetEffectFx();
  deleteLineEffect();
  // Stops the step routine before the services below are let go, so it cannot resume against them.
  StopEffectFunc();
  // Leaving while a cut-in holds the set still must not freeze the next scene.
  Time::set_scale(1);
  sceneMgr().rendition_e_start_callback.removeAll(this);
  gachaExecutor.reset();
  // The voice archives bound in LoadResources are unbound here. Both services are tested, since
  // either may already be gone when the scene is torn down.
  if (const Ref<CPKMgr> archives = CPKMgr::getInstance()) {
    if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
      for (const std::string& name : archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE))
        sound->unbindCpk(name);
    }
  }
  // The manager holds the reply and the last gacha played, so it is kept when the next scene is
  // the gacha scene and deleted for any other.
  if (sceneMgr().next_scene_id() != SCENE_GACHA) ServiceLocator<GachaMgr>::delete_();
  // Another object may have taken the fall-through since PreStart, and its claim must stay.
  if (Pointer::fallThrough() == object()) Pointer::set_fallThrough({});
  TPlacedSingleton::onDestroyed();
}

// The start of one arrival, at each fade-in: the first, and each after a draw made here.
void GachaResult::Initialize() {
  // The counters start over at each arrival. m_play_num follows the built list, not the reply, so
  // rewards that got no entry are not waited for.
  m_is_skip = false;
  m_play_num = resultCount();
  m_play_count = 0;
  GachaRe_Rarity::Instance()->clear();
  // LoadResources later loads a unit material for each of these two expectancies, so they must be
  // known before it starts.
  m_effectexpectancys = {gacha::GachaDefs::getGachaEffectExpectancy(false),
                         gacha::GachaDefs::getGachaEffectExpectancy(true)};
  // Rebuilt each time because which steps have routines depends on whether this draw is single or
  // multiple.
  SetupEffectFunc();
  const auto& last = m_gacha_mgr->lastPlayGachaInfo;
  // The gacha may have run out with this very draw. If the new reply still offers it, the button
  // shows and the stored info is replaced by the fresh entry, which a repeated draw then uses; if
  // not, the old info stays for the price display and the set.
  const Ptr<proto::GachaInfo> offered = gachaSelector.FindGachaInfoFromGachaID(last->gachaid);
  againButtonObject->setActive(offered != nullptr);
  if (offered) m_gacha_mgr->lastPlayGachaInfo = offered;
  // The list is sized, put back to its start and refilled while nobody sees it, so showGetList has
  // only to slide it in.
  cardGetList->setItemCount(m_play_num, true);
  cardGetList->setItemIndex(0, false);
  cardGetList->updateItems();
  showHoldings();
  cardGetListAnimation->object()->setActive(false);
  sideObjectAnimation->object()->setActive(false);
  backButtonAnimation->object()->setActive(false);
  skipButtonAnimation->object()->setActive(false);
  // This step has no routine, so the call stops whatever was running and leaves the machine at
  // rest. Taps fall to OnClick's default case until LoadResources moves on to GachaEffect.
  NextStep(STEP::Initialize);
  GachaRe_Black::Instance()->setVisible(false);
  GachaRe_CutIn::Instance()->setVisible(false);
  // Must come before the first step, because GachaEffect asks hasCutIn to choose its path.
  GachaRe_CutIn::Instance()->set(*m_gacha_mgr->gachaPlayReceiveData);
  gachaExecutor->Initialize();
  m_loading = startRoutine(LoadResources());
}

void GachaResult::showHoldings() {
  const auto& reply = m_gacha_mgr->gachaPlayReceiveData;
  // A reply without user data leaves the holdings as they were shown.
  if (!reply->user) return;
  const auto& last = m_gacha_mgr->lastPlayGachaInfo;
  haveInfo->UpdateDisp(*reply->user, last->pay_type, last->pay_typeid);
}

// Asked of GachaDefs at each call, not stored. If neither kind answers true, both groups of reveal
// steps stay empty and nextReveal does nothing.
bool GachaResult::isMulti() const { return gacha::GachaDefs::isGachaPlayMulti(); }
bool GachaResult::isSingle() const { return gacha::GachaDefs::isGachaPlaySingle(); }
bool GachaResult::hasCutIn() const { return GachaRe_CutIn::Instance()->isValid(); }

// Step machine

void GachaResult::SetupEffectFunc() {
  m_effectfunc_list.clear();
  // Each step gets an entry, if only an empty one. In a multiple draw GetSingle and GetSingleEnded
  // stay empty, and in a single draw the three GetMulti steps do.
  for (const STEP step : enumValues<STEP>()) m_effectfunc_list[step] = {};
  for (const auto& [step, routines] : stepRoutines()) {
    if ((isSingleStep(step) && !isSingle()) || (isMultiStep(step) && !isMulti())) continue;
    m_effectfunc_list[step] = routines;
  }
}

void GachaResult::StopEffectFunc() { m_running.stop(); }

// The old routine is stopped before anything else, so two steps do not run side by side. A routine
// that calls this must return right after it, since its step is over by then.
void GachaResult::NextStep(STEP next_step, int32_t next_substep) {
  StopEffectFunc();
  m_step = next_step;
  m_substep = next_substep;
  const auto found = m_effectfunc_list.find(m_step);
  // An empty step or a substep past its last routine still becomes the current step, but nothing
  // runs and the machine waits for an outside call.
  if (found == m_effectfunc_list.end() || m_substep >= std::ssize(found->second)) return;
  // A routine's first step runs now, and may already hand over to the next step's.
  const uint32_t started = ++m_step_serial;
  const RoutineHandle handle = startRoutine(runStep(found->second.at(m_substep)));
  // Keeps an outer call from overwriting the handle of a step started inside it. Say Character
  // starts as 5 for a prize that is not new: it calls GetEnd at once as 6, which starts
  // GetMultiPreparation as 7, and that one suspends. Back in calls 6 and 5 the serial is 7, so the
  // handle of 7 stays in m_running and can be stopped.
  if (started == m_step_serial) m_running = handle;
}

// A plain function that hands back the chosen coroutine, not a coroutine itself. A new routine
// needs a line here as well as in stepRoutines, or its name ends in ShowResult.
Routine GachaResult::runStep(std::string name) {
  if (name == "GachaEffect") return GachaEffect();
  if (name == "GachaExtendEffect") return GachaExtendEffect();
  if (name == "GetSingleEffect") return GetSingleEffect();
  if (name == "GetSingleEndedEffect") return GetSingleEndedEffect();
  if (name == "GetMultiPreparationEffect") return GetMultiPreparationEffect();
  if (name == "GetMultiOnceEffect") return GetMultiOnceEffect();
  if (name == "GetMultiOnceEndedEffect") return GetMultiOnceEndedEffect();
  if (name == "PreCharacterEffect") return PreCharacterEffect();
  if (name == "CharacterEffect") return CharacterEffect();
  if (name == "GetHonor") return GetHonor();
  if (name == "CharacterEndedEffect") return CharacterEndedEffect();
  if (name == "GetEnd") return GetEnd();
  return ShowResult();
}

void GachaResult::nextReveal() {
  // A multiple draw enters by its preparation step, which is also where GetEnd returns for each
  // later prize.
  if (isMulti()) return NextStep(STEP::GetMultiPreparation);
  if (isSingle()) NextStep(STEP::GetSingle);
}

// Resources and the set

void GachaResult::DirectionCacheObject::release() {
  // The cache owns the made pieces. Emptying the slots also means createSetObject would make them
  // again, as it skips only a slot that is filled.
  for (Ref<SceneObject>& unit : gacha_unit_objs) destroyEffect(unit);
  for (Ref<SceneObject>& bg : gacha_bg_objs) destroyEffect(bg);
  destroyEffect(gacha_cam_obj);
}

bool GachaResult::DirectionRefObject::initialize(const Ptr<DirectionCacheObject>& cache) {
  cache_obj = cache;
  return static_cast<bool>(cache_obj);
}

// The legend's unit and background for a legend, else the unit of the gacha's price in the
// material of the expectancy. Without a reply (no expectancy) the unit keeps its own look.
void GachaResult::DirectionRefObject::set(const Ptr<proto::GachaInfo>& gacha_info,
                                          GACHA_EXPECTANCY expectancy, bool after) {
  if (!cache_obj) return;
  // GachaExtendEffect waits for this flag to learn that the changed look is in place.
  is_after = after;
  gacha_cam_obj = cache_obj->gacha_cam_obj;
  if (expectancy == GACHA_EXPECTANCY::LEGEND) {
    // The legend uses unit 2 and background 1 and keeps its own materials. The other expectancies
    // share background 0 and differ by unit 0 or 1 and by material.
    gacha_unit_obj = cache_obj->gacha_unit_objs.at(2);
    gacha_bg_obj = cache_obj->gacha_bg_objs.at(1);
  } else {
    using enum PAY_TYPE;
    const bool is_crystal =
        gacha_info && (gacha_info->pay_type == COIN || gacha_info->pay_type == ITEM ||
                       gacha_info->pay_type == SECURE_COIN);
    gacha_unit_obj = cache_obj->gacha_unit_objs.at(is_crystal ? 1 : 0);
    // A negative expectancy turns into a huge number in this cast and fails the range test, so one
    // check covers both ends.
    const auto index = static_cast<size_t>(toInt(expectancy));
    if (gacha_unit_obj && index < cache_obj->gacha_unit_mats.size())
      setMaterial(gacha_unit_obj, cache_obj->gacha_unit_mats.at(index));
    gacha_bg_obj = cache_obj->gacha_bg_objs.at(0);
  }
  showOnly(cache_obj->gacha_unit_objs, gacha_unit_obj);
  showOnly(cache_obj->gacha_bg_objs, gacha_bg_obj);
}

void GachaResult::DirectionRefObject::release() {
  // Only lets go of the pieces; destroying them is the cache's part.
  gacha_unit_obj = nullptr;
  gacha_bg_obj = nullptr;
  gacha_cam_obj = nullptr;
  is_after = false;
}

// Runs at each arrival, though pieces already made are reused. Its order matters: the icon, then
// the set and materials, then the voices, and only when all is there the first look and the first
// step.
Routine GachaResult::LoadResources() {
  bool is_ready = false;
  // The flag lives in this coroutine's frame and the callback holds a reference to it, so the
  // frame has to outlast the icon's answer.
  rewardIconL->initialize([&is_ready] { is_ready = true; });
  co_await until([&is_ready] { return is_ready; });
  hideRewardIcon();
  deleteLineEffect();
  // Counts requests still unanswered. Each request adds one before it is sent and takes one off
  // when it is answered, so an answer that comes within the call itself still balances.
  m_load_count = 0;
  DirectionCacheObject& cache = *m_direction_cache_obj;
  for (size_t i = 0; i < GACHA_UNIT_TEMPLATE_NAMES.size(); ++i)
    createSetObject(GACHA_UNIT_TEMPLATE_PATH, GACHA_UNIT_TEMPLATE_NAMES.at(i),
                    cache.gacha_unit_objs.at(i));
  for (const GACHA_EXPECTANCY expectancy : m_effectexpectancys) loadUnitMaterial(expectancy);
  for (size_t i = 0; i < GACHA_BG_TEMPLATE_NAMES.size(); ++i)
    createSetObject(GACHA_BG_TEMPLATE_PATH, GACHA_BG_TEMPLATE_NAMES.at(i),
                    cache.gacha_bg_objs.at(i));
  createSetObject(GACHA_UNIT_TEMPLATE_PATH, GACHA_UNIT_CAMERA_NAME, cache.gacha_cam_obj);
  co_await until([this] { return m_load_count == 0; });
  // Made ahead of the notice that may need it, without holding the screen's touches.
  presentBoxSendInfoWindow.prepare();
  // The voices of the reveal; an archive bound already stays as it is.
  if (const Ref<CPKMgr> archives = CPKMgr::getInstance()) {
    ServiceLocator<SoundMgr>::Instance()->bindCpks(
        archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE));
  }
  // The counter covers just the set's own pieces and materials; this also waits for whatever else
  // the loader is still busy with.
  co_await until([] { return !fileLoader().isLoading(); });
  m_direction_ref_obj.initialize(m_direction_cache_obj);
  // The reveal opens in the look of the expectancy before any change. changeAfterGachaUnit swaps
  // in the other one later.
  m_direction_ref_obj.set(m_gacha_mgr->lastPlayGachaInfo, before(), false);
  co_await GachaAnimationInit();
  NextStep(STEP::GachaEffect);
}

// Made hidden under no parent, once for the scene; one that fails to arrive is not waited for.
void GachaResult::createSetObject(std::string_view path, std::string_view name,
                                  Ref<SceneObject>& slot) {
  // Already made on an earlier arrival in this scene.
  if (slot) return;
  ++m_load_count;
  // The slot is found again on arrival: the cache does not move.
  Ref<SceneObject>* const at = &slot;
  const auto made = bind(this, [this, at](Ref<SceneObject> obj) {
    if (obj) {
      *at = obj;
      obj->setActive(false);
    }
    // Counted down outside the test, so a piece that fails leaves its slot null without blocking
    // the loading.
    --m_load_count;
  });
  SceneObjectMgr::create3DAsync(name, std::string(path) + std::string(name),
                                Placement(Ref<SceneObject>()), made, this);
}

void GachaResult::loadUnitMaterial(GACHA_EXPECTANCY expectancy) {
  const auto index = static_cast<size_t>(toInt(expectancy));
  // Guards the material table against an expectancy it does not reach, and skips a material that
  // an earlier arrival has loaded.
  if (index >= GACHA_UNIT_MATERIAL_NAMES.size() || m_direction_cache_obj->gacha_unit_mats.at(index))
    return;
  const std::string_view name = GACHA_UNIT_MATERIAL_NAMES.at(index);
  // An empty name means this expectancy has no material to load, and the unit keeps its own.
  if (name.empty()) return;
  ++m_load_count;
  const auto arrived = bind(this, [this, index](const std::string&, const Ptr<Asset>& asset) {
    m_direction_cache_obj->gacha_unit_mats.at(index) = asset.as<Material>();
    --m_load_count;
  });
  fileLoader().loadAsync(std::string(GACHA_UNIT_MATERIAL_PATH) + std::string(name), arrived, this,
                         0, false);
}

// The unit carries its player on its root, unlike the camera rig. It is looked up at each call
// because set() can put another unit in place while a clip runs.
Ref<Animation> GachaResult::unitAnimation() const {
  const Ref<SceneObject>& unit = m_direction_ref_obj.gacha_unit_obj;
  return unit ? unit->getComponent<Animation>() : nullptr;
}

Ref<Animation> GachaResult::cameraAnimation() const {
  return animationBelow(m_direction_ref_obj.gacha_cam_obj);
}

// Unit and camera clips share one numbering: 1 readies the set, 4 begins the reveal, 2 leads to
// the prizes and 3 closes. An index outside the tables throws from at().
bool GachaResult::playUnitClip(int32_t index) {
  return playFromStart(unitAnimation(), GACHA_UNIT_ANIM_NAMES.at(static_cast<size_t>(index)));
}

bool GachaResult::playCameraClip(int32_t index) {
  return playFromStart(cameraAnimation(),
                       GACHA_UNIT_CAMERA_ANIM_NAMES.at(static_cast<size_t>(index)));
}

bool GachaResult::isDirectionPlaying() const {
  const Ref<Animation> unit = unitAnimation();
  const Ref<Animation> camera = cameraAnimation();
  // The set counts as playing until both have finished; a missing piece counts as finished.
  return (unit && unit->isPlaying()) || (camera && camera->isPlaying());
}

// A rig whose clip could not start is not waited for.
Routine GachaResult::playDirection(int32_t index) {
  // Returns once the camera clip is under way, not when it ends; a caller that needs the end waits
  // on isDirectionPlaying. Whether the unit's clip started makes no difference here.
  playUnitClip(index);
  const bool started = playCameraClip(index);
  co_await until([this, started] {
    const Ref<Animation> camera = cameraAnimation();
    return !started || !camera || camera->isPlaying();
  });
  // GachaAnimationInit leaves the rig hidden, and it comes on only when its clip is running, or at
  // once if the clip could not start.
  if (const Ref<SceneObject> rig = m_direction_ref_obj.gacha_cam_obj) rig->setActive(true);
}

// The unit of the after expectancy takes over; the legend's goes on with the clip where the
// other's had come.
void GachaResult::changeAfterGachaUnit() {
  if (!isChange()) return;
  const auto& gacha = m_gacha_mgr->lastPlayGachaInfo;
  // Other than for a legend the change is one of material on the same unit, so the running clip is
  // left alone.
  if (after() != GACHA_EXPECTANCY::LEGEND) return m_direction_ref_obj.set(gacha, after(), true);
  // The legend's unit is another object with its own player, so the clip's name and time are
  // carried across by hand. A clip 1.2 seconds in on the old unit goes on from 1.2 seconds on the
  // legend's.
  std::optional<std::pair<std::string_view, float>> running;
  if (const Ref<Animation> animation = unitAnimation()) {
    for (const std::string_view name : GACHA_UNIT_ANIM_NAMES) {
      if (!animation->isPlaying(name)) continue;
      running.emplace(name, animation->state(name)->time);
      break;
    }
    animation->stop();
  }
  m_direction_ref_obj.set(gacha, GACHA_EXPECTANCY::LEGEND, true);
  const Ref<Animation> legend = unitAnimation();
  // If nothing was playing, or the legend's unit lacks that clip, it is shown without one, and
  // isDirectionPlaying does not wait for it.
  if (running && legend && legend->replay(running->first))
    legend->state(running->first)->time = running->second;
}

Routine GachaResult::GachaAnimationInit() {
  // Clip 1 is started on both and stopped as soon as it runs, so the set is at rest when
  // GachaEffect begins. The camera rig ends hidden until playDirection shows it.
  const bool unit_started = playUnitClip(1);
  const bool camera_started = playCameraClip(1);
  // Both start in this frame or the next; a piece that lacks the clip is not waited for.
  co_await until([&] {
    const Ref<Animation> unit = unitAnimation();
    const Ref<Animation> camera = cameraAnimation();
    return (!unit_started || !unit || unit->isPlaying()) &&
           (!camera_started || !camera || camera->isPlaying());
  });
  if (const Ref<Animation> unit = unitAnimation()) unit->stop();
  if (const Ref<Animation> camera = cameraAnimation()) camera->stop();
  if (const Ref<SceneObject> rig = m_direction_ref_obj.gacha_cam_obj) rig->setActive(false);
}

// Effects

void GachaResult::createEffectFx() {
  deleteEffectFx();
  // The names count expectancies from 1. With a change from 1 to 3 the after format gets 4 and 2;
  // without a change, the plain format gets the 4 alone.
  const int32_t to = toInt(after()) + 1;
  const auto name = isChange() ? formatText(EFFECT_FX_AFTER_NAME_FMT, to, toInt(before()) + 1)
                               : formatText(EFFECT_FX_NAME_FMT, to);
  m_effect_fx = EffectMgr::Instance()->create3D(name, nullptr);
  KeyEventInspector::autoReleaseAll(m_effect_fx);
  // A legend has a second effect on the 2D layer beside the first; deleteEffectFx removes the two
  // together.
  if (after() == GACHA_EXPECTANCY::LEGEND) {
    const auto name2d = isChange() ? formatText(EFFECT_2DFX_AFTER_NAME_FMT, 8)
                                   : formatText(EFFECT_2DFX_NAME_FMT, 8);
    m_effect_fx2d = EffectMgr::Instance()->create2D(name2d, Global::ANCHOR::C, Global::LAYER::N);
    KeyEventInspector::autoReleaseAll(m_effect_fx2d);
  }
}

void GachaResult::createChangeEffectFx(Action end_cb) {
  // The callback runs on both paths and before this function returns, not at the end of the
  // effect, so a caller can count on the swap being done.
  if (!isChange()) return end_cb();
  deleteChangeEffectFx();
  m_changeeffect_fx =
      EffectMgr::Instance()->create2D(CHANGEEFFECT_FX_NAME, Global::ANCHOR::C, Global::LAYER::N);
  KeyEventInspector::autoReleaseAll(m_changeeffect_fx);
  end_cb();
}

void GachaResult::createGetEffectFx(const ResultData& result_data) {
  // At most one get effect exists at a time; the previous prize's goes before the new one is made.
  deleteGetEffectFx();
  const auto [rarity, limit] = getEffectOf(result_data);
  m_get_fx = EffectMgr::Instance()->create2D(formatText(CARDGET_FX_NAME_FMT, rarity, limit),
                                             Global::ANCHOR::C, Global::LAYER::N);
}

void GachaResult::createLineEffect(bool is_short) {
  // This also moves the serial on, so it must come before the serial is copied below. If request 3
  // is still loading, the serial becomes 4, and the late arrival, finding 3 different from 4,
  // destroys its object.
  deleteLineEffect();
  const bool is_legend = after() == GACHA_EXPECTANCY::LEGEND;
  // The two flags serve as indices, legend first: a legend's long effect is at(1).at(0).
  const std::string_view name = LINEEFFECT_OBJ_NAMES.at(is_legend).at(is_short);
  // One deleted, or replaced, before it arrives goes as soon as it does.
  const uint32_t request = m_lineeffect_serial;
  const auto arrived = bind(this, [this, request](Ref<SceneObject> obj) {
    if (request != m_lineeffect_serial) return destroyEffect(obj);
    m_lineeffect_obj = obj;
  });
  SceneObjectMgr::create3DAsync(name, std::string(GACHA_BG_TEMPLATE_PATH) + std::string(name),
                                Placement(Ref<SceneObject>()), arrived, this);
}

void GachaResult::deleteEffectFx() {
  destroyEffect(m_effect_fx);
  destroyEffect(m_effect_fx2d);
}
void GachaResult::deleteChangeEffectFx() { destroyEffect(m_changeeffect_fx); }
void GachaResult::deleteGetEffectFx() { destroyEffect(m_get_fx); }
void GachaResult::deleteLineEffect() {
  // Counted up even when there is nothing to destroy, because that is what cancels an effect still
  // on its way.
  ++m_lineeffect_serial;
  destroyEffect(m_lineeffect_obj);
}

// The large icon

void GachaResult::showRewardIcon(const ResultData& result_data) {
  // Switched on before its clip starts, since a hidden icon's clip would not come to an end.
  rewardIconL->object()->setActive(true);
  SetupRewardIcon(result_data);
  playIcon(ICON_ANIM::IN);
}

// A hidden icon's clip would count as playing for as long as it stays hidden.
void GachaResult::hideRewardIcon() {
  rewardIconL->EndAnim();
  rewardIconL->object()->setActive(false);
}

void GachaResult::playIcon(ICON_ANIM anim) { rewardIconL->PlayAnim(anim); }

bool GachaResult::isIconPlaying() const {
  // A hidden icon counts as finished, so waits on the icon cannot hang after hideRewardIcon.
  return rewardIconL->object()->activeInHierarchy() && rewardIconL->IsPlayAnim();
}

void GachaResult::SetupRewardIcon(const ResultData& result_data) {
  rewardIconL->setGachaResult(result_data);
  // The parts would otherwise keep the last new character and bring it back when a later step
  // moves them in, so a prize that is not a new character empties all four.
  if (!result_data.isNewCharacter()) {
    GachaRe_Chr::Instance()->clear();
    GachaRe_Buddy::Instance()->clear();
    GachaRe_Rarity::Instance()->clear();
    GachaRe_Comment::Instance()->clear();
    return;
  }
  GachaRe_Chr::Instance()->set(result_data);
  GachaRe_Buddy::Instance()->set(result_data);
  GachaRe_Rarity::Instance()->set(result_data);
  GachaRe_Comment::Instance()->set(result_data);
  // Filled now but put out without animation; CharacterEffect brings them in when its step comes.
  GachaRe_Chr::Instance()->inout(false, true);
  GachaRe_Buddy::Instance()->inout(false, true);
  GachaRe_Comment::Instance()->inout(false, true);
}

void GachaResult::charactersInout(bool b, bool skip) {
  GachaRe_Rarity::Instance()->inout(b, skip);
  GachaRe_Chr::Instance()->inout(b, skip);
  GachaRe_Buddy::Instance()->inout(b, skip);
  GachaRe_Comment::Instance()->inout(b, skip);
}

bool GachaResult::isCharacterAnim() const {
  // The character steps wait for the slowest of the four parts.
  return GachaRe_Rarity::Instance()->isAnim() || GachaRe_Chr::Instance()->isAnim() ||
         GachaRe_Buddy::Instance()->isAnim() || GachaRe_Comment::Instance()->isAnim();
}

void GachaResult::stopVoices() {
  // Taps and skips come here at any step, so each part is tested before it is asked to stop.
  if (const auto part = GachaRe_Chr::Instance()) part->stopVoice();
  if (const auto part = GachaRe_Buddy::Instance()) part->stopVoice();
  if (const auto part = GachaRe_CutIn::Instance()) part->stopVoice();
}

// Step routines

Routine GachaResult::GachaEffect() {
  skipButtonAnimation->object()->setActive(true);
  skipButtonAnimation->replay(kSlideIn);
  co_await animationEnded(skipButtonAnimation);
  createEffectFx();
  co_await playDirection(4);
  createLineEffect(true);
  // With a cut-in or a change the next step starts part way through the machine's clip, after a
  // delay of its own for each, and the cut-in's delay wins when both apply. Otherwise the clip
  // plays out to its end first.
  if (hasCutIn() || isChange()) {
    co_await waitSeconds(hasCutIn() ? CUTIN_PLAY_START_TIME : RARITY_CHANGE_FX_TIME);
    co_return NextStep(STEP::GachaExtendEffect);
  }
  co_await until([this] { return !isDirectionPlaying(); });
  nextReveal();
}

// The cut-in holds the set still while its voice speaks.
Routine GachaResult::GachaExtendEffect() {
  const Ref<GachaRe_CutIn> cutin = GachaRe_CutIn::Instance();
  if (cutin->isValid()) {
    cutin->playAnim(GachaRe_CutIn::ANIM_TYPE::IN);
    co_await until([&] { return !cutin->isAnim(); });
    // Set only once the cut-in has come in. From here on nothing may wait on scaled time, which is
    // why the loop below counts frames and moves the cut-in by the real time passed.
    Time::set_scale(0);
    cutin->playAnim(GachaRe_CutIn::ANIM_TYPE::LOOP);
    cutin->playVoice();
    // The unit changes while the set stands still, and does nothing if the draw has no change.
    changeAfterGachaUnit();
    // The voice sets the length of the hold; with no voice playing, the loop ends at once and the
    // set goes on.
    while (cutin->isPlayVoice()) {
      co_await nextFrame();
      cutin->addAnimCurrentTime(Time::realDelta());
    }
    Time::set_scale(1);
    cutin->playAnim(GachaRe_CutIn::ANIM_TYPE::OUT);
  } else {
    // Without a cut-in the effect of the change comes with the swap, which runs inside this call.
    createChangeEffectFx(bind(this, &GachaResult::changeAfterGachaUnit));
  }
  if (isChange()) co_await until([this] { return m_direction_ref_obj.is_after; });
  // The step ends with the machine's own clip, whether or not it was held on the way.
  co_await until([this] { return !isDirectionPlaying(); });
  nextReveal();
}

Routine GachaResult::GetSingleEffect() {
  const std::optional<ResultData> result = GetResultData();
  // A draw with no result at this place has nothing to reveal and goes on to the list.
  if (!result) co_return NextStep(STEP::ShowResult);
  // The machine's effects go here for a single draw; a multiple draw keeps them until clearReveal.
  deleteEffectFx();
  deleteChangeEffectFx();
  GachaRe_CutIn::Instance()->setVisible(false);
  co_await playDirection(2);
  // One prize leaves nothing further to skip, so the button goes as the prize appears.
  skipButtonAnimation->replay(kSlideOut);
  showRewardIcon(*result);
  createGetEffectFx(*result);
  co_await until([&] { return !isIconPlaying(); });
  NextStep(STEP::GetSingleEnded);
}

Routine GachaResult::GetSingleEndedEffect() {
  // A tap may have cut the icon's entrance short, so its clip is brought to its end. The step then
  // rests, and the next tap leads to Character.
  rewardIconL->EndAnim();
  co_return;
}

Routine GachaResult::GetMultiPreparationEffect() {
  const std::optional<ResultData> result = GetResultData();
  if (!result) co_return NextStep(STEP::ShowResult);
  GachaRe_CutIn::Instance()->setVisible(false);
  // The machine opens for the first prize alone. For later ones the previous prize's effect and
  // icon have to be gone before the next is shown.
  if (m_play_count == 0) {
    co_await playDirection(2);
    createLineEffect(false);
  } else {
    deleteGetEffectFx();
    playIcon(ICON_ANIM::OUT);
    co_await until([&] { return !isIconPlaying(); });
  }
  NextStep(STEP::GetMultiOnce);
}

// Reached only from a preparation that found this result.
Routine GachaResult::GetMultiOnceEffect() {
  // value() throws if there is no result. A tap during the preparation also leads here, but the
  // preparation checks for the result before its first wait, so the check has been made by then.
  const ResultData result = GetResultData().value();
  showRewardIcon(result);
  createGetEffectFx(result);
  co_await until([&] { return !isIconPlaying(); });
  NextStep(STEP::GetMultiOnceEnded);
}

Routine GachaResult::GetMultiOnceEndedEffect() {
  rewardIconL->EndAnim();
  playIcon(ICON_ANIM::IN);
  // No hand-over here: the step rests until a tap moves it to Character.
  co_return;
}

// Reached only once the result in play has been revealed.
Routine GachaResult::PreCharacterEffect() {
  // A prize that is no new character skips the honor step as well, so any honors it brought stay
  // in the map for ShowResult to show at the end.
  if (!GetResultData().value().isNewCharacter()) co_return NextStep(STEP::GetEnd);
  deleteGetEffectFx();
  deleteLineEffect();
  playIcon(ICON_ANIM::OUT);
  co_await until([&] { return !isIconPlaying(); });
  hideRewardIcon();
  // Goes to the second routine of the same step, so OnClick still sees Character throughout.
  NextStep(STEP::Character, 1);
}

// A card or buddy that is new to the player steps forward with its words and its voice.
Routine GachaResult::CharacterEffect() {
  deleteGetEffectFx();
  deleteLineEffect();
  hideRewardIcon();
  GachaRe_Rarity::Instance()->inout(true, false);
  GachaRe_Chr::Instance()->inout(true, false);
  GachaRe_Chr::Instance()->playVoice();
  GachaRe_Buddy::Instance()->inout(true, false);
  GachaRe_Buddy::Instance()->playVoice();
  GachaRe_Comment::Instance()->inout(true, false);
  co_await until([&] { return !isCharacterAnim(); });
  // The rarity effect waits until the parts have stopped moving. The step then rests until a tap
  // leads to GetHonor.
  GachaRe_Rarity::Instance()->playFX();
}

Routine GachaResult::GetHonor() {
  // A tap may have come while the parts were still moving in, so they are put in place without
  // animation.
  charactersInout(true, true);
  const std::optional<ResultData> result = GetResultData();
  // With no honor to show, the routine ends and the step rests with the character in view until
  // the next tap.
  if (!result || !result->isHonor()) co_return;
  std::vector<int32_t> ids = takeHonors(*result);
  if (ids.empty()) co_return;
  // Keeps taps from moving the step on while the honor window is open; they count again once it
  // has closed.
  m_disable_click = true;
  co_await showHonors(std::move(ids));
  m_disable_click = false;
}

// The result's own honors leave the entry of its reward id, which goes with the last of them:
// another prize of the same id keeps its own for its reveal or for the list, and an honor that
// two prizes share is shown once.
std::vector<int32_t> GachaResult::takeHonors(const ResultData& result) {
  const auto found = m_honor_id_list.find(result.reward_info.reward_typeid);
  if (found == m_honor_id_list.end()) return {};
  std::vector<int32_t> taken;
  for (const int32_t id : result.honor_ids) {
    // With {7, 9} stored for two prizes holding {7} and {7, 9}, the first takes 7 and leaves 9.
    // The second finds 7 gone, takes 9, and the emptied entry is erased.
    if (std::erase(found->second, id) > 0) taken.push_back(id);
  }
  if (found->second.empty()) m_honor_id_list.erase(found);
  return taken;
}

// Taken by value, so the ids live in the coroutine's frame. The wall stands from before the window
// opens until it closes, and each one created here is cleared here.
Routine GachaResult::showHonors(std::vector<int32_t> ids) {
  ScreenEffectMgr::Instance()->createWall();
  Pending<> closed;
  HonorMgr::Instance()->OpenGetHonorWindow(std::move(ids), closed.resolver());
  co_await closed;
  ScreenEffectMgr::Instance()->clearCreateWall();
}

Routine GachaResult::CharacterEndedEffect() {
  hideRewardIcon();
  GachaRe_Rarity::Instance()->inout(false, false);
  GachaRe_Rarity::Instance()->deleteFX();
  GachaRe_Chr::Instance()->inout(false, false);
  GachaRe_Buddy::Instance()->inout(false, false);
  GachaRe_Comment::Instance()->inout(false, false);
  // The next prize must not start until the parts have left, as they are filled anew for it.
  co_await until([&] { return !isCharacterAnim(); });
  NextStep(STEP::GetEnd);
}

Routine GachaResult::GetEnd() {
  // Counts this prize as revealed, and is then the index of the next. In a draw of 10 the tenth
  // makes it 10, which is not below 10, so the list follows; a single draw goes to the list
  // whatever the count.
  ++m_play_count;
  NextStep(isMulti() && m_play_count < m_play_num ? STEP::GetMultiPreparation : STEP::ShowResult);
  co_return;
}

Routine GachaResult::ShowResult() {
  // A multiple draw comes here after its last reveal or a skip; a single draw after its first,
  // whatever else its reply holds.
  co_await until(
      [&] { return !isMulti() || m_play_num <= 1 || m_play_count >= m_play_num || m_is_skip; });
  co_await clearReveal();
  const auto& reply = m_gacha_mgr->gachaPlayReceiveData;
  tellOfWhatCameBeside();
  co_await showGetList();
  if (reply) ShowGiftItem(*reply);
  // The wall covers the wait for the gift dialog. It is cleared before showHonors, which puts up
  // its own.
  ScreenEffectMgr::Instance()->createWall();
  co_await until([&] { return !m_is_open_belt_window; });
  std::vector<int32_t> left;
  // What remains are honors whose prize was skipped, was not a new character, or had no reveal of
  // its own. The map is emptied in the same move, so none of them can be shown twice.
  for (const auto& [id, honors] : std::exchange(m_honor_id_list, {}))
    left.insert(left.end(), honors.begin(), honors.end());
  ScreenEffectMgr::Instance()->clearCreateWall();
  if (!left.empty()) co_await showHonors(std::move(left));
}

// The machine closes, and the reveal's characters, effects and buttons go.
Routine GachaResult::clearReveal() {
  co_await playDirection(3);
  GachaRe_Rarity::Instance()->inout(false, true);
  GachaRe_Rarity::Instance()->deleteFX();
  GachaRe_Chr::Instance()->inout(false, true);
  GachaRe_Buddy::Instance()->inout(false, true);
  GachaRe_Comment::Instance()->inout(false, true);
  deleteEffectFx();
  deleteChangeEffectFx();
  deleteGetEffectFx();
  GachaRe_CutIn::Instance()->setVisible(false);
  deleteLineEffect();
  // After a new character the icon is already hidden and has no exit to play; otherwise it leaves
  // with the skip button before being hidden.
  const bool is_icon_shown = rewardIconL->object()->activeSelf();
  if (is_icon_shown) playIcon(ICON_ANIM::OUT);
  skipButtonAnimation->replay(kSlideOut);
  co_await until([&] { return !isIconPlaying(); });
  hideRewardIcon();
}

// What went to the present box, the missions that moved on, and the automatic fusion's results.
void GachaResult::tellOfWhatCameBeside() {
  const auto& reply = m_gacha_mgr->gachaPlayReceiveData;
  const auto is_boxed = [](const ResultData& each) { return each.is_present_box; };
  if (std::ranges::any_of(m_result_data_list, is_boxed)) {
    // One card or buddy among the boxed prizes is enough for the character wording; the sphere
    // wording is for boxes without either.
    const bool is_character = std::ranges::any_of(m_result_data_list, [](const ResultData& each) {
      return each.is_present_box && (each.isCard() || each.isBuddy());
    });
    ShowSendPresentBoxInfo(!is_character);
  }
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance())
    missions->ShowProgressMissionMessage();
  if (reply) {
    // Held in a member so that it lives on after this function returns, until the next draw
    // replaces it.
    m_auto_fusion_executor = std::make_unique<AutoFusionResultExecutor>();
    m_auto_fusion_executor->execAutoFusionResult(reply->auto_fusion_result,
                                                 reply->auto_loveup_result, true, {});
  }
}

// The list of what was drawn slides in, with the side panel and the back button.
Routine GachaResult::showGetList() {
  GachaRe_Black::Instance()->inout(true, false);
  cardGetListAnimation->object()->setActive(true);
  cardGetListAnimation->replay(kListIn);
  sideObjectAnimation->object()->setActive(true);
  sideObjectAnimation->replay(kSlideIn);
  backButtonAnimation->object()->setActive(true);
  backButtonAnimation->replay(kSlideIn);
  // The hand-over waits for the list alone, so gifts and leftover honors come up over a list that
  // is in place.
  co_await animationEnded(cardGetListAnimation);
  GachaRe_Chr::Instance()->setVisible(false);
  GachaRe_Buddy::Instance()->setVisible(false);
}

// Notices

void GachaResult::ShowSendPresentBoxInfo(bool is_sphr) {
  const Ref<ui::cmn::CmnWindow06> window = presentBoxSendInfoWindow.get();
  // The window is prepared while loading; if it is not there, the notice is left out and the
  // results go on.
  if (!window) return;
  window->SetTitleText(StrTable::format(StrTable::GACHA, kNoticeTexts, 10));
  window->SetBodyText(StrTable::format(StrTable::GACHA, kNoticeTexts, is_sphr ? 12 : 11));
  window->SetCenterButtonText(StrTable::format(StrTable::COMMON, 0, 12));
  window->SetAutoClose(true);
  PopupUIMgr::Instance()->add(window->object(), PopupUIMgr::KIND::NORMAL, false);
}

void GachaResult::ShowGiftItem(const GachaPlay2ReceiveData& receive_data) {
  // With no gifts the flag stays down, so ShowResult does not wait for a dialog.
  if (receive_data.gift_direct.empty() && receive_data.gift_present.empty()) return;
  // Raised before the dialog opens, so that a close reported from within the call would still
  // lower it.
  m_is_open_belt_window = true;
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::GACHA, kNoticeTexts, 2),
                                        bind(this, [this] { m_is_open_belt_window = false; }));
}

// Input

void GachaResult::OnClick() {
  if (m_disable_click) return;
  // A tap can stop GachaExtendEffect while it holds the time at zero, and its own line that
  // restores the time would then not run.
  Time::set_scale(1);
  stopVoices();
  switch (m_step) {
    case STEP::GachaEffect:
      // A tap shortens the opening but does not drop a pending cut-in or change; a second tap, in
      // the extend step, goes on to the prizes.
      if (hasCutIn() || isChange()) return NextStep(STEP::GachaExtendEffect);
      return nextReveal();
    case STEP::GachaExtendEffect: return nextReveal();
    case STEP::GetSingle: return NextStep(STEP::GetSingleEnded);
    case STEP::GetMultiPreparation: return NextStep(STEP::GetMultiOnce);
    case STEP::GetMultiOnce: return NextStep(STEP::GetMultiOnceEnded);
    case STEP::GetSingleEnded:
    // These steps have no hand-over of their own, so this tap is the way on.
    case STEP::GetMultiOnceEnded: return NextStep(STEP::Character);
    case STEP::Character:
      // While the prize icon is still leaving, the character has not come in yet, and the tap is
      // ignored.
      if (!isIconPlaying()) NextStep(STEP::GetHonor);
      return;
    case STEP::GetHonor: return NextStep(STEP::CharacterEnded);
    case STEP::CharacterEnded: return NextStep(STEP::GetEnd);
    // Loading and the finished list take no taps here.
    default: return;
  }
}

void GachaResult::OnSkipButton() {
  Time::set_scale(1);
  stopVoices();
  // The first press sets the flag and later ones do nothing. In a multiple draw the flag also lets
  // ShowResult pass its wait: after 3 of 10 prizes the count alone would hold it.
  if (std::exchange(m_is_skip, true)) return;
  if (isMulti()) return NextStep(STEP::ShowResult);
  // A single draw still shows its one prize; the skip leaves out just the machine's opening.
  if (isSingle()) NextStep(STEP::GetSingle);
}

void GachaResult::notifyBack() {
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  // An open detail window takes the back key for itself, so one press does not also leave the
  // scene.
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::Instance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  // The scene can be left once the results are listed, not during the reveal.
  if (m_step == STEP::ShowResult || m_step == STEP::Ended) BackPrevScene();
}

void GachaResult::BackPrevScene() { sceneMgr().pop(true); }

void GachaResult::OnDetailButton(int32_t index) {
  const std::optional<ResultData> result = GetResultData(index);
  if (!result) return;
  if (result->isCard()) {
    // A card whose rarity_plus is GREEN opens with the alchemist dravel and job types; others pass
    // the null values.
    const bool is_alchemist = result->card_csv->rarity_plus == toInt(RARITYPLUS::GREEN);
    const auto card = CardUtility::GetCardInfoFromID(
        result->uniqid, result->reward_info.reward_typeid, CardUtility::Place::Anywhere);
    const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
    // A card that cannot be found among the player's cards has no details to open.
    if (!card || !info) return;
    info->set(card, {.is_new = result->is_new,
                     .dravel_type = is_alchemist ? DRAVEL_TYPE::ALCHEMIST : DRAVEL_TYPE::NULL_,
                     .job_type = is_alchemist ? JOB_TYPE::ALCHEMIST : JOB_TYPE::NULL_});
    using Info = ui::cardinfo::CardInfoWindow;
    info->open({.decidebtn_type = Info::DECIDEBTN_TYPE::FUSION,
                .backbtn_type = Info::BACKBTN_TYPE::CLOSE});
    return;
  }
  // Every owned sphere offers its details in the list, so a plain one opens them as a chalice
  // does.
  if (result->isSphr()) {
    if (const auto sphere = ui::sphrinfo::SphrInfoScene::Instance())
      sphere->Open(cardMgr().GetSphereInfo(result->uniqid), false, result->is_new);
    return;
  }
  if (result->isBuddy()) {
    if (const auto buddy = ui::buddyinfo::BuddyInfoScene::Instance())
      buddy->Open(cardMgr().GetBuddyInfo(result->uniqid), false, result->is_new);
  }
}

void GachaResult::OnAgainButton() {
  // Initialize has put the freshest offer into lastPlayGachaInfo. The answer comes back through
  // the handlers bound in PreStart.
  gachaExecutor->ExecGacha(&gachaSelector, *m_gacha_mgr->lastPlayGachaInfo,
                           GachaExecutor::ExecutionType::GachaResult);
}

// The next reveal runs in this same scene, once the change to it has faded out and in.
void GachaResult::OnGachaPlayReceive(const GachaPlay2ReceiveData& receive_info) {
  GachaRe_Black::Instance()->inout(false, false);
  cardGetListAnimation->object()->setActive(false);
  cardGetListAnimation->replay(kListOut);
  sideObjectAnimation->replay(kSlideOut);
  backButtonAnimation->replay(kSlideOut);
  // The list is replaced here, but the counters and the cells wait for Initialize at the next
  // fade-in.
  m_result_data_list = CreateResultDataList(receive_info);
  gachaSelector.Initialize(&m_gacha_mgr->gachaPlayReceiveData->gacha_list);
  // The draw may have been asked for from the card window, which must not stay open over the next
  // reveal.
  if (const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance())
    info->close();
  // The way back still leads to where the first draw began.
  sceneMgr().setNextSceneID(SCENE_GACHARESULT,
                            {.preCreateSceneCB = &downloadsIdle, .is_clear_stack = false});
}

namespace ui::gacha {

REGISTER_COMPONENT(GachaRe_RewardPicker);
REGISTER_COMPONENT(GachaRe_RewardPickerItem);

// A spare cell past the last result takes its own index and finds nothing.
void GachaRe_RewardPicker::applyScroll() {
  updateScrollBar();
  if (m_items.empty()) return;
  // A cell whose index is still in view keeps its content and is just moved. With five cells on 0
  // to 4 in one column, scrolling by one wants 1 to 5: cells 1 to 4 stay, and the cell on 0 is
  // freed and takes 5.
  std::vector<ItemInfo> wanted = wantedItemInfos();
  std::vector<Ref<common::IndexedItem>> free_cells;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Ref<common::IndexedItem> cell = itemAt(i);
    const auto kept = std::ranges::find(wanted, cell->index(), &ItemInfo::index);
    if (kept == wanted.end()) {
      free_cells.push_back(cell);
      continue;
    }
    moveTo(*cell, *kept);
    // Taking the entry out leaves just the indices still without a cell, and keeps two cells with
    // the same index from both claiming it. The iterator is invalid from here on.
    wanted.erase(kept);
  }
  for (const Ref<common::IndexedItem>& cell : free_cells) {
    if (wanted.empty()) return;
    // The new index goes in before the move, because moveTo notifies the cell.
    cell->set_index(wanted.front().index);
    moveTo(*cell, wanted.front());
    wanted.erase(wanted.begin());
  }
}

std::vector<GachaRe_RewardPicker::ItemInfo> GachaRe_RewardPicker::wantedItemInfos() const {
  const glm::ivec2 first = windowStartOf({m_item_index_x, m_item_index_y});
  const Vec3 offset = Vec3(m_patting + m_base_pos, 0) + getScrollPos();
  std::vector<ItemInfo> wanted;
  // Cells fill the window row by row. With 2 columns shown of 2 and a window starting at row 3, p
  // = 3 gives column 1 and row 4, so index 9. The count of columns shown must not be zero.
  for (int32_t p = 0; p < std::ssize(m_items); ++p) {
    const int32_t column = first.x + p % m_item_show_count_x;
    const int32_t row = first.y + p / m_item_show_count_x;
    wanted.emplace_back(row * m_item_count_x + column,
                        Vec3(column * m_im_w, -row * m_im_h, 0) + offset);
  }
  return wanted;
}

void GachaRe_RewardPicker::moveTo(common::IndexedItem& item, const ItemInfo& info) {
  item.set_pos(info.pos);
  item.notifyScroll();
}

int32_t GachaRe_RewardPickerItem::sphereTier(RARITY rarity) {
  switch (rarity) {
    case RARITY::NORMAL: return 1;
    case RARITY::RARE: return 2;
    case RARITY::QUORVEXRARE: return 3;
    // Zero also serves a sphere without a master row, which showSphere passes in as NULL_.
    default: return 0;
  }
}

// The three icons load side by side; the last to arrive, in whichever order, fills the cell.
void GachaRe_RewardPickerItem::onFirstFrame() {
  DynamicPickerItem::onFirstFrame();
  // Set before the first request, so an icon that arrives at once cannot bring the count to zero
  // while others have yet to be asked for.
  m_pending_icons = 3;
  createIcon("Card/Card20_00", m_card_grp.link_icon, m_card_grp.icon, true);
  createIcon("Sphere/Sphere20_00", m_sphere_grp.link_icon, m_sphere_grp.icon, true);
  // The buddy's icon is not replaced: if the cell already has one it stays, and the newly made one
  // is destroyed on arrival.
  createIcon("Buddy/Buddy20_00", m_buddy_grp.link_icon, m_buddy_grp.icon, false);
}

template <class Icon>
void GachaRe_RewardPickerItem::createIcon(std::string_view name, const Ref<SceneObject>& link,
                                          Ref<Icon>& icon, bool replace) {
  // Whatever icon of the kind is already in the group's slot goes, be it one that came with the
  // cell or one that it made; the item face's reward icon makes pictures of its own elsewhere, and
  // a copied cell's field may still name the original's icon, which stays.
  if (replace) {
    // Cleared even when there is no link, because the arrival below keeps a new icon only if this
    // field is empty.
    icon = nullptr;
    if (link) {
      for (const Ref<Icon>& found : link->getComponentsInChildren<Icon>(Search::All))
        destroy(found->object());
    }
  }
  UIMgr::create2DAsync(name, Placement(link),
                       bind(this,
                            [this, &icon](Ref<SceneObject> made) {
                              // A template that fails still counts; one that comes when the
                              // group has its icon already is not needed.
                              if (made && icon) {
                                destroy(made);
                              } else if (made) {
                                icon = made->getComponent<Icon>();
                                if (icon) icon->set_viewMode(common::IconViewMode::None);
                              }
                              iconArrived();
                            }),
                       this);
}

void GachaRe_RewardPickerItem::iconArrived() {
  // The cell is filled when the count reaches zero, so the show functions find whichever icons
  // could be made.
  if (--m_pending_icons != 0) return;
  // The index is recorded as shown only if a result was found for it.
  if (updateItem()) m_old_index = m_index;
}

void GachaRe_RewardPickerItem::onDestroyed() {
  for (const Ref<SceneObject> icon :
       {m_card_grp.icon ? m_card_grp.icon->object() : Ref<SceneObject>(),
        m_sphere_grp.icon ? m_sphere_grp.icon->object() : Ref<SceneObject>(),
        m_buddy_grp.icon ? m_buddy_grp.icon->object() : Ref<SceneObject>()}) {
    // An icon that was never made has a null entry in this list. The fields are cleared after the
    // loop, and the base class goes last.
    if (icon) destroy(icon);
  }
  m_card_grp.icon = nullptr;
  m_sphere_grp.icon = nullptr;
  m_buddy_grp.icon = nullptr;
  DynamicPickerItem::onDestroyed();
}

void GachaRe_RewardPickerItem::hideGroups() {
  // Cells are reused for other kinds of prize, so all groups go off before one is shown. The
  // material group is an extra that a card or an item may switch on beside its own.
  for (const Ref<SceneObject>& group :
       {m_card_grp.obj, m_sphere_grp.obj, m_buddy_grp.obj, m_item_grp.obj, m_material_grp.obj})
    group->setActive(false);
}

void GachaRe_RewardPickerItem::hideNote() {
  // A cell shows the note, the details button or neither, but not both; these two functions and
  // the owned branches keep to that.
  m_text_lbl->object()->setActive(false);
  m_detail_btn->setActive(false);
}

void GachaRe_RewardPickerItem::showNote(std::string_view note) {
  m_text_lbl->set_text(note);
  m_text_lbl->object()->setActive(true);
  m_detail_btn->setActive(false);
}

bool GachaRe_RewardPickerItem::updateItem() {
  // The leading :: reaches the scene class outside this namespace. The result is a copy, and the
  // return value tells the caller whether the cell has one.
  const auto result = ::GachaResult::Instance()->GetResultData(m_index);
  hideGroups();
  // A cell past the last result shows nothing of the result it showed before.
  if (!result) {
    for (const Ref<Label>& label :
         {m_card_grp.name_lbl, m_sphere_grp.name_lbl, m_buddy_grp.name_lbl, m_item_grp.name_lbl,
          m_item_grp.num_lbl, m_text_lbl})
      label->set_text("");
    m_text_lbl->object()->setActive(false);
    m_detail_btn->setActive(false);
    return false;
  }
  switch (result->reward_info.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: showCard(*result); break;
    case REWARD_TYPE::SPHR: showSphere(*result); break;
    case REWARD_TYPE::BUDDY: showBuddy(*result); break;
    default: showItem(*result);
  }
  return true;
}

void GachaRe_RewardPickerItem::showCard(const GachaResultData& result) {
  m_card_grp.obj->setActive(true);
  const int32_t cardid = result.reward_info.reward_typeid;
  // The icon is null if its template failed to load; the rest of the cell is filled all the same.
  if (m_card_grp.icon) {
    m_card_grp.icon->object()->setActive(true);
    m_card_grp.icon->setDataFromID(cardid);
    m_card_grp.icon->set_viewMode(common::IconViewMode::None);
    m_card_grp.icon->setNewIconVisible(result.is_new);
    m_card_grp.icon->setCardNum(result.num);
  }
  const auto& row = result.card_csv;
  m_card_grp.name_lbl->set_text(row ? row->name : "");
  // Without a master row the rarity sprite keeps its look.
  if (row) {
    // The name is built in two parts: rarity 5 with limit count 2 joins the rarity text for 5 and
    // the limit text for 2, while limit count 0 adds nothing.
    std::string sprite = formatText(RARITY_SPRITE_FMT, row->rarity);
    if (row->limit_count > 0) sprite += formatText(LIMIT_SPRITE_FMT, row->limit_count);
    m_card_grp.rarity_spr->set_spriteName(sprite);
  }

  // A card used up by automatic fusion has no level or figures to show, so the cell tells of the
  // fusion instead. Only a stack shows how many were used.
  if (result.auto_fusion_used_num > 0) {
    m_card_grp.status_set_obj->setActive(false);
    m_card_grp.lv->object()->setActive(false);
    m_material_grp.obj->setActive(true);
    const bool stacked = result.reward_info.type == REWARD_TYPE::CARD_STACK;
    if (stacked) {
      m_material_grp.num_lbl->set_text(
          StrTable::format(StrTable::COMMON, 10, 0, result.auto_fusion_used_num));
    }
    m_material_grp.num_obj->setActive(stacked);
    return showNote(StrTable::format(StrTable::AUTO_FUSION, 20, 0));
  }
  // A stack card has no copy of its own, so it counts as held with uniqid 0 and is looked up by
  // card id. Any other card with uniqid 0 is not held and gets the note.
  const bool is_held = result.uniqid != 0 || cardMgr().isStackCard(cardid);
  const auto owned = is_held ? CardUtility::GetCardInfoFromID(result.uniqid, cardid) : nullptr;
  if (!owned) {
    m_card_grp.status_set_obj->setActive(false);
    m_card_grp.lv->object()->setActive(false);
    // One that the box should hold and does not shows no figures, and no note.
    if (!is_held) return showNote(StrTable::format(StrTable::COMMON, 11, 0));
    return hideNote();
  }
  // The figures come from the player's own copy, not from the master row.
  m_card_grp.hp_lbl->set_text(std::to_string(owned->hp));
  m_card_grp.atk_lbl->set_text(std::to_string(owned->atkp));
  m_card_grp.int_lbl->set_text(std::to_string(owned->intp));
  m_card_grp.mnd_lbl->set_text(std::to_string(owned->mndp));
  m_card_grp.lv->SetNumbers(owned->lv, owned->lv_max);
  m_card_grp.status_set_obj->setActive(true);
  m_card_grp.lv->object()->setActive(true);
  m_detail_btn->setActive(true);
  m_text_lbl->object()->setActive(false);
}

void GachaRe_RewardPickerItem::showSphere(const GachaResultData& result) {
  m_sphere_grp.obj->setActive(true);
  const int32_t sphrid = result.reward_info.reward_typeid;
  if (m_sphere_grp.icon) {
    m_sphere_grp.icon->object()->setActive(true);
    m_sphere_grp.icon->setDataFromID(sphrid);
    m_sphere_grp.icon->set_viewMode(common::IconViewMode::None);
    m_sphere_grp.icon->setNewIconVisible(result.is_new);
  }
  const auto& row = result.sphr_csv;
  m_sphere_grp.name_lbl->set_text(row ? row->name : "");
  m_sphere_grp.rarity_spr->set_spriteName(
      formatText(SPHERE_RARITY_SPRITE_FMT, sphereTier(row ? RARITY(row->rarity) : RARITY::NULL_)));
  m_sphere_grp.over_power->set(row, SPHERE_OVER_POWER_FMT);
  const auto owned = result.uniqid != 0 ? cardMgr().GetSphereInfo(result.uniqid) : nullptr;
  if (!owned) {
    m_sphere_grp.info_lbl->object()->setActive(false);
    m_sphere_grp.lv->object()->setActive(false);
    // Uniqid 0 means the sphere was not given directly, which the note explains. One given but not
    // found in the box shows neither note nor button.
    if (result.uniqid == 0) return showNote(StrTable::format(StrTable::COMMON, 11, 0));
    return hideNote();
  }
  // Without a master row the level stands in for its own maximum, so level 7 shows as 7 of 7.
  m_sphere_grp.lv->SetNumbers(owned->lv, row ? row->max_level : owned->lv);
  m_sphere_grp.info_lbl->set_text(StrTable::format(StrTable::GACHA, 25, 0));
  m_sphere_grp.info_lbl->object()->setActive(true);
  m_sphere_grp.lv->object()->setActive(true);
  m_detail_btn->setActive(true);
  m_text_lbl->object()->setActive(false);
}

void GachaRe_RewardPickerItem::showBuddy(const GachaResultData& result) {
  m_buddy_grp.obj->setActive(true);
  const int32_t buddyid = result.reward_info.reward_typeid;
  if (m_buddy_grp.icon) {
    m_buddy_grp.icon->object()->setActive(true);
    m_buddy_grp.icon->setDataFromID(buddyid);
    m_buddy_grp.icon->set_viewMode(common::IconViewMode::None);
    m_buddy_grp.icon->setNewIconVisible(result.is_new);
  }
  const auto& row = result.buddy_csv;
  m_buddy_grp.name_lbl->set_text(row ? row->name : "");
  // The buddy borrows the sphere's display with a fixed type and tier, so its limit count alone
  // makes the difference; a missing row counts as 0.
  m_buddy_grp.over_power->set(SPHR_TYPE::CHALICE, toInt(RARITY::NORMAL), row ? row->limit_count : 0,
                              BUDDY_OVER_POWER_FMT);
  const auto owned = result.uniqid != 0 ? cardMgr().GetBuddyInfo(result.uniqid) : nullptr;
  if (!owned) {
    m_buddy_grp.lv->object()->setActive(false);
    if (result.uniqid == 0) return showNote(StrTable::format(StrTable::COMMON, 11, 0));
    return hideNote();
  }
  // As with spheres, a missing row makes the current level its own maximum.
  m_buddy_grp.lv->SetNumbers(owned->lv, row ? row->lv_max : owned->lv);
  m_buddy_grp.lv->object()->setActive(true);
  m_detail_btn->setActive(true);
  m_text_lbl->object()->setActive(false);
}

void GachaRe_RewardPickerItem::showItem(const GachaResultData& result) {
  m_item_grp.obj->setActive(true);
  const proto::RewardInfo& reward = result.reward_info;
  m_item_grp.name_lbl->set_text(Reward::getName(reward));
  // An item used by the automatic love-up shows the note and the number used in place of its
  // description. The number drawn appears below in both cases.
  if (result.auto_loveup_used_num < 1) {
    m_item_grp.info_lbl->set_text(Reward::getDescription(reward));
    m_item_grp.info_lbl->object()->setActive(true);
    m_text_lbl->object()->setActive(false);
  } else {
    m_text_lbl->set_text(StrTable::format(StrTable::AUTO_FUSION, 20, 1));
    m_text_lbl->object()->setActive(true);
    m_material_grp.num_lbl->set_text(
        StrTable::format(StrTable::COMMON, 10, 0, result.auto_loveup_used_num));
    m_item_grp.info_lbl->object()->setActive(false);
    m_material_grp.obj->setActive(true);
    m_material_grp.num_obj->setActive(true);
  }
  // Items have no details to open, whichever branch was taken.
  m_detail_btn->setActive(false);
  m_item_grp.icon->setReward(reward, false, false);
  m_item_grp.num_lbl->set_text(StrTable::format(StrTable::COMMON, 10, 0, reward.num));
}

}  // namespace ui::gacha
