/*
 * Checks what TranslateMainForm writes to the main form and to the global text variables for each
 * language number. 0 is the English block, 2 German, 3 French and 7 Korean; other numbers get the
 * default block, for which 1 often stands here. MarkEverything fills the targets with a marker,
 * Take reads them into a snapshot and Changed compares two snapshots, so a target counts as
 * written once its text is no longer the marker. Readers fetch single texts for exact comparisons.
 * The last test looks at the tables without a form.
 */
#include "texts/translate_main_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "texts/text_blocks.h"
#include "texts/text_target.h"
#include "texts/text_variables.h"

namespace {

using texts::TextTarget;
using Reader = std::function<std::string(TfrmMainDesign&)>;

// Stands in every target before a call, so that a write of the empty text shows as a change.
const std::string Untouched = "\x01untouched";

// Targets are told apart by address, so this relies on the blocks sharing one object per target. A
// target named in several rows counts once.
std::set<const TextTarget*> TargetsOf(const texts::TextBlock& block) {
    std::set<const TextTarget*> targets;
    for (auto rows : block) {
        for (const texts::TextRow& row : rows) {
            targets.insert(row.Target);
        }
    }
    return targets;
}

std::set<const TextTarget*> AllFormTargets() {
    std::set<const TextTarget*> all;
    // These numbers reach the five different blocks. A new block has to be added here, or Take
    // would miss the targets that it alone writes.
    for (int language : {0, 1, 2, 3, 7}) {
        auto targets = TargetsOf(texts::TextBlockFor(language));
        all.insert(targets.begin(), targets.end());
    }
    return all;
}

// The text of every target that any block writes, by target.
using Snapshot = std::map<const TextTarget*, std::string>;
using Targets = std::set<const TextTarget*>;

class TranslateMainFormTest : public ::testing::Test {
protected:
    // The text variables are global and outlive the form, so they are cleared on both sides of a
    // test to keep one test's language out of the next.
    void SetUp() override { texts::ClearTextVariables(); }
    void TearDown() override { texts::ClearTextVariables(); }

    void MarkEverything() {
        for (const TextTarget* target : AllFormTargets()) {
            target->Write(form, Untouched);
        }
        // The slots also cover variables that no block writes, such as TxtSpare1. Take does not
        // see those, so a test has to compare them with the marker directly.
        for (const texts::TextSlot& slot : texts::TextSlots) {
            *slot.Variable = Untouched;
        }
    }

    // Reads the targets of all five blocks: the 159 of a full block and the 4 that Korean alone
    // writes, 163 together. The keys are the same on each call.
    Snapshot Take() {
        Snapshot snapshot;
        for (const TextTarget* target : AllFormTargets()) {
            snapshot[target] = target->Read(form);
        }
        return snapshot;
    }

    // The targets whose text differs between two snapshots.
    static Targets Changed(const Snapshot& before, const Snapshot& after) {
        Targets changed;
        for (const auto& [key, text] : before) {
            // A key missing from the second snapshot makes at throw, so both have to come from
            // Take.
            if (after.at(key) != text) {
                changed.insert(key);
            }
        }
        return changed;
    }

    std::unique_ptr<TfrmMainDesign> window{ui::NewForm<TfrmMainDesign>(nullptr)};
    // Has to stay declared after window, because it is bound to the form that window owns.
    TfrmMainDesign& form = *window;
};

// ---- texts as they must arrive, byte for byte

struct TextCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* Name;
    int Language;
    // The cases are built when the tests are registered, before a form exists, so they hold a way
    // to read the text and not the text itself.
    Reader Read;
    // A \x escape takes in as many hex digits as follow it, so a literal is split where the text
    // goes on with one. In GermanSpeed2 the escape \xA6 ends its literal because the next
    // character is the digit 1, which would otherwise be read as \xA61.
    std::string Expected;
};

// The member pointer is copied into the lambda and applied to whichever form is passed, so a
// Reader can be built once and used on the form of each test.
Reader CaptionOf(auto member) {
    return [member](TfrmMainDesign& form) { return std::string((form.*member)->Caption()); };
}
Reader HintOf(auto member) {
    return [member](TfrmMainDesign& form) { return std::string((form.*member)->Hint()); };
}
// Keeps a reference and not the text, so the string has to outlive the Reader, as the global
// variables do. The form is ignored.
Reader Var(std::string& variable) {
    return [&variable](TfrmMainDesign&) { return variable; };
}

class TextCaseTest : public TranslateMainFormTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextCaseTest, WritesTheTextExactly) {
    const TextCase& c = GetParam();
    // The marker gives the cases with an empty expected text their meaning: EnglishRxPower2Emptied
    // passes just when the block has really written the empty text.
    MarkEverything();
    texts::TranslateMainForm(form, c.Language);
    EXPECT_EQ(c.Read(form), c.Expected);
}

using F = TfrmMainDesign;

// Non-ASCII bytes are spelled as escapes here so that a source-charset slip in the tables shows.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextCaseTest,
    ::testing::Values(
        // the English block against the default block on the search-choice screen
        TextCase{"EnglishSelect", 0, CaptionOf(&F::lbSelect), "Select a search method"},
        TextCase{"EnglishAuto", 0, CaptionOf(&F::rbAuto), "Auto"},
        TextCase{"EnglishManual", 0, CaptionOf(&F::rbManual), "Manual"},
        TextCase{"EnglishSelectNext", 0, CaptionOf(&F::btSelectNext), "Next"},
        TextCase{"DefaultSelect", 1, CaptionOf(&F::lbSelect), "Choose the method of searching the sensors"},
        TextCase{"DefaultAuto", 1, CaptionOf(&F::rbAuto), "Automatic"},
        TextCase{"DefaultManual", 1, CaptionOf(&F::rbManual), "Manual"},
        TextCase{"GermanSelect", 2, CaptionOf(&F::lbSelect), "Choose the method of searching the sensors"},
        TextCase{"FrenchAuto", 3, CaptionOf(&F::rbAuto), "Automatic"},
        // window title, brand panel
        TextCase{"KoreanTitle", 7, [](F& f) { return std::string(f.Caption()); },
                 "Config Orvale Sensor v1.16"},
        TextCase{"DefaultBrandPanel", 1, [](F& f) { return std::string(f.StatusBar1->Panels()[4].Text()); },
                 "Velmora"},
        // blanks at the ends and in runs
        TextCase{"EnglishStepBlank", 0, Var(texts::TxtStep), "Step "},
        TextCase{"EnglishCurrentNumberIs", 0, Var(texts::TxtCurrentNumberIs),
                 "   Sensor          current number "},
        TextCase{"GermanCurrentNumberIs", 2, Var(texts::TxtCurrentNumberIs), " Laufende Sensornummer "},
        TextCase{"FrenchUniqueNumberNoBlank", 3, Var(texts::TxtUniqueNumber), "Num\xC3\xA9ro unique"},
        TextCase{"FrenchRunWizardTwoBlanks", 3, Var(texts::TxtRunWizard),
                 "Voudriez-vous d\xC3\xA9marrer  Setup Wizard?"},
        TextCase{"KoreanBigNoise", 7, Var(texts::TxtBigNoise),
                 "\xEB\x8B\xA4\xEB\x9F\x89\xEC\x9D\x98 \xEB\x85\xB8\xEC\x9D\xB4\xEC\xA6\x88!  "
                 "\xEC\x9D\x8C\xEC\x9B\x90\xEC\x9D\xB8\xEC\x9D\x84 "
                 "\xEC\xB0\xBE\xEC\x9C\xBC\xEC\x8B\x9C\xEC\x98\xA4"},
        TextCase{"EnglishRxPower2Emptied", 0, CaptionOf(&F::lbStepRxPower2), ""},
        TextCase{"FrenchWaitTresEmptied", 3, CaptionOf(&F::lbWaitTres), ""},
        // line breaks: a line feed alone, \n\r, and \r\n
        TextCase{"EnglishAddressLf", 0, CaptionOf(&F::lbAddress), "The sensor\n unique number"},
        TextCase{"GermanAddressLfNoBlank", 2, CaptionOf(&F::lbAddress), "Einzigartige\nNummer\ndes Sensors"},
        TextCase{"EnglishClickNext", 0, Var(texts::TxtClickNext), "\n\r   Click \"Next\" to continue."},
        TextCase{"EnglishStepSpeed2", 0, CaptionOf(&F::lbStepSpeed2),
                 "0,1..1 m/s -  installation by the top of the fence\n\r"
                 "0,1..4 m/s\xE2\x80\x93zone between the fence and the obstacle\n\r"
                 "0,1..10 m/s \xE2\x80\x93 open area"},
        TextCase{"KoreanRxPowerCrLf", 7, CaptionOf(&F::lbRxPower),
                 "  \xEC\x88\x98\xEC\x8B\xA0\xEB\xB6\x80 \xEC\xA0\x84\xEC\x9B\x90\xEC\x9D\x84 \r\n"
                 "\xEA\xB3\xB5\xEA\xB8\x89\xED\x95\x9C\xEB\x8B\xA4 (V DC)"},
        // tabs
        TextCase{"KoreanAddress2Tabs", 7, CaptionOf(&F::lbAddress2),
                 "\xEB\x9D\xBC\xEC\x9D\xB8\xEC\x97\x90 \xEC\x84\xBC\xEC\x84\x9C\xEC\x9D\x98 "
                 "\xEC\x9B\x90\xED\x95\x98\xEB\x8A\x94 \xEB\xB2\x88\xED\x98\xB8\xEB\xA5\xBC\t    \t "
                 "\xEC\x84\xA0\xED\x83\x9D\xED\x95\x9C\xEB\x8B\xA4"},
        // letters and signs beyond ASCII
        TextCase{"FrenchStateRLCyrillicEs", 3, CaptionOf(&F::lbStateRL), "\xD0\xA1ondition MW"},
        TextCase{"FrenchStateIKCyrillicEs", 3, CaptionOf(&F::lbStateIK), "\xD0\xA1ondition IR"},
        TextCase{"GermanLetterWrong", 2, Var(texts::TxtLetterWrong),
                 "Falsche Frequenzletter am Empf\xC3\xBCnger"},
        TextCase{"GermanSpeed2", 2, CaptionOf(&F::lbSpeed2),
                 "0,1\xE2\x80\xA6"
                 "1 m/s \xE2\x80\x93 Zaunkroneinstallation\n\r"
                 "0,1..4 m/s\xE2\x80\x93Zone zwischen Zaun und Sperre\n\r"
                 "0,1..10 m/s \xE2\x80\x93 Freigel\xC3\xA4nde"},
        TextCase{"EnglishThresholdChangeEllipsis", 0, Var(texts::TxtThresholdChange),
                 "Threshold change\xE2\x80\xA6"},
        TextCase{"EnglishExchangeFullStops", 0, Var(texts::TxtExchange), "Exchange in progress..."},
        TextCase{"EnglishThresholdHintRussian", 0, CaptionOf(&F::lbTres2),
                 "\xD0\xA3\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x82\xD0\xB5 "
                 "\xD0\xBE\xD0\xBF\xD1\x82\xD0\xB8\xD0\xBC\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBD\xD1\x8B\xD0\xB9 "
                 "\xD0\xBF\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3 \xD1\x81 "
                 "\xD0\xBF\xD0\xBE\xD0\xBC\xD0\xBE\xD1\x89\xD1\x8C\xD1\x8E "
                 "\xD0\xBA\xD0\xBD\xD0\xBE\xD0\xBF\xD0\xBE\xD0\xBA \"+\" \xD0\xB8 \"-\" "
                 "\xD0\xB8\xD0\xBB\xD0\xB8 \xD0\xBD\xD0\xB0\xD0\xB6\xD0\xB0\xD1\x82\xD0\xB8\xD0\xB5\xD0\xBC "
                 "\xD0\xBD\xD0\xB0 \xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB1\xD0\xB8\xD0\xBA "
                 "(\xD1\x88\xD0\xBA\xD0\xB0\xD0\xBB\xD1\x83)!!!!"},
        TextCase{"GermanThresholdHintEmpty", 2, CaptionOf(&F::lbStepTres2), ""},
        TextCase{"KoreanLetterHint", 7, HintOf(&F::edLetter),
                 "\xEC\xA3\xBC\xED\x8C\x8C\xEC\x88\x98 \xEB\xAC\xB8\xEC\x9E\x90 "
                 "\xEB\xB3\x80\xEA\xB2\xBD\xEC\xA0\x84 "
                 "\xEC\x88\x98\xEC\x8B\xA0\xEB\xB6\x80\xEC\x99\x80 "
                 "\xEB\xB0\x9C\xEC\x8B\xA0\xEB\xB6\x80\xEC\x9D\x98\xEC\xA0\x84\xEC\x9B\x90\xEA\xB3\xB5\xEA"
                 "\xB8\x89 "
                 "\xED\x95\xB4\xEC\xB2\xB4"},
        TextCase{"KoreanSpeedHint", 7, HintOf(&F::cbSpeed), "Click to change the speed overcome"},
        TextCase{"KoreanCommError", 7, Var(texts::TxtCommError), "Communication error"},
        TextCase{"EnglishHintAdjustIRDegree", 0,
                 [](F&) { return texts::TxtHintAdjustIR.substr(texts::TxtHintAdjustIR.find("(about"), 11); },
                 "(about 2\xC2\xB0)"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

// ---- which targets each block writes

TEST_F(TranslateMainFormTest, EveryOtherNumberGetsTheDefaultBlock) {
    MarkEverything();
    // Holds nothing but markers, so Changed against it gives the targets written since, those
    // written with an empty text included.
    const Snapshot start = Take();
    texts::TranslateMainForm(form, 0);
    const Snapshot english = Take();

    for (int language : {1, 4, 5, 6, 8, 100, -1}) {
        SCOPED_TRACE(language);
        // Without new markers, a target that this block fails to write would still show the text
        // of the round before.
        MarkEverything();
        texts::TranslateMainForm(form, language);
        const Snapshot other = Take();
        // Only the search-choice title and its first choice tell the two blocks apart.
        const Targets differing = Changed(english, other);
        // Both blocks ran over the same markers, so a target that one of them writes and the other
        // leaves alone would turn up here too.
        EXPECT_EQ(differing, (Targets{&texts::Caption<&F::lbSelect>, &texts::Caption<&F::rbAuto>}));
        EXPECT_EQ(std::string(form.lbSelect->Caption()), "Choose the method of searching the sensors");
        EXPECT_EQ(std::string(form.rbAuto->Caption()), "Automatic");
        EXPECT_EQ(Changed(start, other).size(), 159u);
    }
}

TEST_F(TranslateMainFormTest, FullBlocksWriteTheSameTargetsAndKoreanItsOwnSeventy) {
    MarkEverything();
    const Snapshot start = Take();
    std::map<int, Targets> written;
    for (int language : {0, 1, 2, 3, 7}) {
        MarkEverything();
        texts::TranslateMainForm(form, language);
        written[language] = Changed(start, Take());
        // The working copies and the spares are never written.
        for (const std::string* untouched : {&texts::TxtSearchResult, &texts::TxtFoundCount,
                                             &texts::TxtSpare1, &texts::TxtSpare2, &texts::TxtSpare3}) {
            EXPECT_EQ(*untouched, Untouched) << language;
        }
        // A second call in a row changes nothing.
        const Snapshot once = Take();
        texts::TranslateMainForm(form, language);
        EXPECT_EQ(Take(), once) << language;
    }
    EXPECT_EQ(written[0].size(), 159u);
    EXPECT_EQ(written[1], written[0]);
    EXPECT_EQ(written[2], written[0]);
    EXPECT_EQ(written[3], written[0]);
    // 70 less the 4 found below makes 66 shared with the full blocks, so a switch to Korean leaves
    // 159 - 66 = 93 of their targets as they were.
    EXPECT_EQ(written[7].size(), 70u);

    for (int language : {0, 1, 2, 3}) {
        EXPECT_EQ(written[language].count(&texts::Variable<&texts::TxtCommError>), 0u) << language;
    }
    EXPECT_EQ(written[7].count(&texts::Variable<&texts::TxtCommError>), 1u);

    // Four Korean targets that no other block writes.
    Targets koreanOnly;
    for (const TextTarget* target : written[7]) {
        if (written[0].count(target) == 0) {
            koreanOnly.insert(target);
        }
    }
    EXPECT_EQ(koreanOnly, (Targets{&texts::Variable<&texts::TxtCommError>, &texts::Caption<&F::lbLanguage>,
                                   &texts::Hint<&F::cbAddress>, &texts::Hint<&F::cbSpeed>}));
}

TEST_F(TranslateMainFormTest, KoreanLeavesWhatItDoesNotNameEnglishWritesAllButItsOwn) {
    // The four targets that Korean alone writes keep the marker in the English snapshot, which is
    // how the comparison with the way back finds them.
    MarkEverything();
    texts::TranslateMainForm(form, 0);
    const Snapshot english = Take();

    // No new markers here, since the test is about what the English block leaves behind.
    texts::TranslateMainForm(form, 7);
    const Snapshot korean = Take();
    // What Korean does not name keeps the English text.
    EXPECT_EQ(std::string(form.btNextStep->Caption()), "Next");
    EXPECT_EQ(std::string(form.btBack->Caption()), "Back");
    EXPECT_EQ(std::string(form.btEndSetting->Caption()), "Done");
    EXPECT_EQ(std::string(form.lbSelect->Caption()), "Select a search method");
    EXPECT_EQ(std::string(form.lbStepUst2->Caption()), english.at(&texts::Caption<&F::lbStepUst2>));
    EXPECT_EQ(texts::TxtStep, "Step ");
    EXPECT_EQ(texts::TxtRunWizard, "Run Setup Wizard?");
    EXPECT_EQ(texts::TxtCommError, "Communication error");
    EXPECT_EQ(texts::TxtNorm, "Normal");

    texts::TranslateMainForm(form, 0);
    const Snapshot back = Take();
    // English again restores all it writes; the four Korean-only targets keep the Korean texts.
    EXPECT_EQ(Changed(english, back),
              (Targets{&texts::Variable<&texts::TxtCommError>, &texts::Caption<&F::lbLanguage>,
                       &texts::Hint<&F::cbAddress>, &texts::Hint<&F::cbSpeed>}));
    // A difference alone is not enough: each of these texts has to be the one that Korean wrote.
    for (const auto& [target, text] : back) {
        if (english.at(target) != text) {
            EXPECT_EQ(text, korean.at(target));
        }
    }
    EXPECT_EQ(texts::TxtCommError, "Communication error");
    EXPECT_EQ(std::string(form.cbAddress->Hint()), "Click to change the sensor");
}

TEST_F(TranslateMainFormTest, StartInKoreanLeavesTheOtherVariablesEmpty) {
    // Nothing is marked here, so the variables start out empty from SetUp.
    texts::TranslateMainForm(form, 7);
    int empty = 0;
    for (const texts::TextSlot& slot : texts::TextSlots) {
        empty += slot.Variable->empty() ? 1 : 0;
    }
    // The count falls by one when the Korean block gets a text for one more variable, and rises
    // with a new slot that it does not write.
    EXPECT_EQ(empty, 59);
    EXPECT_EQ(texts::TxtRunWizard, "");
    EXPECT_EQ(texts::TxtYes, "");
    EXPECT_EQ(texts::TxtNo, "");
    EXPECT_EQ(texts::TxtWizardTitle, "");
    EXPECT_EQ(texts::TxtOneSensor, "");
    EXPECT_NE(texts::TxtAlignHint, "");
}

TEST_F(TranslateMainFormTest, CommErrorIsWrittenOnlyByKorean) {
    for (int language : {0, 1, 2, 3, 4, -1}) {
        // Set anew for each language, so that a write by one block is reported for that block and
        // does not carry into the next round.
        texts::TxtCommError = "earlier";
        texts::TranslateMainForm(form, language);
        EXPECT_EQ(texts::TxtCommError, "earlier") << language;
    }
    texts::TranslateMainForm(form, 7);
    EXPECT_EQ(texts::TxtCommError, "Communication error");
    texts::TranslateMainForm(form, 3);
    EXPECT_EQ(texts::TxtCommError, "Communication error");
}

// ---- copies take their block's own text of the source

struct CopyPair {
    const char* Name;
    Reader Copy;
    Reader Source;
    // When false, Korean leaves the copy with the earlier block's text while the source may
    // change, so the two must not be compared after it.
    bool InKorean; // the Korean block writes this copy too
};

const std::vector<CopyPair>& CopyPairs() {
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid.
    static const std::vector<CopyPair> pairs = {
        {"lbUst2", CaptionOf(&F::lbUst2), Var(texts::TxtAlignHint), true},
        {"lbStepUst2", CaptionOf(&F::lbStepUst2), Var(texts::TxtAlignHint), false},
        {"lbTres2", CaptionOf(&F::lbTres2), Var(texts::TxtThresholdHint), true},
        {"lbStepTres2", CaptionOf(&F::lbStepTres2), Var(texts::TxtThresholdHint), false},
        {"lbAddr2", CaptionOf(&F::lbAddr2), Var(texts::TxtCurrentNumber), true},
        {"lbStepAddr2", CaptionOf(&F::lbStepAddr2), Var(texts::TxtCurrentNumber), false},
        {"panel 4", [](F& f) { return std::string(f.StatusBar1->Panels()[4].Text()); }, Var(texts::TxtBrand),
         true},
        {"TxtHintLetter2", Var(texts::TxtHintLetter2), Var(texts::TxtHintLetter), false},
        {"lbLetter hint", HintOf(&F::lbLetter), HintOf(&F::sPanel8), true},
        {"lbLetter2 hint", HintOf(&F::lbLetter2), HintOf(&F::sPanel8), true},
        {"edLetter hint", HintOf(&F::edLetter), HintOf(&F::sPanel8), true},
        {"lbTres hint", HintOf(&F::lbTres), HintOf(&F::sPanel10), true},
        {"lbTres2 hint", HintOf(&F::lbTres2), HintOf(&F::sPanel10), true},
        {"edTres hint", HintOf(&F::edTres), HintOf(&F::sPanel10), true},
    };
    return pairs;
}

TEST_F(TranslateMainFormTest, CopiesFollowTheirSourcesInEveryBlock) {
    // Each block runs after another whose sources differ, so a copy taken before its source was
    // written would show the earlier block's text.
    const std::vector<std::pair<int, int>> steps = {{3, 0}, {0, 2}, {2, 3}, {0, 7}, {3, 7}, {7, 1}, {2, 1}};
    // No step pairs 0 with 1: those blocks differ in just two captions, so the lbUst2 caption
    // would keep its text and the check that it moved would fail.
    for (auto [before, language] : steps) {
        SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(language));
        MarkEverything();
        texts::TranslateMainForm(form, before);
        const Snapshot earlier = Take();
        texts::TranslateMainForm(form, language);
        for (const CopyPair& pair : CopyPairs()) {
            // After 3 then 7, for example, lbStepUst2 still shows the French text while
            // TxtAlignHint is already Korean.
            if (language == 7 && !pair.InKorean) {
                continue;
            }
            EXPECT_EQ(pair.Copy(form), pair.Source(form)) << pair.Name;
        }
        // The sources differ between the two blocks, so the copies really moved.
        const Targets moved = Changed(earlier, Take());
        EXPECT_EQ(moved.count(&texts::Caption<&F::lbUst2>), 1u);
        if (language == 7) {
            EXPECT_EQ(moved.count(&texts::Hint<&F::edTres>), 1u);
        }
    }
}

TEST_F(TranslateMainFormTest, GermanThenEnglishShowsTheEnglishHintsAgain) {
    texts::TranslateMainForm(form, 2);
    // The German threshold hint is empty, and a copy of it has to clear the caption instead of
    // being skipped; English then has to fill it again.
    EXPECT_EQ(std::string(form.lbTres2->Caption()), "");
    texts::TranslateMainForm(form, 0);
    EXPECT_EQ(std::string(form.lbTres2->Caption()), texts::TxtThresholdHint);
    // Needed because the comparison above would also pass with two empty texts.
    EXPECT_FALSE(texts::TxtThresholdHint.empty());
    EXPECT_EQ(std::string(form.lbUst2->Caption()), "Quietly turning the transmitter and receiver one against "
                                                   "each other achieve the maximum signal levels");
}

// ---- the tables themselves

TEST(TextBlocks, EachBlockWritesATargetOnceAndACopyAfterItsSource) {
    for (int language : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(language);
        // Kept across the row lists of one block, so a target repeated in a different list is
        // found as well.
        std::set<const TextTarget*> seen;
        for (auto rows : texts::TextBlockFor(language)) {
            for (const texts::TextRow& row : rows) {
                // With two rows for one target, just one of their texts could remain on the form.
                EXPECT_TRUE(seen.insert(row.Target).second);
                if (row.Source != nullptr) {
                    // A copy takes the text its source has been given, so the source's row has to
                    // come earlier in the block. With the source naming the text, the row carries
                    // none of its own.
                    EXPECT_EQ(seen.count(row.Source), 1u);
                    EXPECT_TRUE(row.Text.empty());
                }
            }
        }
    }
}

} // namespace
