/*
 * Runs the scene where a new player picks a commander and gives a name. PostStart starts one model
 * load per type, and the title and the choices open when the last load has reported. A choice
 * calls OnSelect on the scene's singleton, which notes the type in m_send_data and fills the
 * detail parts; from there the player goes back to the choices or on to the name window.
 * OnNameInput sends type and name together, and OnUserCreate passes on to IntroMgr or asks for
 * another name. m_step holds the current stage, and onDestroyed releases models and voices.
 */
#include "title/intro/intro_sl_pl.h"

#include "net/room/room_wire.h"

#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/staging/map_loader.h"
#include "engine/core/random.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "net/api/records/sv_err.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "title/intro/intro_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(IntroSlPlChr);
REGISTER_COMPONENT(IntroSlPlInfoChr);
REGISTER_COMPONENT(IntroSlPlInfo);
REGISTER_COMPONENT(IntroSlPlSideBtn);
REGISTER_COMPONENT(IntroSlPlBackBtn);
REGISTER_COMPONENT(IntroSlPl);

namespace {

// Types run from 1 up to this number, and m_dravel_model must hold as many entries before the
// scene opens.
constexpr int32_t SELECT_DRAVEL_NUM = Const::DRAVEL_TYPE_MAX;
constexpr int32_t kCommanderTexts = 102;

constexpr int32_t kChoicePictureSize = 82;
constexpr int32_t kLargePictureSize = 80;
constexpr int32_t kDefaultCostume = -1;
// An attachment that only battles show.
constexpr std::string_view kBattleOnlyNode = "s_051";

void showPortrait(Ref<ui::common::DravelImage> image, int32_t size, DRAVEL_TYPE type) {
  constexpr int32_t kCommanderTopic = 30;
  constexpr int32_t kPortraitPose = 10;
  constexpr int32_t kNoFace = -1;
  image->initialize(size, kCommanderTopic, kNoFace);
  image->setPose(kPortraitPose);
  image->setType(toInt(type));
}

// The id packs type and sample into separate digits: type 2 with a draw of 3 gives 300'020'030.
int32_t randomVoiceSample(DRAVEL_TYPE type) {
  constexpr int32_t kSampleCount = 6;
  return 300'000'000 + toInt(type) * 10'000 + Random::range(1, kSampleCount + 1) * 10;
}

// These refusals can be mended by typing another name, so OnUserCreate reopens the name window for
// them instead of leading to the title.
bool isNameRefusal(int32_t res_code) {
  const auto code = static_cast<SV_ERR>(res_code);
  return code == SV_ERR::USER_NAME_TOOSHORT || code == SV_ERR::USER_NAME_TOOLONG ||
         code == SV_ERR::USER_NAME_NGWORD;
}

// Blocks touches until the action that it returns is called.
Action blockTouches() {
  ScreenEffectMgr::Instance()->wall();
  return [] { ScreenEffectMgr::Instance()->deleteWall(); };
}

}  // namespace

void IntroSlPlChr::onFirstFrame() {
  showPortrait(m_dravel_image, kChoicePictureSize, m_dravel_type);
}

void IntroSlPlChr::OnClick() {
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
  IntroSlPl::Instance()->OnSelect(m_dravel_type);
}

void IntroSlPlInfoChr::SetDravel(DRAVEL_TYPE type) {
  showPortrait(m_dravel_image, kLargePictureSize, type);
}

void IntroSlPlInfo::SetDravel(DRAVEL_TYPE type) {
  // Types count from 1 and the texts from 0, so type 1 reads entry 0.
  const int32_t index = toInt(type) - 1;
  m_info_label->set_text(StrTable::format(kCommanderTexts, 10, index));
  m_cv_label->set_text(StrTable::format(kCommanderTexts, 20, index));
  m_illust_label->set_text(StrTable::format(kCommanderTexts, 30, index));
  // Only the last two characters change, so the call can be repeated for another type: a name
  // ending in 01 ends in 03 after type 3.
  const std::string& shown = m_name_sprite->spriteName();
  m_name_sprite->set_spriteName(
      fmt::format("{}{:02}", shown.substr(0, shown.size() - 2), toInt(type)));
}

void IntroSlPlSideBtn::OnClickOK() { m_cmn_window02.use(bind(this, &IntroSlPlSideBtn::OnOpen)); }

void IntroSlPlSideBtn::OnOpen(Ref<ui::cmn::CmnWindow02> window) {
  const std::string type_name = StrTable::format(StrTable::DRAVEL, 0, toInt(m_dravel_type));
  // The window member serves each press, so the handlers of an earlier opening are dropped before
  // new ones are set.
  window->ClearButtonFunc();
  window->fill({.title = StrTable::format(StrTable::COMMON, 0, 13),
                .text = StrTable::format(kCommanderTexts, 40, 1, type_name),
                .left_btn_text = StrTable::format(StrTable::COMMON, 0, 0),
                .left_btn_event = bind(IntroSlPl::Instance(), &IntroSlPl::OnDecision),
                .right_btn_text = StrTable::format(StrTable::COMMON, 0, 10)});
  window->Open();
}

void IntroSlPlSideBtn::OnClickVoice() { Sound::onShotVoice(randomVoiceSample(m_dravel_type)); }

void IntroSlPlBackBtn::OnClickBack() { IntroSlPl::Instance()->notifyBack(); }

Routine IntroSlPl::PreStart() {
  m_input_name_window->SetTitleText(StrTable::format(kCommanderTexts, 0, 0));
  m_input_name_window->SetBodyText(
      StrTable::format(kCommanderTexts, 0, 1, Const::USER_NAME_MAX_LEN));
  m_input_name_window->SetCenterButtonText(StrTable::format(kCommanderTexts, 0, 2));
  m_input_name_window->OnCenterButtonFunc += bind(this, &IntroSlPl::OnNameInput);
  // Back from the name leads to the details of the commander chosen before, which m_send_data
  // still holds; the title is reopened here because OnDecision closed it.
  m_input_name_window->notifyBackFunc += bind(this, [this] {
    m_title->Open();
    OnSelect(m_send_data.dravel_type);
  });
  api().onUserCreate += bind(this, &IntroSlPl::OnUserCreate);
  co_await nextFrame();
}

Routine IntroSlPl::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", m_background, this);
  bindVoices();
  for (int32_t type = 1; type <= SELECT_DRAVEL_NUM; ++type)
    LoadModel(static_cast<DRAVEL_TYPE>(type));
  co_await nextFrame();
}

void IntroSlPl::bindVoices() {
  using enum CPK_FILE_TYPE;
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::Instance();
  // With the full voices both calls ask for BATTLE_VOICE; otherwise the second asks for
  // EASY_BATTLE_VOICE. The names stay in m_bind_cpk_list so that onDestroyed unbinds the same
  // ones.
  const bool is_full = sound->download_mode() == SoundMgr::DOWNLOAD_SOUND_MODE::ALL;
  const auto list = [this](CPK_FILE_TYPE type, DOWNLOAD_TYPE download_type) {
    std::ranges::copy(CPKMgr::Instance()->getCpkFileNameList(type, download_type),
                      std::back_inserter(m_bind_cpk_list));
  };
  list(BATTLE_VOICE, is_full ? DOWNLOAD_TYPE::FULL : DOWNLOAD_TYPE::EASY);
  list(is_full ? BATTLE_VOICE : EASY_BATTLE_VOICE, DOWNLOAD_TYPE::NONE);
  sound->bindCpks(m_bind_cpk_list);
}

void IntroSlPl::LoadModel(DRAVEL_TYPE type) {
  const auto equip = [this, type](Ptr<battle::CharaModel> loaded) {
    // A failed load must report too: without its entry the count in OnLoadModel would stay short
    // and the choices would never open.
    if (!loaded) return OnLoadModel(nullptr, type);
    const Ref<SceneObject> model = loaded->model();
    loaded->LoadAttachItem(battle::CharaModel::SettingType::Battle,
                           bind(this, [this, model, type] { OnLoadModel(model, type); }));
    if (const auto node = model->tryFindDescendant(kBattleOnlyNode)) node->setActive(false);
  };
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(type, kDefaultCostume, bind(this, equip));
}

void IntroSlPl::OnLoadModel(Ref<SceneObject> model, DRAVEL_TYPE type) {
  m_dravel_model[type] = model;
  if (model) {
    model->setParent(m_stage, Keep::Local);
    model->setActive(false);
  }
  // The loads may end in any order; a null entry counts like a model, and the last report opens
  // the scene.
  if (std::ssize(m_dravel_model) < SELECT_DRAVEL_NUM) return;
  m_title->Open();
  for (const auto& choice : m_chr) choice->Open();
}

void IntroSlPl::OnSelect(DRAVEL_TYPE type) {
  m_step = STEP::SELECT;
  m_send_data.dravel_type = type;
  for (const auto& choice : m_chr) choice->Close();
  m_select_chr->Open();
  m_select_chr->SetDravel(type);
  m_select_info->Open();
  m_select_info->SetDravel(type);
  m_side_btn->Open();
  m_side_btn->SetDravel(type);
  // The wall goes up while this argument is evaluated, before the button opens, and the action
  // handed over takes it down.
  m_back_btn->Open(blockTouches());
  showChosenModel();
}

void IntroSlPl::showChosenModel() {
  m_stage->setActive(true);
  for (const auto& [type, model] : m_dravel_model) {
    // A commander whose load failed can still be chosen; its details show without a model.
    if (!model) continue;
    model->setActive(type == m_send_data.dravel_type);
    if (model->activeSelf())
      model->getComponentInChildren<ModelControlBase>()->playWaitAnimation(true);
  }
}

void IntroSlPl::closeDetails(Action closed) {
  m_select_chr->Close();
  m_select_info->Close();
  m_side_btn->Close();
  m_back_btn->Close([unblock = blockTouches(), closed] {
    // The wall comes down before the follow-up runs, so the window that OnDecision opens there is
    // not behind it.
    unblock();
    closed();
  });
}

void IntroSlPl::notifyBack() {
  // Outside SELECT there are no details to leave, so a back request is dropped without a sound.
  if (m_step != STEP::SELECT) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_CANCEL00);
  OnBack();
}

void IntroSlPl::OnBack() {
  m_step = STEP::TOP;
  closeDetails({});
  for (const auto& choice : m_chr) choice->Open();
}

void IntroSlPl::OnDecision() {
  m_step = STEP::NAME;
  m_title->Close();
  closeDetails(bind(this, [this] { m_input_name_window->Open(); }));
}

void IntroSlPl::OnNameInput(std::string text) {
  // A room shows names in fields that a comma would shift; the field stays open for another.
  if (!room::wire::isSafeText(text))
    return m_input_name_window->SetBodyText(StrTable::format(200, 10, 23));
  m_input_name_window->Close();
  m_send_data.name = std::move(text);
  api().UserCreateSend(m_send_data);
}

void IntroSlPl::OnUserCreate(const Ptr<proto::UserCreateReceiveData>& /*data*/,
                             const proto::CommonReceiveData& cmndata) {
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  if (cmndata.ok()) {
    m_step = STEP::END;
    ServiceLocator<IntroMgr>::Instance()->onDecideDravel();
  } else if (isNameRefusal(cmndata.res_code)) {
    // m_send_data keeps the type, so only the name has to be entered again.
    dialogs->openErrorDialog(cmndata.res_str, &DialogMgr::onErrorDialogClose,
                             bind(this, [this] { m_input_name_window->Open(); }));
  } else {
    dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
}

void IntroSlPl::OnUpdate() {
  const Ref<IntroMgr> intro = ServiceLocator<IntroMgr>::getInstance();
  m_wait_msg_obj->setActive(intro && intro->isWaitingForData());
}

void IntroSlPl::onDestroyed() {
  // Each manager is asked for with getInstance and tested, so one that does not exist is skipped.
  if (const auto loader = chr::ChrLoader::getInstance()) loader->Release();
  if (const auto maps = battle::MapLoader::getInstance()) maps->Release();
  if (const auto sound = ServiceLocator<SoundMgr>::getInstance())
    sound->unbindCpks(m_bind_cpk_list);
  TPlacedSingleton::onDestroyed();
}
