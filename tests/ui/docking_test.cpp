/*
 * Checks how a form places its docked controls, when places are worked out again, and how much
 * room a frame or bevel takes inside a parent. The skeleton form is filled with fixed design
 * places, AfterConstruction switches docking on, and the tests then show, hide or resize controls
 * and read the new places straight after the call. Expected numbers come from subtraction: top and
 * bottom bars first, then the sides, and the client-docked panels get what remains.
 */
#include "ui_fixture.h"

#include <memory>

namespace {

// The bounds go in last and the alignment is left to the caller, so a control has its design place
// before it docks. The pointer returned is not for the test to delete: the component belongs to
// the owner given to its constructor.
template <class T>
T* Make(ui::TComponent* owner, ui::TWinControl* parent, const char* name, int l, int t, int w, int h) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

// The docked skeleton of the main window with the design values of its definition.
class MainSkeleton : public UiTest {
protected:
    // Docking is held back until AfterConstruction, so the places given here stay as written while
    // parents and alignments are still being set.
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetClientWidth(1016);
        form->SetClientHeight(565);

        sPanel1 = Make<ui::TsPanel>(form.get(), form.get(), "sPanel1", 0, 0, 1016, 46);
        sPanel1->SetVisible(false);
        sPanel1->SetAlign(ui::alTop);
        sPanel1->SetBevelKind(ui::bkTile);
        shState = Make<ui::TShape>(form.get(), sPanel1, "shState", 121, 1, 890, 40);
        shState->SetAlign(ui::alClient);
        sbtSound = Make<ui::TsSpeedButton>(form.get(), sPanel1, "sbtSound", 41, 1, 40, 40);
        sbtSound->SetAlign(ui::alLeft);
        sbtLang = Make<ui::TsSpeedButton>(form.get(), sPanel1, "sbtLang", 81, 1, 40, 40);
        sbtLang->SetAlign(ui::alLeft);
        // Created after the other two buttons but designed leftmost: Left is 1, then 41 and 81.
        // The places expected later follow Left, not the order of creation.
        sSpeedButton1 = Make<ui::TsSpeedButton>(form.get(), sPanel1, "sSpeedButton1", 1, 1, 40, 40);
        sSpeedButton1->SetAlign(ui::alLeft);

        sPanel4 = Make<ui::TsPanel>(form.get(), form.get(), "sPanel4", 0, 500, 1016, 46);
        sPanel4->SetVisible(false);
        sPanel4->SetAlign(ui::alBottom);
        sPanel4->SetBevelOuter(ui::bvLowered);
        sPanel4->SetBevelKind(ui::bkTile);
        shStatus = Make<ui::TShape>(form.get(), sPanel4, "shStatus", 1, 1, 1010, 40);
        shStatus->SetAlign(ui::alClient);

        StatusBar1 = Make<ui::TsStatusBar>(form.get(), form.get(), "StatusBar1", 0, 546, 1016, 19);
        StatusBar1->SetAlign(ui::alBottom);

        // No alignment is set, so docking leaves this panel where it is put. Its border takes 2
        // pixels from each edge, which turns 566 by 454 into the 562 by 450 of PanelUst.
        PanelSetup = Make<ui::TsPanel>(form.get(), form.get(), "PanelSetup", 450, 46, 566, 454);
        PanelSetup->SetVisible(false);
        PanelSetup->SetBevelOuter(ui::bvNone);
        PanelSetup->SetBorderStyle(ui::bsSingle);
        PanelUst = Make<ui::TsPanel>(form.get(), PanelSetup, "PanelUst", 0, 0, 562, 450);
        PanelUst->SetVisible(false);
        PanelUst->SetAlign(ui::alClient);
        PanelUst->SetBevelOuter(ui::bvNone);

        // Both side margins start with no width, at the edges 0 and 1016, so they take no room
        // until a test widens them.
        pnLeft = Make<ui::TsPanel>(form.get(), form.get(), "pnLeft", 0, 46, 0, 454);
        pnLeft->SetAlign(ui::alLeft);
        pnRight = Make<ui::TsPanel>(form.get(), form.get(), "pnRight", 1016, 46, 0, 454);
        pnRight->SetAlign(ui::alRight);
        pnSelect = Make<ui::TsPanel>(form.get(), form.get(), "pnSelect", 0, 46, 1016, 454);
        pnSelect->SetVisible(false);
        pnSelect->SetAlign(ui::alClient);
        pnSelect->SetBevelOuter(ui::bvNone);
        pnManual = Make<ui::TsPanel>(form.get(), form.get(), "pnManual", 0, 46, 1016, 454);
        pnManual->SetVisible(false);
        pnManual->SetAlign(ui::alClient);
        pnManual->SetBevelOuter(ui::bvNone);

        // Ends construction and docks what is visible. pnSelect is shown only afterwards, so it is
        // the change of visibility that places it.
        form->AfterConstruction();
        pnSelect->SetVisible(true); // as the creation handler does
    }
    void TearDown() override {
        // The form has to go before the base fixture takes down what it set up, the reverse of the
        // order in SetUp.
        form.reset();
        UiTest::TearDown();
    }

    void ShowBars(bool shown) {
        sPanel1->SetVisible(shown);
        sPanel4->SetVisible(shown);
    }

    // Owner of the controls below; the raw pointers are valid only until TearDown resets it.
    std::unique_ptr<ui::TForm> form;
    ui::TsPanel* sPanel1 = nullptr;
    ui::TShape* shState = nullptr;
    ui::TsSpeedButton* sbtSound = nullptr;
    ui::TsSpeedButton* sbtLang = nullptr;
    ui::TsSpeedButton* sSpeedButton1 = nullptr;
    ui::TsPanel* sPanel4 = nullptr;
    ui::TShape* shStatus = nullptr;
    ui::TsStatusBar* StatusBar1 = nullptr;
    ui::TsPanel* PanelSetup = nullptr;
    ui::TsPanel* PanelUst = nullptr;
    ui::TsPanel* pnLeft = nullptr;
    ui::TsPanel* pnRight = nullptr;
    ui::TsPanel* pnSelect = nullptr;
    ui::TsPanel* pnManual = nullptr;
};

// Left, top, width, height in the four fields, as the tables of the definition list them.
ui::TRect Bounds(const ui::TControl* c) {
    // The last two fields hold width and height here, not right and bottom, so compare the result
    // only with R or another Bounds.
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

ui::TRect R(int l, int t, int w, int h) {
    return {l, t, w, h};
}

} // namespace

TEST_F(MainSkeleton, OuterSizeIsClientPlusFrame) {
    EXPECT_EQ(form->Width(), 1016 + 16);
    EXPECT_EQ(form->Height(), 565 + 39);
    EXPECT_EQ(form->ClientWidth(), 1016);
    EXPECT_EQ(form->ClientHeight(), 565);
    // A new frame leaves the outer size alone and the client area absorbs the change: 1032 - 10 =
    // 1022 and 604 - 30 = 574.
    form->SetFrameSize({10, 30});
    EXPECT_EQ(form->ClientWidth(), 1022);
    EXPECT_EQ(form->ClientHeight(), 574);
}

TEST_F(MainSkeleton, DesignPlacesWithBarsHidden) {
    // Hidden bars take no room: the search choice reaches from the top to the status bar.
    EXPECT_EQ(Bounds(StatusBar1), R(0, 546, 1016, 19));
    // 565 less the 19 of the status bar leaves 546; the design top of 46 is given up while sPanel1
    // is hidden.
    EXPECT_EQ(Bounds(pnSelect), R(0, 0, 1016, 546));
    // A hidden docked panel is not placed until it shows.
    EXPECT_EQ(Bounds(pnManual), R(0, 46, 1016, 454));
    // A second client-docked panel gets the same rectangle as the first; they overlap rather than
    // share the room.
    pnManual->SetVisible(true);
    EXPECT_EQ(Bounds(pnManual), Bounds(pnSelect));
    EXPECT_EQ(Bounds(pnLeft), R(0, 0, 0, 546));
    EXPECT_EQ(Bounds(pnRight), R(1016, 0, 0, 546));
    // Hidden docked controls keep their last places.
    EXPECT_EQ(sPanel4->Top(), 500);
}

TEST_F(MainSkeleton, DesignPlacesWithBarsShown) {
    // The design places now come out of the calculation: 565 - 19 - 46 = 500 for sPanel4, and 500
    // - 46 = 454 between the bars.
    ShowBars(true);
    EXPECT_EQ(Bounds(sPanel1), R(0, 0, 1016, 46));
    EXPECT_EQ(Bounds(sPanel4), R(0, 500, 1016, 46));
    EXPECT_EQ(Bounds(StatusBar1), R(0, 546, 1016, 19)); // the status bar stays lowest
    EXPECT_EQ(Bounds(pnSelect), R(0, 46, 1016, 454));
    EXPECT_EQ(Bounds(pnLeft), R(0, 46, 0, 454));
    EXPECT_EQ(Bounds(pnRight), R(1016, 46, 0, 454));

    ShowBars(false);
    EXPECT_EQ(Bounds(pnSelect), R(0, 0, 1016, 546));
}

TEST_F(MainSkeleton, InsetsOfTheBarsAndTheWorkSide) {
    // Bevel kind tile: 2 pixels of frame; raised or lowered outer bevel: 1 more inside.
    EXPECT_EQ(sPanel1->ClientWidth(), 1012);
    EXPECT_EQ(sPanel1->ClientHeight(), 42);
    // The client width of 1012 less the bevel on both sides is 1010; three buttons of 40 leave
    // 890, starting at 1 + 120.
    EXPECT_EQ(Bounds(shState), R(121, 1, 890, 40));
    EXPECT_EQ(Bounds(sSpeedButton1), R(1, 1, 40, 40));
    EXPECT_EQ(Bounds(sbtSound), R(41, 1, 40, 40));
    EXPECT_EQ(Bounds(sbtLang), R(81, 1, 40, 40));
    EXPECT_EQ(Bounds(shStatus), R(1, 1, 1010, 40));
    // Single border: 2 pixels of frame; no bevel: nothing inside.
    EXPECT_EQ(Bounds(PanelUst), R(0, 0, 562, 450));
    // The fields are insets per edge here. The extra parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ((ui::TRect{1, 1, 1, 1}), sPanel4->ContentInsets());
    EXPECT_EQ((ui::TRect{2, 2, 2, 2}), PanelSetup->FrameInsets());
}

TEST_F(MainSkeleton, MarginWidthReplacesTheDockedPanelsAtOnce) {
    ShowBars(true);
    // A right-docked panel stays on its edge, so more width moves Left from 1016 to 896.
    pnRight->SetWidth(120);
    EXPECT_EQ(pnRight->Left(), 1016 - 120);
    EXPECT_EQ(Bounds(pnSelect), R(0, 46, 1016 - 120, 454));
    pnLeft->SetWidth(100);
    EXPECT_EQ(Bounds(pnSelect), R(100, 46, 1016 - 220, 454));
    pnManual->SetVisible(true);
    EXPECT_EQ(Bounds(pnManual), Bounds(pnSelect));
    EXPECT_EQ(pnRight->Left(), 896);
}

TEST_F(MainSkeleton, DockedSideWinsOverASetSize) {
    PanelSetup->SetVisible(true);
    PanelUst->SetVisible(true);
    // Client docking decides both dimensions, so the 300 is replaced at once by the height inside
    // the parent, 454 - 4.
    PanelUst->SetHeight(300);
    EXPECT_EQ(PanelUst->Height(), 450);
    // The work side's own height changes: the client-docked panel follows.
    PanelSetup->SetHeight(404);
    EXPECT_EQ(Bounds(PanelUst), R(0, 0, 562, 400));
    // A top-docked bar keeps a height set on it, and the rest moves.
    ShowBars(true);
    sPanel1->SetHeight(60);
    EXPECT_EQ(Bounds(sPanel1), R(0, 0, 1016, 60));
    EXPECT_EQ(pnSelect->Top(), 60);
    EXPECT_EQ(pnSelect->Height(), 440);
}

TEST_F(MainSkeleton, ResizeOfTheFormReplacesBeforeOnResize) {
    ShowBars(true);
    int seenTop = 0;
    int seenRight = 0;
    // Values are read inside the handler, because a check after SetBounds could not tell whether
    // docking ran before the event.
    form->OnResize = [&](ui::TObject*) {
        seenTop = sPanel4->Top();
        seenRight = pnRight->Left();
    };
    form->SetBounds(0, 0, 1280 + 16, 800 + 39);
    EXPECT_EQ(seenTop, 800 - 19 - 46);
    EXPECT_EQ(seenRight, 1280);
    EXPECT_EQ(Bounds(StatusBar1), R(0, 781, 1280, 19));
    // Docking reaches nested parents too: frame, bevel and buttons leave 1154 of the 1280.
    EXPECT_EQ(Bounds(shState), R(121, 1, 1280 - 4 - 2 - 120, 40));
}

TEST_F(MainSkeleton, MaximizingTakesTheBackEndsBoundsAndRestores) {
    // Real edges this time, frame included: 1032 + 8 = 1040 wide and 744 + 8 = 752 high.
    backend.SetMaximizedBounds({-8, -8, 1032, 744});
    int resizes = 0;
    form->OnResize = [&](ui::TObject*) { ++resizes; };
    form->SetWindowState(ui::wsMaximized);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(form->Width(), 1040);
    EXPECT_EQ(form->ClientHeight(), 752 - 39);
    EXPECT_EQ(StatusBar1->Top(), 752 - 39 - 19);
    // Nothing here sets the old size again, so the form must have kept it from before maximizing.
    form->SetWindowState(ui::wsNormal);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(form->ClientWidth(), 1016);
    EXPECT_EQ(StatusBar1->Top(), 546);
    // The window system maximizing the window itself.
    ui::UserChangeWindowState(*form, ui::wsMaximized, {-8, -8, 1296, 1008});
    EXPECT_EQ(form->WindowState(), ui::wsMaximized);
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(form->ClientWidth(), 1304 - 16);
}

// Construction is complete before the first control exists, so docking is live throughout, and the
// result must depend on the alignments and not on the order of creation.
TEST_F(UiTest, DockOrderTopBottomLeftRightClient) {
    ui::TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.AfterConstruction();
    auto* client = Make<ui::TsPanel>(&form, &form, "client", 0, 0, 10, 10);
    client->SetAlign(ui::alClient);
    auto* right = Make<ui::TsPanel>(&form, &form, "right", 0, 0, 30, 10);
    right->SetAlign(ui::alRight);
    auto* left = Make<ui::TsPanel>(&form, &form, "left", 0, 0, 20, 10);
    left->SetAlign(ui::alLeft);
    auto* bottom = Make<ui::TsPanel>(&form, &form, "bottom", 0, 0, 10, 25);
    bottom->SetAlign(ui::alBottom);
    auto* top = Make<ui::TsPanel>(&form, &form, "top", 0, 0, 10, 15);
    top->SetAlign(ui::alTop);
    auto* client2 = Make<ui::TsPanel>(&form, &form, "client2", 5, 5, 10, 10);
    client2->SetAlign(ui::alClient);

    // Top and bottom take the full width, the sides get 200 - 15 - 25 = 160 in height, and the
    // client 300 - 20 - 30 = 250 in width.
    EXPECT_EQ(Bounds(top), R(0, 0, 300, 15));
    EXPECT_EQ(Bounds(bottom), R(0, 175, 300, 25));
    EXPECT_EQ(Bounds(left), R(0, 15, 20, 160));
    EXPECT_EQ(Bounds(right), R(270, 15, 30, 160));
    EXPECT_EQ(Bounds(client), R(20, 15, 250, 160));
    EXPECT_EQ(Bounds(client2), Bounds(client));

    // Hiding a docked control gives its room to the rest at once; an undocked one keeps its place.
    top->SetVisible(false);
    EXPECT_EQ(Bounds(client), R(20, 0, 250, 175));
    // Once out of docking, the bounds set next stay as given.
    client2->SetAlign(ui::alNone);
    client2->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(Bounds(client2), R(1, 2, 3, 4));
}

TEST_F(UiTest, DockingWaitsUntilTheDefinitionIsComplete) {
    ui::TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    auto* bar = Make<ui::TsPanel>(&form, &form, "bar", 7, 7, 50, 20);
    bar->SetAlign(ui::alTop);
    EXPECT_EQ(Bounds(bar), R(7, 7, 50, 20));
    // Until this call the alignment is only recorded; then the bar gets the full width but keeps
    // its height of 20.
    form.AfterConstruction();
    EXPECT_EQ(Bounds(bar), R(0, 0, 200, 20));
}
