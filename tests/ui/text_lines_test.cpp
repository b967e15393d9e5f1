#include "ui/text_lines.h"

#include "ui_fixture.h"

namespace {

struct BreakCase {
    const char* Text;
    std::vector<std::string> Lines;
};

// Every form of line break the texts use, alone and in runs.
const BreakCase BreakCases[] = {
    {"", {""}},
    {"one", {"one"}},
    {"a\r\nb", {"a", "b"}},
    {"a\n\rb", {"a", "b"}},
    {"a\rb", {"a", "b"}},
    {"a\nb", {"a", "b"}},
    {"a\n\r\n\rb", {"a", "", "b"}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"a\n\n\rb", {"a", "", "b"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\n\r\nb", {"a", "", "b"}}, // LF CR, then a lone LF
    {"\n\r   Click", {"", "   Click"}},
    {"end\r\n", {"end", ""}},
};

TEST(TextLines, EachFormOfBreakIsOneBreak) {
    for (const BreakCase& c : BreakCases)
        EXPECT_EQ(ui::SplitTextLines(c.Text), c.Lines) << testing::PrintToString(std::string(c.Text));
}

class HeadlessLines : public UiTest {};

TEST_F(HeadlessLines, MeasurementCountsTheSameLines) {
    ui::TFont font;
    font.SetHeight(-10); // lines 12 high, characters 6 wide
    for (const BreakCase& c : BreakCases) {
        const ui::TSize size = backend.MeasureText(font, c.Text, 0);
        EXPECT_EQ(size.Height, 12 * static_cast<int>(c.Lines.size()))
            << testing::PrintToString(std::string(c.Text));
    }
    // The speed hint's three lines, joined by LF CR.
    EXPECT_EQ(backend.MeasureText(font, "0,1..1 m/s\n\r0,1..4 m/s\n\r0,1..10 m/s", 0), (ui::TSize{66, 36}));
}

} // namespace
