/*
 * Tests forms() and the Form life steps: load, activate, query-unload and unload. Also covers
 * event wiring through onEvent and the key, mouse and focus hooks, control arrays, colour numbers,
 * guarded error boxes, the file helpers and outer-size framing. Each helper form counts its steps
 * in fields that the cases read afterwards. Load and unload counts are static because a form shown
 * again after an unload is a new object. The forms are registered once for all cases. cleanup
 * destroys every form and resets the static counters, so each case starts with nothing loaded.
 * ScriptedDialogs captures the message boxes shown so their texts can be compared.
 */
#include "platform/controls.h"
#include "platform/dberror.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/units.h"
#include "scripteddialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {
// A form sized by its outer size, whose window frame the test supplies, as a
// window manager tells it some time after the window is mapped.
class FramedForm : public Form {
public:
    // The size is set in twips before any frame is known; a fixed form pins its minimum and
    // maximum to that size.
    FramedForm(QSizeF outer, QSizeF leastClient, bool fixed) : Form(u"Framed"_s)
    {
        setOuterSizeTwips(outer.width(), outer.height(), leastClient);
        if (fixed)
            setFixedSize(size());
    }
    using Form::outerSizeTwips;
    using Form::setOuterMinimumSizeTwips;
    QMargins frame;
    // The move event keeps the form's position unchanged; the size checks after each call show
    // that the form rereads windowFrame() when it gets the event.
    void frameBecomesKnown(QMargins known)
    {
        frame = known;
        QMoveEvent move(pos(), pos());
        QApplication::sendEvent(this, &move);
    }

protected:
    // Gives empty margins until frameBecomesKnown supplies a frame.
    QMargins windowFrame() const override { return frame; }
};

// A form that counts its life steps.
class CountingForm : public Form {
public:
    explicit CountingForm(const QString& name) : Form(name) {}
    void Form_Load() override
    {
        ++loads;
        // Unloading from inside Form_Load makes show return null, as
        // aFormUnloadedByItsOwnLoadIsNeverShown checks.
        if (unloadInLoad)
            unloadForm();
    }
    void Form_Activate() override { ++activations; }
    // Records who asked for the close; returning false keeps the form loaded.
    bool Form_QueryUnload(UnloadMode mode) override
    {
        modes << mode;
        return allowClose;
    }
    void Form_Unload() override
    {
        ++unloads;
        // The throw comes after the count, so a failing unload is still counted once.
        if (failUnload)
            throw AppError(1, u"关闭出错"_s);
    }

    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool unloadInLoad = false;
    static inline bool failUnload = false;
    int activations = 0;
    QList<UnloadMode> modes;
    bool allowClose = true;
};

// A window wired through the kit whose handlers count their runs and throw
// on request.
class WiredForm : public Form {
public:
    WiredForm() : Form(u"Wired"_s)
    {
        Command1 = newControl<QPushButton>(this, u"Command1"_s, u"确定"_s);
        HScroll1 = newControl<QScrollBar>(this, u"HScroll1"_s, Qt::Horizontal);
        HScroll1->setRange(0, 100);
        // Text1 gets indexes 0 and 2 only, so index 1 is left empty.
        for (int i : {0, 2})
            Text1.add(i, this);
        onEvent(Command1, &QPushButton::clicked, this, &WiredForm::Command1_Click);
        onEvent(HScroll1, &QScrollBar::valueChanged, this, [this](int value) { scrolledTo << value; });
        for (const auto& [i, box] : Text1) {
            onGotFocus(box, this, [this, i = i] { gotFocus << i; });
            onLostFocus(box, this, [this, i = i] { lostFocus << i; });
        }
        onKeyPress(Text1[0], this, &WiredForm::Text1_KeyPress);
        onMouseDown(Text1[2], this, [this](int button, int shift, int x, int y) {
            mouseDowns << QList<int>{button, shift, x, y};
        });
        // The key is passed by reference: setting it to 0 swallows Tab and X, so a Tab moves no
        // focus and an X is not typed.
        onKeyDown(Text1[2], this, [this](int& key, int shift) {
            keyDowns << QList<int>{key, shift};
            if (key == Qt::Key_Tab || key == Qt::Key_X)
                key = 0;
        });
    }

    void Command1_Click()
    {
        ++clicks;
        // The error escapes from the handler to be shown once, while the window stays loaded.
        if (fail)
            throw AppError(2, u"按钮出错"_s);
    }
    void Text1_KeyPress(int& keyAscii)
    {
        keys << keyAscii;
        // A thrown key-press error does not stop the character, since the box still reads "axb"
        // afterwards; a '-' set to 0 is never typed.
        if (keyAscii == 'x')
            throw AppError(3, u"按键出错"_s);
        if (keyAscii == '-')
            keyAscii = 0;
    }
    void Form_Resize() override { ++resizes; }
    void Form_KeyDown(int key, int shift) override
    {
        formKeys << QList<int>{key, shift};
        // F2 on the window throws, which checks that errors from the window's own key step are
        // shown too.
        if (key == Qt::Key_F2)
            throw AppError(4, u"窗体按键出错"_s);
    }
    void Form_KeyPress(int keyAscii) override { formAscii << keyAscii; }

    QPushButton* Command1;
    QScrollBar* HScroll1;
    ControlArray<QLineEdit> Text1{u"Text1"_s};
    bool fail = false;
    int clicks = 0;
    int resizes = 0;
    QList<int> scrolledTo, gotFocus, lostFocus, keys, formAscii;
    QList<QList<int>> mouseDowns, keyDowns, formKeys;
};

WiredForm* showWired()
{
    auto* form = static_cast<WiredForm*>(forms().show(u"Wired"_s));
    // It returns null when the window never becomes active, so callers fail on QVERIFY(form)
    // instead of sending keys to a window without focus.
    if (form && !QTest::qWaitForWindowActive(form))
        return nullptr;
    return form;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    // QVERIFY returns from this void helper at once when the open fails.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registration happens once, since cleanup only destroys forms and leaves the factories in
        // place.
        forms().registerForm(QStringLiteral("A"), [] { return new CountingForm(QStringLiteral("A")); });
        forms().registerForm(QStringLiteral("B"), [] { return new CountingForm(QStringLiteral("B")); });
        forms().registerForm(u"Wired"_s, [] { return new WiredForm; });
    }

    void cleanup()
    {
        // Destroying every form and resetting the statics keeps counts from leaking between cases.
        forms().destroyAll();
        CountingForm::loads = CountingForm::unloads = 0;
        CountingForm::unloadInLoad = CountingForm::failUnload = false;
    }

    void showLoadsOnceAndActivatesOnlyWhenComingFromAnotherWindow()
    {
        auto* a = static_cast<CountingForm*>(forms().show(QStringLiteral("A")));
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->activations, 1);
        // Showing a loaded form returns the same object without loading it again or activating it.
        QCOMPARE(forms().show(QStringLiteral("A")), a);
        QCOMPARE(CountingForm::loads, 1);
        QCOMPARE(a->activations, 1);

        // A message box of its own, or a return from another application,
        // brings a window-activate event but is no activation.
        QEvent activate(QEvent::WindowActivate);
        // A WindowActivate sent to the window that is already active counts as no activation.
        QApplication::sendEvent(a, &activate);
        QCOMPARE(a->activations, 1);

        auto* b = static_cast<CountingForm*>(forms().show(QStringLiteral("B")));
        QCOMPARE(b->activations, 1);
        // Once B has been shown, activating A again comes from another window and counts.
        QApplication::sendEvent(a, &activate);
        QCOMPARE(a->activations, 2);
    }

    void unloadRunsStepsAndTheNextShowLoadsAnew()
    {
        auto* a = static_cast<CountingForm*>(forms().show(QStringLiteral("A")));
        a->allowClose = false;
        // A refused query-unload makes unload return false and keeps the form loaded.
        QVERIFY(!forms().unload(QStringLiteral("A")));
        QVERIFY(forms().isLoaded(QStringLiteral("A")));
        a->allowClose = true;
        // The close box path unloads the form too; unloading a form that is not loaded then
        // returns true.
        a->close();
        QVERIFY(!forms().isLoaded(QStringLiteral("A")));
        QCOMPARE(CountingForm::unloads, 1);
        QVERIFY(forms().unload(QStringLiteral("A")));
        // The form is built and loaded anew, so loads reaches 2.
        forms().show(QStringLiteral("A"));
        QCOMPARE(CountingForm::loads, 2);
    }

    void aFormUnloadedByItsOwnLoadIsNeverShown()
    {
        CountingForm::unloadInLoad = true;
        QCOMPARE(forms().show(QStringLiteral("A")), nullptr);
        QVERIFY(!forms().isLoaded(QStringLiteral("A")));
        QCOMPARE(CountingForm::unloads, 1);
    }

    void aNameNeitherKnownNorRegisteredIsAnError_data()
    {
        QTest::addColumn<int>("call");
        QTest::newRow("find") << 0;
        QTest::newRow("isLoaded") << 1;
        QTest::newRow("load") << 2;
        QTest::newRow("show") << 3;
        QTest::newRow("unload") << 4;
    }

    void aNameNeitherKnownNorRegisteredIsAnError()
    {
        QFETCH(int, call);
        const QString typo = u"From5"_s;
        // Each call logs this warning once and then throws, so the warning is expected once per
        // row.
        QTest::ignoreMessage(QtWarningMsg, "no form is named \"From5\"");
        try {
            switch (call) {
            case 0: forms().find(typo); break;
            case 1: forms().isLoaded(typo); break;
            case 2: forms().load(typo); break;
            case 3: forms().show(typo); break;
            default: forms().unload(typo); break;
            }
            QFAIL("an unknown form name passed unnoticed");
        } catch (const AppError& e) {
            QCOMPARE(e.text(), u"程序出错：没有窗体 From5"_s);
        }
    }

    // The windows close windows of later work that may not be built yet.
    void aKnownWindowNotBuiltIsNeverLoadedAndCannotBeShown()
    {
        // Form2 is a known name that is not registered: asking about it is no error, unloading it
        // succeeds, and only show throws.
        QVERIFY(!forms().isRegistered(formNames::Form2));
        QVERIFY(!forms().isLoaded(formNames::Form2));
        QCOMPARE(forms().find(formNames::Form2), nullptr);
        QVERIFY(forms().unload(formNames::Form2));
        QTest::ignoreMessage(QtWarningMsg, "the form \"Form2\" is not built into this program");
        QVERIFY_THROWS_EXCEPTION(AppError, forms().show(formNames::Form2));
        QVERIFY(!forms().isLoaded(formNames::Form2));
        // Every known name stays unloaded after the failed show.
        for (const QString& name : formNames::all)
            QCOMPARE(forms().isLoaded(name), false);
    }

    void queryUnloadIsToldWhoCloses()
    {
        auto* a = static_cast<CountingForm*>(forms().show(u"A"_s));
        a->allowClose = false;
        a->close();
        QVERIFY(!forms().unload(u"A"_s));
        QVERIFY(!a->unloadForm());
        // The close box reports User, while both forms().unload and unloadForm report Code.
        QCOMPARE(a->modes, (QList<UnloadMode>{UnloadMode::User, UnloadMode::Code, UnloadMode::Code}));
        QVERIFY(forms().isLoaded(u"A"_s));
        QCOMPARE(CountingForm::unloads, 0);
    }

    void aFailingUnloadStillClosesAndDestroysTheWindow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("unloaded by the program") << false;
    }

    void aFailingUnloadStillClosesAndDestroysTheWindow()
    {
        QFETCH(bool, closeBox);
        ScriptedDialogs dialogs;
        CountingForm::failUnload = true;
        // QPointer turns null once the form is deleted, which shows when the window is destroyed.
        QPointer<Form> a = forms().show(u"A"_s);
        QVERIFY(a);
        if (closeBox)
            a->close();
        else
            guarded([] { forms().unload(u"A"_s); });
        QCOMPARE(dialogs.texts(), QStringList{u"关闭出错"_s});
        QCOMPARE(CountingForm::unloads, 1);
        QVERIFY(!forms().isLoaded(u"A"_s));
        QVERIFY(a && a->isHidden());
        // The form is hidden at once but deleted by a deferred delete, which is run here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        // Shown again, it is a new window.
        CountingForm::failUnload = false;
        QVERIFY(forms().show(u"A"_s));
        QCOMPARE(CountingForm::loads, 2);
    }

    void aThrowingHandlerIsShownOnceAndTheWindowGoesOn()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        form->fail = true;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{u"按钮出错"_s});
        form->fail = false;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(form->clicks, 2);

        // A control's key hook and the window's own key step.
        dialogs.clear();
        form->Text1[0]->setFocus();
        // The box's keys reach its key-press hook but not the window's Form_KeyPress.
        QTest::keyClicks(form->Text1[0], u"axb"_s);
        QCOMPARE(form->keys, (QList<int>{'a', 'x', 'b'}));
        QCOMPARE(form->formAscii, QList<int>{});
        QCOMPARE(form->Text1[0]->text(), u"axb"_s);
        // Enter in a box, which the box does not take, is no key of the window.
        QTest::keyClick(form->Text1[0], Qt::Key_Return);
        QVERIFY(form->formKeys.isEmpty());
        form->Text1[0]->clearFocus();
        QTest::keyClick(form, Qt::Key_F2);
        // Ctrl+Escape gives a key down for Ctrl itself with shift 2, then Escape with shift 2 and
        // key ascii 27.
        QTest::keyClick(form, Qt::Key_Escape, Qt::ControlModifier);
        QCOMPARE(dialogs.texts(), (QStringList{u"按键出错"_s, u"窗体按键出错"_s}));
        // The modifier's own press is a key down too.
        QCOMPARE(form->formKeys,
                 (QList<QList<int>>{{Qt::Key_F2, 0}, {Qt::Key_Control, 2}, {Qt::Key_Escape, 2}}));
        QCOMPARE(form->formAscii, QList<int>{27});
        QVERIFY(forms().isLoaded(u"Wired"_s));
    }

    void handlersTakeTheLeadingArgumentsOfTheirEvent()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        // A handler connected with fewer arguments than its signal gets the leading ones:
        // valueChanged's int arrives as 40.
        form->HScroll1->setValue(40);
        QCOMPARE(form->scrolledTo, QList<int>{40});

        QTest::mouseClick(form->Text1[2], Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
        // The right button is 2 and Shift is 1, so the row reads {2, 1, 5, 7}; a left button is 1.
        QCOMPARE(form->mouseDowns, (QList<QList<int>>{{2, 1, 5, 7}}));
        QTest::keyClick(form->Text1[2], Qt::Key_Delete, Qt::AltModifier | Qt::ControlModifier);
        // Alt and Ctrl add up as 4 + 2 = 6.
        QCOMPARE(form->keyDowns.last(), (QList<int>{Qt::Key_Delete, 6}));

        const int before = form->resizes;
        form->resize(form->width() + 40, form->height());
        // The resize reaches Form_Resize through the event loop, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(form->resizes > before);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The cells of a grid take the press; it is still the grid's MouseDown,
    // in the grid's pixels, and only one.
    void aPressOnAPartOfAControlIsTheControlsMouseDown()
    {
        QWidget window;
        auto* grid = newControl<FlexGrid>(&window, u"MSFlexGrid1"_s);
        grid->setRows(5);
        grid->setCols(3);
        grid->setGeometry(10, 10, 300, 200);
        QList<QList<int>> downs;
        onMouseDown(grid, &window, [&downs](int button, int shift, int x, int y) {
            downs << QList<int>{button, shift, x, y};
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* cells = grid->viewport();
        const QPoint at(30, 20);
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, at);
        // The handler gets the press in the grid's coordinates, not the viewport's, and gets it
        // only once.
        const QPoint inGrid = cells->mapTo(grid, at);
        QCOMPARE(downs, (QList<QList<int>>{{1, 0, inGrid.x(), inGrid.y()}}));
    }

    void aKeyPressSetToZeroNeverReachesTheControl()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        QTest::keyClicks(form->Text1[0], u"1-2"_s);
        // The '-' was set to 0 by the key-press hook, so "1-2" leaves "12" in the box.
        QCOMPARE(form->Text1[0]->text(), u"12"_s);
        QCOMPARE(form->keys, (QList<int>{'1', '-', '2'}));
    }

    // A key down set to 0 is taken whole: a Tab moves no focus, a letter is
    // not typed; the keys left alone go on as always.
    void aKeyDownSetToZeroNeverReachesTheControl()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        QLineEdit* box = form->Text1[2];
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, u"axb"_s);
        // The X was set to 0 in key down, so "axb" types only "ab".
        QCOMPARE(box->text(), u"ab"_s);
        QTest::keyClick(box, Qt::Key_Tab);
        // The swallowed Tab moves no focus.
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift+Backtab is left alone, so focus moves back to Text1[0]; the Shift press itself is
        // recorded as a key down with shift 1.
        QCOMPARE(QApplication::focusWidget(), form->Text1[0]);
        QCOMPARE(form->keyDowns, (QList<QList<int>>{{Qt::Key_A, 0}, {Qt::Key_X, 0}, {Qt::Key_B, 0},
                                                    {Qt::Key_Tab, 0}, {Qt::Key_Shift, 1}, {Qt::Key_Backtab, 1}}));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A message box shown from a focus handler gives the focus back when it
    // closes; that return starts no handler again.
    void focusHooksRunOnlyWhenTheFocusMoves()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        form->Text1[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), form->Text1[0]);
        form->Text1[2]->setFocus(Qt::MouseFocusReason);
        // One real move gives Text1[2] a got-focus and Text1[0] a lost-focus.
        QCOMPARE(form->gotFocus, (QList<int>{0, 2}));
        QCOMPARE(form->lostFocus, QList<int>{0});

        // Focus changes with the active-window reason, as when a message box closes and returns
        // focus, and with the popup reason run no focus hook.
        QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form->Text1[2], &leaving);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form->Text1[2], &back);
        QFocusEvent popup(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(form->Text1[2], &popup);
        QCOMPARE(form->gotFocus, (QList<int>{0, 2}));
        QCOMPARE(form->lostFocus, QList<int>{0});
    }

    void noHandlerRunsWhileTheWindowIsDestroyed()
    {
        ScriptedDialogs dialogs;
        WiredForm* form = showWired();
        QVERIFY(form);
        form->Text1[0]->setFocus(Qt::TabFocusReason);
        // The counter is static so that captureless lambdas can reach it.
        static int lateRuns = 0;
        lateRuns = 0;
        // Runs once the window's own part is gone, when its controls go.
        onLostFocus(form->Text1[0], form, [] { ++lateRuns; });
        onEvent(form->Text1[0], &QObject::destroyed, form, [] { ++lateRuns; });
        // Neither a lost-focus hook nor a destroyed handler runs while the form and its controls
        // are destroyed.
        forms().destroyAll();
        QCOMPARE(lateRuns, 0);
    }

    void controlArraysNameEachControlByItsIndex()
    {
        QWidget parent;
        ControlArray<QLabel> Label1{u"Label1"_s};
        // Indexes are added out of order; the loop later sees them in ascending order, 0 then 5.
        Label1.add(5, &parent, u"五"_s);
        Label1.add(0, &parent, u"零"_s);
        QCOMPARE(controlName(u"Label1"_s, 20), u"Label1(20)"_s);
        QCOMPARE(Label1[5]->objectName(), u"Label1(5)"_s);
        QCOMPARE(parent.findChild<QLabel*>(u"Label1(0)"_s), Label1[0]);
        QCOMPARE(Label1[0]->text(), u"零"_s);
        // An index that was never added gives nullptr.
        QCOMPARE(Label1[3], nullptr);
        QList<int> indexes;
        for (const auto& [index, label] : Label1)
            indexes << index;
        QCOMPARE(indexes, (QList<int>{0, 5}));
    }

    void colourNumbersAreBlueGreenRed_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QColor>("colour");
        // 255 is red and 0x00A000 is green 160, so red is the low byte and green the middle byte.
        QTest::newRow("255 is red") << 255 << QColor(255, 0, 0);
        QTest::newRow("blue") << colours::blue << QColor(0, 0, 255);
        QTest::newRow("navy") << colours::navy << QColor(0, 0, 128);
        QTest::newRow("green band") << 0x00A000 << QColor(0, 160, 0);
        // System colour numbers map to the current palette's colours.
        QTest::newRow("system: button shadow") << colours::buttonShadow
                                               << QGuiApplication::palette().color(QPalette::Dark);
        QTest::newRow("system: highlight text") << colours::highlightText
                                                << QGuiApplication::palette().color(QPalette::HighlightedText);
    }

    void colourNumbersAreBlueGreenRed()
    {
        QFETCH(int, number);
        QFETCH(QColor, colour);
        QCOMPARE(colourFromNumber(number), colour);
        // The reverse mapping is compared only for numbers of 0 and above, so rows with a negative
        // number are checked one way only.
        if (number >= 0)
            QCOMPARE(numberFromColour(colour), number);
    }

    void guardedShowsAnEscapedErrorOnce_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("systemErrno");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the program's own") << 5 << int(ErrorSource::Program) << 0 << QStringLiteral("出错了");
        // A file error shows its errno and a fixed message; for example, ENOSPC shows number 28
        // with a disk-full text.
        QTest::newRow("disk full") << ENOSPC << int(ErrorSource::File) << 0
                                   << QStringLiteral("操作失败（出错号码：28）：磁盘已满");
        QTest::newRow("permission") << EACCES << int(ErrorSource::File) << 0
                                    << QStringLiteral("操作失败（出错号码：13）：没有权限");
        QTest::newRow("database busy") << 5 << int(ErrorSource::Database) << 0
                                       << QStringLiteral("操作失败（出错号码：5）：文件正被其他程序使用");
        QTest::newRow("damaged database") << 11 << int(ErrorSource::Database) << 0
                                          << QStringLiteral("操作失败（出错号码：11）：文件已损坏或不是本程序的数据库");
        // A database error whose system errno is EPERM gets the read-only or no-permission text
        // for number 10.
        QTest::newRow("a timetable file the OS will not let us write")
            << 10 << int(ErrorSource::Database) << EPERM << QStringLiteral("操作失败（出错号码：10）：文件只读或没有权限");
    }

    void guardedShowsAnEscapedErrorOnce()
    {
        QFETCH(int, number);
        QFETCH(int, source);
        QFETCH(int, systemErrno);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        // The OS's or SQLite's own words and any statement stay out of the box.
        const QString logged = source == int(ErrorSource::Program) ? QStringLiteral("出错了")
                                                                   : QStringLiteral("select * from x: disk I/O error");
        guarded([&] { throw AppError(number, logged, ErrorSource(source), systemErrno); });
        QCOMPARE(dialogs.texts(), QStringList{shown});
    }

    void renameNeverReplacesAndCopyIsAtomic()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.mdb"));
        const QString b = dir.filePath(QStringLiteral("b.mdb"));
        writeFile(a, "new");
        writeFile(b, "old");
        try {
            // Renaming onto an existing file throws EEXIST and leaves both files as they were.
            files().renameNoReplace(a, b);
            QFAIL("rename replaced an existing file");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), EEXIST);
        }
        QCOMPARE(readFile(b), QByteArray("old"));
        QVERIFY(files().fileExists(a));

        // The atomic copy does replace the target, and the listing then holds only the two files.
        files().copyFileAtomically(a, b);
        QCOMPARE(readFile(b), QByteArray("new"));
        QCOMPARE(files().listFiles(dir.path()), (QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.mdb")}));

        // A failed copy leaves the target as it was and no temporary behind.
        try {
            // A missing source throws ENOENT; the target keeps its content, and the count of 2
            // shows that no temporary file was left behind.
            files().copyFileAtomically(dir.filePath(QStringLiteral("missing.mdb")), b);
            QFAIL("copy of a missing file succeeded");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ENOENT);
        }
        QCOMPARE(readFile(b), QByteArray("new"));
        QCOMPARE(files().listFiles(dir.path()).size(), 2);

        writeFile(dir.filePath(QStringLiteral(".hidden")), "x");
        // Files whose names start with a dot are listed too.
        QVERIFY(files().listFiles(dir.path()).contains(QStringLiteral(".hidden")));
    }

    void outerSizeLeavesTheFrameOutsideTheClientArea_data()
    {
        QTest::addColumn<QSizeF>("outer");
        QTest::addColumn<QSizeF>("leastClient");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("clientBefore");
        QTest::addColumn<QSize>("clientAfter");
        // 15 twips a pixel on the test screen: 6000 x 4500 twips = 400 x 300 pixels.
        QTest::newRow("frame taken off") << QSizeF(6000, 4500) << QSizeF() << false << QMargins(4, 26, 4, 4)
                                         << QSize(400, 300) << QSize(392, 270);
        QTest::newRow("fixed window stays fixed")
            << QSizeF(6000, 4500) << QSizeF() << true << QMargins(4, 26, 4, 4) << QSize(400, 300) << QSize(392, 270);
        // The least client size of 5985 x 4200 twips is 399 x 280 pixels, larger than 392 x 270,
        // so that size wins over taking off the frame.
        QTest::newRow("controls keep their room")
            << QSizeF(6000, 4500) << QSizeF(5985, 4200) << true << QMargins(4, 26, 4, 4) << QSize(400, 300)
            << QSize(399, 280);
        // With empty margins the client keeps all 400 x 300.
        QTest::newRow("no frame known") << QSizeF(6000, 4500) << QSizeF() << false << QMargins() << QSize(400, 300)
                                        << QSize(400, 300);
    }

    void outerSizeLeavesTheFrameOutsideTheClientArea()
    {
        QFETCH(QSizeF, outer);
        QFETCH(QSizeF, leastClient);
        QFETCH(bool, fixed);
        QFETCH(QMargins, frame);
        QFETCH(QSize, clientBefore);
        QFETCH(QSize, clientAfter);
        // The expected pixel sizes hold only at 15 twips a pixel.
        if (twipsToPixelsX(15) != 1 || twipsToPixelsY(15) != 1)
            QSKIP("the table is written for 15 twips a pixel");
        FramedForm form(outer, leastClient, fixed);
        QCOMPARE(form.size(), clientBefore);
        form.frameBecomesKnown(frame);
        QCOMPARE(form.size(), clientAfter);
        if (fixed) {
            QCOMPARE(form.minimumSize(), clientAfter);
            QCOMPARE(form.maximumSize(), clientAfter);
        }
        // Once a frame is known and no least client size applies, the outer size reads back
        // exactly as given.
        if (!frame.isNull() && leastClient.isEmpty())
            QCOMPARE(form.outerSizeTwips(), outer);
        // Known once, the frame is not taken off a second time.
        form.frameBecomesKnown(frame);
        QCOMPARE(form.size(), clientAfter);
    }

    void aMaximisedWindowStaysMaximisedWhenTheFrameBecomesKnown()
    {
        FramedForm form(QSizeF(6000, 4500), QSizeF(), false);
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize maximised = form.size();
        // A maximised window keeps its size and maximised state when the frame arrives.
        form.frameBecomesKnown(QMargins(4, 26, 4, 4));
        QVERIFY(form.isMaximized());
        QCOMPARE(form.size(), maximised);
    }

    void outerMinimumSizeCountsTheFrame()
    {
        if (twipsToPixelsX(15) != 1 || twipsToPixelsY(15) != 1)
            QSKIP("written for 15 twips a pixel");
        FramedForm form(QSizeF(6000, 4500), QSizeF(), false);
        // 7500 x 6000 twips is 500 x 400 pixels before any frame is known.
        form.setOuterMinimumSizeTwips(7500, 6000);
        QCOMPARE(form.minimumSize(), QSize(500, 400));
        form.frameBecomesKnown(QMargins(4, 26, 4, 4));
        // The minimum loses the frame as well: 500 - 8 = 492 and 400 - 30 = 370.
        QCOMPARE(form.minimumSize(), QSize(492, 370));
    }
};

#include "testmain.h"
TEST_RUNNER(TestForms)
#include "tst_forms.moc"
