/*
 * Runs controls on a headless backend and checks which handlers fire, in what order and with what
 * values. Each row of a table gets a fresh Board, acts on its controls from code or as the user,
 * and has the resulting log compared with the lines it expects. Handlers write to that log, and
 * some rows add the state they read, so events and values are checked as one sequence. Timers
 * follow the backend's clock, which the rows move by hand, so firing times are exact. The tests
 * after the table cover pens, modal input, exceptions and focus.
 */
#include "ui_fixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A shown form with one control of each kind whose events write to one log.
struct Board {
    // The handlers capture this, so a Board has to stay where it was built. Starting values that
    // could fire an event are set before the handler is attached, which leaves the log empty when
    // a row begins.
    explicit Board(ui::THeadlessBackend& b) : backend(b) {
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetClientWidth(600);
        form->SetClientHeight(400);
        auto* f = form.get();
        track = new ui::TsTrackBar(f);
        track->SetParent(f);
        track->SetMax(15);
        // Set before OnChange is assigned; the other way round every row's log would start with
        // "track 1".
        track->SetPosition(1);
        track->OnChange = [this](ui::TObject*) { Log("track " + std::to_string(track->Position())); };
        combo = new ui::TsComboBox(f);
        combo->SetParent(f);
        combo->Items().Add("0,1 - 1");
        combo->Items().Add("0,1 - 4");
        combo->Items().Add("0,1 -10");
        combo->OnChange = [this](ui::TObject*) { Log("change " + std::to_string(combo->ItemIndex())); };
        combo->OnCloseUp = [this](ui::TObject*) { Log("closeup"); };
        timer = new ui::TTimer(f);
        timer->SetInterval(3000);
        timer->OnTimer = [this](ui::TObject*) { Log("timer " + std::to_string(backend.Now().count())); };
        gauge = new ui::TCGauge(f);
        gauge->SetParent(f);
        gauge->SetKind(ui::gkVerticalBar);
        gauge->SetMaxValue(154);
        panel = new ui::TsPanel(f);
        panel->SetParent(f);
        box = new ui::TPaintBox(panel);
        box->SetParent(panel);
        box->SetBounds(0, 0, 100, 350);
        box->Canvas().Pen().SetColor(0xFF00FF);
        box->Canvas().Pen().SetWidth(3);
        box->Canvas().Pen().SetStyle(ui::psDot);
        edit = new ui::TsEdit(f);
        edit->SetParent(f);
        edit->SetMaxLength(2);
        edit->OnChange = [this](ui::TObject*) { Log("edit " + edit->Text()); };
        // The key comes by reference, and setting it to 0 swallows it. Backspace has to be let
        // through by name, as it is not a digit and deleting would stop working.
        edit->OnKeyPress = [](ui::TObject*, char16_t& key) {
            if ((key < u'0' || key > u'9') && key != u'\b')
                key = 0;
        };
        rbAuto = new ui::TsRadioButton(f);
        rbAuto->SetParent(f);
        rbAuto->SetChecked(true);
        rbManual = new ui::TsRadioButton(f);
        rbManual->SetParent(f);
        button = new ui::TsButton(f);
        button->SetParent(f);
        button->OnClick = [this](ui::TObject*) { Log("button"); };
        form->AfterConstruction();
        form->Show();
    }

    void Log(const std::string& s) { log.push_back(s); }
    // Only the y of both ends is written, so a horizontal line at 233 reads "233>233;" and an
    // empty canvas gives an empty string.
    std::string Lines() const {
        std::string s;
        for (const auto& l : box->Canvas().Lines())
            s += std::to_string(l.From.Y) + ">" + std::to_string(l.To.Y) + ";";
        return s;
    }

    // Belongs to the fixture and has to outlive the Board, whose timer handler reads the clock
    // from it.
    ui::THeadlessBackend& backend;
    std::unique_ptr<ui::TForm> form;
    ui::TsTrackBar* track;
    ui::TsComboBox* combo;
    ui::TTimer* timer;
    ui::TCGauge* gauge;
    ui::TsPanel* panel;
    ui::TPaintBox* box;
    ui::TsEdit* edit;
    ui::TsRadioButton* rbAuto;
    ui::TsRadioButton* rbManual;
    ui::TsButton* button;
    std::vector<std::string> log;
};

// Name also becomes the test's name. Expected is the whole log, so a surplus event fails a row
// just as a missing one does.
struct EventCase {
    const char* Name;
    std::function<void(Board&)> Act;
    std::vector<std::string> Expected;
};

void DrawLine(Board& b, int y) {
    b.box->Canvas().MoveTo(0, y);
    b.box->Canvas().LineTo(b.box->Width(), y);
}

const EventCase Cases[] = {
    {"track bar position from code to another value fires OnChange",
     [](Board& b) { b.track->SetPosition(15 - 3); },
     {"track 12"}},
    {"track bar position set to the value it has fires nothing",
     [](Board& b) { b.track->SetPosition(1); },
     {}},
    {"track bar position beyond the maximum is clamped, once",
     [](Board& b) {
         // 40 is clamped to 15, which differs from the starting 1 and logs once. The next call
         // sets the 15 it already has and must stay silent.
         b.track->SetPosition(40);
         b.track->SetPosition(15);
     },
     {"track 15"}},
    {"user moving the track bar fires OnChange",
     [](Board& b) { ui::UserMoveTrackBar(*b.track, 5); },
     {"track 5"}},
    {"combo item index from code fires nothing",
     [](Board& b) {
         // The text is logged by hand because the index change itself must log nothing; a "change
         // 2" line would fail the row. Index -1 clears the choice, and the brackets make the empty
         // text visible.
         b.combo->SetItemIndex(2);
         b.Log(b.combo->Text());
         b.combo->SetItemIndex(-1);
         b.Log("[" + b.combo->Text() + "]");
     },
     {"0,1 -10", "[]"}},
    {"user pick fires OnChange, then OnCloseUp",
     [](Board& b) { ui::UserPickItem(*b.combo, 1); },
     {"change 1", "closeup"}},
    {"enabling a running timer does not restart it",
     [](Board& b) {
         b.timer->SetEnabled(true);
         b.backend.Advance(2000ms);
         // At 2000 the timer is still due at 3000. Had this call restarted it, it would be due at
         // 5000 and the log would stay empty.
         b.timer->SetEnabled(true);
         b.backend.Advance(1000ms);
     },
     {"timer 3000"}},
    {"disabling and enabling restarts the timer",
     [](Board& b) {
         b.timer->SetEnabled(true);
         b.backend.Advance(2000ms);
         // Switching off at 2000 drops the elapsed time, so the full 3000 runs again from there.
         // The next two advances stop at 4999, where it must not have fired, and at 5000, where it
         // must.
         b.timer->SetEnabled(false);
         b.timer->SetEnabled(true);
         b.backend.Advance(2999ms);
         b.backend.Advance(1ms);
     },
     {"timer 5000"}},
    {"a new interval restarts a running timer",
     [](Board& b) {
         b.timer->SetEnabled(true);
         b.backend.Advance(2000ms);
         // Counting starts again at 2000 with the new period: due at 2100 and 2200, while the
         // advance ends at 2250, short of 2300.
         b.timer->SetInterval(100);
         b.backend.Advance(250ms);
     },
     {"timer 2100", "timer 2200"}},
    {"a timer fires at every period",
     [](Board& b) {
         b.timer->SetEnabled(true);
         // One advance covers three periods, and the handler reads 3000, 6000 and 9000 from the
         // clock, so the clock has to stand at each due time while the handler runs.
         b.backend.Advance(9000ms);
     },
     {"timer 3000", "timer 6000", "timer 9000"}},
    {"gauge clamps its progress to 0 and its maximum",
     [](Board& b) {
         // With a maximum of 154, 200 becomes 154 (100 percent), -5 becomes 0, and 77 is 77 * 100
         // / 154 = 50 percent. Lowering the maximum to 41 then pulls the progress down from 77 to
         // 41.
         b.gauge->SetProgress(200);
         b.Log(std::to_string(b.gauge->Progress()) + " " + std::to_string(b.gauge->PercentDone()));
         b.gauge->SetProgress(-5);
         b.Log(std::to_string(b.gauge->Progress()));
         b.gauge->SetProgress(77);
         b.Log(std::to_string(b.gauge->PercentDone()));
         b.gauge->SetMaxValue(41);
         b.Log(std::to_string(b.gauge->Progress()));
     },
     {"154 100", "0", "50", "41"}},
    {"paint box keeps its lines until it repaints itself",
     [](Board& b) {
         DrawLine(b, 233);
         DrawLine(b, 174);
         // Repainting or invalidating the form leaves the box's lines alone; a repaint of the box
         // itself drops them, and so does one of the panel that is its parent.
         b.form->Repaint();
         b.form->Invalidate();
         b.Log(b.Lines());
         b.box->Repaint();
         b.Log("[" + b.Lines() + "]");
         DrawLine(b, 117);
         b.panel->Repaint(); // its drawn children are painted afresh
         b.Log("[" + b.Lines() + "]");
     },
     {"233>233;174>174;", "[]", "[]"}},
    {"edit text from code fires OnChange when it differs",
     [](Board& b) {
         b.edit->SetText("7");
         // The same text again is no change, so three calls give two events; the last one logs the
         // now empty text.
         b.edit->SetText("7");
         b.edit->SetText("");
     },
     {"edit 7", "edit "}},
    {"typed digits pass, letters are swallowed, at most two characters, backspace deletes",
     [](Board& b) {
         // '1' gives "1", 'a' is zeroed by OnKeyPress, '2' gives "12", and '3' exceeds the maximum
         // length of 2 and fires nothing. The backspace then leaves "1".
         ui::UserType(*b.edit, "1a23");
         ui::UserKeyPress(*b.edit, u'\b');
     },
     {"edit 1", "edit 12", "edit 1"}},
    {"checking a radio button unchecks its siblings and clicks it",
     [](Board& b) {
         b.rbAuto->OnClick = [&b](ui::TObject*) { b.Log("auto"); };
         b.rbManual->OnClick = [&b](ui::TObject*) { b.Log("manual"); };
         // The sibling loses its check without its own OnClick running, so "auto" is absent from
         // the log. The second click changes no check and still runs the handler.
         ui::UserClick(*b.rbManual);
         b.Log(b.rbAuto->Checked() ? "auto checked" : "auto unchecked");
         ui::UserClick(*b.rbManual);
     },
     {"manual", "auto unchecked", "manual"}},
    {"disabled or hidden controls get no user input",
     [](Board& b) {
         // Three clicks, one log line: the first meets a disabled button, the second a hidden one,
         // and only the third gets through.
         b.button->SetEnabled(false);
         ui::UserClick(*b.button);
         b.button->SetEnabled(true);
         b.button->SetVisible(false);
         ui::UserClick(*b.button);
         b.button->SetVisible(true);
         ui::UserClick(*b.button);
     },
     {"button"}},
};

// GoogleTest builds a new fixture object for each row, so no row sees the clock or controls of
// another.
class EventRules : public UiTest, public ::testing::WithParamInterface<EventCase> {};

} // namespace

TEST_P(EventRules, Fire) {
    Board board(backend);
    GetParam().Act(board);
    EXPECT_EQ(board.log, GetParam().Expected) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Table, EventRules, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here and needs unique names, so two
    // rows that differ just in punctuation would clash. The cast matters because isalnum is
    // undefined for a negative char.
    for (const char* p = info.param.Name; *p != 0; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_F(UiTest, LinesKeepThePenTheyWereDrawnWith) {
    ui::TForm form(nullptr);
    auto* box = new ui::TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(130, 80, 100, 350);
    auto& pen = box->Canvas().Pen();
    pen.SetColor(0xFF00FF);
    pen.SetWidth(3);
    pen.SetStyle(ui::psDot);
    box->Canvas().MoveTo(0, 233);
    box->Canvas().LineTo(100, 233);
    // Changed after the line was drawn: the recorded line must hold a copy of the pen's values,
    // not refer to the pen.
    pen.SetColor(ui::clRed);
    ASSERT_EQ(box->Canvas().Lines().size(), 1u);
    EXPECT_EQ(box->Canvas().Lines()[0], (ui::TCanvasLine{0xFF00FF, 3, ui::psDot, {0, 233}, {100, 233}}));
    EXPECT_EQ(box->Canvas().PenPos(), (ui::TPoint{100, 233}));
}

TEST_F(UiTest, InputOutsideTheModalFormIsRefused) {
    Board board(backend);
    auto* dialog = new ui::TForm(nullptr);
    dialog->AfterConstruction();
    auto* ok = new ui::TsButton(dialog);
    ok->SetParent(dialog);
    ok->SetModalResult(ui::mrOk);
    // Starts as true so that the test also fails if the script below never runs.
    bool reachedMain = true;
    // The script runs inside ShowModal. The click on the main form is refused and returns false;
    // the one on ok carries mrOk and ends the loop.
    backend.AnswerModal([&](ui::TCustomForm&) {
        reachedMain = ui::UserClick(*board.button);
        ui::UserClick(*ok);
    });
    EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
    EXPECT_FALSE(reachedMain);
    EXPECT_TRUE(board.log.empty());
    delete dialog;
}

TEST_F(UiTest, ExceptionFromAHandlerGoesToTheErrorBox) {
    Board board(backend);
    board.button->OnClick = [](ui::TObject*) {
        throw ui::EInvalidOperation("Cannot focus a disabled or invisible window");
    };
    // True means that the click was delivered, even though its handler threw.
    EXPECT_TRUE(ui::UserClick(*board.button));
    // An int carries no message, so its error box has an empty text. It is thrown during Advance,
    // which must return normally all the same.
    board.timer->OnTimer = [](ui::TObject*) { throw 42; };
    board.timer->SetEnabled(true);
    backend.Advance(3000ms);
    EXPECT_EQ(backend.ErrorBoxes(),
              (std::vector<std::string>{"Cannot focus a disabled or invisible window", ""}));
}

TEST_F(UiTest, FocusRefusedForADisabledControl) {
    Board board(backend);
    board.edit->SetEnabled(false);
    EXPECT_THROW(board.edit->SetFocus(), ui::EInvalidOperation);
    board.edit->SetEnabled(true);
    board.edit->SetFocus();
    EXPECT_TRUE(board.edit->Focused());
    EXPECT_TRUE(board.edit->CaretVisible());
    board.edit->HideCaret();
    EXPECT_FALSE(board.edit->CaretVisible());
    // Takes the focus away without giving it to another control, so the form is left with no
    // active one.
    board.form->DefocusControl(board.edit, false);
    EXPECT_EQ(board.form->ActiveControl(), nullptr);
}
