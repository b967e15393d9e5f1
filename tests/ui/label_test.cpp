/*
 * Checks when an auto-sized label measures its text and which size results, first on the labels
 * and then on the font and measuring rules beneath them. A change of text, font, wrapping or
 * accelerator display triggers a measurement, which overwrites the size but not the position.
 * Tests either inject a size for a given text or rely on the backend's fixed rule per character
 * and line, so the numbers do not depend on installed fonts. MeasureCount shows whether a
 * measurement took place at all.
 */
#include "ui_fixture.h"

namespace {

class LabelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new ui::TForm(nullptr);
        // Called before the label exists, so the form counts as complete and each later change
        // measures at once. Without it measuring would be put off, as in the definition test
        // further down.
        form->AfterConstruction();
        label = new ui::TsLabel(form);
        label->SetParent(form);
        // This size matches none of the measured ones, so an unchanged 99 x 54 means that nothing
        // was measured.
        label->SetBounds(40, 30, 99, 54);
    }
    void TearDown() override {
        // Frees the label too, which the form owns. It comes before the base TearDown, in reverse
        // order of SetUp.
        delete form;
        UiTest::TearDown();
    }
    ui::TForm* form = nullptr;
    ui::TsLabel* label = nullptr;
};

} // namespace

TEST_F(LabelTest, MeasuresOnTextAndFontChangesOnlyAndKeepsItsLeft) {
    backend.InjectTextSize("Neu", {30, 16});
    label->SetCaption("Neu");
    EXPECT_EQ(label->Left(), 40);
    EXPECT_EQ(label->Top(), 30);
    EXPECT_EQ(label->Width(), 30);
    EXPECT_EQ(label->Height(), 16);

    // A size set on it holds until the next change of text or font.
    label->SetHeight(50);
    label->SetBounds(10, 12, 200, 60);
    EXPECT_EQ(label->Width(), 200);
    EXPECT_EQ(label->Height(), 60);

    backend.InjectTextSize("Neu", {33, 18});
    // The font change measures again, so the 200 x 60 set by hand gives way to 33 x 18. Left stays
    // at the 10 that came with those bounds.
    label->Font().SetSize(12);
    EXPECT_EQ(label->Left(), 10);
    EXPECT_EQ(label->Width(), 33);
    EXPECT_EQ(label->Height(), 18);

    // The same text again is no change.
    int measured = backend.MeasureCount();
    label->SetCaption("Neu");
    EXPECT_EQ(backend.MeasureCount(), measured);
}

// With auto size off, none of the three changes that normally measure may do so, and the bounds
// from SetUp stay.
TEST_F(LabelTest, FixedSizeNeverMeasures) {
    label->SetAutoSize(false);
    int measured = backend.MeasureCount();
    label->SetCaption("something rather long");
    label->Font().SetHeight(-30);
    label->SetWordWrap(true);
    EXPECT_EQ(backend.MeasureCount(), measured);
    EXPECT_EQ(label->Width(), 99);
    EXPECT_EQ(label->Height(), 54);
}

TEST_F(LabelTest, EmptyTextMeasuresAsOneBlank) {
    backend.InjectTextSize(" ", {6, 23});
    // Gives the label some text first, so that setting the empty one counts as a change and
    // measures.
    label->SetCaption("x");
    label->SetCaption("");
    EXPECT_EQ(label->Width(), 6);
    EXPECT_EQ(label->Height(), 23);
}

TEST_F(LabelTest, WordWrapMeasuresAtTheCurrentWidth) {
    label->Font().SetHeight(-10); // rule: 6 pixels a character, 12 a line
    label->SetWordWrap(true);
    // Has to come before the caption: wrapping uses the width at that moment, and the result then
    // replaces it. 80 / 6 gives 13 characters, and "aaaa bbbb cccc" would need 14, so the widest
    // line has 9 characters, or 54 pixels.
    label->SetWidth(80);
    label->SetCaption("aaaa bbbb cccc dddd");
    // 80 pixels hold 13 characters: "aaaa bbbb" and "cccc dddd".
    EXPECT_EQ(label->Width(), 54);
    EXPECT_EQ(label->Height(), 24);
    // Switching wrapping off measures again on one line: 19 characters at 6 pixels give 114.
    label->SetWordWrap(false);
    EXPECT_EQ(label->Width(), 19 * 6);
    EXPECT_EQ(label->Height(), 12);
}

TEST_F(LabelTest, AcceleratorMarksAreNotMeasured) {
    label->Font().SetHeight(-10);
    label->SetCaption("&Yes && no");
    EXPECT_EQ(label->Width(), 8 * 6); // "Yes & no"
    // Measures again with the marks taken literally, so all 10 characters of the caption count.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Width(), 10 * 6);
}

// While the form is incomplete, the setters leave the size alone, and AfterConstruction then
// measures once. That keeps the design width of 156 available for wrapping. The text has 29
// characters and 26 fit, so the last word moves to a second line.
TEST_F(UiTest, LabelsOfADefinitionMeasureOnceWhenItIsComplete) {
    auto* form = new ui::TForm(nullptr);
    auto* label = new ui::TsLabel(form);
    label->SetParent(form);
    label->SetBounds(34, 19, 156, 38);
    label->Font().SetHeight(-10);
    label->SetWordWrap(true);
    label->SetCaption("aaaa bbbb cccc dddd eeee ffff");
    int measured = backend.MeasureCount();
    EXPECT_EQ(label->Width(), 156);
    form->AfterConstruction();
    EXPECT_EQ(backend.MeasureCount(), measured + 1);
    // Wrapped at the design width 156 (26 characters): one break.
    EXPECT_EQ(label->Width(), 24 * 6);
    EXPECT_EQ(label->Height(), 24);
    delete form;
}

TEST_F(UiTest, ChildFontsFollowTheParentUntilSetThemselves) {
    ui::TForm form(nullptr);
    form.AfterConstruction();
    auto* panel = new ui::TsPanel(&form);
    panel->SetParent(&form);
    auto* inherits = new ui::TsLabel(&form);
    inherits->SetParent(panel);
    auto* own = new ui::TsLabel(&form);
    own->SetParent(panel);
    // Setting any part of the font by itself cuts the link to the parent. The height therefore
    // stays at -11 when the form changes to -16, while the other label receives it through the
    // panel.
    own->Font().SetName("Verdana");
    form.Font().SetHeight(-16);
    EXPECT_EQ(panel->Font().Height(), -16);
    EXPECT_EQ(inherits->Font().Height(), -16);
    EXPECT_EQ(own->Font().Height(), -11);
    EXPECT_FALSE(own->ParentFont());
}

TEST(FontTest, SizeAndHeightConvertAt96Dpi) {
    struct Case {
        int Height;
        int Size;
    };
    // Height -MulDiv(Size, 96, 72); a positive (cell) height gives a negative size.
    const Case cases[] = {{-11, 8},  {-13, 10}, {-16, 12}, {-19, 14},
                          {-21, 16}, {-24, 18}, {18, -14}, {34, -26}};
    for (const auto& c : cases) {
        ui::TFont font;
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Size(), c.Size) << c.Height;
    }
    ui::TFont font;
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    font.SetSize(18);
    EXPECT_EQ(font.Height(), -24);
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
}

TEST(MeasureRuleTest, LinesAndWidths) {
    ui::TFont font;
    font.SetHeight(-20); // 11 pixels a character, 24 a line
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "abc", 0), (ui::TSize{33, 24}));
    // CR LF and a lone LF each count as one break. The widest of the three lines has 4 characters,
    // so 44 wide and 3 * 24 high.
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "ab\r\nabcd\nx", 0), (ui::TSize{44, 72}));
    // The rule gives empty text no width but still one line of height. It is the label that puts
    // in a blank for empty text.
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "", 0), (ui::TSize{0, 24}));
    // Cyrillic letters count as one character each.
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "Шаг 1", 0), (ui::TSize{55, 24}));
    // A word wider than the wrap width stays whole.
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "abcdefgh ij", 30), (ui::TSize{88, 48}));
    font.SetHeight(20); // cell height: 16 pixels of character
    EXPECT_EQ(ui::THeadlessBackend::RuleMeasure(font, "a", 0), (ui::TSize{9, 19}));
}
