/*
 * Checks which control lies on top at a point and therefore receives a click. Controls are added
 * to one shown form, and clicks are sent either to a point on the form, which has to find the
 * target, or straight to a control. Each control added through the fixture appends its name to a
 * shared list when clicked, so the tests can compare the sequence of receivers. PaintOrder runs
 * from the bottom to the top, and hit testing must agree with it.
 */
#include "ui_fixture.h"

#include <memory>
#include <vector>

namespace {

class StackingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<ui::TForm>(nullptr);
        form->SetClientWidth(500);
        form->SetClientHeight(500);
        // Called by hand, since the form is built directly and not through NewForm. It precedes
        // Show so that the form is complete when it appears.
        form->AfterConstruction();
        form->Show();
    }
    // The form owns the control whatever its parent is, so no test deletes it. The bounds are
    // relative to the parent. The order of calls to Add sets the initial stacking among siblings.
    template <class T> T* Add(ui::TWinControl* parent, const char* name, int l, int t, int w, int h) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(l, t, w, h);
        c->OnClick = [this, c](ui::TObject*) { clicks.push_back(c->Name()); };
        return c;
    }
    std::unique_ptr<ui::TForm> form;
    std::vector<std::string> clicks;
};

} // namespace

TEST_F(StackingTest, LaterSiblingLiesAboveTheEarlierOne) {
    // The wizard's text side: three buttons at one place, shown one at a time.
    auto* PanelStep = Add<ui::TsPanel>(form.get(), "PanelStep", 0, 0, 450, 454);
    auto* btContinue = Add<ui::TsButton>(PanelStep, "btContinue", 172, 407, 96, 30);
    auto* btEndSetting = Add<ui::TsButton>(PanelStep, "btEndSetting", 172, 407, 96, 30);
    auto* btContinue2 = Add<ui::TsButton>(PanelStep, "btContinue2", 172, 407, 96, 30);
    btEndSetting->SetVisible(false);

    // A hidden control keeps its place in the paint order, so there are still three entries with
    // btEndSetting switched off. Hit testing does skip it.
    std::vector<ui::TControl*> order = PanelStep->PaintOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), btContinue2);
    EXPECT_EQ(PanelStep->ControlAtPos({200, 420}), btContinue2);

    // Frame of PanelStep: raised bevel only, no frame, so client = parent coordinates.
    ui::UserClickForm(*form, 200, 420);
    // With the two later buttons hidden, the second click reaches btContinue. BringToFront then
    // moves it above btContinue2, so making that one visible again does not win the third click
    // back.
    btContinue2->SetVisible(false);
    ui::UserClickForm(*form, 200, 420);
    btContinue->BringToFront();
    btContinue2->SetVisible(true);
    ui::UserClickForm(*form, 200, 420);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btContinue2", "btContinue", "btContinue"}));
}

TEST_F(StackingTest, WindowedControlsLieAboveDrawnOnes) {
    auto* panel = Add<ui::TsPanel>(form.get(), "panel", 10, 10, 100, 100);
    auto* image = Add<ui::TImage>(form.get(), "image", 10, 10, 100, 100); // created later, still below
    auto* label = Add<ui::TsLabel>(form.get(), "label", 200, 10, 50, 20);
    auto* shape = Add<ui::TShape>(form.get(), "shape", 200, 10, 50, 20);

    std::vector<ui::TControl*> order = form->PaintOrder();
    // Two groups: the drawn controls in creation order, then the windowed panel, although it was
    // created first.
    EXPECT_EQ(order, (std::vector<ui::TControl*>{image, label, shape, panel}));
    EXPECT_EQ(form->ControlAtPos({50, 50}), panel);
    EXPECT_EQ(form->ControlAtPos({210, 15}), shape);
    // Moves the shape below the label.
    shape->SendToBack();
    EXPECT_EQ(form->ControlAtPos({210, 15}), label);
    // A disabled drawn control lets the click through to what lies below it.
    label->SetEnabled(false);
    EXPECT_EQ(form->ControlAtPos({210, 15}), shape);
    // Nothing lies at this point, and the form does not report itself.
    EXPECT_EQ(form->ControlAtPos({400, 400}), nullptr);
}

TEST_F(StackingTest, ClickGoesToTheTopmostVisibleControlAtThePoint) {
    auto* panel = Add<ui::TsPanel>(form.get(), "panel", 100, 100, 200, 200);
    panel->SetBevelKind(ui::bkTile); // client area starts 2 pixels in
    auto* inner = Add<ui::TShape>(panel, "inner", 10, 10, 20, 20);
    int downX = -1;
    int downY = -1;
    inner->OnMouseDown = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int x, int y) {
        downX = x;
        downY = y;
    };

    // The point is given in form coordinates: 100 for the panel, 2 for its bevel, then 15 and 12
    // inside it. Less the shape's own offset of 10, the handler receives 5 and 2.
    EXPECT_TRUE(ui::UserClickForm(*form, 100 + 2 + 15, 100 + 2 + 12));
    EXPECT_EQ(downX, 5);
    EXPECT_EQ(downY, 2);
    // At 50, 50 the panel has no child, as inner covers 10 to 30, so the panel takes the click
    // itself. It does so again once inner is hidden.
    EXPECT_TRUE(ui::UserClickForm(*form, 100 + 2 + 50, 100 + 2 + 50));
    inner->SetVisible(false);
    EXPECT_TRUE(ui::UserClickForm(*form, 100 + 2 + 15, 100 + 2 + 12));
    EXPECT_EQ(clicks, (std::vector<std::string>{"inner", "panel", "panel"}));

    // A disabled window swallows the click.
    panel->SetEnabled(false);
    // False means that nobody took the click. It does not fall through to the form, unlike a click
    // on a disabled drawn control.
    EXPECT_FALSE(ui::UserClickForm(*form, 150, 150));
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(StackingTest, MouseDownThenClickThenMouseUp) {
    auto* box = Add<ui::TPaintBox>(form.get(), "box", 0, 0, 100, 350);
    std::vector<std::string> events;
    // Replaces the handler set by Add, so this test records into events and leaves clicks empty.
    box->OnClick = [&](ui::TObject*) { events.push_back("click"); };
    box->OnMouseDown = [&](ui::TObject*, ui::TMouseButton b, ui::TShiftState, int, int y) {
        events.push_back(b == ui::mbLeft ? "down " + std::to_string(y) : "other");
    };
    box->OnMouseUp = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {
        events.push_back("up");
    };
    // The coordinates are relative to the box and reach the handler unchanged, hence "down 233".
    // The click comes between press and release, so code in OnMouseUp can rely on OnClick having
    // run.
    ui::UserClickAt(*box, 50, 233);
    EXPECT_EQ(events, (std::vector<std::string>{"down 233", "click", "up"}));
}
