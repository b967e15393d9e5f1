#pragma once

#include <span>

namespace texts {

struct TextRow;

// A language block: its rows in the order it writes them, held as one or more row tables.
using TextBlock = std::span<const std::span<const TextRow>>;

extern const TextBlock EnglishBlock; // language 0
extern const TextBlock DefaultBlock; // every language without a block of its own
extern const TextBlock GermanBlock;  // language 2
extern const TextBlock FrenchBlock;  // language 3
extern const TextBlock KoreanBlock;  // language 7

const TextBlock& TextBlockFor(int language);

} // namespace texts
