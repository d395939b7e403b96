#include "gacha/result/gacha_result.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_data.h"
#include "assets/file_loader.h"
#include "collection/cardinfo/card_info_window.h"
#include "fx/game/effect_mgr.h"
#include "gacha/gacha_mgr.h"
#include "gacha/lineup/reward_names.h"
#include "shared/masterdata/card_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

using proto::GachaPlay2ReceiveData;
using STEP = GachaResult::STEP;
using RENDITION = scene::SimpleSceneMgr::RENDITION;

REGISTER_COMPONENT(GachaResult);

namespace {

constexpr char kSlideIn[] = "Cmn_Std_In02_00";
constexpr char kSlideOut[] = "Cmn_Std_Out02_00";
constexpr char kListIn[] = "Cmn_Std_In04_00";
constexpr char kIconIn[] = "Cmn_Pop_In_00";
constexpr char kLegendFx[] = "ef_Cmn_Gacha2D08";
constexpr char kLegendAfterFx[] = "ef_Cmn_Gacha2DAfter08";
constexpr char kChangeFx[] = "ef_Cmn_GachaChange00";
constexpr float kOpeningSeconds = 1.2f;
constexpr float kRarityChangeSeconds = 1.6f;
constexpr int32_t kMostLimitMarks = 3;
constexpr int32_t kRarityTexts = 130;
constexpr int32_t kResultTexts = 200;
constexpr int32_t kProgressText = 25;
constexpr int32_t kGiftTexts = 24;
constexpr int32_t kGiftText = 2;
// By the rarity, from RARE on.
constexpr std::array<std::string_view, 6> kRarityFx = {
    "ef_Cmn_RarerityRare{0:d2}",    "ef_Cmn_RareritySuper{0:d2}",    "ef_Cmn_RarerityUltra{0:d2}",
    "ef_Cmn_RarerityQuorvex{0:d2}", "ef_Cmn_RarerityMQuorvex{0:d2}", "ef_Cmn_RarerityLegend{0:d2}"};

bool downloadsIdle() {
  return ServiceLocator<FileLoader>::getInstance() && !fileLoader().isDownloading();
}

}  // namespace

std::vector<GachaResult::ResultData> GachaResult::CreateResultDataList(
    const GachaPlay2ReceiveData& reply) {
  std::vector<ResultData> list;
  for (size_t i = 0; i < reply.rewards.size(); ++i) {
    const proto::ResultRewardInfo& result = reply.rewards[i];
    // What went to the present box is revealed like the rest, but owns nothing yet.
    const int32_t add_type = i < reply.reward_adds.size() ? reply.reward_adds[i] : 0;
    if (add_type != 0 && add_type != 1) continue;
    const bool is_direct = add_type == 0;
    using enum REWARD_TYPE;
    const bool is_card = result.reward.type == CARD || result.reward.type == CARD_STACK;
    list.push_back({.uniqid = is_direct && !result.uniqid.empty() ? result.uniqid.front() : 0,
                    .reward_info = result.reward,
                    .num = result.reward.num,
                    .is_new = result.is_new != 0,
                    .is_present_box = !is_direct,
                    .auto_fusion_used_num = is_direct ? result.auto_fusion_used : 0,
                    .auto_loveup_used_num = is_direct ? result.auto_loveup_used : 0,
                    .card_csv = is_card ? CardDataContainer::Instance()->getCardCsvData(
                                              result.reward.reward_typeid)
                                        : nullptr});
  }
  return list;
}

std::optional<GachaResult::ResultData> GachaResult::GetResultData(int32_t index) const {
  if (index < 0 || index >= resultCount()) return std::nullopt;
  return m_result_data_list.at(index);
}

void GachaResult::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  // TODO(LineupSl): append "LineupSl", then "SphereInfo" and "BuddyInfo", each active; PostStart
  // puts "SphereInfo" at z -50 as it does "CardInfo".
}

Routine GachaResult::PreStart() {
  m_gacha_mgr = ServiceLocator<GachaMgr>::Instance();
  gachaExecutor = std::make_unique<GachaExecutor>();
  gachaExecutor->onGachaReceiveFunc += bind(this, &GachaResult::OnGachaPlayReceive);
  if (m_gacha_mgr->gachaPlayReceiveData) {
    m_result_data_list = CreateResultDataList(*m_gacha_mgr->gachaPlayReceiveData);
    gachaSelector.Initialize(m_gacha_mgr->gachaPlayReceiveData->gacha_list);
  }
  co_await nextFrame();
}

Routine GachaResult::PostStart() {
  sceneMgr().rendition_e_start_callback += bind(this, [this] {
    if (std::exchange(m_is_again, false)) Initialize();
  });
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  Initialize();
  co_await nextFrame();
}

void GachaResult::onDestroyed() {
  sceneMgr().rendition_e_start_callback.removeAll(this);
  gachaExecutor.reset();
  deleteEffects();
  stopVoice();
  if (sceneMgr().next_scene_id() != SCENE_GACHA) ServiceLocator<GachaMgr>::delete_();
  TPlacedSingleton::onDestroyed();
}

// The start of one arrival: the first, and each after a draw made here.
void GachaResult::Initialize() {
  m_is_skip = false;
  m_play_num = resultCount();
  m_play_count = 0;
  const auto& last = m_gacha_mgr->lastPlayGachaInfo;
  const proto::GachaInfo* offered =
      last ? gachaSelector.FindGachaInfoFromGachaID(last->gachaid) : nullptr;
  againButtonObject->setActive(offered != nullptr);
  if (offered) m_gacha_mgr->lastPlayGachaInfo = *offered;
  showHoldings();
  cardGetListAnimation->object()->setActive(false);
  backButtonAnimation->object()->setActive(false);
  skipButtonAnimation->object()->setActive(false);
  commentObject->setActive(false);
  tapCatcher->setActive(true);
  NextStep(STEP::Initialize);
  gachaExecutor->Initialize();
  startRoutine(LoadResources());
}

void GachaResult::showHoldings() {
  const auto is_kind = [this](REWARD_TYPE type) {
    return std::ranges::any_of(m_result_data_list, [type](const ResultData& each) {
      return each.reward_info.type == type;
    });
  };
  haveInfo->SetDispHaveType(std::ranges::any_of(m_result_data_list, &ResultData::isCard),
                            is_kind(REWARD_TYPE::SPHR), is_kind(REWARD_TYPE::BUDDY));
  if (const auto& last = m_gacha_mgr->lastPlayGachaInfo)
    haveInfo->SetPayType(last->pay_type, last->pay_typeid);
  const auto& reply = m_gacha_mgr->gachaPlayReceiveData;
  if (reply && reply->user) haveInfo->UpdateDisp(*reply->user);
}

bool GachaResult::isMulti() const { return gacha::GachaDefs::isGachaPlayMulti(); }

void GachaResult::NextStep(STEP next_step, int32_t next_substep) {
  StopEffectFunc();
  m_step = next_step;
  m_substep = next_substep;
  m_running = startRoutine(runStep(next_step));
}

Routine GachaResult::runStep(STEP step) {
  switch (step) {
    case STEP::GachaEffect: return GachaEffect();
    case STEP::GetSingle: return GetOneEffect(STEP::GetSingleEnded);
    case STEP::GetMultiOnce: return GetOneEffect(STEP::GetMultiOnceEnded);
    case STEP::GetMultiPreparation: return GetOneEffect(STEP::GetMultiOnceEnded);
    case STEP::Character: return PreCharacterEffect();
    case STEP::CharacterEnded: return CharacterEndedEffect();
    case STEP::ShowResult: return ShowResult();
    case STEP::GetEnd: {
      ++m_play_count;
      const bool is_more = isMulti() && m_play_count < m_play_num;
      NextStep(is_more ? STEP::GetMultiPreparation : STEP::ShowResult);
      return []() -> Routine { co_return; }();
    }
    default: return []() -> Routine { co_return; }();
  }
}

Routine GachaResult::LoadResources() {
  bool is_ready = false;
  rewardIconL->initialize([&is_ready] { is_ready = true; });
  co_await until([&] { return is_ready; });
  rewardIconAnimation->object()->setActive(false);
  co_await until([&] { return downloadsIdle(); });
  NextStep(STEP::GachaEffect);
}

// The opening: grander for a higher expectancy, and with a change of colour for one that rises.
Routine GachaResult::GachaEffect() {
  skipButtonAnimation->object()->setActive(true);
  skipButtonAnimation->play(kSlideIn);
  const auto after = gacha::GachaDefs::getGachaEffectExpectancy(true);
  const bool is_change = gacha::GachaDefs::isGachaEffectChange();
  deleteEffects();
  if (after == GACHA_EXPECTANCY::LEGEND) {
    m_effect_fx2d = EffectMgr::Instance()->create2D(is_change ? kLegendAfterFx : kLegendFx,
                                                    Global::ANCHOR::C, Global::LAYER::N);
  }
  co_await waitSeconds(kOpeningSeconds);
  if (is_change) {
    m_effect_fx2d = EffectMgr::Instance()->create2D(kChangeFx, Global::ANCHOR::C, Global::LAYER::N);
    co_await waitSeconds(kRarityChangeSeconds);
  }
  NextStep(isMulti() ? STEP::GetMultiPreparation : STEP::GetSingle);
}

Routine GachaResult::GetOneEffect(STEP ended) {
  const std::optional<ResultData> result = GetResultData(m_play_count);
  if (!result) {
    NextStep(STEP::ShowResult);
    co_return;
  }
  if (ended == STEP::GetSingleEnded || m_play_count == 0) skipButtonAnimation->play(kSlideIn);
  showReward(*result);
  co_await until([&] { return !rewardIconAnimation->isPlaying(); });
  m_step = ended;
}

void GachaResult::showReward(const ResultData& result) {
  rewardIconAnimation->object()->setActive(true);
  rewardIconL->object()->setActive(true);
  rewardIconL->setGachaResult(result.reward_info, result.isCard(), result.is_new);
  rewardNameLabel->set_text(gacha::rewardName(result.reward_info));
  const RARITY rarity = gacha::rewardRarity(result.reward_info);
  rewardRarityLabel->set_text(rarity == RARITY::NULL_
                                  ? ""
                                  : StrTable::format(StrTable::GACHA, kRarityTexts, toInt(rarity)));
  progressLabel->set_text(
      StrTable::format(StrTable::GACHA, kResultTexts, kProgressText, m_play_count + 1, m_play_num));
  rewardIconAnimation->replay(kIconIn);
  createGetEffectFx(result);
}

void GachaResult::createGetEffectFx(const ResultData& result) {
  if (m_get_fx) destroy(std::exchange(m_get_fx, nullptr));
  int32_t number = 1;
  int32_t limit = 0;
  if (result.card_csv) {
    number = std::clamp(toInt(result.card_csv->rarity), 1, 8);
    limit = std::clamp(result.card_csv->limit_count, 0, kMostLimitMarks);
  }
  m_get_fx =
      EffectMgr::Instance()->create2D(formatText("ef_Exp_CardGet{0:d2}_{1:d2}", number, limit),
                                      Global::ANCHOR::C, Global::LAYER::N);
}

void GachaResult::deleteEffects() {
  if (m_rarity_fx) destroy(std::exchange(m_rarity_fx, nullptr));
  if (m_effect_fx2d) destroy(std::exchange(m_effect_fx2d, nullptr));
  if (m_get_fx) destroy(std::exchange(m_get_fx, nullptr));
}

// A card that is new to the player steps forward: its words, its voice and its rarity's glow.
Routine GachaResult::PreCharacterEffect() {
  const std::optional<ResultData> result = GetResultData(m_play_count);
  if (!result || !result->isNewCharacter()) {
    NextStep(STEP::GetEnd);
    co_return;
  }
  const CardCsvData& card = *result->card_csv;
  const std::string comment = card.GetComment(CardCsvData::COMMENT_TYPE::GACHA);
  commentObject->setActive(!comment.empty());
  commentLabel->set_text(comment);
  stopVoice();
  m_voice = Sound::onShotVoice(card.GetVoiceID(CardCsvData::VOICE_TYPE::GREETING), 1.0f);
  if (m_rarity_fx) destroy(std::exchange(m_rarity_fx, nullptr));
  const int32_t index = toInt(card.rarity) - toInt(RARITY::RARE);
  if (index >= 0 && index < std::ssize(kRarityFx)) {
    m_rarity_fx = EffectMgr::Instance()->create2D(
        formatText(kRarityFx.at(index), std::clamp(card.limit_count, 0, kMostLimitMarks)),
        Global::ANCHOR::T, Global::LAYER::N_FX);
  }
}

Routine GachaResult::CharacterEndedEffect() {
  commentObject->setActive(false);
  if (m_rarity_fx) destroy(std::exchange(m_rarity_fx, nullptr));
  NextStep(STEP::GetEnd);
  co_return;
}

void GachaResult::stopVoice() {
  if (m_voice) std::exchange(m_voice, nullptr)->release();
}

// Fewer rewards than a row holds stand in the middle of the box, not in its corner.
void GachaResult::centreFewRewards() {
  constexpr int32_t kColumns = 5;
  constexpr float kViewWidth = 900;
  constexpr float kItemWidth = 164;
  constexpr float kGap = 14;
  // Sideways only: lower, the view would lie over the buttons below the box.
  const Ref<SceneObject> list = cardGetList->object();
  if (!m_list_home) m_list_home = list->localPosition();
  Vec3 at = *m_list_home;
  if (m_play_num > 0 && m_play_num < kColumns) {
    const auto count = static_cast<float>(m_play_num);
    at.x += (kViewWidth - (count * kItemWidth + (count - 1) * kGap)) / 2;
  }
  list->set_localPosition(at);
}

Routine GachaResult::ShowResult() {
  deleteEffects();
  stopVoice();
  commentObject->setActive(false);
  tapCatcher->setActive(false);
  rewardIconAnimation->object()->setActive(false);
  skipButtonAnimation->play(kSlideOut);
  if (const auto& reply = m_gacha_mgr->gachaPlayReceiveData) {
    m_auto_fusion_executor = std::make_unique<AutoFusionResultExecutor>();
    m_auto_fusion_executor->execAutoFusionResult(reply->auto_fusion_result,
                                                 reply->auto_loveup_result, true, {});
  }
  cardGetListAnimation->object()->setActive(true);
  cardGetList->setItemCount(m_play_num, true);
  cardGetList->setItemIndex(0, false);
  cardGetList->updateItems();
  centreFewRewards();
  cardGetListAnimation->play(kListIn);
  backButtonAnimation->object()->setActive(true);
  backButtonAnimation->play(kSlideIn);
  if (m_gacha_mgr->gachaPlayReceiveData) ShowGiftItem(*m_gacha_mgr->gachaPlayReceiveData);
  co_return;
}

void GachaResult::ShowGiftItem(const GachaPlay2ReceiveData& receive_data) {
  if (receive_data.gift_direct.empty() && receive_data.gift_present.empty()) return;
  m_is_open_belt_window = true;
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::GACHA, kGiftTexts, kGiftText),
                                        bind(this, [this] { m_is_open_belt_window = false; }));
}

void GachaResult::OnClick() {
  stopVoice();
  switch (m_step) {
    case STEP::GachaEffect:
      NextStep(isMulti() ? STEP::GetMultiPreparation : STEP::GetSingle);
      break;
    case STEP::GetSingle:
    case STEP::GetMultiPreparation:
    case STEP::GetMultiOnce:
      rewardIconAnimation->stop();
      m_step = m_step == STEP::GetSingle ? STEP::GetSingleEnded : STEP::GetMultiOnceEnded;
      break;
    case STEP::GetSingleEnded:
    case STEP::GetMultiOnceEnded: NextStep(STEP::Character); break;
    // No honors are shown yet, so the honor step passes at the same tap.
    case STEP::Character:
      if (!rewardIconAnimation->isPlaying()) NextStep(STEP::CharacterEnded);
      break;
    default: break;
  }
}

void GachaResult::OnSkipButton() {
  stopVoice();
  if (std::exchange(m_is_skip, true)) return;
  NextStep(STEP::ShowResult);
}

void GachaResult::notifyBack() {
  if (m_step == STEP::ShowResult || m_step == STEP::Ended) BackPrevScene();
}

void GachaResult::BackPrevScene() { sceneMgr().pop(true); }

void GachaResult::OnAgainButton() {
  if (m_gacha_mgr->lastPlayGachaInfo)
    gachaExecutor->ExecGacha(&gachaSelector, *m_gacha_mgr->lastPlayGachaInfo,
                             GachaExecutor::ExecutionType::GachaResult);
}

// The next reveal runs in this same scene, once the change to it has faded out and in.
void GachaResult::OnGachaPlayReceive(const GachaPlay2ReceiveData& reply) {
  m_result_data_list = CreateResultDataList(reply);
  gachaSelector.Initialize(reply.gacha_list);
  m_is_again = true;
  cardGetListAnimation->object()->setActive(false);
  backButtonAnimation->play(kSlideOut);
  sceneMgr().setNextSceneID(SCENE_GACHARESULT, {.preCreateSceneCB = &downloadsIdle});
}

namespace ui::gacha {

REGISTER_COMPONENT(GachaRe_RewardPickerItem);

bool GachaRe_RewardPickerItem::updateItem() {
  const auto result = GachaResult::Instance()->GetResultData(m_index);
  if (!result) return false;
  m_reward_icon->object()->setActive(true);
  m_reward_icon->setGachaResult(result->reward_info, result->isCard(), result->is_new);
  m_name_label->set_text(::gacha::rewardName(result->reward_info));
  return true;
}

}  // namespace ui::gacha
