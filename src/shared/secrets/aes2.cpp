#include "shared/secrets/aes2.h"

#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "shared/secrets/secrets.h"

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

Block operator^(Block a, const Block& b) {
  for (size_t i = 0; i < kBlockSize; ++i) a[i] ^= b[i];
  return a;
}

Block substitute(Block block, const ByteMap& box) {
  for (uint8_t& byte : block) byte = box[byte];
  return block;
}

enum class Direction { Left, Right };

using Positions = std::array<uint8_t, kBlockSize>;

// Where each byte of a shifted block comes from.
constexpr Positions shiftPositions(Direction direction) {
  Positions from{};
  for (size_t i = 0; i < kBlockSize; ++i) {
    const size_t shift = kRowShifts[i % kRows] * kRows;
    from[i] = static_cast<uint8_t>(
        (i + (direction == Direction::Left ? shift : kBlockSize - shift)) % kBlockSize);
  }
  return from;
}

constexpr Positions kShiftLeft = shiftPositions(Direction::Left);
constexpr Positions kShiftRight = shiftPositions(Direction::Right);

Block shiftRows(const Block& block, Direction direction) {
  const Positions& from = direction == Direction::Left ? kShiftLeft : kShiftRight;
  Block shifted;
  for (size_t i = 0; i < kBlockSize; ++i) shifted[i] = block[from[i]];
  return shifted;
}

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

void putWord(Block& block, size_t at, uint32_t word) {
  for (size_t r = 0; r < kRows; ++r) block[at + r] = static_cast<uint8_t>(word >> (8 * r));
}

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
      const Block& k = m_round_keys[round];
      for (size_t c = 0; c < kBlockSize; c += kRows) {
        putWord(m_unmixed_keys[round], c,
                t[0][k[c]] ^ t[1][k[c + 1]] ^ t[2][k[c + 2]] ^ t[3][k[c + 3]]);
      }
    }
  }

  Block encrypt(Block block) const {
    block = block ^ m_round_keys[0];
    const ColumnTables& t = kEncryptColumns;
    for (size_t round = 1; round < kRounds; ++round) {
      Block next;
      for (size_t c = 0; c < kBlockSize; c += kRows) {
        putWord(next, c,
                t[0][block[kShiftLeft[c]]] ^ t[1][block[kShiftLeft[c + 1]]] ^
                    t[2][block[kShiftLeft[c + 2]]] ^ t[3][block[kShiftLeft[c + 3]]]);
      }
      block = next ^ m_round_keys[round];
    }
    return shiftRows(substitute(block, kSubstitute), Direction::Left) ^ m_round_keys[kRounds];
  }

  Block decrypt(Block block) const {
    block = block ^ m_round_keys[kRounds];
    const ColumnTables& t = kDecryptColumns;
    for (size_t round = kRounds - 1; round >= 1; --round) {
      Block next;
      for (size_t c = 0; c < kBlockSize; c += kRows) {
        putWord(next, c,
                t[0][block[kShiftRight[c]]] ^ t[1][block[kShiftRight[c + 1]]] ^
                    t[2][block[kShiftRight[c + 2]]] ^ t[3][block[kShiftRight[c + 3]]]);
      }
      block = next ^ m_unmixed_keys[round];
    }
    return substitute(shiftRows(block, Direction::Right), kUnsubstitute) ^ m_round_keys[0];
  }

 private:
  std::array<Block, kRounds + 1> m_round_keys;
  std::array<Block, kRounds> m_unmixed_keys{};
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

}  // namespace

std::string AES2::EncryptRJ256(std::string_view text) {
  return EncryptRJ256(Secrets::get().cipher_key, Secrets::get().cipher_iv, text);
}

std::string AES2::DecryptRJ256(std::string_view text) {
  return DecryptRJ256(Secrets::get().cipher_key, Secrets::get().cipher_iv, text);
}

std::string AES2::EncryptRJ256(std::string_view key, std::string_view iv, std::string_view text) {
  const Rijndael cipher(secretBlock(key));
  Block chained = secretBlock(iv);
  std::string bytes;
  for (size_t offset = 0; offset < text.size(); offset += kBlockSize) {
    chained = cipher.encrypt(blockAt(text, offset) ^ chained);
    bytes.append(chained.begin(), chained.end());
  }
  return toBase64(bytes);
}

std::string AES2::DecryptRJ256(std::string_view key, std::string_view iv, std::string_view text) {
  const std::optional<std::string> bytes = fromBase64(text);
  if (!bytes) fail("The enciphered text is not Base64");
  if (bytes->size() % kBlockSize != 0) fail("The enciphered text ends inside a block");

  const Rijndael cipher(secretBlock(key));
  Block chained = secretBlock(iv);
  std::string plain;
  for (size_t offset = 0; offset < bytes->size(); offset += kBlockSize) {
    const Block block = blockAt(*bytes, offset);
    const Block deciphered = cipher.decrypt(block) ^ std::exchange(chained, block);
    plain.append(deciphered.begin(), deciphered.end());
  }
  plain = repairUtf8(plain);
  std::erase(plain, '\0');
  return plain;
}
