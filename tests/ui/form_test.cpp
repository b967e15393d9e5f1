/*
 * Checks the life of forms on a headless backend: creation, showing, modal loops, closing, sizing
 * and the end of the application. ShowModal and Run block until their loop ends, so a test queues
 * its script or steps first and looks at the results afterwards. Scripts act as the user through
 * the User functions, and the backend records message boxes, error boxes, modal forms and peers
 * for the checks. Most forms come from NewForm and are held by a unique_ptr; those made by
 * CreateForm are registered with the application instead.
 */
#include "ui/user_input.h"
#include "ui_fixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A dialog that frees itself on close and clears the pointer that refers to it.
class TQuestion : public ui::TForm {
public:
    // The path to its end: a click on yes calls Close, which runs OnClose, which picks caFree and
    // clears current. The object itself goes later, when queued work is pumped.
    explicit TQuestion(ui::TComponent* owner) : ui::TForm(owner) {
        SetCaption("Question");
        yes = new ui::TsButton(this);
        yes->SetParent(this);
        yes->OnClick = [this](ui::TObject*) { Close(); };
        // Captures nothing, since current is static. Clearing it here means that code going
        // through current no longer finds a form that is about to be freed.
        OnClose = [](ui::TObject*, ui::TCloseAction& action) {
            action = ui::caFree;
            current = nullptr;
        };
        // Assigned in the constructor but run by NewForm once construction is complete, so created
        // tells whether that step took place.
        OnCreate = [this](ui::TObject*) { created = true; };
        ++alive;
    }
    ~TQuestion() override { --alive; }

    ui::TsButton* yes;
    bool created = false;
    // Counts living instances, so a test can tell that a dialog was freed without touching a
    // dangling pointer.
    static inline int alive = 0;
    static inline TQuestion* current = nullptr;
};

// A main form whose OnCreate notes what the application looks like at that moment and then throws.
// The notes come first, because nothing after the throw would run.
class TMain : public ui::TForm {
public:
    explicit TMain(ui::TComponent* owner) : ui::TForm(owner) {
        OnCreate = [this](ui::TObject*) {
            seenReference = reference == this;
            seenMain = ui::Application.MainForm();
            throw ui::EFOpenError("Cannot open file \"image\\scale_pixel_black.png\"");
        };
    }
    static inline TMain* reference = nullptr;
    bool seenReference = false;
    // Starts as this, a value that is not null, so a null found later proves that OnCreate wrote
    // it.
    ui::TCustomForm* seenMain = this;
};

} // namespace

TEST_F(UiTest, ModalLoopRunsTimersAndFreesTheDialogOnlyAfterItUnwound) {
    auto* main = ui::NewForm<ui::TForm>(nullptr);
    std::unique_ptr<ui::TForm> owned(main);
    main->Show();
    auto* timer = new ui::TTimer(main);
    timer->SetInterval(3000);
    int fired = 0;
    timer->OnTimer = [&](ui::TObject*) { ++fired; };
    timer->SetEnabled(true);

    TQuestion::current = ui::NewForm<TQuestion>(&ui::Application);
    EXPECT_TRUE(TQuestion::current->created);
    // A copy of its own is needed, because closing the dialog sets current to null while the test
    // still has to look at the form.
    TQuestion* dialog = TQuestion::current;
    bool visibleInside = false;
    // Runs once the modal loop is up. The timer was enabled with a 3000 ms period, so an advance
    // of 6000 fires it twice before the click closes the dialog.
    backend.AnswerModal([&](ui::TCustomForm& form) {
        visibleInside = form.Visible();
        backend.Advance(6000ms); // the main window's timer keeps firing
        ui::UserClick(*dialog->yes);
    });
    // Close without a modal result of its own counts as a cancel.
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
    EXPECT_TRUE(visibleInside);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(TQuestion::current, nullptr);
    // Still alive right after ShowModal returned; freed by the message loop.
    EXPECT_EQ(TQuestion::alive, 1);
    // The pointer is still valid here and no longer after PumpQueued, so from there on only the
    // counter and the backend's records are read.
    EXPECT_FALSE(dialog->Visible());
    backend.PumpQueued();
    EXPECT_EQ(TQuestion::alive, 0);
    EXPECT_EQ(backend.PendingModalScripts(), 0);
    ASSERT_EQ(backend.ModalForms().size(), 1u);
    EXPECT_EQ(backend.ModalForms()[0].Caption, "Question");
}

TEST_F(UiTest, ModalResultOfAButtonAndACloseThatIsRefused) {
    std::unique_ptr<ui::TForm> dialog(ui::NewForm<ui::TForm>(nullptr));
    auto* ok = new ui::TBitBtn(dialog.get());
    ok->SetParent(dialog.get());
    // The kind brings both the caption and the modal result: no other line sets the mrOk that
    // ShowModal returns below.
    ok->SetKind(ui::bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    int closes = 0;
    dialog->OnClose = [&](ui::TObject*, ui::TCloseAction& action) {
        // The first close is refused and the loop goes on; the user clicks again.
        if (++closes == 1) {
            // caNone keeps the dialog open. The second click is posted, not made from inside
            // OnClose, so it runs when the loop picks it up; that close leaves the action as it is
            // and succeeds, which makes two closes.
            action = ui::caNone;
            ui::PostToMainThread([&] { ui::UserClick(*ok); });
        }
    };
    backend.AnswerModal([&](ui::TCustomForm&) { ui::UserClick(*ok); });
    EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
    EXPECT_EQ(closes, 2);
    dialog->Show();
    // A form that is already visible cannot be shown modally.
    EXPECT_THROW(dialog->ShowModal(), ui::EInvalidOperation);
}

TEST_F(UiTest, ModalFormLeftOpenByItsScriptRaises) {
    std::unique_ptr<ui::TForm> dialog(ui::NewForm<ui::TForm>(nullptr));
    dialog->SetName("frmStuck");
    // No script answers this dialog, so ShowModal gives up after this idle time and throws. The
    // short value keeps the test quick. The form must still be hidden and no longer count as modal
    // afterwards.
    backend.SetIdleTimeout(10ms);
    EXPECT_THROW(dialog->ShowModal(), ui::Exception);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(ui::Application.ModalForm(), nullptr);
}

TEST_F(UiTest, TerminateEndsTheLoopAfterTheRunningHandler) {
    ui::TForm* main = nullptr;
    // The first form created this way becomes the application's main form, which Run then shows.
    ui::Application.CreateForm(main);
    ASSERT_EQ(ui::Application.MainForm(), main);
    std::vector<std::string> steps;
    // Terminate only asks for the end: the running step finishes and logs its line, and the loop
    // stops before it takes the second step.
    backend.PostStep([&] {
        ui::Application.Terminate();
        steps.push_back("rest of the handler");
    });
    backend.PostStep([&] { steps.push_back("never"); });
    ui::Application.Run();
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(steps, (std::vector<std::string>{"rest of the handler"}));
}

TEST_F(UiTest, ClosingTheMainFormTerminates) {
    ui::TForm* main = nullptr;
    ui::Application.CreateForm(main);
    bool closed = false;
    main->OnClose = [&](ui::TObject*, ui::TCloseAction&) { closed = true; };
    // Closing the main form runs its OnClose, which leaves the action alone, and then ends the
    // application. The step queued behind it is there to fail the test if the loop goes on.
    backend.PostStep([&] { ui::UserCloseForm(*main); });
    backend.PostStep([&] { ADD_FAILURE() << "the loop should have ended"; });
    ui::Application.Run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ui::Application.Terminated());
}

TEST_F(UiTest, MainFormHiddenWhenShowMainFormIsOff) {
    ui::TForm* main = nullptr;
    ui::Application.CreateForm(main);
    main->OnCreate = nullptr;
    ui::Application.SetShowMainForm(false);
    // Asked for before Run, so Run returns without a step having to end it. A null peer then shows
    // that the form was not merely hidden but never got a window.
    ui::Application.Terminate();
    ui::Application.Run();
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(main->Peer(), nullptr);
}

TEST_F(UiTest, CreateFormStoresTheReferenceBeforeOnCreate) {
    // CreateForm takes the pointer by reference and fills it before OnCreate runs. Handlers that
    // reach their form through such a global would find null if it were stored only on return.
    ui::Application.CreateForm(TMain::reference);
    EXPECT_TRUE(TMain::reference->seenReference);
    EXPECT_EQ(TMain::reference->seenMain, nullptr); // main form once OnCreate has run
    EXPECT_EQ(ui::Application.MainForm(), TMain::reference);
    // The error of OnCreate went to the error box and the form lives on.
    EXPECT_EQ(backend.ErrorBoxes(),
              (std::vector<std::string>{"Cannot open file \"image\\scale_pixel_black.png\""}));
}

TEST_F(UiTest, MessageBoxIsModalWithOneButtonAndRecorded) {
    ui::Application.SetTitle("Config");
    std::string seen;
    // Called for both boxes and overwritten each time, so seen ends up with the second text.
    backend.OnMessageBox([&](const std::string& text) { seen = text; });
    EXPECT_EQ(ui::Application.MessageBox("У вас уже запущена одна копия приложения"), 1);
    ui::Application.ShowMessage("second");
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[0].Text, "У вас уже запущена одна копия приложения");
    EXPECT_EQ(backend.MessageBoxes()[0].Caption, "Config");
    EXPECT_EQ(seen, "second");
}

TEST_F(UiTest, CentredPlacementOnFirstShow) {
    // Has to come before Show, because the centred place is worked out from the screen size at
    // that point.
    backend.SetScreenSize({1280, 1024});
    std::unique_ptr<ui::TForm> main(ui::NewForm<ui::TForm>(nullptr));
    main->SetClientWidth(1016);
    main->SetClientHeight(565);
    main->SetPosition(ui::poScreenCenter);
    main->Show();
    // The border adds 16 to the client width and 39 to the height: 1016 becomes 1032 and 565
    // becomes 604. That puts the form at 124, 210.
    EXPECT_EQ(main->Left(), (1280 - 1032) / 2);
    EXPECT_EQ(main->Top(), (1024 - 604) / 2);
    EXPECT_EQ(ui::Screen.Width(), 1280);
}

// The first show lays out again only what docking moved before it: a single or sizeable border
// whose docked panel was shown (and not laid out by a resize since) gets OnResize after OnShow;
// a form whose docking stayed as it was keeps what its handlers placed.
TEST_F(UiTest, FirstShowSendsTheResizeWhenDockingMovedAPanelBefore) {
    // ResizedBefore widens the form while it is still hidden; Resizes says whether the first show
    // is to send OnResize.
    struct Case {
        ui::TBorderStyle Border;
        ui::TAlign Align;
        bool ResizedBefore;
        bool Resizes;
    };
    for (const Case c :
         {Case{ui::bsSingle, ui::alClient, false, true}, Case{ui::bsSizeable, ui::alTop, false, true},
          Case{ui::bsDialog, ui::alClient, false, false}, Case{ui::bsNone, ui::alClient, false, false},
          Case{ui::bsToolWindow, ui::alClient, false, false}, Case{ui::bsSingle, ui::alNone, false, false},
          Case{ui::bsSizeable, ui::alNone, false, false}, Case{ui::bsSingle, ui::alClient, true, false}}) {
        std::unique_ptr<ui::TForm> form(ui::NewForm<ui::TForm>(nullptr));
        form->SetBorderStyle(c.Border);
        auto* panel = new ui::TsPanel(form.get());
        panel->SetParent(form.get());
        // Hidden before it gets its alignment, so that the Show further down is what makes docking
        // move it.
        panel->SetVisible(false);
        panel->SetBounds(10, 20, 30, 40);
        panel->SetAlign(c.Align);
        std::vector<std::string> events;
        form->OnShow = [&](ui::TObject*) { events.push_back("show"); };
        form->OnResize = [&](ui::TObject*) {
            // The handler sees the window shown, with what was made visible before.
            events.push_back(form->Visible() && panel->Visible() ? "resize shown" : "resize hidden");
        };
        panel->Show();
        // The wider bounds lay the panel out at once and log "resize hidden", which leaves nothing
        // for the first show to catch up on.
        if (c.ResizedBefore)
            form->SetBounds(0, 0, form->Width() + 10, form->Height());
        form->Show();
        form->Hide();
        form->Show(); // only the first show
        // For a single border with alClient the log is show, resize shown, show; with the earlier
        // resize it is resize hidden, show, show. The last show stands for the second showing,
        // which sends no resize.
        std::vector<std::string> expected;
        if (c.ResizedBefore)
            expected.push_back("resize hidden");
        expected.push_back("show");
        if (c.Resizes)
            expected.push_back("resize shown");
        expected.push_back("show");
        EXPECT_EQ(events, expected) << c.Border << " align " << c.Align << " resized " << c.ResizedBefore;
    }
}

TEST_F(UiTest, OnlyASizeableBorderTakesAUserSizeWhileNotMaximized) {
    // The two flags are independent: bsSingle can be maximized but not dragged to a size, and
    // bsSizeToolWin is the reverse.
    struct Case {
        ui::TBorderStyle Border;
        bool Sizeable;
        bool Maximizable;
    };
    for (const Case c : {Case{ui::bsSingle, false, true}, Case{ui::bsDialog, false, false},
                         Case{ui::bsNone, false, false}, Case{ui::bsToolWindow, false, false},
                         Case{ui::bsSizeable, true, true}, Case{ui::bsSizeToolWin, true, false}}) {
        std::unique_ptr<ui::TForm> form(ui::NewForm<ui::TForm>(nullptr));
        form->SetBorderStyle(c.Border);
        form->SetClientWidth(1016);
        form->SetClientHeight(565);
        int resizes = 0;
        form->OnResize = [&](ui::TObject*) { ++resizes; };
        // The return value tells whether the size was taken. A refused one leaves the width at
        // 1016 + 16 = 1032 and runs no OnResize.
        EXPECT_EQ(ui::UserResizeForm(*form, 800, 500), c.Sizeable) << c.Border;
        EXPECT_EQ(form->Width(), c.Sizeable ? 800 : 1016 + 16) << c.Border;
        EXPECT_EQ(resizes, c.Sizeable ? 1 : 0) << c.Border;

        // Maximized by the window system, a border that offers the maximize takes the sizes it
        // gives, and the restore brings back the size from before; another one refuses it.
        const int before = form->Width();
        // The rectangle is given by its edges, so the maximized form is 1408 + 8 = 1416 wide and
        // 868 + 8 = 876 high.
        EXPECT_EQ(ui::UserChangeWindowState(*form, ui::wsMaximized, {-8, -8, 1408, 868}), c.Maximizable)
            << c.Border;
        EXPECT_EQ(form->WindowState(), c.Maximizable ? ui::wsMaximized : ui::wsNormal) << c.Border;
        // Taken by a maximized form whatever its border, and by a sizeable one in the normal
        // state. The height going from 876 to 850 shows that it took effect.
        EXPECT_EQ(ui::UserResizeForm(*form, 1416, 850), c.Maximizable || c.Sizeable) << c.Border;
        if (c.Maximizable) {
            EXPECT_EQ(form->Height(), 850) << c.Border;
        }
        form->SetWindowState(ui::wsNormal);
        // bsSizeToolWin refused the maximize, so 1416 was an ordinary user size and stays. Forms
        // that were maximized go back to their earlier width, 800 for bsSizeable and 1032 for
        // bsSingle.
        EXPECT_EQ(form->Width(), c.Sizeable && !c.Maximizable ? 1416 : before) << c.Border;
    }
    // Without the maximize icon a single border refuses the window system's maximize too.
    std::unique_ptr<ui::TForm> form(ui::NewForm<ui::TForm>(nullptr));
    form->SetBorderStyle(ui::bsSingle);
    // The border is the one that accepted a maximize above; leaving out the maximize icon is the
    // only difference.
    form->SetBorderIcons({ui::biSystemMenu, ui::biMinimize});
    EXPECT_FALSE(ui::UserChangeWindowState(*form, ui::wsMaximized, {-8, -8, 1408, 868}));
    EXPECT_EQ(form->WindowState(), ui::wsNormal);
}

// A new state runs OnResize once, with the size that came with it or with the size it already had
// (the window system sent the restored size while the window still said maximized).
TEST_F(UiTest, ANewStateRunsOnResizeOnceWhetherTheSizeChangesOrNot) {
    std::unique_ptr<ui::TForm> form(ui::NewForm<ui::TForm>(nullptr));
    form->SetBorderStyle(ui::bsSingle);
    form->SetClientWidth(1016);
    form->SetClientHeight(565);
    std::vector<std::pair<ui::TWindowState, int>> resizes;
    form->OnResize = [&](ui::TObject*) { resizes.emplace_back(form->WindowState(), form->Width()); };
    ui::UserChangeWindowState(*form, ui::wsMaximized, {-8, -8, 1408, 868});
    // 1032 by 604 is the form's normal size, 1016 + 16 by 565 + 39. A single border takes it from
    // the user only because the state is still maximized.
    ASSERT_TRUE(ui::UserResizeForm(*form, 1032, 604));
    // The size is already right, so the new state alone has to run OnResize, and just once.
    form->SetWindowState(ui::wsNormal);
    // A state given with the bounds the form already has.
    ui::UserChangeWindowState(*form, ui::wsMaximized, form->BoundsRect());
    using R = std::pair<ui::TWindowState, int>;
    EXPECT_EQ(resizes, (std::vector<R>{{ui::wsMaximized, 1416},
                                       {ui::wsMaximized, 1032},
                                       {ui::wsNormal, 1032},
                                       {ui::wsMaximized, 1032}}));
}

TEST_F(UiTest, PeersAreCreatedWhenAFormIsShownAndMirrorChanges) {
    std::unique_ptr<ui::TForm> main(ui::NewForm<ui::TForm>(nullptr));
    auto* panel = new ui::TsPanel(main.get());
    panel->SetParent(main.get());
    auto* label = new ui::TsLabel(main.get());
    label->SetParent(panel);
    EXPECT_EQ(backend.PeerCount(), 0);
    main->Show();
    // One each for the form, the panel and the label; before the first show there were none.
    EXPECT_EQ(backend.PeerCount(), 3);
    auto* late = new ui::TShape(main.get());
    // Its parent is already on screen, so the shape gets its peer at once and waits for no further
    // show.
    late->SetParent(panel);
    EXPECT_EQ(backend.PeerCount(), 4);
    // Switched on only now, so the records hold what the two setters below cause and not the
    // setup.
    backend.SetRecordChanges(true);
    label->SetCaption("Шаг 1");
    late->Brush().SetColor(ui::clSilver);
    bool text = false;
    bool color = false;
    // Looks for the two expected changes among the records and allows others beside them.
    for (const auto& r : backend.Changes()) {
        text = text || (r.Control == label && r.What == ui::TChange::Text);
        color = color || (r.Control == late && r.What == ui::TChange::Color);
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(color);
    delete late;
    EXPECT_EQ(backend.PeerCount(), 3);
    // The form takes its panel and label with it, so their peers have to go too.
    main.reset();
    EXPECT_EQ(backend.PeerCount(), 0);
}

TEST_F(UiTest, TerminateInsideAModalLoopEndsItWithCancel) {
    std::unique_ptr<ui::TForm> dialog(ui::NewForm<ui::TForm>(nullptr));
    bool closed = false;
    dialog->OnClose = [&](ui::TObject*, ui::TCloseAction&) { closed = true; };
    backend.AnswerModal([](ui::TCustomForm&) { ui::Application.Terminate(); });
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
    // Terminate breaks the loop off without a close, so OnClose is passed over and gets no chance
    // to refuse.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(dialog->Visible());
}
