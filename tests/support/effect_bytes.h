/*
 * Builds effect files as byte strings from small parts. The number helpers write raw values,
 * `record` and `text` frame them, and the structs hold fields with defaults and convert to `Bytes`
 * when they are put into a larger piece. `File` wraps the plugs and the trailing data in a header,
 * and `everything` nests all of these into one file. Most counts and tags are written as given,
 * not checked, so a caller can also spell out a file that contradicts itself.
 */
#pragma once

#include "engine/prelude.h"

// Binary effect files spelt out field by field, independently of the packer and of the runtime's
// own constants.
namespace effect_bytes {

using Bytes = std::string;

// Copies the values' memory as it stands, so numbers come out in the byte order of the machine
// that runs the test.
template <class T>
Bytes pack(const std::vector<T>& values) {
  return values.empty()
             ? Bytes()
             : Bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}
inline Bytes u8(const std::vector<uint8_t>& values) { return pack(values); }
inline Bytes u16(const std::vector<uint16_t>& values) { return pack(values); }
inline Bytes u32(const std::vector<uint32_t>& values) { return pack(values); }
inline Bytes f32(const std::vector<float>& values) { return pack(values); }
inline Bytes zeros(size_t count) { return Bytes(count, '\0'); }
// Four bytes: the tag, then the count, 16 bits each.
inline Bytes record(uint16_t tag, uint16_t count = 0) { return u16({tag, count}); }
// The first number is the length of the whole piece with its four bytes of lengths, the second
// that of the characters alone: "Sprite" gives 10, 6 and six characters, without a terminator. An
// empty text gives 4 and 0.
inline Bytes text(const std::string& value) {
  return u16({uint16_t(4 + value.size()), uint16_t(value.size())}) + value;
}

// `children` is not derived from `contents`; whoever fills one must set the other to match.
struct Plug {
  float start = 0;
  float end = 1;
  bool loops = false;
  uint8_t billboard = 0;
  uint16_t children = 0;
  Bytes contents;

  operator Bytes() const {
    return record(10000, children) + f32({start, end}) + u32({loops}) + u8({billboard, 0, 0, 0}) +
           contents + record(19990);
  }
};

// A list record that announces one entry, followed by that entry's tag and payload.
inline Bytes holding(uint16_t tag, const Bytes& payload) {
  return record(12000, 1) + record(tag) + payload;
}

struct File {
  uint32_t stamp = 1;
  uint32_t frames = 60;
  uint32_t loop_top = 0;
  uint32_t loop_last = 0;
  uint32_t play_flags = 0;
  uint32_t extend_flags = 0xE;
  float radius = 1000;
  std::vector<Bytes> plugs{Plug{}};
  Bytes data = record(20100, 1) + text("Sprite") + record(20200, 1) + text("Effect/Add") +
               record(20300, 1) + text("");

  // The fixed part is 48 bytes: 16 of frame numbers and flags, 16 of floats, 8 of flags, 6 zeros
  // and the 16-bit plug count, which is taken from `plugs`.
  Bytes body() const {
    return u32({frames, loop_top, loop_last, play_flags}) + f32({0, 0, 0, radius}) +
           u32({extend_flags, 0xFFFFFFFF}) + zeros(6) + u16({uint16_t(plugs.size())}) +
           std::accumulate(plugs.begin(), plugs.end(), Bytes());
  }
  operator Bytes() const {
    // The header takes 32 bytes: four for the letters and a zero, and seven numbers of four. Its
    // fourth number is therefore the offset of the 20000 record. With the one default plug of 24
    // bytes the body has 48 + 24 = 72, so the offset is 104.
    return Bytes("VoG") + zeros(1) + u32({stamp, 1, 1, uint32_t(32 + body().size()), 0, 0, 0}) +
           body() + record(20000) + data + record(30000);
  }
};

// `datas` must fit `components` and `keys` by hand: the rotation in `fountain` has 3 components
// and 2 keys, so six numbers. The randomised curve in `everything` has 1 component and 4 keys but
// eight numbers, twice as many.
struct Value {
  std::vector<float> datas;
  uint8_t components = 1;
  uint8_t keys = 1;
  std::vector<float> times{0, 0};
  std::vector<uint8_t> easing{0, 0, 0};
  // Randomised; shared; scaling.
  std::vector<uint8_t> random{0, 0, 0};
  uint32_t loop = 0;

  operator Bytes() const {
    // 24 bytes come before `datas`, provided that `times` keeps two entries and `easing` and
    // `random` three each.
    return u32({loop, uint32_t(datas.size())}) + f32(times) + u8(easing) + u8({components, keys}) +
           u8(random) + f32(datas);
  }
};

// A single key, with one component for each number given.
inline Value constant(const std::vector<float>& values) { return {values, uint8_t(values.size())}; }

inline Bytes force(uint32_t type, uint32_t start, uint32_t end, uint32_t flags,
                   const std::vector<float>& numbers) {
  return u32({4, type, start, end, flags, uint32_t(numbers.size())}) + f32(numbers);
}

// `tag` tells what the payload is: `everything` passes 12300 with a trail and 12200 with an
// emitter.
inline Bytes child(uint32_t flags, float detached_frames, uint32_t tag, const Bytes& payload) {
  return u32({12210, flags}) + f32({0, 0, 0, 0, 1, detached_frames}) + u32({tag}) + payload;
}

// By default one resting particle, two units wide, that lives for 100 frames.
struct Emitter {
  uint32_t flags = 0;
  float skip_frame = 0;
  float skip_calc_frame = 0;
  uint8_t draw_mode = 0;
  uint8_t direction = 0;
  uint8_t area_type = 0;
  // Cells, mode, columns, rows, first cell.
  std::vector<uint8_t> animation{0, 0, 0, 0, 0};
  uint32_t animation_loop = 0;
  uint32_t emit_count = 1;
  Value area = constant({0, 0, 0, 0, 0});
  Value emit_num = constant({1});
  Value emit_span = constant({1});
  Value life = constant({100});
  Value speed = constant({0});
  Value rot = constant({0, 0, 0});
  Value alpha = constant({1});
  Value uv_move = constant({0, 0});
  uint32_t max_particles = 16;
  std::vector<Bytes> forces;
  std::vector<Bytes> children;

  operator Bytes() const {
    const Value none = constant({0, 0, 0});
    const Value ones = constant({1, 1, 1});
    Bytes bytes = u32({0, flags}) +
                  f32({skip_frame, skip_calc_frame, 1, 1, 0.5f, 0.5f, 0, 0, 0, 0}) +
                  u8({0, 0, 0, 0, draw_mode, direction, area_type}) + u8(animation) +
                  u32({animation_loop, emit_count}) + zeros(12 + 2 + 14);
    // Nothing in the bytes names these values, so their order alone tells them apart. Those
    // without a field of their own are written as constants.
    for (const Value& value : {area, none, emit_num, emit_span, life, speed, none, ones,
                               constant({1}), rot, ones, ones, alpha, uv_move, constant({0})}) {
      bytes += value;
    }
    bytes += u32({max_particles});
    for (const std::vector<Bytes>& list : {forces, children}) {
      // Each list starts with its count, so an empty one still takes four bytes.
      bytes += std::accumulate(list.begin(), list.end(), u32({uint32_t(list.size())}));
    }
    return bytes;
  }
};

// A fountain in its steady state: spinning, fading billboards under gravity, `per_frame` born
// each frame and each living `life` frames.
inline Emitter fountain(float per_frame, float life, uint32_t max_particles) {
  // With 2 born each frame and a life of 30 frames, 60 are alive at once; choose `max_particles`
  // with that product in mind.
  return {.flags = 4,
          .draw_mode = 1,
          .direction = 1,
          .area_type = 3,
          .emit_count = 0,
          .area = constant({1, 1, 1, 0, 6.28f}),
          .emit_num = constant({per_frame}),
          .life = constant({life}),
          .speed = constant({0.1f}),
          .rot = {.datas = {0, 0, 0, 0, 0, 3}, .components = 3, .keys = 2},
          .alpha = {.datas = {1, 0}, .keys = 2},
          .max_particles = max_particles,
          .forces = {force(1, 0, 0, 1, {0, -0.001f, 0})}};
}

// Two units wide, from white at its head to black at its tail.
struct Trail {
  uint8_t complement = 0;
  uint32_t flags = 0;
  float cycle = 1;
  float life = 30;
  float complement_param = 0;

  // Comes to 136 bytes whatever the fields hold.
  operator Bytes() const {
    return u32({0}) + u8({0, 2, complement, 0, 0, 0, 0, 0}) + u32({flags}) +
           f32({cycle, life, 0, 0, 1, complement_param, 2, 2}) +
           f32({1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0}) + f32({0, 0, 1, 1, 0, 0});
  }
};

// Size, scroll, pivot and texture rectangle.
inline Bytes sprite(uint32_t flags,
                    const std::vector<float>& numbers = {1, 1, 0, 0, 0, 0, 0, 0, 1, 1}) {
  // Expects ten numbers, as in the default; their count is not written.
  return u32({0, flags, 0}) + f32(numbers);
}

// A looping effect with every kind of record: a start for those who damage files.
inline Bytes everything() {
  const Value curve{{0, 1, 1, 0, 0.5f, 0, 0, 0.5f}, 1, 4, {0.25f, 0.75f}, {1, 2, 3}, {1, 0, 0}};
  const Trail trail{.complement = 2, .flags = 7, .complement_param = 2};
  Emitter emitter{.draw_mode = 2,
                  .direction = 1,
                  .area_type = 3,
                  .animation = {0, 2, 2, 2, 0},
                  .emit_count = 0,
                  .area = constant({1, 1, 1, 0, 6}),
                  .life = constant({6}),
                  .speed = constant({1}),
                  .alpha = curve};
  for (uint32_t type = 0; type < 5; ++type)
    emitter.forces.push_back(force(type, 0, 0, 3, {1, 2, 3, 0.1f, 0.1f}));
  // The inner emitter has no children of its own, which ends the nesting.
  emitter.children = {child(15, 0, 12300, trail), child(0, 2, 12200, Emitter{})};

  // The counts here and below are kept by hand: 2 for the records 11111 and 11200, then 3 for the
  // sprite, the trail and the emitter. Change them along with the entries.
  const Bytes works = record(11000, 2) + record(11111) + f32({0, 0, 1, 1, 1, 1}) + record(11200) +
                      u32({2}) + f32({0, 1, 0, 0, 0, 9, 0, 0});
  // The trail and the emitter are converted explicitly because the string `+` is a template, which
  // does not apply their conversion operators.
  const Bytes objects = record(12000, 3) + record(12100) + sprite(1) + record(12300) +
                        Bytes(trail) + record(12200) + Bytes(emitter);
  const Bytes inner = Plug{.billboard = 3, .contents = works + objects};
  File file{.frames = 12,
            .loop_last = 8,
            .play_flags = 3,
            .plugs = {Plug{.children = 1,
                           .contents = record(13000, 1) + record(13100) + u32({0, 1}) + inner}}};
  // Follows the three default records of `data`, which stay in place.
  file.data += record(20400, 1) + u32({1, 1}) + f32({0.5f, 1, 0, 0}) + text("clip");
  return file;
}

}  // namespace effect_bytes
