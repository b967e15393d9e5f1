#include "forms/frm_main_design.h"
#include "work_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Members are initialised in the order they are declared, so dir has to stay above form: the work
// directory is then in place while the window is built and outlives it. The window gets a null
// owner, which leaves the unique_ptr as the one that deletes it.
class MainDesign : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    std::unique_ptr<TfrmMainDesign> form{ui::NewForm<TfrmMainDesign>(nullptr)};
};

TEST_F(MainDesign, WindowProperties) {
    EXPECT_EQ(form->Name(), "frmMain");
    EXPECT_EQ(form->Caption(), "Config Brevant Series v2.3");
    EXPECT_EQ(form->ClientWidth(), 1016);
    EXPECT_EQ(form->ClientHeight(), 565);
    EXPECT_EQ(form->BorderStyle(), ui::bsSingle);
    EXPECT_EQ(form->BorderIcons(), (ui::TBorderIcons{ui::biSystemMenu, ui::biMinimize, ui::biMaximize}));
    EXPECT_EQ(form->Position(), ui::poScreenCenter);
    EXPECT_TRUE(form->ShowHint());
    EXPECT_EQ(form->Color(), ui::clBtnFace);
    EXPECT_EQ(form->Font().Name(), "Tahoma");
    EXPECT_EQ(form->Font().Height(), -11);
}

// Texts keep their runs of blanks, line breaks, inner quotes and the Latin letters among Cyrillic
// ones exactly as stored.
TEST_F(MainDesign, TextsAsStored) {
    EXPECT_EQ(form->lbAddress->Caption(), "Уникальный \r\n     номер \r\nизвещателя");
    EXPECT_EQ(form->lbRxPower->Caption(), "   Напряжение\r\n      питания \r\nна приёмнике (В)");
    EXPECT_EQ(
        form->lbSpeed2->Caption(),
        "0 - high speed (up to 10 m/c)\r\n1 - average speed (up to 4 m/c)\r\n2 – low speed (up to 1 m/c)");
    // Adjacent literals join with nothing between them, so the blanks that open the second piece
    // belong to the caption. Reformatting these pieces changes the expected text.
    EXPECT_EQ(form->lbTres2->Caption(), "Use \"+\" and \"-\" buttons or press the scale to set the"
                                        "                        optimal threshold.");
    EXPECT_EQ(form->lbAddress2->Caption(), "      Choose desired number of the ");
    EXPECT_EQ(form->sLabel2->Caption(),
              "   Setting of the output signal max         threshold on the Receiver and"
              "            setting of the sensor alarm                           threshold");
    EXPECT_EQ(
        form->lbStepLetter2->Caption(),
        "   Number of letters mounted on the receiver      must be the same with the letter installed on  "
        "                       the transmitter");
    EXPECT_EQ(form->lbUst->Hint(), "Нажмите для входа в режим \"Юстировка\"");
    EXPECT_EQ(form->sPanel8->Hint(),
              "Установку литеры следует производить при отключенном питании приемника и передатчика ");
    EXPECT_EQ(form->sPanel10->Hint(),
              "Настройку порогов производите по контрольным пересечениям охраняемого участка ");
    EXPECT_EQ(form->lbTres->Hint(),
              "Настройку порога производите по контрольным пересечениям охраняемого участка");
    EXPECT_EQ(form->sbtChina->Caption(), "中国");
    EXPECT_EQ(form->sbtKorean->Caption(), "한국어");
    // The two leading blanks are part of the text, so a comparison with plain "0" would fail.
    EXPECT_EQ(form->cbStepSpeed->Text(), "  0");
}

// The two letters look alike on screen but differ in UTF-8: Latin C is one byte, Cyrillic С is the
// two bytes D0 A1. substr counts bytes, which is why the Latin check takes one and the Cyrillic
// check takes two. Writing the bytes as escapes, or the letter as a separate literal, keeps the
// alphabet visible to whoever edits the test.
TEST_F(MainDesign, LatinLettersAmongCyrillicStayLatin) {
    // "cигнала" and "Cостояние" begin with Latin letters; "СОМ 3" is written in Cyrillic.
    EXPECT_EQ(form->lbUst->Caption(), std::string("   Уровень входного          ") + "c" + "игнала");
    EXPECT_EQ(form->lbStepUstIK->Caption(), form->lbUst->Caption());
    EXPECT_EQ(form->lbStateRL->Caption().substr(0, 1), "C");
    EXPECT_EQ(form->lbStateIK->Caption(), "Состояние ИК");
    EXPECT_EQ(form->lbStateIK->Caption().substr(0, 2), "\xD0\xA1");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text(), "\xD0\xA1\xD0\x9E\xD0\x9C 3");
}

// sPanel1 takes its height of -11 from the window's own font, checked in WindowProperties. A
// change of that font therefore shows up here as well, while controls with a font of their own
// keep theirs.
TEST_F(MainDesign, FontsFollowTheParentUnlessGiven) {
    EXPECT_TRUE(form->sPanel1->ParentFont());
    EXPECT_EQ(form->sPanel1->Font().Height(), -11);
    EXPECT_FALSE(form->sPanel6->ParentFont());
    const auto& italic = form->lbAddress2->Font();
    EXPECT_EQ(italic.Name(), "Tahoma");
    EXPECT_EQ(italic.Height(), -13);
    EXPECT_EQ(italic.Style(), ui::TFontStyles{ui::fsItalic});
    EXPECT_EQ(form->sLabel1->Font().Style(), ui::TFontStyles{ui::fsBold});
    // A positive height is the cell height, kept as stored.
    EXPECT_EQ(form->lbAddress->Font().Name(), "Verdana");
    EXPECT_EQ(form->lbAddress->Font().Height(), 18);
    EXPECT_EQ(form->cbAddress->Font().Height(), 34);
}

TEST_F(MainDesign, ColoursAndFlags) {
    EXPECT_EQ(form->shState->Brush().Color(), ui::clSilver);
    EXPECT_EQ(form->shStatus->Brush().Color(), ui::clSilver);
    EXPECT_EQ(form->shAlarmRL->Brush().Color(), ui::clGreen);
    EXPECT_EQ(form->shAlarmIK->Brush().Color(), ui::clGreen);
    EXPECT_EQ(form->shAlarmLuk->Shape(), ui::stCircle);
    EXPECT_EQ(form->lbAddress2->Color(), ui::clAqua);
    // The three colour bytes are equal, so this is the same light grey whichever channel comes
    // first.
    EXPECT_EQ(form->edTres->Color(), 0xF2F2F2);
    EXPECT_EQ(form->sPanel3->SkinSection(), "CHECKBOX");
    EXPECT_EQ(form->sPanel4->BevelOuter(), ui::bvLowered);
    EXPECT_EQ(form->sPanel4->BevelKind(), ui::bkTile);

    EXPECT_FALSE(form->lbAddress2->AutoSize());
    EXPECT_TRUE(form->lbAddress2->WordWrap());
    EXPECT_EQ(form->lbAddress2->Layout(), ui::tlCenter);
    EXPECT_EQ(form->lbAddress2->Alignment(), ui::taCenter);
    EXPECT_TRUE(form->lbState->AutoSize());

    // Enabled, ReadOnly and TabStop are stored independently: edRxPower is disabled and read-only
    // yet still has its tab stop, while edLetter has none.
    EXPECT_FALSE(form->edRxPower->Enabled());
    EXPECT_TRUE(form->edRxPower->ReadOnly());
    EXPECT_TRUE(form->edRxPower->TabStop());
    EXPECT_FALSE(form->edLetter->TabStop());
    EXPECT_FALSE(form->edAddr->ReadOnly());
    EXPECT_FALSE(form->btBack->Enabled());
    EXPECT_FALSE(form->btOk->Enabled());
    EXPECT_EQ(form->lbUst->Cursor(), ui::crHandPoint);
    EXPECT_TRUE(form->rbAuto->Checked());
    EXPECT_FALSE(form->rbManual->Checked());
    EXPECT_EQ(form->sbtSound->Layout(), ui::blGlyphRight);
}

TEST_F(MainDesign, CombosGaugesAndTrackBar) {
    EXPECT_EQ(form->cbAddress->Items().Items(), (std::vector<std::string>{"15"}));
    // Index and text agree here: entry 0 of the one-entry list is "15".
    EXPECT_EQ(form->cbAddress->ItemIndex(), 0);
    EXPECT_EQ(form->cbAddress->Text(), "15");
    EXPECT_FALSE(form->cbAddress->AutoComplete());
    EXPECT_EQ(form->cbSpeed->Items().Items(), (std::vector<std::string>{"0,1 - 1", "0,1 - 4", "0,1 -10"}));
    // The text "до 1" is none of the three entries, so nothing is selected and the index is -1.
    // The text has to survive without a matching entry.
    EXPECT_EQ(form->cbSpeed->ItemIndex(), -1);
    EXPECT_EQ(form->cbSpeed->Text(), "до 1");
    EXPECT_EQ(form->cbStepAddress->Items().Count(), 0);
    EXPECT_EQ(form->cbStepAddress->ItemIndex(), -1);
    EXPECT_EQ(
        form->cbLanguage->Items().Items(),
        (std::vector<std::string>{"English", "Deutsch", "Francais", "Español", "Português", "Chinese"}));
    EXPECT_TRUE(form->cbLanguage->AutoComplete());

    // One row for each gauge with the values that differ between them; what they share is checked
    // in the loop. The gauge's name is added to each message, since all rows fail at the same
    // source line.
    struct GaugeRow {
        ui::TCGauge* Gauge;
        int Max;
        ui::TColor Bar;
    };
    for (const auto& row :
         {GaugeRow{form->cZone1, 154, ui::clGreen}, GaugeRow{form->cZone2, 41, ui::clRed},
          GaugeRow{form->cStepZone1, 190, ui::clGreen}, GaugeRow{form->cIKUst, 41, ui::clGreen},
          GaugeRow{form->cRLUst, 154, ui::clGreen}}) {
        EXPECT_EQ(row.Gauge->MaxValue(), row.Max) << row.Gauge->Name();
        EXPECT_EQ(row.Gauge->ForeColor(), row.Bar) << row.Gauge->Name();
        EXPECT_EQ(row.Gauge->Kind(), ui::gkVerticalBar) << row.Gauge->Name();
        EXPECT_FALSE(row.Gauge->ShowText()) << row.Gauge->Name();
        EXPECT_EQ(row.Gauge->Progress(), 0) << row.Gauge->Name();
    }
    EXPECT_EQ(form->pbSearch->Max(), 10000);
    EXPECT_EQ(form->pbWaitTres->Max(), 26);

    EXPECT_EQ(form->tbTreshold->Max(), 15);
    EXPECT_EQ(form->tbTreshold->Position(), 1);
    EXPECT_EQ(form->tbTreshold->Orientation(), ui::trVertical);
    EXPECT_EQ(form->tbTreshold->TickMarks(), ui::tmBoth);
    EXPECT_EQ(form->tbTreshold->TickStyle(), ui::tsNone);
    EXPECT_EQ(form->tbTreshold->LineSize(), 0);
}

TEST_F(MainDesign, StatusBarPanels) {
    const auto& panels = form->StatusBar1->Panels();
    // Stops the test on a wrong count, because the loop below indexes five panels and would
    // otherwise ask for one that does not exist.
    ASSERT_EQ(panels.Count(), 5);
    const int widths[] = {150, 100, 150, 400, 50};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panels.Items(i).Width(), widths[i]) << i;
    EXPECT_TRUE(form->StatusBar1->Visible());
    EXPECT_EQ(form->StatusBar1->Height(), 19);
}

// At start only the status bar shows (beside the empty margins); every working area waits hidden.
TEST_F(MainDesign, OnlyTheStatusBarShowsAtStart) {
    // The comparison works both ways: one of the three named controls fails if it is hidden, and
    // any other control in the list fails if it is visible.
    for (ui::TControl* child : form->ControlList()) {
        const bool shown = child == form->StatusBar1 || child == form->pnLeft || child == form->pnRight;
        EXPECT_EQ(child->Visible(), shown) << child->Name();
    }
    // Both margins count as visible but have no width, so they cover nothing until something
    // widens them.
    EXPECT_EQ(form->pnLeft->Width(), 0);
    EXPECT_EQ(form->pnRight->Width(), 0);
    // The element type is spelled out because the fields are pointers to different control
    // classes, from which a bare braced list could not deduce a common type.
    for (ui::TControl* hidden : std::vector<ui::TControl*>{
             form->Image2, form->btPlus, form->btMinus, form->sBevel2, form->shAlarmLuk, form->lbStateLuk,
             form->edValue, form->sbtRussian, form->PanelTres, form->PanelUstIK, form->btContinue2})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
}

TEST_F(MainDesign, TimersAreOffAndActionsBelongToTheList) {
    struct TimerRow {
        ui::TTimer* Timer;
        unsigned Interval;
    };
    for (const auto& row :
         {TimerRow{form->TimerSearch, 50}, TimerRow{form->Timer4, 1000}, TimerRow{form->TimerUpgrade, 3000},
          TimerRow{form->Timer_ReqID, 3000}, TimerRow{form->Timer_RxPower, 1000},
          TimerRow{form->Timer_Ust, 250}, TimerRow{form->Timer_Tres, 300}, TimerRow{form->Timer_UstIK, 250},
          TimerRow{form->Timer_Alarm, 3000}, TimerRow{form->Timer1, 1000}}) {
        // A timer that was already enabled could fire its handler as soon as messages are
        // processed, before any code had asked for it.
        EXPECT_FALSE(row.Timer->Enabled()) << row.Timer->Name();
        EXPECT_EQ(row.Timer->Interval(), row.Interval) << row.Timer->Name();
    }
    ASSERT_EQ(form->ActionList1->ActionCount(), 6);
    for (int i = 0; i < 6; ++i) {
        ui::TAction* action = form->ActionList1->Actions(i);
        // The actions carry no caption of their own wording: each shows its component name.
        EXPECT_EQ(action->Caption(), action->Name());
    }
    EXPECT_EQ(form->sSkinManager1->SkinName(), "Aluminium (internal)");
}

TEST_F(MainDesign, ControlsAreFoundByName) {
    // The lookup starts at the window yet finds a control whose parent is PanelUstIK, so it goes
    // by ownership and not by direct parent. It must return the very object the field points to.
    EXPECT_EQ(form->FindComponent("edStepUstIK"), form->edStepUstIK);
    EXPECT_EQ(form->edStepUstIK->Parent(), form->PanelUstIK);
    EXPECT_EQ(form->tbTreshold->Parent(), form->PanelSetup);
    EXPECT_EQ(form->lbCountDevice->Parent(), form.get());
}

// Each picture of the list is held by the control it names, at its size, with no file present.
TEST_F(MainDesign, PicturesKnowTheirSizeWithoutFiles) {
    // The macro is joined to the file name at compile time, so it has to expand to a string
    // literal.
    std::ifstream list(ORVALE_FORMS_DIR "/design_pictures.txt");
    ASSERT_TRUE(list);
    std::string line;
    int pictures = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string path;
        int width = 0;
        int height = 0;
        // A size that is missing or not a number comes out as 0, so a broken line fails the size
        // comparison below instead of being skipped.
        fields >> path >> width >> height;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The prefix is 13 characters long, the offset used in the next step.
        ASSERT_EQ(path.rfind("image/design/", 0), 0u) << line;
        std::string name = path.substr(13, path.find('.') - 13);
        // The suffix marks a button glyph. For example, "image/design/btX_glyph.png" gives
        // "btX_glyph", which is cut by 6 characters to "btX". The size test keeps a bare "_glyph"
        // from becoming an empty name.
        const bool glyph = name.size() > 6 && name.ends_with("_glyph");
        if (glyph)
            name.resize(name.size() - 6);
        ui::TComponent* component = form->FindComponent(name);
        ASSERT_NE(component, nullptr) << line;
        const ui::TPicture* picture = nullptr;
        // The kind of control and the suffix must agree. An image listed with the suffix, or a
        // speed button listed without it, leaves picture null and fails the assertion after this.
        if (auto* image = dynamic_cast<ui::TImage*>(component); image && !glyph)
            picture = &image->Picture();
        else if (auto* button = dynamic_cast<ui::TsSpeedButton*>(component); button && glyph)
            picture = &button->Glyph();
        ASSERT_NE(picture, nullptr) << line;
        EXPECT_FALSE(picture->Empty()) << line;
        EXPECT_EQ(picture->Width(), width) << line;
        EXPECT_EQ(picture->Height(), height) << line;
        ++pictures;
    }
    // Without this check a list holding only blank lines and remarks would pass with nothing
    // compared.
    EXPECT_GT(pictures, 0);
    // The logo is stretched into its bounds; the scale strips are sized to their pictures.
    EXPECT_EQ(form->Image5->BoundsRect(), (ui::TRect{899, 2, 899 + 115, 2 + 40}));
    EXPECT_EQ(form->Image1->BoundsRect(), (ui::TRect{254, 80, 254 + 7, 80 + 351}));
}

// The explicit length of 21 is needed because the data contains zero bytes: built from the pointer
// alone, the string would end after the first four bytes.
TEST(MainDesignPictures, DrawnFileIsUsedWhenPresent) {
    ScopedWorkDir dir;
    // The start of a JPEG: SOI, then a baseline frame header of 20 by 40 pixels.
    const std::string jpeg(
        "\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x28\x00\x14\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
    dir.WriteFile("image/design/Image5.jpg", jpeg);
    dir.WriteFile("image/design/Image1.png", "not a picture");
    // Constructed only now, after both files are written, because the pictures are examined
    // straight after construction with no reload in between.
    std::unique_ptr<TfrmMainDesign> form{ui::NewForm<TfrmMainDesign>(nullptr)};
    EXPECT_EQ(form->Image5->Picture().Width(), 20);
    EXPECT_EQ(form->Image5->Picture().Height(), 40);
    EXPECT_NE(form->Image5->Picture().Data(), nullptr);
    // A file that holds no picture leaves the design size.
    EXPECT_EQ(form->Image1->Picture().Width(), 7);
    EXPECT_EQ(form->Image1->Picture().Height(), 351);
    // No file was written for Image2, so it has no picture data, in contrast to Image5 above.
    EXPECT_EQ(form->Image2->Picture().Data(), nullptr);
}

} // namespace
