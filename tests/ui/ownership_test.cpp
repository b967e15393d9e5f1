/*
 * Checks who frees what and which lists an object leaves when it dies, then the small list-like
 * classes behind actions, status bars, combos and gauges. Components are created with plain new
 * because an owner or a parent deletes them; a manual delete must first take the object out of
 * those lists, or it would be freed twice. Tracked shapes append their name to a shared vector as
 * they are destroyed, which makes the order of destruction comparable.
 */
#include "ui_fixture.h"

#include <vector>

namespace {

// Shared by the tests and filled from destructors, so a test that compares it has to clear it
// first.
std::vector<std::string> freed;

class TTracked : public ui::TShape {
public:
    TTracked(ui::TComponent* owner, const char* name) : ui::TShape(owner) { SetName(name); }
    // Name() can still be read here, as the base class parts are destroyed after this body.
    ~TTracked() override { freed.push_back(Name()); }
};

} // namespace

// After b is deleted by hand, the form frees the other two from the end of its list, c before a.
// The lookup with "B" shows that names match regardless of case.
TEST_F(UiTest, OwnerFreesWhatItOwnsLastFirst) {
    freed.clear();
    auto* form = new ui::TForm(nullptr);
    new TTracked(form, "a");
    auto* b = new TTracked(form, "b");
    new TTracked(form, "c");
    EXPECT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(form->FindComponent("B"), b);
    delete b; // leaves its owner's list
    EXPECT_EQ(form->ComponentCount(), 2);
    delete form;
    EXPECT_EQ(freed, (std::vector<std::string>{"b", "c", "a"}));
}

// The form owns all three, but the panel frees its child when it goes. The child must also leave
// the form's component list, since the form's own destructor runs at the end of the test.
TEST_F(UiTest, ParentFreesItsChildrenAndAChildLeavesItsParent) {
    freed.clear();
    ui::TForm form(nullptr);
    auto* panel = new ui::TsPanel(&form);
    panel->SetParent(&form);
    auto* shape = new TTracked(&form, "shape");
    shape->SetParent(panel);
    auto* other = new TTracked(&form, "other");
    other->SetParent(panel);
    delete other;
    EXPECT_EQ(panel->ControlCount(), 1);
    delete panel;
    EXPECT_EQ(freed, (std::vector<std::string>{"other", "shape"}));
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST_F(UiTest, ActionsAndStatusPanels) {
    ui::TForm form(nullptr);
    auto* list = new ui::TActionList(&form);
    auto* act = new ui::TAction(&form);
    act->SetActionList(list);
    act->SetCaption("actOpros");
    int runs = 0;
    EXPECT_FALSE(act->Execute());
    // A wrong sender would add 100, so a total of 1 proves one call with the right sender. Without
    // a handler, Execute returned false.
    act->OnExecute = [&](ui::TObject* sender) { runs += sender == act ? 1 : 100; };
    EXPECT_TRUE(act->Execute());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list->ActionCount(), 1);

    auto* bar = new ui::TsStatusBar(&form);
    for (int w : {150, 100, 150, 400, 50})
        bar->Panels().Add().SetWidth(w);
    bar->Panels()[1].SetText("СОМ 3");
    EXPECT_EQ(bar->Panels().Count(), 5);
    EXPECT_EQ(bar->Panels().Items(1).Text(), "СОМ 3");
    // The right edges lie at 150, 250, 400, 800 and 850. So 149 is the last pixel of panel 0, 250
    // already belongs to panel 2, and 900, beyond them all, gives the last panel.
    EXPECT_EQ(bar->PanelAt(149), 0);
    EXPECT_EQ(bar->PanelAt(250), 2);
    EXPECT_EQ(bar->PanelAt(900), 4);
    EXPECT_THROW(bar->Panels().Items(5), ui::EInvalidOperation);
}

// OnChange is counted for Add, Delete and the first Clear. Clearing an empty list reports nothing,
// which leaves three. Text() ends each item with CR LF, the last one included.
TEST(StringsTest, ListRulesTheCombosRelyOn) {
    ui::TStrings items{"  3", "  15"};
    int changes = 0;
    items.OnChange = [&] { ++changes; };
    EXPECT_EQ(items.Add("  7"), 2);
    EXPECT_EQ(items[1].substr(2), "15");
    EXPECT_EQ(items.IndexOf("  7"), 2);
    EXPECT_THROW(items.Strings(3), ui::EStringListError);
    items.Delete(0);
    EXPECT_EQ(items.Text(), "  15\r\n  7\r\n");
    items.Clear();
    items.Clear();
    EXPECT_EQ(changes, 3);
}

TEST_F(UiTest, ComboItemsClearedEmptyFieldAndSelection) {
    ui::TForm form(nullptr);
    auto* combo = new ui::TsComboBox(&form);
    combo->Items().Add("  1");
    combo->Items().Add("  2");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "  2");
    // Text that matches no item leaves the selected index alone, so text and index can disagree
    // until the items are cleared.
    combo->SetText("  0");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->Items().Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    // An index beyond the end selects nothing; it neither throws nor sticks.
    combo->SetItemIndex(5);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

// Rounds down twice. 100 of 154 is 64.9 and so 64 percent, and 64 percent of 348 is 222.72 and so
// 222 pixels. The bar height follows the whole percent, not the exact ratio.
TEST_F(UiTest, GaugeBarFillsTheWholePercentOfItsInnerHeight) {
    ui::TForm form(nullptr);
    auto* gauge = new ui::TCGauge(&form);
    gauge->SetBounds(130, 80, 100, 350);
    gauge->SetMaxValue(154);
    gauge->SetProgress(100); // 64 percent of 348 pixels inside the border
    EXPECT_EQ(gauge->PercentDone(), 64);
    EXPECT_EQ(gauge->BarHeight(), 222);
    gauge->SetProgress(gauge->MaxValue());
    EXPECT_EQ(gauge->BarHeight(), 348);
}
