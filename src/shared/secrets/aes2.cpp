#include "shared/secrets/aes2.h"

#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "shared/secrets/secrets.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr size_t kRows = 4;
constexpr size_t kColumns = 8;
constexpr size_t kBlockSize = kRows * kColumns;
constexpr size_t kRounds = 14;
constexpr std::array<size_t, kRows> kRowShifts = {0, 1, 3, 4};

// Column by column.
using Block = std::array<uint8_t, kBlockSize>;
using Column = std::array<uint8_t, kRows>;
using ByteMap = std::array<uint8_t, 256>;

// In GF(2^8), modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t multiply(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) product ^= a;
    a = static_cast<uint8_t>(a << 1 ^ (a & 0x80 ? 0x1b : 0));
  }
  return product;
}

// Each byte's inverse through an affine map. The powers of 3 and of its inverse pair them all.
constexpr ByteMap kSubstitute = [] {
  constexpr uint8_t kInverseOfThree = 0xf6;
  constexpr uint8_t kOffset = 0x63;
  ByteMap box{kOffset};
  uint8_t value = 1;
  uint8_t inverse = 1;
  do {
    box[value] = kOffset;
    for (int turn = 0; turn < 5; ++turn) box[value] ^= std::rotl(inverse, turn);
    value = multiply(value, 3);
    inverse = multiply(inverse, kInverseOfThree);
  } while (value != 1);
  return box;
}();

constexpr ByteMap kUnsubstitute = [] {
  ByteMap box{};
  for (size_t value = 0; value < box.size(); ++value) box[kSubstitute[value]] = value;
  return box;
}();

// The products by each factor of a column mix, looked up instead of computed byte by byte.
using MixTables = std::array<ByteMap, kRows>;

constexpr MixTables mixTables(Column factors) {
  MixTables tables{};
  for (size_t k = 0; k < kRows; ++k) {
    for (size_t value = 0; value < 256; ++value) {
      tables[k][value] = multiply(static_cast<uint8_t>(value), factors[k]);
    }
  }
  return tables;
}

constexpr MixTables kMix = mixTables({2, 3, 1, 1});
constexpr MixTables kUnmix = mixTables({14, 11, 13, 9});

// The key is as long as a block, so each round's key follows from the one before.
Block nextRoundKey(Block key, uint8_t round_constant) {
  Column carry;
  for (size_t row = 0; row < kRows; ++row) {
    carry[row] = kSubstitute[key[kBlockSize - kRows + (row + 1) % kRows]];
  }
  carry[0] ^= round_constant;
  for (size_t i = 0; i < kBlockSize; ++i) {
    uint8_t& previous = carry[i % kRows];
    if (i / kRows == kColumns / 2) previous = kSubstitute[previous];
    previous = key[i] ^= previous;
  }
  return key;
}

// A column's mix as four words: the word of a byte at position p of a column holds, in byte r,
// its product by the factor that row r gives position p. `substituted` looks the byte up first.
using ColumnTables = std::array<std::array<uint32_t, 256>, kRows>;

constexpr ColumnTables columnTables(const MixTables& factors, const ByteMap* substituted) {
  ColumnTables tables{};
  for (size_t p = 0; p < kRows; ++p) {
    for (size_t value = 0; value < 256; ++value) {
      const uint8_t byte = substituted ? (*substituted)[value] : static_cast<uint8_t>(value);
      uint32_t word = 0;
      for (size_t r = 0; r < kRows; ++r) {
        word |= uint32_t{factors[(p + kRows - r) % kRows][byte]} << (8 * r);
      }
      tables[p][value] = word;
    }
  }
  return tables;
}

constexpr ColumnTables kEncryptColumns = columnTables(kMix, &kSubstitute);
constexpr ColumnTables kDecryptColumns = columnTables(kUnmix, &kUnsubstitute);
constexpr ColumnTables kUnmixColumns = columnTables(kUnmix, nullptr);

// A block as its eight columns, row r of a column in bits 8r to 8r + 7.
using Words = std::array<uint32_t, kColumns>;

Words wordsOf(const uint8_t* bytes) {
  Words words;
  for (size_t c = 0; c < kColumns; ++c) {
    const uint8_t* column = bytes + c * kRows;
    words[c] = uint32_t{column[0]} | uint32_t{column[1]} << 8 | uint32_t{column[2]} << 16 |
               uint32_t{column[3]} << 24;
  }
  return words;
}

void putWords(const Words& words, uint8_t* bytes) {
  for (size_t c = 0; c < kColumns; ++c) {
    for (size_t r = 0; r < kRows; ++r)
      bytes[c * kRows + r] = static_cast<uint8_t>(words[c] >> 8 * r);
  }
}

Words operator^(Words a, const Words& b) {
  for (size_t c = 0; c < kColumns; ++c) a[c] ^= b[c];
  return a;
}

uint8_t byteOf(uint32_t word, size_t row) { return static_cast<uint8_t>(word >> 8 * row); }

// Row r of a shifted block comes from the column kRowShifts[r] places on, to the left or right.
template <size_t Row, bool kLeft>
constexpr size_t fromColumn(size_t c) {
  return (c + (kLeft ? kRowShifts[Row] : kColumns - kRowShifts[Row])) % kColumns;
}

// One round: shift, look up (substitute and mix at once), add the round key.
template <bool kLeft>
Words round(const Words& s, const ColumnTables& t, const Words& key) {
  Words next;
  for (size_t c = 0; c < kColumns; ++c) {
    next[c] = t[0][byteOf(s[fromColumn<0, kLeft>(c)], 0)] ^
              t[1][byteOf(s[fromColumn<1, kLeft>(c)], 1)] ^
              t[2][byteOf(s[fromColumn<2, kLeft>(c)], 2)] ^
              t[3][byteOf(s[fromColumn<3, kLeft>(c)], 3)] ^ key[c];
  }
  return next;
}

// The last round: shift and substitute without the mix, and add the key.
template <bool kLeft>
Words lastRound(const Words& s, const ByteMap& box, const Words& key) {
  Words next;
  for (size_t c = 0; c < kColumns; ++c) {
    next[c] = (uint32_t{box[byteOf(s[fromColumn<0, kLeft>(c)], 0)]} |
               uint32_t{box[byteOf(s[fromColumn<1, kLeft>(c)], 1)]} << 8 |
               uint32_t{box[byteOf(s[fromColumn<2, kLeft>(c)], 2)]} << 16 |
               uint32_t{box[byteOf(s[fromColumn<3, kLeft>(c)], 3)]} << 24) ^
              key[c];
  }
  return next;
}

using Engine = AES2::Engine;

#if defined(__x86_64__)

// The processor's round instructions work on blocks of 16 bytes with the row shifts of that size.
// A block of 32 is two such halves: the bytes are moved beforehand so that the halves' own shifts
// leave every byte where the shift of the whole block puts it; the substitution, the column mix
// and the key work byte by byte and column by column, so they do not mind.
using Lane = std::array<uint8_t, 16>;
// For each half, where its bytes come from in the low and in the high half (0x80: from neither).
using LaneMasks = std::array<Lane, 4>;

constexpr LaneMasks laneMasks(bool encrypting) {
  LaneMasks masks{};
  for (size_t half = 0; half < 2; ++half) {
    for (size_t c = 0; c < kRows; ++c) {
      for (size_t r = 0; r < kRows; ++r) {
        // The half's own shift moves its column c' by r; the whole block's moves it by
        // kRowShifts[r].
        const size_t own = encrypting ? (c + kRows - r) % kRows : (c + r) % kRows;
        const size_t column = half * kRows + own;
        const size_t from = encrypting ? (column + kRowShifts[r]) % kColumns
                                       : (column + kColumns - kRowShifts[r]) % kColumns;
        const size_t byte = from * kRows + r;
        const size_t at = c * kRows + r;
        masks[half * 2][at] = byte < 16 ? static_cast<uint8_t>(byte) : 0x80;
        masks[half * 2 + 1][at] = byte >= 16 ? static_cast<uint8_t>(byte - 16) : 0x80;
      }
    }
  }
  return masks;
}

constexpr LaneMasks kEncryptLanes = laneMasks(true);
constexpr LaneMasks kDecryptLanes = laneMasks(false);

bool hasProcessorRounds() {
  static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
  return has;
}

#define DRAVEL_ROUNDS __attribute__((target("aes,ssse3")))

struct Halves {
  __m128i low, high;
};

DRAVEL_ROUNDS inline __m128i laneOf(const Lane& lane) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane.data()));
}

DRAVEL_ROUNDS inline Halves load(const uint8_t* bytes) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16))};
}

DRAVEL_ROUNDS inline void store(const Halves& block, uint8_t* bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), block.low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16), block.high);
}

DRAVEL_ROUNDS inline Halves operator^(const Halves& a, const Halves& b) {
  return {_mm_xor_si128(a.low, b.low), _mm_xor_si128(a.high, b.high)};
}

// The masks of `LaneMasks`, loaded.
struct Lanes {
  __m128i masks[4];
};

DRAVEL_ROUNDS inline Lanes lanesOf(const LaneMasks& masks) {
  return {{laneOf(masks[0]), laneOf(masks[1]), laneOf(masks[2]), laneOf(masks[3])}};
}

DRAVEL_ROUNDS inline Halves shuffled(const Halves& block, const Lanes& lanes) {
  const __m128i* m = lanes.masks;
  return {_mm_or_si128(_mm_shuffle_epi8(block.low, m[0]), _mm_shuffle_epi8(block.high, m[1])),
          _mm_or_si128(_mm_shuffle_epi8(block.low, m[2]), _mm_shuffle_epi8(block.high, m[3]))};
}

#endif

class Rijndael {
 public:
  explicit Rijndael(const Block& key) : m_round_keys{key} {
    uint8_t round_constant = 1;
    for (size_t round = 1; round <= kRounds; ++round) {
      m_round_keys[round] = nextRoundKey(m_round_keys[round - 1], round_constant);
      round_constant = multiply(round_constant, 2);
    }
    // The inverse column mix is linear: mixing a keyed block equals mixing the block and the key
    // apart, so the rounds in between take their keys mixed beforehand.
    const ColumnTables& t = kUnmixColumns;
    for (size_t round = 1; round < kRounds; ++round) {
      const Words k = wordsOf(m_round_keys[round].data());
      Words mixed;
      for (size_t c = 0; c < kColumns; ++c) {
        mixed[c] = t[0][byteOf(k[c], 0)] ^ t[1][byteOf(k[c], 1)] ^ t[2][byteOf(k[c], 2)] ^
                   t[3][byteOf(k[c], 3)];
      }
      putWords(mixed, m_unmixed_keys[round].data());
    }
    for (size_t round = 0; round <= kRounds; ++round) {
      m_round_words[round] = wordsOf(m_round_keys[round].data());
      if (round > 0 && round < kRounds)
        m_unmixed_words[round] = wordsOf(m_unmixed_keys[round].data());
    }
  }

  // Whole blocks, in place, each chained to the one before.
  void encrypt(std::span<uint8_t> bytes, const Block& iv, Engine engine) const {
#if defined(__x86_64__)
    if (engine == Engine::Processor && hasProcessorRounds()) return encryptByProcessor(bytes, iv);
#endif
    Words chained = wordsOf(iv.data());
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
      chained = encryptBlock(wordsOf(&bytes[at]) ^ chained);
      putWords(chained, &bytes[at]);
    }
  }

  void decrypt(std::span<uint8_t> bytes, const Block& iv, Engine engine) const {
#if defined(__x86_64__)
    if (engine == Engine::Processor && hasProcessorRounds()) return decryptByProcessor(bytes, iv);
#endif
    Words chained = wordsOf(iv.data());
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
      const Words enciphered = wordsOf(&bytes[at]);
      putWords(decryptBlock(enciphered) ^ std::exchange(chained, enciphered), &bytes[at]);
    }
  }

 private:
  Words encryptBlock(Words block) const {
    block = block ^ m_round_words[0];
    for (size_t r = 1; r < kRounds; ++r)
      block = round<true>(block, kEncryptColumns, m_round_words[r]);
    return lastRound<true>(block, kSubstitute, m_round_words[kRounds]);
  }

  Words decryptBlock(Words block) const {
    block = block ^ m_round_words[kRounds];
    for (size_t r = kRounds - 1; r >= 1; --r) {
      block = round<false>(block, kDecryptColumns, m_unmixed_words[r]);
    }
    return lastRound<false>(block, kUnsubstitute, m_round_words[0]);
  }

#if defined(__x86_64__)
  DRAVEL_ROUNDS void encryptByProcessor(std::span<uint8_t> bytes, const Block& iv) const {
    const Lanes lanes = lanesOf(kEncryptLanes);
    Halves keys[kRounds + 1];
    for (size_t r = 0; r <= kRounds; ++r) keys[r] = load(m_round_keys[r].data());
    Halves chained = load(iv.data());
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
      Halves block = load(&bytes[at]) ^ chained ^ keys[0];
      for (size_t r = 1; r < kRounds; ++r) {
        block = shuffled(block, lanes);
        block = {_mm_aesenc_si128(block.low, keys[r].low),
                 _mm_aesenc_si128(block.high, keys[r].high)};
      }
      block = shuffled(block, lanes);
      chained = {_mm_aesenclast_si128(block.low, keys[kRounds].low),
                 _mm_aesenclast_si128(block.high, keys[kRounds].high)};
      store(chained, &bytes[at]);
    }
  }

  DRAVEL_ROUNDS void decryptByProcessor(std::span<uint8_t> bytes, const Block& iv) const {
    const Lanes lanes = lanesOf(kDecryptLanes);
    Halves keys[kRounds + 1];
    keys[0] = load(m_round_keys[0].data());
    keys[kRounds] = load(m_round_keys[kRounds].data());
    for (size_t r = 1; r < kRounds; ++r) keys[r] = load(m_unmixed_keys[r].data());
    Halves chained = load(iv.data());
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
      const Halves enciphered = load(&bytes[at]);
      Halves block = enciphered ^ keys[kRounds];
      for (size_t r = kRounds - 1; r >= 1; --r) {
        block = shuffled(block, lanes);
        block = {_mm_aesdec_si128(block.low, keys[r].low),
                 _mm_aesdec_si128(block.high, keys[r].high)};
      }
      block = shuffled(block, lanes);
      block = {_mm_aesdeclast_si128(block.low, keys[0].low),
               _mm_aesdeclast_si128(block.high, keys[0].high)};
      store(block ^ chained, &bytes[at]);
      chained = enciphered;
    }
  }
#endif

  std::array<Block, kRounds + 1> m_round_keys;
  std::array<Block, kRounds> m_unmixed_keys{};
  std::array<Words, kRounds + 1> m_round_words;
  std::array<Words, kRounds> m_unmixed_words{};
};

Block blockAt(std::string_view bytes, size_t offset) {
  Block block{};
  std::ranges::copy(bytes.substr(offset, kBlockSize), block.begin());
  return block;
}

Block secretBlock(std::string_view secret) {
  if (secret.size() != kBlockSize) fail("The cipher's key and IV take {} bytes each", kBlockSize);
  return blockAt(secret, 0);
}

std::span<uint8_t> bytesOf(std::string& text) {
  return {reinterpret_cast<uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string AES2::EncryptRJ256(std::string_view text) {
  return EncryptRJ256(Secrets::get().cipher_key, Secrets::get().cipher_iv, text);
}

std::string AES2::DecryptRJ256(std::string_view text) {
  return DecryptRJ256(Secrets::get().cipher_key, Secrets::get().cipher_iv, text);
}

std::string AES2::EncryptRJ256(std::string_view key, std::string_view iv, std::string_view text,
                               Engine engine) {
  const Rijndael cipher(secretBlock(key));
  // The last block is filled up with zeros.
  std::string bytes((text.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
  std::ranges::copy(text, bytes.begin());
  cipher.encrypt(bytesOf(bytes), secretBlock(iv), engine);
  return toBase64(bytes);
}

std::string AES2::DecryptRJ256(std::string_view key, std::string_view iv, std::string_view text,
                               Engine engine) {
  std::optional<std::string> bytes = fromBase64(text);
  if (!bytes) fail("The enciphered text is not Base64");
  if (bytes->size() % kBlockSize != 0) fail("The enciphered text ends inside a block");
  const Rijndael cipher(secretBlock(key));
  std::string& plain = *bytes;
  cipher.decrypt(bytesOf(plain), secretBlock(iv), engine);
  if (!isSoundUtf8(plain)) plain = repairUtf8(plain);
  std::erase(plain, '\0');
  return plain;
}
