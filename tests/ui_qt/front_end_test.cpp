// The Qt front end on small forms: user input into the model's events, the model's state into the
// widgets, the message loop with timers, modal loops and boxes, and text measured with real fonts.
#include "platform/services/sound_player.h"
#include "qt_environment.h"
#include "ui/controls.h"
#include "ui/qt/kept_text.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/qt/sound_module.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

class FrontEnd : public testing::Test {
protected:
    void SetUp() override {
        form = ui::NewForm<ui::TForm>(nullptr);
        form->SetName("testForm");
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    void TearDown() override { delete form; }

    template <class T> T* Add(int left, int top, int width, int height) {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetBounds(left, top, width, height);
        return control;
    }

    // The form shown with the edit focused on screen; its line edit, or null.
    QLineEdit* ShowFocused(ui::TsEdit& edit) {
        form->Show();
        auto* widget = qobject_cast<QLineEdit*>(WidgetOf(edit));
        if (widget == nullptr)
            return nullptr;
        edit.SetFocus();
        return WaitUntil([&] { return widget->hasFocus(); }) ? widget : nullptr;
    }

    ui::TForm* form = nullptr;
};

TEST_F(FrontEnd, ClickOnRadioButtonReachesTheModel) {
    auto* autoSearch = Add<ui::TsRadioButton>(10, 10, 150, 24);
    auto* manual = Add<ui::TsRadioButton>(10, 40, 150, 24);
    autoSearch->SetCaption("Auto");
    manual->SetCaption("Manual");
    autoSearch->SetChecked(true);
    int clicks = 0;
    manual->OnClick = [&](ui::TObject*) { ++clicks; };
    form->Show();
    auto* autoWidget = qobject_cast<QRadioButton*>(WidgetOf(*autoSearch));
    auto* manualWidget = qobject_cast<QRadioButton*>(WidgetOf(*manual));
    ASSERT_TRUE(autoWidget && manualWidget);
    EXPECT_TRUE(autoWidget->isChecked());

    QTest::mouseClick(manualWidget, Qt::LeftButton, {}, QPoint(8, 12));

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(manual->Checked());
    EXPECT_FALSE(autoSearch->Checked());
    EXPECT_TRUE(manualWidget->isChecked());
    EXPECT_FALSE(autoWidget->isChecked());
}

TEST_F(FrontEnd, UserPickInComboFiresChangeButModelIndexDoesNot) {
    auto* combo = Add<ui::TsComboBox>(10, 10, 120, 28);
    for (const char* item : {"  3", "  7", "  9"})
        combo->Items().Add(item);
    combo->SetItemIndex(0);
    int changes = 0, closeUps = 0;
    std::string textSeen;
    combo->OnChange = [&](ui::TObject*) {
        ++changes;
        textSeen = combo->Text();
    };
    combo->OnCloseUp = [&](ui::TObject*) { ++closeUps; };
    form->Show();
    auto* widget = qobject_cast<QComboBox*>(WidgetOf(*combo));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->currentText(), "  3");

    widget->showPopup();
    QAbstractItemView* list = widget->view();
    ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
    const QRect item = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());

    ASSERT_TRUE(WaitUntil([&] { return changes == 1; }));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(textSeen, "  7");
    QTest::qWait(20); // a close-up without a pick would be reported after the pick
    EXPECT_EQ(closeUps, 1);

    combo->SetItemIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(widget->currentIndex(), 2);
    EXPECT_EQ(widget->currentText(), "  9");

    combo->Items().Clear();
    EXPECT_EQ(widget->count(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(FrontEnd, TypingGoesThroughTheModelsKeyFilter) {
    auto* edit = Add<ui::TsEdit>(10, 10, 80, 30);
    edit->OnKeyPress = [](ui::TObject*, char16_t& key) {
        if (!(key >= u'0' && key <= u'9') && key != u'\b')
            key = 0;
    };
    int changes = 0;
    edit->OnChange = [&](ui::TObject*) { ++changes; };
    form->Show();
    auto* widget = qobject_cast<QLineEdit*>(WidgetOf(*edit));
    ASSERT_NE(widget, nullptr);
    widget->setFocus();

    QTest::keyClicks(widget, "4a5");
    EXPECT_EQ(edit->Text(), "45");
    EXPECT_EQ(widget->text(), "45");
    EXPECT_EQ(changes, 2);

    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "4");
    EXPECT_EQ(changes, 3);

    edit->SetText("17");
    EXPECT_EQ(widget->text(), "17");
}

TEST_F(FrontEnd, ClickGoesToTheTopmostEnabledControlOnly) {
    auto* panel = Add<ui::TsPanel>(10, 10, 200, 100);
    panel->SetBevelKind(ui::bkTile);
    auto* label = new ui::TsLabel(form);
    label->SetParent(panel);
    label->SetBounds(20, 20, 60, 20);
    label->SetCaption("Letter");
    int panelClicks = 0, labelClicks = 0;
    int panelDownX = -1;
    panel->OnClick = [&](ui::TObject*) { ++panelClicks; };
    panel->OnMouseDown = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int x, int) { panelDownX = x; };
    label->OnClick = [&](ui::TObject*) { ++labelClicks; };
    form->Show();
    const auto clickForm = [&](QPoint at) {
        QWidget* window = WidgetOf(*form);
        QWidget* target = window->childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    };
    // The label lies at the panel's client origin (inside its 2-pixel frame) plus its own place.
    const ui::TPoint labelAt = label->ClientToAncestor({5, 5});
    clickForm(QPoint(labelAt.X, labelAt.Y));
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(panelClicks, 0);

    const ui::TPoint panelAt = panel->ClientToAncestor({150, 60});
    clickForm(QPoint(panelAt.X, panelAt.Y));
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(panelDownX, 150); // in the panel's client coordinates

    label->SetEnabled(false); // a disabled drawn control lets the mouse through
    clickForm(QPoint(labelAt.X, labelAt.Y));
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(panelClicks, 2);
}

TEST_F(FrontEnd, HiddenCaretAndSelectionFollowTheModel) {
    auto* edit = Add<ui::TsEdit>(10, 10, 80, 30);
    edit->SetText("12,5");
    QLineEdit* widget = ShowFocused(*edit);
    ASSERT_NE(widget, nullptr);

    edit->SetSelStart(1);
    edit->SetSelLength(2);
    EXPECT_EQ(widget->selectedText(), "2,");
    EXPECT_GT(widget->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, widget), 0);

    edit->SetSelLength(0);
    edit->HideCaret();
    EXPECT_FALSE(widget->hasSelectedText());
    EXPECT_EQ(widget->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, widget), 0);
}

// A focused edit freed with its text selected: hiding its widget moves the focus away and clears
// the selection, which must reach no peer any more.
TEST_F(FrontEnd, FreedFocusedEditHidesItsWidgetOnlyOnceCutOff) {
    auto* edit = Add<ui::TsEdit>(10, 10, 80, 30);
    Add<ui::TsEdit>(10, 50, 80, 30);
    edit->SetText("12,5");
    QLineEdit* widget = ShowFocused(*edit);
    ASSERT_NE(widget, nullptr);
    edit->SetSelStart(1);
    edit->SetSelLength(2);

    struct HideWatch : QObject {
        bool hidden = false;
        bool connectedAtHide = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide && !hidden) {
                hidden = true;
                auto* lineEdit = static_cast<QLineEdit*>(watched);
                // Whether anything was still connected to what the focus move emits (both are
                // cut, whatever the first answers).
                const bool selection =
                    QObject::disconnect(lineEdit, &QLineEdit::selectionChanged, nullptr, nullptr);
                const bool cursor =
                    QObject::disconnect(lineEdit, &QLineEdit::cursorPositionChanged, nullptr, nullptr);
                connectedAtHide = selection || cursor;
            }
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    delete edit;
    EXPECT_TRUE(watch.hidden);
    EXPECT_FALSE(watch.connectedAtHide);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrontEnd, TrackBarMovesBothWays) {
    auto* bar = Add<ui::TsTrackBar>(10, 10, 45, 198);
    bar->SetOrientation(ui::trVertical);
    bar->SetMax(15);
    bar->SetPosition(1);
    int changes = 0;
    bar->OnChange = [&](ui::TObject*) { ++changes; };
    form->Show();
    auto* slider = qobject_cast<QSlider*>(WidgetOf(*bar));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_TRUE(slider->invertedAppearance()); // the minimum at the top

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Down); // one step toward the bottom, the maximum
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(changes, 1);

    bar->SetPosition(10); // from code: the model's own change event, the widget follows
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(slider->value(), 10);
}

TEST_F(FrontEnd, CloseBoxAsksTheModel) {
    int closes = 0;
    form->OnClose = [&](ui::TObject*, ui::TCloseAction& action) {
        ++closes;
        action = ui::caNone;
    };
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);

    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(window->isVisible());

    form->OnClose = nullptr;
    window->close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrontEnd, SynchronizeRunsWhileAMessageBoxIsOpen) {
    struct Worker : ui::TThread {
        Worker() : TThread(true) {}
        std::atomic<bool> ran{false};
        std::atomic<bool> boxWasOpen{false};

    protected:
        void Execute() override {
            Synchronize([this] {
                boxWasOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                ran = true;
            });
        }
    } worker;

    // Inside the box's own loop: start the worker, and close the box once its call ran (or give
    // up after a generous time).
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] { worker.Start(); });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && (worker.ran || clock.elapsed() > 10000))
            box->accept();
    });
    closer.start(10);

    ui::Application.MessageBox("Waiting for the line", "Test");
    closer.stop();

    EXPECT_TRUE(worker.ran);
    EXPECT_TRUE(worker.boxWasOpen);
    worker.WaitFor();
}

// The system's end request comes on a thread of its own: it ends the open box at once, and a box
// or a modal form that a handler shows after it does not wait for the user.
TEST_F(FrontEnd, EndAskedFromAnotherThreadEndsMessageBoxesAndModalForms) {
    QElapsedTimer clock;
    clock.start();
    std::thread asker;
    qint64 askedAt = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && askedAt < 0) {
            askedAt = clock.elapsed();
            asker = std::thread([] { ui::Application.Terminate(); });
        } else if (box && clock.elapsed() > 10000) {
            box->accept(); // not ended: give up
        }
    });
    watcher.start(10);
    ui::Application.MessageBox("Settings could not be written", "Test");
    const qint64 endedAt = clock.elapsed();
    watcher.stop();
    if (asker.joinable())
        asker.join();
    ASSERT_GE(askedAt, 0);
    EXPECT_LT(endedAt - askedAt, 2000);
    EXPECT_TRUE(ui::Application.Terminated());

    clock.restart();
    ui::Application.MessageBox("Configuration done", "Test");
    auto* dialog = ui::NewForm<ui::TForm>(nullptr);
    dialog->SetClientWidth(200);
    dialog->SetClientHeight(100);
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
    delete dialog;
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ui::Application.ResetState();
}

TEST_F(FrontEnd, ModalFormEndsWithTheButtonsResult) {
    auto* dialog = ui::NewForm<ui::TForm>(nullptr);
    dialog->SetClientWidth(200);
    dialog->SetClientHeight(100);
    auto* ok = new ui::TsButton(dialog);
    ok->SetParent(dialog);
    ok->SetBounds(60, 40, 75, 25);
    ok->SetCaption("OK");
    ok->SetModalResult(ui::mrOk);
    int clicks = 0;
    ok->OnClick = [&](ui::TObject*) { ++clicks; };
    QTimer::singleShot(0, [&] {
        if (QWidget* w = WidgetOf(*ok))
            QTest::mouseClick(w, Qt::LeftButton);
    });

    EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
    EXPECT_EQ(clicks, 1);
    delete dialog;
}

TEST_F(FrontEnd, TimersFireInTheMessageLoop) {
    auto* timer = new ui::TTimer(form);
    int fired = 0;
    timer->OnTimer = [&](ui::TObject*) {
        if (++fired == 3)
            timer->SetEnabled(false);
    };
    timer->SetInterval(5);
    timer->SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return fired == 3; }));
    QTest::qWait(30);
    EXPECT_EQ(fired, 3);
}

TEST_F(FrontEnd, SingleBorderLeavesMaximizeToTheWindowManager) {
    form->SetBorderStyle(ui::bsSingle);
    form->SetCaption("");
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    // Equal minimum and maximum sizes would make the window manager withhold the maximize.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), QSize(400, 300));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // An empty caption is an empty title bar: Qt would put the application's name in an empty
    // title, not in a blank one.
    EXPECT_TRUE(window->windowTitle().trimmed().isEmpty());
    EXPECT_FALSE(window->windowHandle()->title().isEmpty());
    form->SetCaption("Config");
    EXPECT_EQ(window->windowTitle(), "Config");

    form->SetWindowState(ui::wsMaximized);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    form->SetWindowState(ui::wsNormal);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(WaitUntil([&] { return window->size() == QSize(400, 300); }));
}

TEST_F(FrontEnd, WindowSystemMaximizeAndRestoreReachTheModel) {
    form->SetBorderStyle(ui::bsSingle);
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    // The window system maximizing it: the model follows with the size it was given.
    std::vector<std::pair<ui::TWindowState, int>> resizes;
    form->OnResize = [&](ui::TObject*) { resizes.emplace_back(form->WindowState(), form->ClientWidth()); };
    window->showMaximized();
    ASSERT_TRUE(WaitUntil([&] {
        return form->WindowState() == ui::wsMaximized && window->width() > 400 &&
               form->ClientWidth() == window->width();
    }));
    ASSERT_FALSE(resizes.empty());
    EXPECT_EQ(resizes.back(), std::make_pair(ui::wsMaximized, window->width()));
    window->showNormal();
    ASSERT_TRUE(
        WaitUntil([&] { return form->WindowState() == ui::wsNormal && window->size() == QSize(400, 300); }));
    EXPECT_EQ(form->ClientWidth(), 400);

    // A drag to another size is refused and put back.
    resizes.clear();
    window->resize(300, 200);
    ASSERT_TRUE(WaitUntil([&] { return window->size() == QSize(300, 200); }));
    EXPECT_TRUE(WaitUntil([&] { return window->size() == QSize(400, 300); }));
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_TRUE(resizes.empty());
}

// Window managers differ in what they send first on a restore: some the normal size while the
// window still says maximized, then the state; others the state, then the size. The last layout
// must be the one of the state the window ends in, either way. (Offscreen, a restore of the
// platform window sends the size first; one of the widget sends the state first.)
TEST_F(FrontEnd, RestoreLaysOutForTheFinalStateWhicheverEventComesFirst) {
    form->SetBorderStyle(ui::bsSingle);
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    std::vector<std::pair<ui::TWindowState, int>> resizes;
    form->OnResize = [&](ui::TObject*) { resizes.emplace_back(form->WindowState(), form->ClientWidth()); };
    for (const bool sizeFirst : {true, false}) {
        window->showMaximized();
        ASSERT_TRUE(WaitUntil([&] {
            return form->WindowState() == ui::wsMaximized && window->width() > 400 &&
                   form->ClientWidth() == window->width();
        })) << sizeFirst;
        resizes.clear();
        if (sizeFirst)
            window->windowHandle()->setWindowStates(Qt::WindowNoState);
        else
            window->showNormal();
        ASSERT_TRUE(WaitUntil([&] {
            return form->WindowState() == ui::wsNormal && !(window->windowState() & Qt::WindowMaximized) &&
                   window->size() == QSize(400, 300);
        })) << sizeFirst;
        QCoreApplication::processEvents();
        ASSERT_FALSE(resizes.empty()) << sizeFirst;
        EXPECT_EQ(resizes.back(), std::make_pair(ui::wsNormal, 400))
            << (sizeFirst ? "size first" : "state first");
        EXPECT_EQ(form->WindowState(), ui::wsNormal);
    }
}

// A dialog border is fixed whatever a window manager that ignores the size hints does to it: a
// maximize and a drag to another size are both put back, and the model never leaves its size.
TEST_F(FrontEnd, AFixedFormPutsBackAMaximizeAndAResize) {
    form->SetBorderStyle(ui::bsDialog);
    form->SetBorderIcons({ui::biSystemMenu});
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->size(), QSize(400, 300));
    int resizes = 0;
    form->OnResize = [&](ui::TObject*) { ++resizes; };
    struct Case {
        const char* Action;
        std::function<void()> Do;
    };
    for (const Case& c :
         {Case{"maximize",
               [&] {
                   window->windowHandle()->setGeometry(QRect(0, 0, 1000, 700));
                   window->overrideWindowState(Qt::WindowMaximized);
               }},
          Case{"resize", [&] { window->windowHandle()->setGeometry(QRect(10, 10, 600, 500)); }}}) {
        c.Do();
        EXPECT_TRUE(WaitUntil([&] { return window->size() != QSize(400, 300); }, 1000)) << c.Action;
        EXPECT_TRUE(WaitUntil([&] {
            return !(window->windowState() & Qt::WindowMaximized) && window->size() == QSize(400, 300);
        })) << c.Action;
        EXPECT_EQ(form->WindowState(), ui::wsNormal) << c.Action;
        EXPECT_EQ(form->ClientWidth(), 400) << c.Action;
        EXPECT_EQ(resizes, 0) << c.Action;
    }
}

// A form centred on another one stands at the centre of where that one is now, also after the
// window manager moved it (the model learns of the move).
TEST_F(FrontEnd, AFormCentredOnItsOwnerFindsItWhereTheWindowManagerMovedIt) {
    form->Show();
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    window->move(30, 40);
    ASSERT_TRUE(WaitUntil([&] { return form->Left() == 30 && form->Top() == 40; }))
        << form->Left() << "," << form->Top();
    EXPECT_EQ(window->pos(), QPoint(30, 40));

    auto* dialog = ui::NewForm<ui::TForm>(form);
    dialog->SetBorderStyle(ui::bsDialog);
    dialog->SetClientWidth(200);
    dialog->SetClientHeight(100);
    dialog->SetPosition(ui::poOwnerFormCenter);
    dialog->Show();
    EXPECT_EQ(dialog->Left(), 30 + (form->Width() - dialog->Width()) / 2);
    EXPECT_EQ(dialog->Top(), 40 + (form->Height() - dialog->Height()) / 2);
    QWidget* dialogWindow = WidgetOf(*dialog);
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return dialogWindow->pos() == QPoint(dialog->Left(), dialog->Top()); }))
        << dialogWindow->pos().x() << "," << dialogWindow->pos().y();
}

TEST_F(FrontEnd, TimersNeverFireEarly) {
    // Late is what a busy machine does; early would break the keep-alive's period.
    auto* timer = new ui::TTimer(form);
    std::vector<std::chrono::steady_clock::time_point> fired;
    timer->OnTimer = [&](ui::TObject*) {
        fired.push_back(std::chrono::steady_clock::now());
        if (fired.size() == 2)
            timer->SetEnabled(false);
    };
    timer->SetInterval(400);
    const auto start = std::chrono::steady_clock::now();
    timer->SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return fired.size() == 2; }));
    using std::chrono::milliseconds;
    // Each expiry comes no earlier than its period counted from the start (after a late one the
    // next may follow sooner, keeping to the schedule).
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(fired[0] - start).count(), 399);
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(fired[1] - start).count(), 799);
}

TEST_F(FrontEnd, LabelMeasuredWithTheRealFontKeepsItsLeft) {
    auto* label = Add<ui::TsLabel>(100, 20, 10, 10);
    label->Font().SetName("Tahoma");
    label->Font().SetHeight(-19);
    label->SetCaption("1");
    form->Show();
    const int shortWidth = label->Width();

    label->SetCaption("Searching the sensors connected");

    const QFont face = ui_qt::ToQFont(label->Font());
    // fonts-wine's metric-compatible Tahoma, with the line heights of the design (its Windows
    // metrics, and outlines at the small sizes its embedded bitmaps would take).
    EXPECT_EQ(QFontInfo(face).family(), "Tahoma");
    for (const auto& [height, line] : {std::pair{-19, 23}, {-16, 19}, {-13, 16}, {40, 40}}) {
        ui::TFont design = label->Font();
        design.SetHeight(height);
        EXPECT_EQ(QFontMetrics(ui_qt::ToQFont(design)).height(), line) << height;
    }
    EXPECT_EQ(QFontInfo(face).pixelSize(), 19);
    const QFontMetrics metrics(face);
    EXPECT_EQ(label->Left(), 100);
    EXPECT_EQ(label->Top(), 20);
    // The real face's advance and line height, give or take the rounding of the layout box.
    EXPECT_NEAR(label->Width(), metrics.horizontalAdvance("Searching the sensors connected"), 3);
    EXPECT_NEAR(label->Height(), metrics.height(), 2);
    EXPECT_GT(label->Width(), shortWidth * 10);
    QCoreApplication::processEvents(); // a drawn control takes its place once the change is over
    EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(100, 20, label->Width(), label->Height()));

    // Captions in the scripts the fallback fonts carry measure too, and centre like any other.
    for (const char* text : {"Поиск извещателей", "센서 검색", "中国"}) {
        label->SetCaption(text);
        EXPECT_GT(label->Width(), 20) << text;
        label->SetLeft((form->ClientWidth() - label->Width()) / 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(WidgetOf(*label)->x(), (400 - label->Width()) / 2) << text;
    }
}

TEST_F(FrontEnd, LineBreaksMeasureAsTheyAreDrawn) {
    ui::TFont font;
    font.SetName("Tahoma");
    font.SetHeight(-13);
    font.SetStyle({ui::fsItalic});
    const QFontMetrics metrics(ui_qt::ToQFont(font));
    const std::string oneLine = "0,1..10 m/s - open area";
    const int line = ui::Backend().MeasureText(font, oneLine, 0).Height;
    // LF CR, CR LF, a lone CR and a lone LF: one break each, in the drawn text and in the measure.
    for (const char* br : {"\n\r", "\r\n", "\r", "\n"}) {
        const std::string text = "0,1..1 m/s" + std::string(br) + "0,1..4 m/s" + br + oneLine;
        const QString drawn = ui_qt::ToDisplayLines(text);
        EXPECT_EQ(drawn.count('\n'), 2) << testing::PrintToString(std::string(br));
        const ui::TSize size = ui::Backend().MeasureText(font, text, 0);
        EXPECT_NEAR(size.Height, 3 * line, 2) << testing::PrintToString(std::string(br));
        EXPECT_GE(size.Height, 3 * metrics.lineSpacing());
        EXPECT_EQ(size.Width, ui::Backend().MeasureText(font, oneLine, 0).Width);
    }
    // A blank line between two breaks stays one empty line.
    EXPECT_EQ(ui_qt::ToDisplayLines("a\n\r\n\rb"), QString("a\n\nb"));
}

TEST_F(FrontEnd, GaugeFillsFromTheBottomInItsColour) {
    auto* gauge = Add<ui::TCGauge>(20, 20, 100, 350 / 2);
    gauge->SetKind(ui::gkVerticalBar);
    gauge->SetShowText(false);
    gauge->SetForeColor(ui::clGreen);
    gauge->SetMaxValue(154);
    gauge->SetProgress(77);
    form->Show();
    const QImage image = WidgetOf(*gauge)->grab().toImage();
    const int inner = gauge->Height() - 2;
    const int bar = inner * 50 / 100;
    EXPECT_EQ(gauge->BarHeight(), bar);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));                    // single border
    EXPECT_EQ(image.pixelColor(50, 3), QColor(Qt::white));                   // background above the bar
    EXPECT_EQ(image.pixelColor(50, gauge->Height() - 2), QColor(0, 128, 0)); // bar at the bottom
    EXPECT_EQ(image.pixelColor(50, gauge->Height() - 1 - bar), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(50, gauge->Height() - 2 - bar), QColor(Qt::white));

    gauge->SetProgress(500); // clamped: full
    const QImage full = WidgetOf(*gauge)->grab().toImage();
    EXPECT_EQ(full.pixelColor(50, 1), QColor(0, 128, 0));
}

TEST_F(FrontEnd, ThresholdLineStaysUntilThePaintBoxRepaints) {
    auto* box = Add<ui::TPaintBox>(20, 20, 100, 350);
    form->Show();
    box->Canvas().Pen().SetColor(0xFF00FF);
    box->Canvas().Pen().SetWidth(3);
    box->Canvas().Pen().SetStyle(ui::psDot);
    box->Canvas().MoveTo(0, 200);
    box->Canvas().LineTo(100, 200);
    const auto magentaAt = [&](int y) {
        const QImage image = WidgetOf(*form)->grab(QRect(20, 20, 100, 350)).toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(255, 0, 255);
        return count;
    };
    EXPECT_GT(magentaAt(200), 15);
    EXPECT_LT(magentaAt(200), 85); // dotted, not solid
    EXPECT_EQ(magentaAt(150), 0);

    box->Repaint();
    EXPECT_EQ(magentaAt(200), 0);
}

// Counts the events of the given types a widget gets (paints unless told).
class EventCount : public QObject {
public:
    explicit EventCount(QWidget* widget, std::initializer_list<QEvent::Type> types = {QEvent::Paint})
        : QObject(widget), types_(types) {
        widget->installEventFilter(this);
    }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Count += std::find(types_.begin(), types_.end(), event->type()) != types_.end();
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
};

TEST_F(FrontEnd, RepaintPaintsWhatChangedAtOnceAndOnlyOnce) {
    auto* panel = Add<ui::TsPanel>(200, 10, 150, 100);
    auto* label = Add<ui::TsLabel>(10, 10, 120, 20);
    auto* shape = Add<ui::TShape>(10, 40, 40, 40);
    auto* bar = Add<ui::TsProgressBar>(10, 100, 150, 20);
    label->SetAutoSize(false);
    label->SetCaption("Searching");
    form->Show();
    QCoreApplication::processEvents();
    EventCount formPaints(WidgetOf(*form)), panelPaints(WidgetOf(*panel)), labelPaints(WidgetOf(*label)),
        shapePaints(WidgetOf(*shape)), barPaints(WidgetOf(*bar));

    // What changed, with the form's surface under it, before Repaint returns (the search relies on
    // it); the panel, a window of its own that did not change, is left as it is.
    bar->SetPosition(40);
    label->SetCaption("Searching.");
    form->Repaint();
    EXPECT_EQ(formPaints.Count, 1);
    EXPECT_EQ(labelPaints.Count, 1);
    EXPECT_EQ(barPaints.Count, 1);
    EXPECT_EQ(panelPaints.Count, 0);
    // Nothing is painted a second time afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(formPaints.Count, 1);
    EXPECT_EQ(labelPaints.Count, 1);
    EXPECT_EQ(barPaints.Count, 1);

    // Every change since the last paint goes in the one repaint: a control shown, a window of its
    // own that changed, a caption; what did not change is not painted again.
    label->Hide();
    QCoreApplication::processEvents();
    const int labelBefore = labelPaints.Count;
    label->Show();
    label->SetCaption("Searching..");
    panel->SetCaption("COM 3");
    bar->SetPosition(50);
    form->Repaint();
    EXPECT_EQ(labelPaints.Count, labelBefore + 1);
    EXPECT_EQ(panelPaints.Count, 1);
    EXPECT_EQ(barPaints.Count, 2);
    EXPECT_EQ(shapePaints.Count, 0);
    const int formBefore = formPaints.Count;
    form->Repaint(); // nothing changed since
    QCoreApplication::processEvents();
    EXPECT_EQ(formPaints.Count, formBefore);
    EXPECT_EQ(barPaints.Count, 2);
    EXPECT_EQ(panelPaints.Count, 1);

    // A colour set and set back before the repaint leaves the shape as it is on screen.
    const ui::TColor colour = shape->Brush().Color();
    shape->Brush().SetColor(0x00FFFF);
    shape->Brush().SetColor(colour);
    QCoreApplication::processEvents();
    EXPECT_EQ(shapePaints.Count, 0);
    shape->Brush().SetColor(0x00FFFF);
    form->Repaint();
    EXPECT_EQ(shapePaints.Count, 1);
}

// The polling display sets the status text by state and then by level, each time centred: a
// self-sizing label that ends where it began moves nothing and paints nothing on screen, and one
// that ends elsewhere is placed and painted once.
TEST_F(FrontEnd, ALabelSizedAndSizedBackPaintsNothing) {
    auto* label = Add<ui::TsLabel>(10, 10, 120, 20);
    label->SetCaption("Norm");
    form->Show();
    QCoreApplication::processEvents();
    QWidget* widget = WidgetOf(*label);
    const QRect place = widget->geometry();
    EventCount formPaints(WidgetOf(*form)), labelPaints(widget);
    EventCount placings(widget, {QEvent::Move, QEvent::Resize});

    label->SetCaption("Large signal level near the threshold");
    label->SetLeft(30);
    label->SetCaption("Norm");
    label->SetLeft(10);
    form->Repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->geometry(), place);
    EXPECT_EQ(placings.Count, 0);
    EXPECT_EQ(labelPaints.Count, 0);
    EXPECT_EQ(formPaints.Count, 0);

    label->SetCaption("Alarm");
    label->SetLeft(20);
    form->Repaint();
    EXPECT_EQ(widget->geometry(), QRect(20, 10, label->Width(), label->Height()));
    EXPECT_EQ(labelPaints.Count, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(labelPaints.Count, 1);
}

TEST_F(FrontEnd, KeptMetalBackgroundEqualsTheDirectFill) {
    // Drawn where a panel lies in its window, at rows where the gradient's rounding shows.
    for (const QRect place : {QRect(0, 0, 300, 200), QRect(17, 219, 301, 143), QRect(5, 3, 1016, 546)}) {
        QImage direct(1100, 800, QPixmap(1, 1).toImage().format());
        QImage kept = direct;
        direct.fill(Qt::black);
        kept.fill(Qt::black);
        const QRect local(QPoint(0, 0), place.size());
        QPainter d(&direct);
        d.translate(place.topLeft());
        ui_qt::skin::FillMetal(d, local, ui_qt::skin::Face);
        d.end();
        for (int i = 0; i < 2; ++i) { // drawn, then blitted from what it kept
            QPainter k(&kept);
            k.translate(place.topLeft());
            ui_qt::skin::DrawKeptMetal(k, local, ui_qt::skin::Face);
        }
        EXPECT_TRUE(direct == kept) << place.y();
    }
}

TEST_F(FrontEnd, KeptTextDrawsAsDrawText) {
    struct Case {
        const char* Text;
        QRect Place;
        int Flags;
        bool Italic;
    };
    const int centreWrap = Qt::AlignHCenter | Qt::TextWordWrap;
    const Case cases[] = {
        {"Choose desired number of the sensor", QRect(3, 5, 180, 20), centreWrap | Qt::AlignTop, true},
        {"      Choose desired number of the ", QRect(3, 5, 201, 16), centreWrap | Qt::AlignVCenter, true},
        {"Choose desired number of the sensor", QRect(3, 5, 180, 60), centreWrap | Qt::AlignTop, true},
        {"Allowable range of supply of sensor from 9V DC to 30V DC", QRect(7, 2, 230, 40),
         centreWrap | Qt::AlignVCenter, true},
        {"Norm", QRect(0, 0, 208, 19), Qt::AlignHCenter | Qt::AlignVCenter, false},
        {"two\nlines", QRect(1, 1, 90, 50), Qt::AlignRight | Qt::AlignBottom, false},
        {"V", QRect(2, 3, 20, 21), Qt::AlignLeft | Qt::AlignTop, false},
        {"a long caption clipped at the right", QRect(0, 0, 60, 15), Qt::AlignLeft | Qt::AlignVCenter, false},
        {"", QRect(0, 0, 60, 15), Qt::AlignLeft, false},
    };
    for (const Case& c : cases) {
        ui::TFont design; // as the windows set their fonts: a face mapped to a substitute, in pixels
        design.SetName("Tahoma");
        design.SetHeight(-13);
        if (c.Italic)
            design.SetStyle({ui::fsItalic});
        const QFont font = ui_qt::ToQFont(design);
        const QString text = ui_qt::ToDisplayLines(c.Text);
        QImage direct(260, 80, QImage::Format_RGB32), kept(260, 80, QImage::Format_RGB32);
        direct.fill(QColor(222, 225, 229));
        QPainter d(&direct);
        d.setFont(font);
        d.drawText(c.Place, c.Flags, text);
        d.end();
        ui_qt::KeptText keptText;
        for (int i = 0; i < 2; ++i) { // laid out, then drawn from what it kept
            kept.fill(QColor(222, 225, 229));
            QPainter k(&kept);
            k.setFont(font);
            keptText.Draw(k, &kept, c.Place, c.Flags, font, text);
        }
        EXPECT_TRUE(direct == kept) << c.Text << " in " << c.Place.width() << "x" << c.Place.height();
    }
}

TEST(SoundModule, HasItsEntry) {
    const std::string path = std::string(ORVALE_RUN_DIR) + "/" + ui_qt::SoundModuleFileName;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, ui_qt::SoundModuleEntry), nullptr);
}

// The program's player (module next to the executable, here missing), the run folder's module, and
// a module path that does not load: none of them fails without an audio device, from any thread.
TEST_F(FrontEnd, SoundWithoutAudioDeviceOrModuleIsSilent) {
    const QString runModule = QString(ORVALE_RUN_DIR) + "/" + ui_qt::SoundModuleFileName;
    for (const QString& path : {ui_qt::ModuleSoundPlayer::ProgramModulePath(), runModule,
                                QString(ORVALE_RUN_DIR) + "/Alarm1.wav"}) {
        auto player = std::make_shared<ui_qt::ModuleSoundPlayer>(path);
        const auto before = platform::SetSoundPlayer(player);
        EXPECT_NO_THROW(platform::GetSoundPlayer()->PlaySoundAsync("Alarm1.wav"));
        EXPECT_NO_THROW(platform::GetSoundPlayer()->PlaySoundAsync("missing.wav"));
        std::thread([] { platform::GetSoundPlayer()->PlaySoundAsync("Alarm1.wav"); }).join();
        QTest::qWait(20);
        EXPECT_NO_THROW(platform::GetSoundPlayer()->StopSound());
        platform::SetSoundPlayer(before);
    }
    // The first sound loaded the run folder's module.
    EXPECT_NE(dlopen(runModule.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

} // namespace
