/*
 * Turns the bytes of an effect, from a binary file or built into the program, into its settings,
 * names, sounds and tree of plugs. `IB` takes a file: it jumps ahead to the data records, then
 * goes back for the body and plugs. `Install` takes built-in data: names, then body and plugs,
 * then the data records. Both move a reader through `Parse` and `ParseData`, so reads must keep
 * the order of the bytes. `m_script` tells the two sources apart and decides how emitters are
 * read.
 */
#include "fx/runtime/zob_fx_binary.h"

#include "engine/io/asset_store.h"
#include "engine/io/digest.h"
#include "fx/runtime/objects/particle_emitter.h"
#include "fx/runtime/objects/sprite.h"
#include "fx/runtime/objects/trail.h"
#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx_manager.h"

namespace zorbe {
namespace {

constexpr size_t kReservedHeaderBytes = 12;
constexpr size_t kReservedBodyBytes = 6;
constexpr size_t kMinRecordSize = 4;

// Building one moves the reader past it. What `count` means depends on the tag: child plugs for
// `PLUG`, places for `WORK`, `OBJECT` and `TRIGGER`, entries for the name and sound lists, the
// emitter's id for `OBJECT_PARTICLE2`.
struct RecordHeader {
  explicit RecordHeader(zobMemReader& reader) { reader.read(tag, count); }

  DATA_TYPE tag = DATA_TYPE::END;
  uint16_t count = 0;
};

[[noreturn]] void refuse(const RecordHeader& record) {
  fail("unexpected tag {}", toInt(record.tag));
}

std::vector<std::string> readNames(zobMemReader& reader, size_t count) {
  std::vector<std::string> names(reader.checkCount(count, kMinRecordSize));
  for (std::string& name : names) name = reader.popString();
  return names;
}

// How many more records of one kind a plug has announced. Only its first announcement counts.
class Room {
 public:
  // Announced as 3 and later as 5, the room stays 3, less what was taken.
  void announce(uint16_t count) { m_left = m_left.value_or(count); }
  void take() {
    // No announcement counts as room for none, so a record must come after its announcement.
    if (m_left.value_or(0) == 0) fail("a plug holds more records than it announces");
    --*m_left;
  }

 private:
  std::optional<uint16_t> m_left;
};

}  // namespace

// Reads one plug, from after its record header.
class zobFXBinary::PlugParser {
 public:
  PlugParser(zobFXBinary& fx, zobMemReader& reader, uint16_t child_plug_num)
      : m_fx(fx), m_reader(reader), m_nesting(reader) {
    m_plugs.announce(child_plug_num);
  }

  // Nothing for a plug that its file gives up with `END`.
  std::unique_ptr<zobFXPlug> ParsePlug() {
    m_reader.read(m_content.start, m_content.end);
    m_content.loop = m_reader.popUInt() != 0;
    m_reader.read(m_content.bb_type);
    m_reader.Skip(3);
    for (RecordHeader record(m_reader); record.tag != DATA_TYPE::END;
         record = RecordHeader(m_reader)) {
      if (record.tag == DATA_TYPE::PLUG_END) {
        return std::make_unique<zobFXPlug>(std::move(m_content));
      }
      ParseRecord(record);
    }
    return nullptr;
  }

 private:
  void ParseRecord(const RecordHeader& record) {
    using enum DATA_TYPE;
    switch (record.tag) {
      // A child plug gets a parser of its own, which reads up to that child's `PLUG_END` or `END`,
      // so the announcements of parent and child do not mix.
      case PLUG: return Add(PlugParser(m_fx, m_reader, record.count).ParsePlug());
      case WORK: return m_works.announce(record.count);
      case OBJECT: return m_objects.announce(record.count);
      case TRIGGER: return m_triggers.announce(record.count);
      case OBJECT_SPRITE: return Add(std::make_unique<zobFXSprite>(m_reader));
      case OBJECT_TRAIL: return Add(std::make_unique<zobFXTrail>(m_reader));
      case OBJECT_PARTICLE2: return Add(ParseEmitter(record.count));
      case TRIGGER_SOUND: return Add(zobFXSoundTrigger(m_reader));
      default: break;
    }
    std::optional<zobFXWork> work = zobFXWork::Read(record.tag, m_reader);
    if (!work) refuse(record);
    m_works.take();
    m_content.works.push_back(std::move(*work));
  }

  void Add(std::unique_ptr<zobFXPlug> plug) {
    // A given-up child still uses up its place: of 2 announced, one given up and one complete
    // leave one in the list.
    m_plugs.take();
    if (plug) m_content.plugs.push_back(std::move(plug));
  }

  void Add(std::unique_ptr<zobFXObject> object) {
    m_objects.take();
    if (object) m_content.objects.push_back(std::move(object));
  }

  void Add(const zobFXSoundTrigger& trigger) {
    m_triggers.take();
    const size_t sounds = m_fx.m_sound_infos.size();
    // With no sounds read there is nothing to check against. That is the case for built-in data,
    // where `Install` reads the sounds only after the plugs.
    if (sounds > 0 && !trigger.FitsIn(sounds)) fail("a trigger names a sound that is not there");
    m_content.triggers.push_back(trigger);
  }

  std::unique_ptr<zobFXObject> ParseEmitter(uint16_t id) {
    // A file's emitter is read whole and `id` goes unused. For built-in data the children must be
    // read even if `O` returns nothing, or the next record would start in the middle of them.
    if (!m_fx.m_script) return std::make_unique<zobFXParticle2>(m_reader);
    return m_fx.O(id, ParseChildObjects());
  }

  // Built-in data holds only an emitter's children: pairs of a child record and an object.
  std::vector<zobFXChild> ParseChildObjects() {
    const zobMemReader::Nesting nesting(m_reader);
    std::vector<zobFXChild> children(m_reader.checkCount(m_reader.popUInt(), 2 * kMinRecordSize));
    for (zobFXChild& child : children) {
      if (const RecordHeader record(m_reader); record.tag != DATA_TYPE::OBJECT_P2CHILD) {
        refuse(record);
      }
      child.param = zobFXParticle2ChildParam(m_reader);
      child.sample = ParseChildObject(RecordHeader(m_reader));
    }
    std::erase_if(children, [](const zobFXChild& child) { return !child.sample; });
    return children;
  }

  std::unique_ptr<zobFXObject> ParseChildObject(const RecordHeader& record) {
    if (record.tag == DATA_TYPE::OBJECT_TRAIL) return std::make_unique<zobFXTrail>(m_reader);
    if (record.tag != DATA_TYPE::OBJECT_PARTICLE2) refuse(record);
    return ParseEmitter(record.count);
  }

  zobFXBinary& m_fx;
  zobMemReader& m_reader;
  zobMemReader::Nesting m_nesting;
  zobFXPlug::Content m_content;
  Room m_plugs;
  Room m_works;
  Room m_objects;
  Room m_triggers;
};

REGISTER_COMPONENT(zobFXBinary);

bool zobFXBinary::IB() {
  if (!BinaryData && !BinaryName.empty()) {
    BinaryData = zobFXManager::get().GetBinaryData(BinaryName);
  }
  if (!BinaryData) return false;
  const Ptr<TextAsset> data = BinaryData;
  zobMemReader reader(data->bytes());
  if (reader.popUInt() != kMagic) return false;
  reader.read(m_stamp);
  // A file replaces built-in data only with a higher stamp: against a built-in 200, a file of 200
  // is refused and 201 is taken. Without `m_script` the test must not run, since this class's
  // `GetStamp` returns the `m_stamp` just read.
  if (m_script && m_stamp <= GetStamp()) return false;

  uint32_t data_offset = 0;
  reader.read(m_fx_version, m_data_version, data_offset);
  reader.Skip(kReservedHeaderBytes);
  const size_t body_offset = reader.GetCur();
  reader.SetCur(data_offset);
  // The data records come before the plugs because `Add` checks a trigger's sound against
  // `m_sound_infos`.
  ParseData(reader);
  // From here on the file counts as the source; left true, `ParseEmitter` would look for built-in
  // children in the file's bytes.
  m_script = false;
  zobFX::IB();

  reader.SetCur(body_offset);
  Parse(reader);
  return true;
}

std::unique_ptr<zobFXObject> zobFXBinary::O(uint16_t, std::vector<zobFXChild>) { return nullptr; }

void zobFXBinary::ParseData(zobMemReader& reader) {
  try {
    while (ParseDataRecord(reader)) continue;
  } catch (const Error& error) {
    ReportDamage("ParseData", reader, error);
  }
}

bool zobFXBinary::ParseDataRecord(zobMemReader& reader) {
  using enum DATA_TYPE;
  const RecordHeader record(reader);
  switch (record.tag) {
    case END: return false;
    case DATA: break;
    // A name list is assigned only once it has been read in full, so an error midway leaves the
    // earlier one.
    case DATA_OBJECT_NAMES: m_object_names = readNames(reader, record.count); break;
    case DATA_SHADER_NAMES: m_shader_names = readNames(reader, record.count); break;
    case DATA_TEXTURE_NAMES: m_texture_names = readNames(reader, record.count); break;
    case DATA_SOUND_INFOS:
      // Sounds go in one by one instead: if the third of 3 is damaged, the first two stay.
      m_sound_infos.clear();
      reader.checkCount(record.count, kMinRecordSize);
      while (m_sound_infos.size() < record.count) m_sound_infos.emplace_back(reader);
      break;
    default: refuse(record);
  }
  return true;
}

void zobFXBinary::ParseBody(zobMemReader& reader) {
  m_end_frame = static_cast<float>(reader.popUInt());
  m_loop_top_frame = static_cast<float>(reader.popInt());
  m_loop_last_frame = static_cast<float>(reader.popInt());
  uint32_t play_flags = 0;
  uint32_t extend_flags = 0;
  reader.read(play_flags, m_cull_pos, m_cull_radius, extend_flags, m_render_queue);
  reader.Skip(kReservedBodyBytes);
  m_loop = play_flags & PlayFlag::kLoop;
  m_plug_end_wait = play_flags & PlayFlag::kPlugEndWait;
  m_extend_pos = extend_flags & ExtendFlag::kPosition;
  m_extend_rot = extend_flags & ExtendFlag::kRotation;
  m_extend_scale = extend_flags & ExtendFlag::kScale;
}

void zobFXBinary::Parse(zobMemReader& reader) {
  ParseBody(reader);
  try {
    if (reader.IsEnd()) fail("the file ends before its plugs");
    for (uint16_t left = reader.popUShort(); left > 0; --left) {
      const RecordHeader record(reader);
      if (record.tag != DATA_TYPE::PLUG) refuse(record);
      m_plugs.push_back(PlugParser(*this, reader, record.count).ParsePlug());
      if (!m_plugs.back()) fail("a top-level plug is given up");
    }
  } catch (const Error& error) {
    // A tree is kept whole or not at all: damage in the last of 3 plugs leaves none. The settings
    // from `ParseBody` stay.
    m_plugs.clear();
    ReportDamage("ParsePlug", reader, error);
  }
}

void zobFXBinary::ReportDamage(std::string_view step, const zobMemReader& reader,
                               const Error& error) const {
  // Damage found at position 412 in the plugs of a file named fire gives `Binary
  // Error:ParsePlug:fire:412:False`. The position is where the reader stopped, not where the bad
  // record began.
  const std::string line = fmt::format("Binary Error:{}:{}:{}:{}", step, BinaryName,
                                       reader.GetCur(), m_script ? "True" : "False");
  zobFXManager::get().LogError(line);
  // An effect file is our own content, so damage to one is a defect whatever the log switch says.
  logError("{}: {}", line, error.what());
}

zobFXScript::zobFXScript() {
  m_check_binary = zobFXManager::get().EnableCheckTimestamp;
  m_script = true;
}

void zobFXScript::_init(std::string_view r, std::string_view d) {
  zobMemReader names(r);
  zobMemReader effect(d);
  Install(names, effect);
}

void zobFXScript::_init(std::string_view base64_str) {
  const std::string bytes = fromBase64(base64_str).value_or("");
  zobMemReader reader(bytes);
  Install(reader, reader);
}

void zobFXScript::Install(zobMemReader& names, zobMemReader& effect) {
  if (names.IsEnd()) return;
  // One byte gives the length of all three lists, so each has at most 255 entries.
  const size_t count = names.popByte();
  m_object_names = _name(names, count);
  m_shader_names = _name(names, count);
  m_texture_names = _name(names, count);
  zobFX::IS();

  // The effect block has no offset to its data records: they begin where the plug tree ends, so
  // this order is fixed.
  Parse(effect);
  ParseData(effect);
  if (m_plugs.empty()) zobFXManager::get().LogError("zobFXScript:_init:error! 1");
  if (!effect.IsEnd()) zobFXManager::get().LogError("zobFXScript:_init:error! 2");
}

// Each entry starts with a code: nothing, a copy of an earlier entry, or the prefix of a text.
std::vector<std::string> zobFXScript::_name(zobMemReader& reader, size_t len) {
  constexpr size_t kFirstCopyCode = 128;
  constexpr std::string_view kPrefixes[] = {
      "",          "",          "VoG/blend", "Particle", "Sprite", "Trail", "Model",
      "Textures/", "textures/", "Texture/",  "texture/", "Tex/",   "tex/",  "vogTextures/"};

  std::vector<std::string> names(len);
  for (std::string& name : names) {
    // Codes 1 to 13 pick the prefix for the text that follows, so 7 with "smoke" gives
    // "Textures/smoke". Codes 14 to 127 have no prefix in the table, but their text is still read
    // to keep later entries in step. From 128 on, the code less 128 is the index to copy: 131
    // repeats entry 3.
    const size_t code = reader.popByte();
    if (code >= kFirstCopyCode) {
      if (code - kFirstCopyCode < len) name = names[code - kFirstCopyCode];
    } else if (code != 0) {
      name = code < std::size(kPrefixes) ? kPrefixes[code] : "";
      name += reader.popZeroEndedString();
    }
  }
  return names;
}

}  // namespace zorbe
