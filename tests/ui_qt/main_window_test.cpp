// The main window's definition on the Qt front end: its picture at the design size, and every
// control's widget where the model puts it.
#include "forms/frm_main_design.h"
#include "qt_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace {

QString ScreenshotPath(const char* name) {
    QDir().mkpath(ORVALE_SCREENSHOT_DIR);
    return QString(ORVALE_SCREENSHOT_DIR) + "/" + name;
}

void ForEachControl(const ui::TWinControl& parent, const std::function<void(const ui::TControl&)>& visit) {
    for (const ui::TControl* child : parent.ControlList()) {
        visit(*child);
        if (const auto* win = dynamic_cast<const ui::TWinControl*>(child))
            ForEachControl(*win, visit);
    }
}

// Every widget lies where the model puts its control, inside its parent's client area.
void ExpectMirroredGeometry(const ui::TCustomForm& form) {
    // Drawn controls take their places once the change is over, as the event loop goes on.
    QCoreApplication::processEvents();
    QWidget* window = WidgetOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(form.ClientWidth(), form.ClientHeight()));
    int checked = 0;
    ForEachControl(form, [&](const ui::TControl& control) {
        QWidget* w = WidgetOf(control);
        ASSERT_NE(w, nullptr) << control.Name();
        EXPECT_EQ(w->geometry(), QRect(control.Left(), control.Top(), control.Width(), control.Height()))
            << control.Name();
        // Inside a framed parent the children start at its client area.
        const ui::TPoint parentClient =
            control.Parent() == &form ? ui::TPoint{} : control.Parent()->ClientToAncestor({0, 0});
        EXPECT_EQ(w->mapTo(window, QPoint(0, 0)),
                  QPoint(parentClient.X + control.Left(), parentClient.Y + control.Top()))
            << control.Name();
        EXPECT_EQ(w->isVisibleTo(window), control.Showing()) << control.Name();
        ++checked;
    });
    EXPECT_GT(checked, 150);
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        form = ui::NewForm<TfrmMainDesign>(nullptr);
        form->Show();
        ASSERT_TRUE(WaitUntil([&] { return WidgetOf(*form) && WidgetOf(*form)->isVisible(); }));
    }
    void TearDown() override { delete form; }

    // The monitoring screen's areas, shown as the display routine shows them, with some values.
    void ShowMonitoringAreas() {
        for (ui::TsPanel* panel : {form->sPanel1, form->sPanel4, form->sPanel3, form->sPanel5, form->sPanel2,
                                   form->sPanel14, form->sPanel16, form->sPanel11})
            panel->Show();
        form->shState->Brush().SetColor(ui::clGreen);
        form->shStatus->Brush().SetColor(ui::clGreen);
        form->cZone1->SetProgress(60);
        form->cZone2->SetProgress(20);
        form->PaintBox1->Canvas().Pen().SetColor(0xFF00FF);
        form->PaintBox1->Canvas().Pen().SetWidth(3);
        form->PaintBox1->Canvas().Pen().SetStyle(ui::psDot);
        form->PaintBox1->Canvas().MoveTo(0, 175);
        form->PaintBox1->Canvas().LineTo(form->PaintBox1->Width(), 175);
        form->StatusBar1->Panels().Items(0).SetText("ORVALE-100");
        form->StatusBar1->Panels().Items(1).SetText("COM 3");
        form->StatusBar1->Panels().Items(2).SetText("Unique number 7");
    }

    TfrmMainDesign* form = nullptr;
};

TEST_F(MainWindow, GrabbedAtItsDesignSize) {
    const QImage shot = WidgetOf(*form)->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1016, 565));
    ASSERT_TRUE(shot.save(ScreenshotPath("main_window.png")));

    // The status bar is the one area shown at design time: 19 pixels at the bottom.
    EXPECT_EQ(form->StatusBar1->Top(), 565 - 19);
    EXPECT_EQ(WidgetOf(*form->StatusBar1)->geometry(), QRect(0, 546, 1016, 19));
}

TEST_F(MainWindow, MonitoringAreasGrabbed) {
    ShowMonitoringAreas();
    const QImage shot = WidgetOf(*form)->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1016, 565));
    ASSERT_TRUE(shot.save(ScreenshotPath("main_window_monitoring.png")));
    const QPoint inState = WidgetOf(*form->shState)->mapTo(WidgetOf(*form), QPoint(200, 20));
    EXPECT_EQ(shot.pixelColor(inState), QColor(0, 128, 0));

    // The language panel open over it: Cyrillic, Hangul and Chinese captions from the fallback fonts.
    form->sPanel13->Show();
    const QImage languages = WidgetOf(*form)->grab().toImage();
    ASSERT_TRUE(languages.save(ScreenshotPath("main_window_languages.png")));
    EXPECT_GT(form->sbtKorean->Width(), 0);
}

TEST_F(MainWindow, WidgetsFollowTheModelsGeometry) {
    ExpectMirroredGeometry(*form);

    // Showing the docked bars re-places the filling panels; the widgets follow.
    form->sPanel1->Show();
    form->sPanel4->Show();
    form->pnSelect->Show();
    EXPECT_EQ(form->pnSelect->Top(), 46);
    ExpectMirroredGeometry(*form);

    form->sPanel13->SetBounds(10, 60, 162, 252);
    form->lbSearch->SetCaption("Searching the sensors connected");
    form->lbSearch->SetLeft((form->Width() - form->lbSearch->Width()) / 2);
    ExpectMirroredGeometry(*form);
}

} // namespace
