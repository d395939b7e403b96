/*
 * Looks up motions and event clips in the lists that a model's template fills, and turns its
 * weapon settings into records. The lists of common motions run in parallel with ANIMATION_TYPE as
 * their index, so their order must follow that enum. A list may be shorter than the enum; a type
 * beyond its end yields the fallback. Clip names go the other way: the number parsed from the name
 * is sought among the motion numbers.
 */
#include "models/motion/model_data.h"

#include "engine/core/text.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(ModelCmnAnimData);
REGISTER_COMPONENT(ModelEvAnimData);
REGISTER_COMPONENT(ModelCmnData);
REGISTER_COMPONENT(ModelAttachData);

namespace {

using ANIMATION_TYPE = ModelCmnAnimData::ANIMATION_TYPE;

constexpr size_t kNumberDigits = 4;

template <class T>
T entryOf(const std::vector<T>& list, ANIMATION_TYPE type, T fallback = {}) {
  // With a list of 10 entries, damage1 (9) is read, while damage2 (10) gets the fallback. `none`
  // lies past the sizeof marker and fails the first test.
  const bool isListed = ModelCmnAnimData::IsCommon(type) && toInt(type) < std::ssize(list);
  return isListed ? list[toInt(type)] : fallback;
}

// Past the prefix, and past a group of two characters when there is one.
size_t numberStart(std::string_view name) { return name.size() > 6 && name[6] == '_' ? 7 : 4; }

std::string_view tailOf(std::string_view text, size_t start) {
  return text.substr(std::min(start, text.size()));
}

}  // namespace

bool ModelCmnAnimData::IsCommon(ANIMATION_TYPE type) {
  return type >= ANIMATION_TYPE::stand && type < ANIMATION_TYPE::sizeof_ANIMATION_TYPE;
}

bool ModelCmnAnimData::IsDamage(ANIMATION_TYPE type) {
  return type >= ANIMATION_TYPE::damage1 && type <= ANIMATION_TYPE::damage4;
}

std::string ModelCmnAnimData::GetMotionName(ANIMATION_TYPE type) const {
  return entryOf(m_mot, type);
}

std::string ModelCmnAnimData::GetEventMotionName(ANIMATION_TYPE type) const {
  return entryOf(m_ev, type);
}

int32_t ModelCmnAnimData::GetMotionNum(ANIMATION_TYPE type) const {
  return entryOf(m_mot_idx, type, -1);
}

int32_t ModelCmnAnimData::GetMotionNum(std::string_view name) {
  const auto number =
      Global::tryParse<int32_t>(tailOf(name, numberStart(name)).substr(0, kNumberDigits));
  if (!number)
    Dbg::Log(fmt::format("ModelCmnAnimData.GetMotionNum() : Invalid motion name - {}", name));
  return number.value_or(0);
}

ANIMATION_TYPE ModelCmnAnimData::FindType(std::string_view name) const {
  const auto found = std::ranges::find(m_mot_idx, GetMotionNum(name));
  const auto type = static_cast<ANIMATION_TYPE>(found - m_mot_idx.begin());
  return found != m_mot_idx.end() && IsCommon(type) ? type : ANIMATION_TYPE::none;
}

std::optional<ModelEvAnimData::EvAnimInfo> ModelEvAnimData::GetInfo(std::string_view name) const {
  // A name that is not found gives an index equal to the list's size, which the other overload
  // turns into nullopt.
  const auto found = std::ranges::find(m_info_list, name, &EvAnimInfo::name);
  return GetInfo(static_cast<int32_t>(found - m_info_list.begin()));
}

std::optional<ModelEvAnimData::EvAnimInfo> ModelEvAnimData::GetInfo(int32_t index) const {
  if (index < 0 || index >= std::ssize(m_info_list)) return std::nullopt;
  return m_info_list[index];
}

void ModelAttachData::onCreate() {
  attach_list.clear();
  for (const std::string& setting : m_setings_list) {
    std::vector<std::string> fields = split(replaceAll(setting, "\r", ""), ',', EmptyPieces::Drop);
    // A short setting is padded with empty strings, so that all four fields can be read below.
    fields.resize(4);
    const int32_t in_battle = Global::parseInt(fields[2]);
    // The battle value is handed to the parse of the fourth field as its default.
    attach_list.push_back(
        {fields[0], fields[1], in_battle == 1, Global::parseInt(fields[3], in_battle) == 1});
  }
}
