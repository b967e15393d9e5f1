/*
 * Binds the model's input controls to Qt widgets in both directions. A change of the model arrives
 * in a peer's Mirror, which sets the widget while its signals are blocked or flagged, so that the
 * change does not come back as input. A user's action arrives as a Qt signal or event and goes on
 * to the model; several peers then mirror the model's value again, so that the model has the last
 * word over what Qt has already shown. Model code run this way may free the control, so handlers
 * that go on afterwards hold the peer's alive flag and test it first. Focus takes the same two
 * ways through FocusForwarder and MirrorFocus.
 */
#include "ui/qt/input_peers.h"

#include "ui/buttons.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/qt/picture_cache.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/radio_button.h"
#include "ui/track_bar.h"
#include "ui/user_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace ui_qt {
namespace {

// Both clBtnFace and clWindow give a white field; any other colour is taken as it is. A role set
// without a colour group holds for all groups, so a disabled field keeps the model's font colour
// too.
void SetBaseColour(QWidget* w, ui::TColor color, ui::TColor fontColor) {
    QPalette pal = w->palette();
    const QColor base = color == ui::clBtnFace || color == ui::clWindow ? QColor(Qt::white) : ToQColor(color);
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, ToQColor(fontColor));
    pal.setColor(QPalette::Disabled, QPalette::Base, base);
    w->setPalette(pal);
}

// Hides the caret of the edits whose model says so, by giving them a caret of no width.
class CaretlessStyle : public QProxyStyle {
public:
    CaretlessStyle() : QProxyStyle() {}
    // Answers only the caret's width and leaves every other metric to the style underneath, so an
    // edit given this style otherwise looks as before.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

CaretlessStyle& Caretless() {
    // QWidget::setStyle takes no ownership, so one object can serve many edits, and no edit
    // deletes it when it goes.
    static CaretlessStyle* style = new CaretlessStyle; // shared by every edit, lives with the process
    return *style;
}

// A user's focus on a windowed control is the model's too.
class FocusForwarder : public QObject {
public:
    // The widget is the Qt parent and frees the filter with itself, so the peers create one with
    // new and keep no pointer to it.
    FocusForwarder(QWidget* widget, ui::TWinControl& control, std::shared_ptr<const bool> alive)
        : QObject(widget), control_(control), alive_(std::move(alive)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The flag is tested before control_ is touched, as the reference holds only while the
        // peer lives and the widget may still get events after that.
        if (event->type() == QEvent::FocusIn && *alive_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only the mouse, Tab and shortcuts count as the user's choice. MirrorFocus sets focus
            // with OtherFocusReason, which is not among them, so the model's own focus change is
            // not reported back to it. Focus that returns because the window was activated is left
            // out as well.
            const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
            if (byUser && !control_.Focused() && control_.CanFocus())
                RunUserAction([this] { control_.SetFocus(); });
        }
        // The event is never swallowed: the widget still does its own focus handling after the
        // model has been told.
        return false;
    }

private:
    ui::TWinControl& control_;
    std::shared_ptr<const bool> alive_;
};

// Acts only where widget and model disagree, which ends the round trip: when a user's click has
// already focused the widget, the model's answering Focus change finds nothing to do.
void MirrorFocus(QWidget* w, const ui::TWinControl& control) {
    if (control.Focused() && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
    else if (!control.Focused() && w->hasFocus())
        w->clearFocus();
}

// --- push buttons ---

class SkinButton final : public QPushButton {
public:
    SkinButton(QWidget* parent, ui::TsButton& button) : QPushButton(parent), button_(button) {
        // Brings a repaint when the mouse enters or leaves; paintEvent draws the face by
        // underMouse() and would otherwise show an old hover state.
        setAttribute(Qt::WA_Hover);
    }
    // Set by ButtonPeer right after construction. paintEvent reads through it without a null test,
    // so it must be there before the first paint.
    std::shared_ptr<const bool> Alive;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!*Alive)
            return;
        QPainter p(this);
        skin::DrawButtonFace(p, rect(), isDown(), underMouse(), isEnabled());
        if (hasFocus())
            skin::DrawEdge(p, rect().adjusted(3, 3, -3, -3), ui::bvLowered);
        QImage glyph;
        QRect content = rect().adjusted(4, 2, -4, -2);
        if (const auto* bit = dynamic_cast<const ui::TBitBtn*>(&button_)) {
            glyph = DecodePicture(bit->Glyph(), true);
            // A picture of the button's own comes first; the drawn glyph of its kind stands in
            // only when there is none or it cannot be decoded.
            if (glyph.isNull())
                glyph = KindGlyph(bit->Kind());
        }
        p.setFont(font());
        const QString caption = ToDisplayLines(ui::LabelDisplayText(button_.Caption(), true));
        const int textWidth = p.fontMetrics().horizontalAdvance(caption);
        const int gap = glyph.isNull() || caption.isEmpty() ? 0 : 4;
        // Glyph, gap and caption are centred as one block. With a button 100 wide, a 16 pixel
        // glyph and a caption of 40, total is 60 and the content's centre is 49, so the glyph
        // starts at 19 and the caption at 39. A null glyph has width 0 and brings no gap, which
        // leaves the caption centred alone.
        const int total = glyph.width() + gap + textWidth;
        int x = content.center().x() - total / 2 + (isDown() ? 1 : 0);
        // A pressed button shifts its content one pixel right and down; x has had its pixel in the
        // line before.
        const int dy = isDown() ? 1 : 0;
        if (!glyph.isNull()) {
            p.drawImage(QPoint(x, content.center().y() - glyph.height() / 2 + dy), glyph);
            x += glyph.width() + gap;
        }
        p.setPen(isEnabled() ? ToQColor(button_.Font().Color()) : skin::DisabledText);
        p.drawText(QRect(x, content.top() + dy, textWidth + 2, content.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, caption);
    }

private:
    // The toolkit's glyphs of the button kinds, drawn small.
    static QImage KindGlyph(ui::TBitBtnKind kind) {
        // The null image tells paintEvent that there is no glyph, so the caption takes the whole
        // middle.
        if (kind == ui::bkCustom)
            return {};
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const bool yes = kind == ui::bkOK || kind == ui::bkYes || kind == ui::bkAll;
        const bool no =
            kind == ui::bkCancel || kind == ui::bkNo || kind == ui::bkAbort || kind == ui::bkClose;
        if (yes) {
            p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(3, 8.5);
            tick.lineTo(6.5, 12);
            tick.lineTo(13, 4);
            p.drawPath(tick);
        } else if (no) {
            p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        } else {
            // Kinds that are neither a yes nor a no, such as a help or retry button would be,
            // share this plain ring.
            p.setPen(QPen(QColor(0, 70, 160), 2));
            p.drawEllipse(QRectF(3, 3, 10, 10));
        }
        return image;
    }
    ui::TsButton& button_;
};

// Keeps no copy of the button's state: the widget reads caption, glyph and font colour from the
// model each time it paints, so Mirror needs only to ask for a repaint.
class ButtonPeer final : public ControlPeer {
public:
    ButtonPeer(ui::TsButton& button, QWidget* parent)
        : ControlPeer(button, new SkinButton(parent, button)), button_(button) {
        auto* w = static_cast<SkinButton*>(Widget());
        w->Alive = Alive();
        // No click from the mouse forwarding: QPushButton::clicked reports it below, and does so
        // for the keyboard too. Asking for both would give the model two clicks for one press.
        ForwardMouse(*this, false);
        w->installEventFilter(new FocusForwarder(w, button, Alive()));
        QObject::connect(w, &QPushButton::clicked, w, [this] { ui::UserClick(button_); });
    }

protected:
    void Mirror(ui::TChange what) override {
        if (what == ui::TChange::Focus)
            MirrorFocus(Widget(), button_);
        Widget()->update();
    }

private:
    ui::TsButton& button_;
};

// --- edits ---

class ModelLineEdit final : public QLineEdit {
public:
    ModelLineEdit(QWidget* parent, ui::TsEdit& edit) : QLineEdit(parent), edit_(edit) {}
    std::shared_ptr<const bool> Alive;
    bool Mirroring = false;

protected:
    // Typed characters go through the model (its key filter, read-only, length limit); keys that
    // move the caret or delete stay Qt's, and their result reaches the model through textEdited.
    // Qt's own length limit stays off: it would cut a longer text that code sets.
    void keyPressEvent(QKeyEvent* event) override {
        // A single character from 32 up, except 127, goes to the model, as does 8: "a" (97) does,
        // while Enter (13) and Delete (127) stay with Qt. With Ctrl or Alt held the key is left to
        // Qt, which keeps shortcuts such as copy working.
        const QString text = event->text();
        const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!ctrl && text.size() == 1 && (text[0].unicode() >= 32 || text[0].unicode() == 8) &&
            text[0].unicode() != 127) {
            ui::UserKeyPress(edit_, char16_t(text[0].unicode()));
            event->accept();
            return;
        }
        // Catches the Backspace that the test above lets by, with Ctrl or Alt held or with no text
        // in the event. It reaches the model as a plain backspace, so one with Ctrl does not
        // delete a word as Qt's own would.
        if (event->key() == Qt::Key_Backspace) {
            ui::UserKeyPress(edit_, u'\b');
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    ui::TsEdit& edit_;
};

class EditPeer final : public ControlPeer {
public:
    EditPeer(ui::TsEdit& edit, QWidget* parent)
        : ControlPeer(edit, new ModelLineEdit(parent, edit)), edit_(edit) {
        auto* w = LineEdit();
        w->Alive = Alive();
        // A line edit has no clicked signal, so here the mouse forwarding reports the click.
        ForwardMouse(*this, true);
        w->installEventFilter(new FocusForwarder(w, edit, Alive()));
        w->setContextMenuPolicy(Qt::DefaultContextMenu);
        // Qt emits textEdited for the user's edits only, not for setText, so text mirrored from
        // the model does not return this way.
        QObject::connect(w, &QLineEdit::textEdited, w, [this](const QString& text) {
            RunUserAction([&] { edit_.SetText(FromQString(text)); });
        });
        // Both signals are needed: a caret moved with nothing selected changes only the cursor
        // position, and a selection can change while the caret stays.
        QObject::connect(w, &QLineEdit::selectionChanged, w, [this] { SelectionToModel(); });
        QObject::connect(w, &QLineEdit::cursorPositionChanged, w, [this] { SelectionToModel(); });
    }

protected:
    void Mirror(ui::TChange what) override {
        ModelLineEdit* w = LineEdit();
        using C = ui::TChange;
        // While this is set SelectionToModel returns at once; otherwise a caret that Qt moves
        // during the update would overwrite the selection the model has just asked for.
        w->Mirroring = true;
        switch (what) {
        case C::Text:
            // The same text is not set again, since setText drops the undo history and moves the
            // caret to the end. After typing, the model's text usually equals the widget's
            // already.
            if (w->text() != ToQString(edit_.Text())) {
                const QSignalBlocker block(w);
                w->setText(ToQString(edit_.Text()));
            }
            // Has to follow setText, which leaves the caret at the end and nothing selected.
            MirrorSelection();
            break;
        case C::Selection:
            MirrorSelection();
            break;
        case C::TextStyle:
        case C::Frame:
            w->setReadOnly(edit_.ReadOnly());
            w->setAlignment(ToQtAlignment(edit_.Alignment()) | Qt::AlignVCenter);
            w->setFrame(edit_.BorderStyle() != ui::bsNone);
            break;
        case C::Color:
        case C::Font:
            SetBaseColour(w, edit_.Color(), edit_.Font().Color());
            break;
        case C::Focus:
            MirrorFocus(w, edit_);
            MirrorSelection();
            break;
        default:
            break;
        }
        w->Mirroring = false;
    }

private:
    ModelLineEdit* LineEdit() const { return static_cast<ModelLineEdit*>(Widget()); }

    void MirrorSelection() {
        ModelLineEdit* w = LineEdit();
        const QSignalBlocker block(w);
        // An empty selection is a caret position: setCursorPosition also clears what was selected
        // before.
        if (edit_.SelLength() > 0)
            w->setSelection(edit_.SelStart(), edit_.SelLength());
        else
            w->setCursorPosition(edit_.SelStart());
        const bool caretHidden = !edit_.CaretVisible();
        // Setting a style makes Qt polish the widget anew, so it is done only when the caret's
        // visibility changes. A null style returns the edit to the application's style.
        if (caretHidden != caretHidden_) {
            caretHidden_ = caretHidden;
            w->setStyle(caretHidden ? &Caretless() : nullptr);
        }
    }

    void SelectionToModel() {
        ModelLineEdit* w = LineEdit();
        if (w->Mirroring || !*Alive())
            return;
        // Both values are read before the model is told, in case a setter mirrors back into the
        // widget. With "ell" selected in "hello" they are 1 and 3; with only the caret behind the
        // second l they are 4 and 0.
        const int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
        const int length = w->hasSelectedText() ? int(w->selectedText().size()) : 0;
        if (start != edit_.SelStart())
            edit_.SetSelStart(start);
        // Compared after the start is set, so a length that SetSelStart may have altered is put
        // right here.
        if (length != edit_.SelLength())
            edit_.SetSelLength(length);
    }

    ui::TsEdit& edit_;
    bool caretHidden_ = false;
};

// --- combo boxes ---

class ModelComboBox final : public QComboBox {
public:
    ModelComboBox(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> OnPopupShown;
    std::function<void()> OnPopupHidden;

protected:
    void showPopup() override {
        // The hook runs before the list opens, and the one in hidePopup after it has closed; the
        // peer's picked_ flag relies on that order.
        if (OnPopupShown)
            OnPopupShown();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (OnPopupHidden)
            OnPopupHidden();
    }
};

class ComboBoxPeer final : public ControlPeer {
public:
    ComboBoxPeer(ui::TsComboBox& combo, QWidget* parent)
        : ControlPeer(combo, new ModelComboBox(parent)), combo_(combo) {
        auto* w = Combo();
        w->setInsertPolicy(QComboBox::NoInsert);
        // The line edit is laid out as it is made: in the control's font, not in a default one that
        // would be loaded for nothing.
        w->setFont(ToQFont(combo.Font()));
        w->setEditable(combo.Style() != ui::csDropDownList);
        ForwardMouse(*this, false);
        w->installEventFilter(new FocusForwarder(w, combo, Alive()));
        QObject::connect(w, &QComboBox::activated, w, [this, alive = Alive()](int index) {
            // Set before the model is told: should the model's handler run an event loop of its
            // own, the timer started by the closing list fires inside it and must already find the
            // pick.
            picked_ = true;
            ui::UserPickItem(combo_, index);
            // The handler may have freed the combo box. If it still lives, the widget is set to
            // the model's index, which need not be the one picked.
            if (*alive)
                Mirror(ui::TChange::ItemIndex);
        });
        // A list closed without a pick: the pick, when there is one, is reported right after.
        w->OnPopupShown = [this] { picked_ = false; };
        w->OnPopupHidden = [this, alive = Alive()] {
            // Waits one turn of the event loop, as the list closes before activated is emitted and
            // picked_ is not yet known here. The combo box as context drops the call if the widget
            // goes first.
            QTimer::singleShot(0, Combo(), [this, alive] {
                if (*alive && !picked_)
                    ui::UserDropDownAndClose(combo_);
            });
        };
        ConnectLineEdit();
    }

    ~ComboBoxPeer() override {
        // The hooks hold this peer, and a list that closes after the peer is gone must not call
        // them.
        Combo()->OnPopupShown = nullptr;
        Combo()->OnPopupHidden = nullptr;
    }

protected:
    void Mirror(ui::TChange what) override {
        ModelComboBox* w = Combo();
        const QSignalBlocker block(w);
        using C = ui::TChange;
        switch (what) {
        case C::Items: {
            QStringList items;
            for (const auto& item : combo_.Items().Items())
                items << ToQString(item);
            w->clear();
            w->addItems(items);
            // Clearing and refilling disturbs both the index and the text: Qt selects item 0 when
            // items are added to an empty box. The index and text are therefore set again, which
            // also restores an index of -1 for no item.
            [[fallthrough]];
        }
        case C::ItemIndex:
        case C::Text:
            // The index goes first because in an editable box it writes the item's text into the
            // field; the model's own text, which may match no item, then replaces it.
            w->setCurrentIndex(combo_.ItemIndex());
            if (w->lineEdit() && w->lineEdit()->text() != ToQString(combo_.Text())) {
                // The line edit is an object of its own, and blocking the combo box does not
                // silence it.
                const QSignalBlocker blockEdit(w->lineEdit());
                w->lineEdit()->setText(ToQString(combo_.Text()));
            }
            break;
        case C::TextStyle:
            // Switching to editable makes a new line edit, which has to be connected. Without a
            // real switch nothing is connected again, as a second connection would run the change
            // event twice per edit.
            if (w->isEditable() != (combo_.Style() != ui::csDropDownList)) {
                w->setEditable(combo_.Style() != ui::csDropDownList);
                ConnectLineEdit();
            }
            if (w->lineEdit())
                w->lineEdit()->setAlignment(ToQtAlignment(combo_.Alignment()) | Qt::AlignVCenter);
            // At least one row, also for a count of zero or less in the model.
            w->setMaxVisibleItems(std::max(1, combo_.DropDownCount()));
            break;
        case C::Color:
        case C::Font:
            SetBaseColour(w, combo_.Color(), combo_.Font().Color());
            if (w->lineEdit())
                w->lineEdit()->setFont(ToQFont(combo_.Font()));
            break;
        case C::Focus:
            MirrorFocus(w, combo_);
            break;
        default:
            break;
        }
    }

private:
    ModelComboBox* Combo() const { return static_cast<ModelComboBox*>(Widget()); }

    // Typing into the text field is the user's change of the text: the model's text follows and
    // the change event runs, once per edit.
    void ConnectLineEdit() {
        QLineEdit* edit = Combo()->lineEdit();
        if (!edit)
            return;
        edit->setAlignment(ToQtAlignment(combo_.Alignment()) | Qt::AlignVCenter);
        // The line edit is the context, so the connection ends with it when the style becomes a
        // plain list. If SetText throws, Change does not run.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            RunUserAction([&] {
                combo_.SetText(FromQString(text));
                combo_.Change();
            });
        });
    }

    ui::TsComboBox& combo_;
    bool picked_ = false;
};

// --- radio buttons ---

class RadioButtonPeer final : public ControlPeer {
public:
    RadioButtonPeer(ui::TsRadioButton& radio, QWidget* parent)
        : ControlPeer(radio, new QRadioButton(parent)), radio_(radio) {
        auto* w = static_cast<QRadioButton*>(Widget());
        w->setAutoExclusive(false); // the model unchecks the siblings
        ForwardMouse(*this, false);
        w->installEventFilter(new FocusForwarder(w, radio, Alive()));
        // Without auto-exclusion Qt toggles the button by itself, so a click on a checked one
        // unchecks it before this runs. Mirroring the value afterwards shows what the model holds.
        QObject::connect(w, &QRadioButton::clicked, w, [this, alive = Alive()] {
            ui::UserClick(radio_);
            if (*alive)
                Mirror(ui::TChange::Value);
        });
    }

protected:
    void Mirror(ui::TChange what) override {
        auto* w = static_cast<QRadioButton*>(Widget());
        const QSignalBlocker block(w);
        switch (what) {
        case ui::TChange::Value:
            w->setChecked(radio_.Checked());
            break;
        case ui::TChange::Text:
            w->setText(ToDisplayLines(radio_.Caption()));
            break;
        case ui::TChange::TextStyle:
            // Left-justified means the caption stands left of the button, which Qt does by laying
            // the widget out from right to left.
            w->setLayoutDirection(radio_.Alignment() == ui::taLeftJustify ? Qt::RightToLeft
                                                                          : Qt::LeftToRight);
            break;
        case ui::TChange::Font: {
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, ToQColor(radio_.Font().Color()));
            w->setPalette(pal);
            break;
        }
        case ui::TChange::Focus:
            MirrorFocus(w, radio_);
            break;
        default:
            break;
        }
    }

private:
    ui::TsRadioButton& radio_;
};

// --- track bar ---

class TrackBarPeer final : public ControlPeer {
public:
    TrackBarPeer(ui::TsTrackBar& bar, QWidget* parent) : ControlPeer(bar, new QSlider(parent)), bar_(bar) {
        auto* w = static_cast<QSlider*>(Widget());
        ForwardMouse(*this, false);
        w->installEventFilter(new FocusForwarder(w, bar, Alive()));
        // valueChanged comes for drags, keys and the wheel alike. The value is mirrored back
        // afterwards, so a position the model limits or refuses does not stay on the slider.
        QObject::connect(w, &QSlider::valueChanged, w, [this, alive = Alive()](int value) {
            if (value != bar_.Position())
                ui::UserMoveTrackBar(bar_, value);
            if (*alive)
                Mirror(ui::TChange::Value);
        });
    }

protected:
    void Mirror(ui::TChange what) override {
        auto* w = static_cast<QSlider*>(Widget());
        // Also hides the steps in between: setRange may clamp the old value, and the model would
        // otherwise take that for a user's move.
        const QSignalBlocker block(w);
        switch (what) {
        case ui::TChange::Value:
        case ui::TChange::TextStyle:
        case ui::TChange::Frame: {
            const bool vertical = bar_.Orientation() == ui::trVertical;
            w->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
            // The toolkit's vertical bar has its minimum at the top.
            w->setInvertedAppearance(vertical);
            // Goes with the inverted appearance: Page Up and the wheel turned up then lead towards
            // the minimum, which lies at the top.
            w->setInvertedControls(vertical);
            // The range goes before the value, as Qt clamps a value to the range it has. For a bar
            // going from 0..100 to 0..500 with position 300, the other order would leave the
            // slider at 100.
            w->setRange(bar_.Min(), bar_.Max());
            w->setValue(bar_.Position());
            w->setSingleStep(std::max(1, bar_.LineSize()));
            w->setPageStep(std::max(1, bar_.PageSize()));
            // Never 0, which would let Qt choose the spacing from the step sizes.
            w->setTickInterval(std::max(1, bar_.Frequency()));
            // Qt's values for ticks above and ticks left are the same, as are those for below and
            // right, so one choice serves both orientations.
            if (bar_.TickStyle() == ui::tsNone)
                w->setTickPosition(QSlider::NoTicks);
            else if (bar_.TickMarks() == ui::tmBoth)
                w->setTickPosition(QSlider::TicksBothSides);
            else if (bar_.TickMarks() == ui::tmTopLeft)
                w->setTickPosition(QSlider::TicksAbove);
            else
                w->setTickPosition(QSlider::TicksBelow);
            break;
        }
        case ui::TChange::Focus:
            MirrorFocus(w, bar_);
            break;
        default:
            break;
        }
    }

private:
    ui::TsTrackBar& bar_;
};

} // namespace

// A kind is recognised by dynamic_cast, so classes derived from these match as well: a TBitBtn
// gets the ButtonPeer, whose widget looks for the glyph itself. Make casts without a test and may
// be called only for a control that Is has accepted.
std::vector<PeerKind> InputPeerKinds() {
    return {PeerKindOf<ui::TsButton, ButtonPeer>(), PeerKindOf<ui::TsEdit, EditPeer>(),
            PeerKindOf<ui::TsComboBox, ComboBoxPeer>(), PeerKindOf<ui::TsRadioButton, RadioButtonPeer>(),
            PeerKindOf<ui::TsTrackBar, TrackBarPeer>()};
}

} // namespace ui_qt
