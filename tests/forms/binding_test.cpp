#include "recording_forms.h"
#include "work_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One event that reached a handler. The names are held as strings of their own, so the list stays
// usable after the form's Calls is cleared.
struct Fired {
    std::string Component;
    std::string Event;
    std::string Handler;
};

// Runs every event slot that is set, on every component the form owns and on the form itself, with
// the component as sender, and reports which handler each one reached.
template <class Form> std::vector<Fired> FireEveryEvent(Form& form) {
    std::vector<Fired> fired;
    // Event arguments are handed on as named variables, so a handler that takes one by reference,
    // such as a key or a close action, can bind to it.
    auto fire = [&](ui::TComponent& component, const char* event, auto& slot, auto&&... args) {
        // An unbound slot is no failure here. It simply leaves no entry, and the tests notice it
        // through a missing sender or handler.
        if (!slot)
            return;
        // Counting from the current size lets the sweep run on a form whose Calls already holds
        // the creation call.
        const std::size_t before = form.Calls.size();
        slot(&component, args...);
        // One event must record exactly one call. ASSERT leaves only this lambda, so Calls.back()
        // is not read after a mismatch, no entry is added for this event, and the sweep goes on
        // with the next one.
        ASSERT_EQ(form.Calls.size(), before + 1) << component.Name() << "." << event;
        EXPECT_EQ(form.Calls.back().Sender, component.Name()) << event;
        fired.push_back({component.Name(), event, form.Calls.back().Handler});
    };
    // The type tests are independent and not alternatives, because one component can match
    // several: an edit is run through the control events, the keyboard and focus events and its
    // own OnChange. The key, close action and close answer are declared inside, so each component
    // starts with fresh values whatever an earlier handler wrote to them.
    auto fireComponent = [&](ui::TComponent& c) {
        const ui::TShiftState noShift;
        char16_t key = u'7';
        bool canClose = true;
        ui::TCloseAction action = ui::caHide;
        if (auto* control = dynamic_cast<ui::TControl*>(&c)) {
            fire(c, "OnClick", control->OnClick);
            fire(c, "OnDblClick", control->OnDblClick);
            fire(c, "OnMouseDown", control->OnMouseDown, ui::mbLeft, noShift, 3, 4);
            fire(c, "OnMouseUp", control->OnMouseUp, ui::mbLeft, noShift, 3, 4);
            fire(c, "OnMouseMove", control->OnMouseMove, noShift, 3, 4);
            fire(c, "OnMouseEnter", control->OnMouseEnter);
            fire(c, "OnMouseLeave", control->OnMouseLeave);
            fire(c, "OnResize", control->OnResize);
        }
        if (auto* win = dynamic_cast<ui::TWinControl*>(&c)) {
            fire(c, "OnKeyPress", win->OnKeyPress, key);
            fire(c, "OnEnter", win->OnEnter);
            fire(c, "OnExit", win->OnExit);
        }
        if (auto* edit = dynamic_cast<ui::TsEdit*>(&c))
            fire(c, "OnChange", edit->OnChange);
        if (auto* combo = dynamic_cast<ui::TsComboBox*>(&c)) {
            fire(c, "OnChange", combo->OnChange);
            fire(c, "OnCloseUp", combo->OnCloseUp);
            fire(c, "OnDropDown", combo->OnDropDown);
            fire(c, "OnSelect", combo->OnSelect);
        }
        if (auto* bar = dynamic_cast<ui::TsTrackBar*>(&c))
            fire(c, "OnChange", bar->OnChange);
        if (auto* box = dynamic_cast<ui::TPaintBox*>(&c))
            fire(c, "OnPaint", box->OnPaint);
        if (auto* action = dynamic_cast<ui::TAction*>(&c))
            fire(c, "OnExecute", action->OnExecute);
        if (auto* timer = dynamic_cast<ui::TTimer*>(&c))
            fire(c, "OnTimer", timer->OnTimer);
        if (auto* f = dynamic_cast<ui::TCustomForm*>(&c)) {
            fire(c, "OnCreate", f->OnCreate);
            fire(c, "OnShow", f->OnShow);
            fire(c, "OnHide", f->OnHide);
            fire(c, "OnPaint", f->OnPaint);
            fire(c, "OnActivate", f->OnActivate);
            fire(c, "OnClose", f->OnClose, action);
            fire(c, "OnCloseQuery", f->OnCloseQuery, canClose);
        }
    };
    // The form comes last and separately, since the loop covers just the components it owns.
    for (int i = 0; i < form.ComponentCount(); ++i)
        fireComponent(*form.Components(i));
    fireComponent(form);
    return fired;
}

// A set, so a handler shared by many controls counts once; how many controls reach it is for
// Senders to tell.
std::set<std::string> HandlersReached(const std::vector<Fired>& fired) {
    std::set<std::string> out;
    for (const auto& f : fired)
        out.insert(f.Handler);
    return out;
}

// Components whose event reaches the handler, by event.
std::set<std::string> Senders(const std::vector<Fired>& fired, const std::string& handler) {
    // Entries have the form "edAddr.OnKeyPress", so one component can appear several times if
    // different events of it lead to the same handler.
    std::set<std::string> out;
    for (const auto& f : fired)
        if (f.Handler == handler)
            out.insert(f.Component + "." + f.Event);
    return out;
}

// Each test gets its own form, so calls recorded or values changed by one sweep do not reach the
// next test.
class MainBindings : public ::testing::Test {
protected:
    // Declared before the form on purpose of order: members are built from top to bottom and
    // destroyed in reverse, so the folder exists for the form's whole life.
    ScopedWorkDir dir;
    std::unique_ptr<RecordingMainForm> form{ui::NewForm<RecordingMainForm>(nullptr)};
};

TEST_F(MainBindings, CreationHandlerRunsOnceAfterTheWholeWindowExists) {
    ASSERT_EQ(form->Calls.size(), 1u);
    EXPECT_EQ(form->Calls[0].Handler, "FormCreate");
    EXPECT_EQ(form->Calls[0].Sender, "frmMain");
    // The derived constructor had finished and the last control of the tree was in place; no
    // handler ran while the design values were set.
    EXPECT_TRUE(form->ConstructedAtCreate);
    EXPECT_TRUE(form->LastControlAtCreate);
}

TEST_F(MainBindings, EveryHandlerIsReachedAndTheSenderIsTheControl) {
    form->Calls.clear();
    const auto fired = FireEveryEvent(*form);
    // The 84 handlers the window binds, by the screen that gives them their work.
    const std::vector<std::vector<std::string>> byScreen = {
        {"FormCreate", "FormClose", "FormResize"},
        {"btSelectNextClick", "TimerSearchTimer", "btManualNextClick"},
        {"btChangeAddrClick", "btOkClick", "btCancelClick", "edAddrChange", "edAddrKeyPress"},
        {"actOprosExecute", "cbChange2Execute", "cbSpeedChange", "sbtSoundClick", "Timer4Timer"},
        {"btNextStepClick", "btBackClick", "cbStepAddressCloseUp", "cbStepAddressChange",
         "btStepChangeAddrClick", "edStepAddrChange", "btStepOkClick", "btStepCancelClick",
         "Timer_RxPowerTimer", "cbStepSpeedChange", "Timer_ReqIDTimer"},
        {"Timer_UstTimer", "Timer_TresTimer", "Timer_UstIKTimer", "StepPaintBox1Click",
         "StepPaintBox1MouseDown", "Image4MouseDown", "tbTresholdChange", "btStepMinusClick",
         "btStepPlusClick", "Image1Click", "Image1MouseDown", "PaintBox1MouseDown"},
        {"sButton1Click", "btContinueClick", "btContinue2Click", "btEndSettingClick"},
        {"sbtLangClick", "sbtEnglishClick", "sbtDeuutschClick", "sbtFranceClick", "sbtEspaniaClick",
         "sbtPortugalClick", "sbtChinaClick", "sbtKoreanClick", "cbLanguageChange", "shStateMouseDown",
         "lbStateClick", "sPanel12Click", "sPanel14Click", "sPanel15Click"},
        {"StatusBar1Click", "TimerUpgradeTimer", "sSpeedButton1Click", "Image5Click", "FormPaint",
         "edRxPowerMouseMove", "edUstMouseMove", "edTresMouseMove", "edLetterMouseMove", "edValueMouseMove",
         "cbAddressCloseUp", "cbSpeedCloseUp"},
        // Empty ones.
        {"sPanel3Click", "PaintBox1Click", "edUstClick", "edTresClick", "btPlusClick", "btMinusClick",
         "btNextClick", "btNextMouseEnter", "btCloseSettingClick", "btCloseSettingMouseEnter",
         "sbtRussianClick", "Timer_AlarmTimer", "ModeClickExecute", "CloseAllExecute", "ResetClickExecute"},
    };
    std::set<std::string> expected;
    for (const auto& screen : byScreen)
        expected.insert(screen.begin(), screen.end());
    ASSERT_EQ(expected.size(), 84u);
    EXPECT_EQ(HandlersReached(fired), expected);
}

TEST_F(MainBindings, ThirtyEightControlsRunTheEmptyClickHandler) {
    const auto fired = FireEveryEvent(*form);
    const std::set<std::string> expected = {
        "sPanel1.OnClick",      "sPanel4.OnClick",       "lbStatus.OnClick",       "sPanel5.OnClick",
        "sPanel6.OnClick",      "lbAddress.OnClick",     "lbAddress2.OnClick",     "sPanel7.OnClick",
        "lbRxPower.OnClick",    "lbRxPower2.OnClick",    "sLabel6.OnClick",        "sPanel8.OnClick",
        "lbLetter.OnClick",     "lbLetter2.OnClick",     "sPanel11.OnClick",       "lbSpeed.OnClick",
        "lbSpeed2.OnClick",     "lbSpeed3.OnClick",      "lbAddr.OnClick",         "lbAddr2.OnClick",
        "sLabel3.OnClick",      "PanelAddress.OnClick",  "lbStepAddress.OnClick",  "lbStepAddress2.OnClick",
        "PanelRxPower.OnClick", "lbStepRxPower.OnClick", "lbStepRxPower2.OnClick", "sLabel5.OnClick",
        "PanelLetter.OnClick",  "lbStepLetter.OnClick",  "lbStepLetter2.OnClick",  "PanelSpeed.OnClick",
        "lbStepSpeed.OnClick",  "lbStepSpeed2.OnClick",  "lbStepSpeed3.OnClick",   "lbStepAddr.OnClick",
        "lbStepAddr2.OnClick",  "edValue.OnClick"};
    // A set drops duplicates silently, so a name typed twice above would show up here as 37.
    ASSERT_EQ(expected.size(), 38u);
    EXPECT_EQ(Senders(fired, "sPanel3Click"), expected);
}

// Handlers that serve several controls, or an event of another kind than their name says.
TEST_F(MainBindings, SharedHandlersServeEachOfTheirControls) {
    const auto fired = FireEveryEvent(*form);
    const std::map<std::string, std::set<std::string>> shared = {
        {"cbChange2Execute", {"cbChange2.OnExecute", "cbAddress.OnChange"}},
        {"edAddrKeyPress", {"edAddr.OnKeyPress", "edStepAddr.OnKeyPress"}},
        {"shStateMouseDown", {"shState.OnMouseDown", "shStatus.OnMouseDown"}},
        {"sPanel12Click", {"sPanel12.OnClick", "sLabel1.OnClick"}},
        {"sPanel14Click", {"sPanel16.OnClick", "sPanel14.OnClick", "PanelNumberChange.OnClick"}},
        {"sPanel15Click", {"sPanel15.OnClick", "sLabel7.OnClick"}},
        {"StepPaintBox1Click", {"StepPaintBox1.OnClick", "Image4.OnClick", "imScale.OnClick"}},
        {"Image4MouseDown", {"Image4.OnMouseDown", "imScale.OnMouseDown"}},
        {"edRxPowerMouseMove",
         {"edRxPower.OnMouseMove", "edAddr.OnMouseMove", "edStepRxPower.OnMouseMove",
          "edStepAddr.OnMouseMove"}},
        {"edUstMouseMove", {"edRLValue.OnMouseMove", "edIKValue.OnMouseMove", "edStepUstIK.OnMouseMove"}},
        {"edTresMouseMove", {"edTres.OnMouseMove", "edStepTres.OnMouseMove"}},
        {"edLetterMouseMove", {"edLetter.OnMouseMove", "edStepLetter.OnMouseMove"}},
        {"edTresClick", {"edTres.OnClick", "edStepTres.OnClick"}},
        {"edUstClick", {"edStepUstIK.OnClick"}},
        {"edValueMouseMove", {"edValue.OnMouseMove"}},
        {"StatusBar1Click", {"StatusBar1.OnClick"}},
        {"FormClose", {"frmMain.OnClose"}},
        {"FormPaint", {"frmMain.OnPaint"}},
    };
    // The sets must match exactly, so an extra control bound to one of these handlers fails as
    // well as a missing one. EXPECT lets the remaining handlers be checked after a mismatch.
    for (const auto& [handler, senders] : shared)
        EXPECT_EQ(Senders(fired, handler), senders) << handler;
}

TEST_F(MainBindings, ComponentsWithoutHandlersStayUnbound) {
    EXPECT_FALSE(form->Timer1->OnTimer);
    EXPECT_FALSE(form->test->OnExecute);
    EXPECT_FALSE(form->sPanel2->OnClick);
    // The handler named after this panel serves 38 other controls, but not the panel itself.
    EXPECT_FALSE(form->sPanel3->OnClick);
}

// The window's own classes override handlers: the definition's binding reaches the override.
TEST_F(MainBindings, UserInputReachesTheOverride) {
    form->Show();
    form->pnSelect->Show();
    // Cleared after both Show calls, so anything they recorded is not counted with the click.
    form->Calls.clear();
    ASSERT_TRUE(ui::UserClick(*form->btSelectNext));
    ASSERT_EQ(form->Calls.size(), 1u);
    EXPECT_EQ(form->Calls[0].Handler, "btSelectNextClick");
}

TEST(DialogBindings, SetupQuestion) {
    ScopedWorkDir dir;
    std::unique_ptr<RecordingMasterSetting> form{ui::NewForm<RecordingMasterSetting>(nullptr)};
    ASSERT_EQ(form->Calls.size(), 1u);
    EXPECT_EQ(form->Calls[0].Handler, "FormCreate");
    const auto fired = FireEveryEvent(*form);
    EXPECT_EQ(Senders(fired, "btYesClick"), (std::set<std::string>{"btYes.OnClick", "sButton1.OnClick"}));
    EXPECT_EQ(Senders(fired, "btNoClick"), (std::set<std::string>{"btNo.OnClick", "sButton2.OnClick"}));
    EXPECT_EQ(Senders(fired, "FormClose"), (std::set<std::string>{"frmMasterSetting.OnClose"}));
    // The senders checked above make up five entries. The total allows exactly one more, so a
    // further binding on this dialog fails even though no line names it.
    EXPECT_EQ(fired.size(), 6u);
}

TEST(DialogBindings, NumberDialog) {
    ScopedWorkDir dir;
    std::unique_ptr<RecordingNewAddr> form{ui::NewForm<RecordingNewAddr>(nullptr)};
    ASSERT_EQ(form->Calls.size(), 1u);
    EXPECT_EQ(form->Calls[0].Handler, "FormCreate");
    const auto fired = FireEveryEvent(*form);
    EXPECT_EQ(Senders(fired, "edNewAddrChange"), (std::set<std::string>{"edNewAddr.OnChange"}));
    EXPECT_EQ(Senders(fired, "edNewAddrKeyPress"), (std::set<std::string>{"edNewAddr.OnKeyPress"}));
    EXPECT_EQ(Senders(fired, "bitbtOKClick"), (std::set<std::string>{"bitbtOK.OnClick"}));
    EXPECT_EQ(Senders(fired, "FormClose"), (std::set<std::string>{"frmNewAddr.OnClose"}));
    // Four senders are named above, and the total again leaves room for a single further event.
    EXPECT_EQ(fired.size(), 5u);
}

} // namespace
