#include "texts/translate_main_form.h"

#include <algorithm>

#include "texts/text_blocks.h"
#include "texts/text_target.h"

namespace texts {
namespace {

struct LanguageBlock {
    int Language;
    const TextBlock* Block;
};

constexpr LanguageBlock LanguageBlocks[] = {
    {0, &EnglishBlock},
    {2, &GermanBlock},
    {3, &FrenchBlock},
    {7, &KoreanBlock},
};

} // namespace

const TextBlock& TextBlockFor(int language) {
    const auto* found =
        std::find_if(std::begin(LanguageBlocks), std::end(LanguageBlocks),
                     [language](const LanguageBlock& entry) { return entry.Language == language; });
    return found != std::end(LanguageBlocks) ? *found->Block : DefaultBlock;
}

void TranslateMainForm(TfrmMainDesign& form, int language) {
    for (std::span<const TextRow> rows : TextBlockFor(language)) {
        // Rows run in table order; a copy stands after its source, so it reads this block's text.
        for (const TextRow& row : rows) {
            row.Target->Write(form, row.Source != nullptr ? row.Source->Read(form) : std::string(row.Text));
        }
    }
}

} // namespace texts
