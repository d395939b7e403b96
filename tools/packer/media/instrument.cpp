/*
 * Renders a note of an instrument by adding it to the frames of a sound, so that notes mix. follow
 * first reduces the note to pitch and level at block starts. addPartial and addNoise then turn
 * these moments into samples, gliding between levels. The random generators are seeded from the
 * note, so the same note gives the same samples.
 */
#include "packer/media/instrument.h"

#include <numbers>
#include <random>

namespace packer {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// Pitch and loudness are worked out once for this many frames.
constexpr size_t kBlock = 32;
// Kept below half the sample rate, above which a sine would fold back as a wrong, lower tone.
constexpr float kHighestHertz = Sound::kRate * 0.45f;
constexpr float kSilence = 0.001f;
constexpr float kVibratoHertz = 5.2f;
constexpr float kVibratoOnset = 0.35f;
constexpr float kBendDecay = 30;

// A note's state at the start of a block.
struct Moment {
  float time;
  float hertz;
  float level;
};

// `phase` goes round once in 2^32.
float sine(uint32_t phase) {
  constexpr int kBits = 14;
  static const auto table = [] {
    std::vector<float> values(1 << kBits);
    for (size_t i = 0; i < values.size(); ++i) values[i] = std::sin(kTurn * i / values.size());
    return values;
  }();
  // The top 14 bits pick one of 16384 entries: a quarter turn, 2^30, picks entry 4096, where the
  // sine is 1. Overflow of the phase is the wrap to the next turn.
  return table[phase >> (32 - kBits)];
}

glm::vec2 panned(float pan) {
  // The angle runs from 0 to 90 degrees, and the middle gives about 0.707 on both sides. The
  // squares sum to 1, so loudness stays even across the field.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kTurn / 8;
  return {std::cos(angle), std::sin(angle)};
}

// Ends with a silent moment.
std::vector<Moment> follow(const Instrument& instrument, const Note& note) {
  std::vector<Moment> moments;
  for (bool isOver = false; !isOver;) {
    const float time = float(moments.size() * kBlock) / Sound::kRate;
    // Stays 1 while the note lasts, then falls to 0 over the release. This ends the loop even for
    // an instrument with no decay.
    const float held = 1 - std::clamp(float(time - note.length) / instrument.release, 0.0f, 1.0f);
    const float fading = held * held * std::exp(-instrument.decay * time);
    const float wobble =
        std::sin(kTurn * kVibratoHertz * time) * std::min(time / kVibratoOnset, 1.0f);
    const float pitch = note.pitch + note.glide * std::min(float(time / note.length), 1.0f) +
                        instrument.vibrato * wobble +
                        instrument.bend * std::exp(-kBendDecay * time);
    // Tested before the attack is applied, as the level at time 0 is 0 and would end the note at
    // once.
    isOver = fading < kSilence;
    const float level = isOver ? 0 : note.gain * fading * std::min(time / instrument.attack, 1.0f);
    moments.push_back({time, hertzOf(pitch), level});
  }
  return moments;
}

void addPartial(std::span<const Moment> moments, float ratio, float damping, glm::vec2 gain,
                uint32_t phase, glm::vec2* out) {
  float level = 0;
  for (const Moment& moment : moments) {
    const float hertz = moment.hertz * ratio;
    const float brightness = std::exp(-damping * moment.time);
    // Moments run forward in time, so with damping a partial this faint does not come back, and
    // the rest can be skipped.
    if (brightness < kSilence) return;
    // The level moves in a straight line and meets the moment's level at the end of the block,
    // since a jump would click. A partial that climbs too high is faded out the same way.
    const float slope = ((hertz < kHighestHertz ? moment.level * brightness : 0) - level) / kBlock;
    const auto step = uint32_t(std::min(hertz, kHighestHertz) / Sound::kRate * 0x1p32f);
    for (size_t i = 0; i < kBlock; ++i) *out++ += gain * (sine(phase += step) * (level += slope));
  }
}

// White noise through a state-variable band-pass filter.
void addNoise(std::span<const Moment> moments, float ratio, glm::vec2 gain, glm::vec2* out) {
  constexpr float kWidth = 0.7f;
  std::minstd_rand random(moments.size());
  float level = 0, low = 0, band = 0;
  for (const Moment& moment : moments) {
    // The cap keeps the filter's feedback within bounds for high bands.
    const float tuning = std::min(kTurn * moment.hertz * ratio / Sound::kRate, 1.2f);
    // A lower band lets less of the noise's power through, so the level is divided by the root of
    // the tuning to even this out.
    const float slope = (moment.level / std::sqrt(tuning) - level) / kBlock;
    for (size_t i = 0; i < kBlock; ++i) {
      const float white = float(random()) / float(random.max()) - 0.5f;
      low += tuning * band;
      band += tuning * (white - low - kWidth * band);
      *out++ += gain * (band * (level += slope));
    }
  }
}

}  // namespace

Instrument Instrument::read(Node node) {
  // follow divides by attack and release, so neither may be 0.
  constexpr float kShortest = 0.002f;
  return {.partials = numbers(node, "partials"),
          .ratios = numbers(node, "ratios"),
          .attack = std::max(number(node, "attack", 0), kShortest),
          .release = std::max(number(node, "release", 0.08f), kShortest),
          .decay = number(node, "decay", 0),
          .damping = number(node, "damping", 0),
          .vibrato = number(node, "vibrato", 0),
          .chorus = number(node, "chorus", 0),
          .bend = number(node, "bend", 0),
          .noise = number(node, "noise", 0),
          .noiseBand = number(node, "noiseBand", 1)};
}

void Instrument::play(const Note& note, Sound& sound) const {
  const std::vector<Moment> moments = follow(*this, note);
  const auto first = size_t(note.start * Sound::kRate);
  sound.frames.resize(std::max(sound.frames.size(), first + moments.size() * kBlock));
  // Taken after the resize, which may move the frames.
  glm::vec2* out = &sound.frames[first];

  // A chorus is two players, a little out of tune and standing apart.
  constexpr float kChorusSpread = 0.6f;
  const std::vector<float> players = chorus > 0 ? std::vector{-1.0f, 1.0f} : std::vector{0.0f};
  // Two players starting in phase would begin as one, so their partials get random phases. A lone
  // player starts at 0.
  std::mt19937 phases(first + size_t(note.pitch));
  for (const float side : players) {
    const glm::vec2 gain =
        panned(note.pan + side * kChorusSpread) / std::sqrt(float(players.size()));
    for (size_t i = 0; i < partials.size(); ++i) {
      // With two ratios given, the third partial (i = 2) falls back to 3 times the pitch. A chorus
      // of 0.1 puts the players 0.1 semitones above and below.
      const float ratio = (i < ratios.size() ? ratios[i] : i + 1) * std::exp2(side * chorus / 12);
      addPartial(moments, ratio, damping * i, gain * partials[i], side == 0 ? 0 : phases(), out);
    }
  }
  if (noise > 0) addNoise(moments, noiseBand, panned(note.pan) * noise, out);
}

}  // namespace packer
