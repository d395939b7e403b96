/*
 * Encodes an effect element as one binary string: header, body, a tree of plugs and a closing data
 * section. Each plug writes its motion, its object and its sounds, then its children, all through
 * put(), so the order of the calls is the layout of the file. Objects and sounds are noted in
 * shared lists on the way and referred to by index, which is why the data section comes last and
 * its offset is filled in afterwards. Source reads the attributes and keeps track of which were
 * asked for.
 */
#include "packer/effects/effect_writer.h"

#include <numbers>

#include "packer/effects/curve.h"

namespace packer {
namespace {

using namespace zorbe;

constexpr std::string_view kTextureFolder = "vogTextures/";
// Where in the header write() stores the start of the data section, in bytes.
constexpr size_t kDataOffsetPosition = 16;
constexpr uint32_t kRoomForParticles = 1024;
// writeValue has room for the easing of three keys after the first.
constexpr size_t kMaxEmitterKeys = 4;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// An element whose attributes must all be asked for, so that a misspelt one is an error.
class Source {
 public:
  explicit Source(Node node) : m_node(node) {}

  std::string_view tag() const { return m_node.name(); }
  Node node() const { return m_node; }
  // An attribute with an empty value counts as missing.
  bool has(const char* name) const { return *m_node.attribute(name).value() != 0; }

  std::string text(const char* name, std::string_view fallback = {}) {
    // Noted even when the attribute is missing: asking is what makes a name valid for finish().
    m_used.insert(name);
    return std::string(has(name) ? m_node.attribute(name).value() : fallback);
  }
  // Read as a curve, of which only the first number of the first key counts; the fallback takes
  // the same way as text.
  float number(const char* name, float fallback) {
    return curve(name, 1, std::to_string(fallback)).keys[0].values[0];
  }
  std::vector<float> numbers(const char* name, size_t width, std::string_view fallback) {
    return curve(name, width, fallback).keys[0].values;
  }
  Curve curve(const char* name, size_t width, std::string_view fallback, float missing = 0) {
    return {text(name, fallback), width, missing};
  }
  // Only "true" sets the bits; any other word clears them, even when the fallback is true.
  uint32_t flag(const char* name, uint32_t bits, bool fallback = false) {
    return text(name, fallback ? "true" : "false") == "true" ? bits : 0;
  }
  template <class E>
  E choice(const char* name, E fallback) {
    const std::string word = text(name, engine::enumName(fallback));
    const std::optional<E> member = engine::enumFromName<E>(word);
    if (!member) fail("<{}>: \"{}\" is no {}", tag(), word, name);
    return *member;
  }

  // To be called once everything has been read, or valid attributes would be refused.
  void finish() const {
    for (const auto attribute : m_node.attributes()) {
      if (!m_used.contains(attribute.name())) fail("<{}> has no \"{}\"", tag(), attribute.name());
    }
  }

 private:
  Node m_node;
  std::set<std::string> m_used;
};

// Direct children only, in document order.
std::vector<Node> childrenOf(Node node, std::initializer_list<std::string_view> tags) {
  std::vector<Node> found;
  for (const Node child : node.children()) {
    if (std::ranges::count(tags, child.name()) > 0) found.push_back(child);
  }
  return found;
}

class EffectWriter {
 public:
  // Appends to the members and never clears them, so a writer serves for one effect.
  std::string write(Node node) {
    Source effect(node);
    put(kMagic, uint32_t{1}, uint32_t{1}, uint32_t{1}, std::array<uint32_t, 4>{});
    writeBody(effect);
    // The effect is the root plug, with its own length as the parent's window.
    writePlug(effect, effect.number("frames", 60));

    // The plugs are all written by now, so the data starts here; its place in the header was zero
    // until this point.
    const auto offset = static_cast<uint32_t>(m_bytes.size());
    std::memcpy(&m_bytes[kDataOffsetPosition], &offset, sizeof(offset));
    writeData();
    return m_bytes;
  }

 private:
  using Resource = std::pair<std::string, std::string>;
  struct Sound {
    uint32_t id;
    float ratio;
    float volume;
  };

  template <class... Values>
  void put(const Values&... values) {
    (putValue(values), ...);
  }
  // Ranges go in element by element with no length before them. The type of each argument fixes
  // its size in the file: 1.0f takes four bytes and uint8_t{0} one, so the casts and suffixes at
  // the calls are part of the format.
  template <class T>
  void putValue(const T& value) {
    static_assert(std::endian::native == std::endian::little);
    if constexpr (std::ranges::range<T>) {
      for (const auto& element : value) putValue(element);
    } else {
      m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
  }
  void putRecord(DATA_TYPE tag, size_t count = 0) { put(tag, static_cast<uint16_t>(count)); }
  void putCount(size_t count) { put(static_cast<uint32_t>(count)); }
  void putZeros(size_t count) { m_bytes.append(count, '\0'); }
  // The first number counts itself and the second as well: "glow" is written as 8, 4 and its four
  // letters, with no zero at the end.
  void putString(const std::string& text) {
    put(static_cast<uint16_t>(4 + text.size()), static_cast<uint16_t>(text.size()), text);
  }

  void writeBody(Source& effect) {
    // These are for its template.
    for (const char* name : {"name", "player", "linger", "shift", "touch"}) effect.text(name);
    // A lone number serves for both ends: "30" gives 30 and 30.
    const std::vector<float> loop = effect.numbers("loop", 2, "0");
    // The radius grows with the first component of the scale alone.
    const float unit = effect.numbers("scale", 3, "1")[0];
    put(static_cast<uint32_t>(effect.number("frames", 60)), static_cast<int32_t>(loop[0]),
        static_cast<int32_t>(loop[1]),
        uint32_t{PlayFlag::kPlugEndWait} | (effect.has("loop") ? PlayFlag::kLoop : 0u));
    put(std::array<float, 3>{}, effect.number("radius", 1000) * unit,
        uint32_t{ExtendFlag::kPosition | ExtendFlag::kRotation | ExtendFlag::kScale}, int32_t{-1});
    putZeros(6);
    put(uint16_t{1});
  }

  // Every element is a plug. Its `from` and `to` are frames of its parent's window.
  void writePlug(Source& source, float parentFrames) {
    const bool isEmitter = source.tag() == "Particles";
    // The children of particles are no plugs: writeEmitter puts them into the emitter's own
    // payload.
    const auto children =
        isEmitter ? std::vector<Node>()
                  : childrenOf(source.node(), {"Group", "Sprite", "Particles", "Trail"});
    const float from = source.number("from", 0);
    // Without `from` and `to` a plug fills its parent's window. From 15 to 45 of 60 frames is
    // written as 0.25 and 0.75, and its children then count in a window of 30.
    const float to = source.number("to", parentFrames);
    // The count must match the child plugs written below, before PLUG_END.
    putRecord(DATA_TYPE::PLUG, children.size());
    put(from / parentFrames, to / parentFrames, source.flag("repeats", 1),
        source.choice("face", BBYPE::NONE));
    putZeros(3);

    writeWorks(source);
    writeObject(source);
    writeSounds(source.node(), to - from);
    for (const Node node : children) {
      Source child(node);
      writePlug(child, to - from);
    }
    putRecord(DATA_TYPE::PLUG_END);
    // Last, since the works and the object read their attributes from the same source.
    source.finish();
  }

  void writeWorks(Source& source) {
    using enum DATA_TYPE;
    putRecord(WORK, 4);
    // A missing third number is 0 here, but 1 for the scale, so that "2 3" leaves z as it is.
    writeWork(WORK_FIX_POS, WORK_LINAER_POS, source.curve("pos", 3, "0 0"));
    writeWork(WORK_FIX_ROT, WORK_LINAER_ROT, source.curve("rotation", 3, "0").asAngles());
    writeWork(WORK_FIX_SCALE, WORK_LINAER_SCALE, source.curve("scale", 3, "1", 1));

    const std::vector<float> color = source.numbers("color", 3, "1");
    Curve colors = source.curve("alpha", 1, "1");
    // Each key becomes red, green, blue and alpha; the colour stays the same over time and only
    // alpha moves. The ranges must grow along with the values, and as all are 0 this work is never
    // a random one.
    for (Curve::Key& key : colors.keys) {
      key.values.insert(key.values.begin(), color.begin(), color.end());
      key.ranges.assign(key.values.size(), 0);
    }
    writeWork(WORK_FIX_COLOR, WORK_LINAER_COLOR, colors);
  }

  // Keys have a time but no easing in this record, so the curve is made linear first. Times,
  // values and ranges are three separate runs, each over all the keys; the times are there only
  // with two or more keys, the ranges only when random.
  void writeWork(DATA_TYPE fixed, DATA_TYPE keyed, const Curve& eased) {
    const Curve curve = eased.linearized();
    const bool isKeyed = curve.keys.size() > 1;
    // Relies on each random type directly following its plain one in DATA_TYPE.
    putRecord(DATA_TYPE(engine::toInt(isKeyed ? keyed : fixed) + curve.isRandom()));
    if (isKeyed) {
      putCount(curve.keys.size());
      for (const Curve::Key& key : curve.keys) put(key.time);
    }
    for (const Curve::Key& key : curve.keys) put(key.values);
    if (!curve.isRandom()) return;
    for (const Curve::Key& key : curve.keys) put(key.ranges);
  }

  void writeSounds(Node plug, float frames) {
    const std::vector<Node> sounds = childrenOf(plug, {"Sound"});
    if (sounds.empty()) return;
    putRecord(DATA_TYPE::TRIGGER, 1);
    putRecord(DATA_TYPE::TRIGGER_SOUND);
    // The index of the plug's first sound, taken before any is added; the rest follow on. A plug
    // with two sounds after one with a single sound writes 1 and 2.
    putCount(m_sounds.size());
    putCount(sounds.size());
    for (const Node sound : sounds) {
      // `at` is a frame of the plug's own window, stored as a share of it: 15 of 30 is 0.5.
      m_sounds.push_back({sound.attribute("id").as_uint(), number(sound, "at", 0) / frames,
                          number(sound, "volume", 1)});
    }
  }

  void writeObject(Source& source) {
    // These two only hold other plugs.
    if (source.tag() == "Effect" || source.tag() == "Group") return;
    putRecord(DATA_TYPE::OBJECT, 1);
    putRecord(tagOf(source));
    writePayload(source);
  }

  static DATA_TYPE tagOf(const Source& source) {
    if (source.tag() == "Sprite") return DATA_TYPE::OBJECT_SPRITE;
    return source.tag() == "Trail" ? DATA_TYPE::OBJECT_TRAIL : DATA_TYPE::OBJECT_PARTICLE2;
  }

  // What follows an object's type, for a plug and for a particle's child alike. It starts with the
  // index of its blend and texture, so objects that share both share one entry.
  void writePayload(Source& source) {
    const Resource resource("Effect/" + source.text("blend", "Add"),
                            source.text("texture", "glow"));
    if (std::ranges::count(m_resources, resource) == 0) m_resources.push_back(resource);
    putCount(std::ranges::find(m_resources, resource) - m_resources.begin());
    switch (tagOf(source)) {
      case DATA_TYPE::OBJECT_SPRITE: return writeSprite(source);
      case DATA_TYPE::OBJECT_TRAIL: return writeTrail(source);
      default: return writeEmitter(source);
    }
  }

  void writeSprite(Source& sprite) {
    put(sprite.flag("billboard", SpriteFlag::kBillboard) |
        sprite.flag("upright", SpriteFlag::kYAxisBillboard) |
        sprite.flag("mirror", SpriteFlag::kMirrorU));
    putZeros(4);
    put(sprite.numbers("size", 2, "100"), sprite.numbers("scroll", 2, "0"),
        sprite.numbers("pivot", 2, "0"), sprite.numbers("uv", 4, "0 0 1 1"));
  }

  void writeTrail(Source& trail) {
    put(TRAIL::DEFAULT, UV_TYPE::FIT, COMPLEMENT_TYPE::DIV_NUM);
    putZeros(5);
    // The fallback narrows to 0, but a lone number in the source gives both widths: "8" is 8 and
    // 8.
    const std::vector<float> width = trail.numbers("width", 2, "20 0");
    put(uint32_t{TrailFlag::kCentered | TrailFlag::kFacesCamera | TrailFlag::kScaled}, 1.0f,
        trail.number("life", 16), trail.number("spacing", 0.5f), 0.1f, 0.5f,
        trail.number("smooth", 2), width);
    const std::vector<float> head = trail.numbers("head", 3, "1");
    const std::vector<float> tail = trail.numbers("tail", 3, "1");
    put(head, 1.0f, head, 1.0f, tail, 0.7f, tail, 0.0f);
    put(trail.numbers("uv", 4, "0 0 1 1"), trail.numbers("scroll", 2, "0"));
  }

  // The forces and children each follow their count. A child may be an emitter again, which leads
  // back here through writePayload.
  void writeEmitter(Source& emitter) {
    writeEmitterSettings(emitter);
    writeEmitterValues(emitter);
    put(static_cast<uint32_t>(emitter.number("limit", kRoomForParticles)));

    const std::vector<Node> forces = childrenOf(emitter.node(), {"Force"});
    putCount(forces.size());
    for (const Node force : forces) writeForce(Source(force));
    const std::vector<Node> children = childrenOf(emitter.node(), {"Particles", "Trail"});
    putCount(children.size());
    for (const Node child : children) writeChild(Source(child));
  }

  void writeEmitterSettings(Source& emitter) {
    constexpr uint32_t kFollows = EmitterFlag::kFollowsPosition | EmitterFlag::kFollowsRotation;
    // `follows` is on by default and switches position and rotation together; the scale is
    // followed in any case.
    put(EmitterFlag::kFollowsScale | EmitterFlag::kAlternatesSpin |
            emitter.flag("follows", kFollows, true) | emitter.flag("edge", EmitterFlag::kOnSurface),
        emitter.number("prewarm", 0), 1.0f, 1.0f, 1.0f, emitter.numbers("pivot", 2, "0.5"));
    put(emitter.curve("heading", 3, "0").asAngles().keys[0].values,
        emitter.number("spread", 0) * kRadiansPerDegree, UM::NORMAL, UM::NORMAL);
    putZeros(2);
    // Giving a `heading`, even one of 0, changes the direction from RADIATE to PARAM.
    put(emitter.choice("draw", DM::BILLBOARD), emitter.has("heading") ? DIR::PARAM : DIR::RADIATE,
        emitter.choice("area", AREA::CIRCLE), uint8_t{0}, emitter.choice("animation", TA::NONE));
    // Each goes into one byte, so whole numbers up to 255.
    for (const float cells : emitter.numbers("cells", 2, "1")) put(static_cast<uint8_t>(cells));
    // Without `every` it bursts once.
    put(uint8_t{0}, uint32_t{0}, int32_t{emitter.has("every") ? 0 : 1},
        emitter.numbers("rim", 3, "0"), emitter.has("rim") ? C2::L1D2 : C2::NONE, uint8_t{0});
    putZeros(14);
  }

  void writeEmitterValues(Source& emitter) {
    // The arc joins the extent as two more components, in radians: by default a key is 1 1 1 0
    // 6.283.
    Curve area = emitter.curve("extent", 3, "1");
    for (Curve::Key& key : area.keys) {
      for (const float degrees : emitter.numbers("arc", 2, "0 360")) {
        key.values.push_back(degrees * kRadiansPerDegree);
        key.ranges.push_back(0);
      }
    }
    // The five components no longer share one number, so a random range must not be written as a
    // shared one.
    area.isUniform = false;
    // The values have no names in the file and are known by their place, so this order must stay.
    // Sizes are halved: the default 20 is written as 10.
    for (const Curve& curve : {
             area,
             emitter.curve("scatter", 3, "0"),
             emitter.curve("count", 1, "1"),
             emitter.curve("every", 1, "1"),
             emitter.curve("life", 1, "30"),
             emitter.curve("speed", 1, "0"),
             emitter.curve("angle", 3, "0").asAngles(),
             emitter.curve("size", 3, "20").scale(0.5f),
             emitter.curve("pace", 1, "1"),
             emitter.curve("spin", 3, "0").asAngles(),
             emitter.curve("grow", 3, "1", 1),
             emitter.curve("tint", 3, "1"),
             emitter.curve("fade", 1, "1, 0"),
             emitter.curve("uvMove", 2, "0"),
             emitter.curve("uvTurn", 1, "0").scale(kRadiansPerDegree),
         }) {
      writeValue(curve);
    }
  }

  // Unlike a work, this keeps the easing of its keys, and so takes the curve as it was written.
  void writeValue(const Curve& curve) {
    const std::vector<Curve::Key>& keys = curve.keys;
    if (keys.size() > kMaxEmitterKeys) fail("<Particles> take {} keys a value", kMaxEmitterKeys);
    const size_t width = keys[0].values.size();
    const bool isShared = curve.isRandom() && curve.isUniform;
    std::vector<float> datas;
    // Goes component by component, each with all its keys. A shared range comes once, after the
    // last component: "1~0.5, 3" at width 2 gives 1 3 1 3 0.5 0. Otherwise each component is
    // followed by its own: "1~0.5 2" gives 1 0.5 2 0.
    for (size_t c = 0; c < width; ++c) {
      for (const Curve::Key& key : keys) datas.push_back(key.values[c]);
      if (isShared ? c + 1 < width : !curve.isRandom()) continue;
      for (const Curve::Key& key : keys) datas.push_back(key.ranges[c]);
    }

    // With fewer keys than places the last one is repeated, so a single key fills them all.
    const auto keyAt = [&](size_t i) -> auto& { return keys[std::min(i, keys.size() - 1)]; };
    put(uint32_t{0});
    putCount(datas.size());
    put(keyAt(1).time, keyAt(2).time, keyAt(1).easing, keyAt(2).easing, keyAt(3).easing,
        static_cast<uint8_t>(width), static_cast<uint8_t>(keys.size()), curve.isRandom(), isShared,
        false, datas);
  }

  void writeForce(Source force) {
    const FORCE_TYPE type = force.choice("type", FORCE_TYPE::ACCEL);
    const bool turns = type == FORCE_TYPE::SCREW;
    // A SCREW is given in degrees throughout, a SHAKE only in its speed and accel; the other types
    // are written as they are.
    const float unit = turns || type == FORCE_TYPE::SHAKE ? kRadiansPerDegree : 1;
    putCount(4);
    put(type, static_cast<int32_t>(force.number("from", 0)),
        static_cast<int32_t>(force.number("to", 0)),
        uint32_t{ForceFlag::kApplied | ForceFlag::kLocal});
    // The three numbers of `value`, then speed and accel.
    putCount(5);
    put(force.curve("value", 3, "0").scale(turns ? unit : 1).keys[0].values,
        force.number("speed", 0) * unit, force.number("accel", 0) * unit);
    force.finish();
  }

  // Reads no `from`, `to` or `pos`, so these are errors on a child of particles, though valid on a
  // plug.
  void writeChild(Source child) {
    put(int32_t{engine::toInt(DATA_TYPE::OBJECT_P2CHILD)},
        child.flag("tinted", ChildFlag::kColor | ChildFlag::kAlpha, true), std::array<float, 3>{},
        child.number("start", 0), child.number("end", 1), child.number("detach", 0),
        int32_t{engine::toInt(tagOf(child))});
    writePayload(child);
    child.finish();
  }

  // The three lists of names run in step, one entry per resource, so that the index in a payload
  // serves for all of them. A texture used with two blends is therefore listed twice.
  void writeData() {
    using enum DATA_TYPE;
    putRecord(DATA);
    putRecord(DATA_OBJECT_NAMES, m_resources.size());
    for (const auto& [shader, texture] : m_resources) putString(texture);
    putRecord(DATA_SHADER_NAMES, m_resources.size());
    for (const auto& [shader, texture] : m_resources) putString(shader);
    putRecord(DATA_TEXTURE_NAMES, m_resources.size());
    for (const auto& [shader, texture] : m_resources) {
      putString(std::string(kTextureFolder) + texture);
    }
    putRecord(DATA_SOUND_INFOS, m_sounds.size());
    for (const Sound& sound : m_sounds) {
      put(sound.id, SOUNDTYPE::ST_2D, false, uint16_t{0}, sound.ratio, sound.volume, 0.0f, 0.0f);
      putString(std::to_string(sound.id));
    }
    putRecord(END);
  }

  std::string m_bytes;
  // Shader and texture.
  std::vector<Resource> m_resources;
  std::vector<Sound> m_sounds;
};

}  // namespace

std::string encodeEffect(Node effect) { return EffectWriter().write(effect); }

}  // namespace packer
