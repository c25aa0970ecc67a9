// Times, under X11, what the timetabler waits for from the input event to the
// last drawing it causes: a click on the scheduling window's tree to a class,
// a teacher and a place page, a drop that places a subject, the master
// timetable (总课表) opened and rebuilt across (刷新) and down (纵向总课表),
// the statistics window (统计) opened, 排课复查 with its message box, and the
// basic-data window opened from the main menu (排课设置); and the peak memory
// of the program with the eight-fold school and 总课表 open. These waits are
// what the painted times and the window openings of the offscreen benchmarks
// are judged by: their floors draw the same picture.
//
// The program runs in a child process of this one: the program's own start
// (the calls of its main(): the work ahead of the login window, then
// startUpToLogin) and its own windows, on the xcb platform, with its own
// message boxes. This process is an X client beside it (XWatch): it logs in,
// opens the timetable, opens 教师排课 and does every timed action through
// the X server's input (XTEST), as a pointer and keyboard would, and hears
// of every drawing into every window (DAMAGE). A wait runs from the input
// event (the release of a click or of a drag) until the last drawing that
// changed the screen, once the screen has been still for a while and the
// child has answered from its event loop. The child only tells where the controls are, sets up and
// undoes what a round needs between the waits, and answers.
//
// The floor of each wait is the same input event, timed the same way, to a
// bare window lying over the real one and showing its picture: on the event
// it runs the action's least SQLite work (the floors of the other
// benchmarks) and then draws the result's picture, grabbed from the real
// window in the same round: the changed part of the window, or a new window
// of the same size, flags, title and least and greatest size. Action and
// floor alternate round by round.
//     bench_x11 [large|medium]     (under X11 with a window manager, as bench/all.sh runs it)
// BENCH_FRAMEBUFFER names Xvfb's framebuffer file (its -fbdir folder's
// Xvfb_screen0), from which the screen's pixels are read so that a drawing
// that changes no pixel does not count as a change.
#include "timetablefixture.h"

#include "floors.h"
#include "school.h"
#include "timing.h"
#include "xwatch.h"

#include "platform/choice.h"
#include "platform/database.h"
#include "platform/dragdrop.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/formnames.h"
#include "platform/grid.h"
#include "scheduling/Form8.h"
#include "shell/Form4.h"
#include "shell/clickablelabel.h"
#include "startup.h"
#include "views/Form17.h"
#include "views/Form7.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 15;
// How long the screen must be still before a wait is taken as over.
constexpr int quietMs = 200;
constexpr int timeoutMs = 30000;
const QByteArray password = "123456";

// --- the child ------------------------------------------------------------------

QString centreOf(const QWidget* widget, const QRect& rect)
{
    const QPoint at = widget->mapToGlobal(rect.center());
    return u"%1 %2"_s.arg(at.x()).arg(at.y());
}

QString centreOf(const QWidget* widget)
{
    return centreOf(widget, widget->rect());
}

// The peak and the present resident memory of this process, in kB.
QString memoryKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return u"0 0"_s;
    QByteArray peak = "0", resident = "0";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            peak = line.mid(6).trimmed().split(' ').value(0);
        if (line.startsWith("VmRSS:"))
            resident = line.mid(6).trimmed().split(' ').value(0);
    }
    return QString::fromLatin1(peak + ' ' + resident);
}

// A picture of a window, drawn as it was grabbed: the floor's least drawing
// of the same pixels. A release of the mouse button on it runs `released`.
class Picture : public QWidget {
public:
    Picture(const QImage& image, Qt::WindowFlags flags) : QWidget(nullptr, flags), image_(image)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Draws another picture over the part that differs.
    void change(const QImage& image, const QRect& changed)
    {
        image_ = image;
        update(changed);
    }
    std::function<void()> released;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).drawImage(event->rect(), image_, event->rect());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (released)
            released();
    }

private:
    QImage image_;
};

// The bounding rectangle of the pixels in which two pictures differ.
QRect differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QRect(QPoint(0, 0), b.size());
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage pictureOf(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first value of a query on the open timetable.
QString firstValue(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}

// The program in the child: answers one line for each line read on its
// standard input, from its event loop (also inside a message box's).
class Program : public QObject {
public:
    Program() : input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&input_, &QSocketNotifier::activated, this, &Program::readInput);
    }

private:
    void readInput()
    {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input_.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        buffer_.append(chunk, n);
        for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
            const QStringList words = QString::fromUtf8(buffer_.left(end)).split(u' ', Qt::SkipEmptyParts);
            buffer_.remove(0, end + 1);
            QString reply;
            try {
                reply = answer(words);
            } catch (const std::exception& e) {
                reply = u"fail "_s + QString::fromUtf8(e.what());
            }
            std::printf("%s\n", reply.toUtf8().constData());
            std::fflush(stdout);
        }
    }

    QString answer(const QStringList& w)
    {
        const QString command = w.value(0);
        if (command == u"ping"_s)
            return u"pong"_s;
        if (command == u"memory"_s)
            return memoryKb();
        if (command == u"where"_s) {
            QWidget* form = forms().find(w.value(1));
            QWidget* control = form ? form->findChild<QWidget*>(w.value(2)) : nullptr;
            return control && control->isVisible() ? u"at "_s + centreOf(control) : u"none"_s;
        }
        if (command == u"where-cell"_s) {
            QWidget* form = forms().find(w.value(1));
            auto* grid = form ? form->findChild<FlexGrid*>(w.value(2)) : nullptr;
            if (!grid || !grid->isVisible() || grid->rows() <= w.value(3).toInt())
                return u"none"_s;
            return u"at "_s + centreOf(grid, grid->cellRect(w.value(3).toInt(), w.value(4).toInt()));
        }
        if (command == u"where-node"_s) {
            auto* form = forms().find<Form8>(formNames::Form8);
            QTreeWidgetItem* item = form && form->isVisible() ? form->node(w.value(1)) : nullptr;
            if (!item)
                return u"none"_s;
            return u"at "_s + centreOf(form->TreeView1->viewport(), form->TreeView1->visualItemRect(item));
        }
        if (command == u"modal"_s)
            return modalText();
        if (command == u"setup"_s)
            return setUp();
        if (command == u"prepare"_s)
            return prepare(w.value(1), w.value(2) == u"floor"_s);
        if (command == u"after"_s)
            return after(w.value(1), w.value(2) == u"floor"_s);
        return u"fail unknown command"_s;
    }

    // The text of a message box on screen, or "none".
    static QString modalText()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box ? u"box "_s + box->text().simplified() : u"none"_s;
    }

    // The school's busiest class, teacher and place, and for the drop a class
    // and a subject with a teacher whose lessons no lock holds, and a free
    // cell of its page.
    QString setUp()
    {
        form_ = forms().find<Form8>(formNames::Form8);
        if (!form_)
            return u"fail no scheduling window"_s;
        const Busiest b = busiestOfSchool();
        pages_ = {{u"b"_s + b.cls, u"b"_s, b.cls},
                  {u"j"_s + b.teacherId + b.teacher, u"j"_s, b.teacher},
                  {u"d"_s + b.place, u"d"_s, b.place}};
        for (const Page& page : pages_)
            if (!form_->node(page.key))
                return u"fail no tree node "_s + page.key;
        dropClass_ = b.unlockedClass;
        showClassPage();
        FlexGrid* grid = form_->MSFlexGrid1;
        const GridCell free = findLessonCell(grid, true);
        if (!free.isValid())
            return u"fail no free cell"_s;
        freeCell_ = free;
        freeDay_ = grid->text(0, free.col);
        freePeriod_ = grid->text(free.row, 1);
        subjectRow_ = -1;
        for (int i = 0; i < form_->List3->count() && subjectRow_ < 0; ++i)
            if (!firstValue(u"select tn from fn where cn = ? and kn = ? and tn <> '无教师'"_s,
                            {dropClass_, form_->List3->list(i)})
                     .isEmpty())
                subjectRow_ = i;
        if (subjectRow_ < 0)
            return u"fail no subject to place"_s;
        subject_ = form_->List3->list(subjectRow_);
        return u"ok pages of %1, %2, %3; drop of %4 into %5 %6 %7"_s.arg(b.cls, b.teacher, b.place, subject_, dropClass_,
                                                                           freeDay_, freePeriod_);
    }

    void showClassPage()
    {
        if (pageKind != u"b"_s || currentClass != dropClass_) {
            QTreeWidgetItem* node = form_->node(u"b"_s + dropClass_);
            showNode(node);
            form_->TreeView1_NodeClick(node);
        }
    }

    // The tree with only the node's branch open and the node in view.
    void showNode(QTreeWidgetItem* node)
    {
        QTreeWidget* tree = form_->TreeView1;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setExpanded(tree->topLevelItem(i) == node->parent());
        tree->scrollToItem(node);
    }

    QString nodePoint(QTreeWidgetItem* node) const
    {
        return centreOf(form_->TreeView1->viewport(), form_->TreeView1->visualItemRect(node));
    }

    void settleHere()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Sets up a round's wait: its action, or its floor over the real window.
    QString prepare(const QString& action, bool floor)
    {
        action_ = action;
        if (!floor) {
            launcher_.reset();
            shown_.reset();
        }
        if (action == u"basic"_s) {
            // The basic-data window opened from the main menu, with the
            // scheduling window (and what it opened) closed first, as after
            // the user closed 教师排课: the click's wait is the window's
            // opening alone. The scheduling window does not come back: this
            // is the last of its actions.
            auto* menu = forms().find<Form4>(formNames::Form4);
            if (!menu)
                return u"fail no main menu"_s;
            if (forms().find(formNames::Form8)) {
                forms().unload(formNames::Form8);
                form_ = nullptr;
            }
            if (!floor)
                toFront(menu);
            grabOrCover(menu, floor, basicDataListReads);
            return u"click "_s + centreOf(menu->Label9);
        }
        if (!form_)
            return u"fail not set up"_s;
        if (action.startsWith(u"tree-"_s)) {
            const auto kind = std::find_if(pages_.begin(), pages_.end(),
                                           [&](const Page& p) { return u"tree-"_s + p.kind == action; });
            if (kind == pages_.end())
                return u"fail unknown page"_s;
            const Page& page = *kind;
            QTreeWidgetItem* node = form_->node(page.key);
            if (!floor) {
                schedulingWindowOnTop();
                // The page before it in the cycle class, teacher, place is
                // shown and its node selected, as if clicked: the click
                // switches page and selection, as the user's clicks in turn
                // do.
                const Page& before = kind == pages_.begin() ? pages_.back() : *(kind - 1);
                QTreeWidgetItem* shown = form_->node(before.key);
                form_->TreeView1->setCurrentItem(shown);
                form_->TreeView1_NodeClick(shown);
                showNode(node);
            }
            grabOrCover(form_, floor, [page] { readPage(page.kind, page.name); });
            return u"click "_s + nodePoint(node);
        }
        if (action == u"drop"_s) {
            const QString drag = u"drag "_s + subjectPoint() + u" "_s +
                                 centreOf(form_->MSFlexGrid1, form_->MSFlexGrid1->cellRect(freeCell_.row, freeCell_.col));
            if (!floor) {
                schedulingWindowOnTop();
                showClassPage();
            }
            grabOrCover(form_, floor, [this] { bareSubjectPlace(dropClass_, freeDay_, freePeriod_, subject_); });
            return drag;
        }
        if (action == u"master"_s || action == u"statistics"_s) {
            QTreeWidgetItem* master = form_->node(u"z"_s);
            QWidget* target = action == u"statistics"_s ? form_->Command11 : nullptr;
            if (!floor) {
                schedulingWindowOnTop();
                for (int i = 0; i < form_->TreeView1->topLevelItemCount(); ++i)
                    form_->TreeView1->topLevelItem(i)->setExpanded(false);
            }
            grabOrCover(form_, floor, action == u"master"_s ? masterTimetableScan : statisticsListReads);
            return u"click "_s + (target ? centreOf(target) : nodePoint(master));
        }
        if (action == u"across"_s || action == u"down"_s) {
            // The master timetable's rebuild by its buttons: 刷新 builds the
            // layout across, 纵向总课表 down. The window shows the layout
            // built from the file; then the subject of the top left cell's
            // lesson is changed in the file, so that the rebuild, of the same
            // shape as the one shown, changes the screen.
            const bool down = action == u"down"_s;
            auto* master = forms().find<Form7>(formNames::Form7);
            if (!master)
                master = qobject_cast<Form7*>(forms().show(formNames::Form7, WindowShow::Normal));
            if (!master)
                return u"fail no master timetable window"_s;
            if (!floor) {
                if (down)
                    master->zkb();
                else
                    master->hkb();
                changeFirstMasterCell();
                toFront(master);
            }
            grabOrCover(master, floor, masterTimetableScan);
            return u"click "_s + centreOf(down ? static_cast<QWidget*>(master->Command4) : master->Command1);
        }
        if (action == u"recheck"_s) {
            auto* report = forms().find<Form17>(formNames::Form17);
            if (!report) {
                // The school's flagged lessons would stop the re-check at its
                // first lesson: each conflicting one is taken out first.
                removeConflicts();
                report = qobject_cast<Form17*>(forms().show(formNames::Form17));
                if (!report)
                    return u"fail no report window"_s;
                for (int i = 0; i < report->SSTab1->tabs(); ++i)
                    if (report->SSTab1->tabText(i) == u"排课复查"_s)
                        report->SSTab1->setTab(i);
            }
            if (!floor)
                toFront(report);
            grabOrCover(report, floor, recheckReads);
            return u"click "_s + centreOf(report->Command2);
        }
        return u"fail unknown action"_s;
    }

    // The rest of a round's set-up on the window the input goes to: for the
    // action, its picture before the input, once the event loop has done
    // what the set-up posted; for the floor, the bare window laid over it,
    // which runs `work` on the input.
    void grabOrCover(QWidget* window, bool floor, std::function<void()> work)
    {
        if (floor) {
            floorWork_ = std::move(work);
            overWindow(window);
            return;
        }
        settleHere();
        before_ = pictureOf(window);
    }

    static void toFront(QWidget* window)
    {
        window->raise();
        window->activateWindow();
    }

    QString subjectPoint() const
    {
        ListBox* list = form_->List3;
        return centreOf(list->viewport(), list->visualItemRect(list->item(subjectRow_)));
    }

    // The floor's bare window over the real one, showing its picture; the
    // release runs the floor's SQLite work and draws the action's result.
    void overWindow(QWidget* window)
    {
        launcher_ = std::make_unique<Picture>(before_, Qt::Window | Qt::FramelessWindowHint);
        launcher_->setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        const QRect changed = differing(before_, after_);
        launcher_->released = [this, changed] {
            QElapsedTimer timer;
            timer.start();
            floorWork_();
            floorSqlMs_ = double(timer.nsecsElapsed()) / 1e6;
            if (popup_.isNull()) {
                launcher_->change(after_, changed);
                return;
            }
            shown_ = std::make_unique<Picture>(popup_, popupFlags_);
            shown_->setWindowTitle(popupTitle_);
            // As resizable as the real one: the window manager draws a
            // resizable window's frame with a grip handle along its foot.
            shown_->setMinimumSize(popupMinimum_);
            shown_->setMaximumSize(popupMaximum_);
            shown_->setGeometry(popupGeometry_);
            shown_->show();
        };
        launcher_->show();
        launcher_->raise();
    }

    // Ends a round's wait: the result's picture grabbed, what the action or
    // the floor changed undone.
    QString after(const QString& action, bool floor)
    {
        if (action != action_)
            return u"fail not prepared"_s;
        QString told;
        if (floor) {
            if (action == u"drop"_s)
                emptyFreeCell();
            launcher_.reset();
            shown_.reset();
            settleHere();
            return u"ok %1"_s.arg(floorSqlMs_, 0, 'f', 3);
        }
        popup_ = QImage();
        if (action.startsWith(u"tree-"_s)) {
            after_ = pictureOf(form_);
        } else if (action == u"across"_s || action == u"down"_s) {
            auto* master = forms().find<Form7>(formNames::Form7);
            if (!master)
                return u"fail the master timetable window closed"_s;
            after_ = pictureOf(master);
            restoreFirstMasterCell();
            if (differing(before_, after_).isEmpty())
                told = u"fail the rebuild changed nothing on the window"_s;
        } else if (action == u"drop"_s) {
            after_ = pictureOf(form_);
            const bool placed = !firstValue(u"select kn from pn where cn = ? and an = ? and bn = ?"_s,
                                            {dropClass_, freeDay_, freePeriod_})
                                     .isEmpty();
            if (!placed)
                told = u"fail nothing placed: "_s + modalText();
            closeBox();
            drags().cancel();
            emptyFreeCell();
            form_->buildClassTimetablePage();
        } else if (action == u"master"_s || action == u"statistics"_s || action == u"basic"_s) {
            const QString name = action == u"master"_s       ? formNames::Form7
                                 : action == u"statistics"_s ? formNames::Form13
                                                             : formNames::Form6;
            Form* opened = forms().find(name);
            if (!opened || !opened->isVisible())
                told = u"fail the window did not open: "_s + modalText();
            else
                grabPopup(opened);
            forms().unload(name);
        } else if (action == u"recheck"_s) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return u"fail no message box"_s;
            grabPopup(box);
            told = u"ok box "_s + box->text().simplified();
            box->done(0);
        }
        settleHere();
        return told.isEmpty() ? u"ok"_s : told;
    }

    void grabPopup(QWidget* window)
    {
        popup_ = pictureOf(window);
        popupGeometry_ = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        popupFlags_ = window->windowFlags();
        popupMinimum_ = window->minimumSize();
        popupMaximum_ = window->maximumSize();
        popupTitle_ = window->windowTitle();
    }

    static void closeBox()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
    }

    // The scheduling window on top for the actions on it: the windows that
    // an earlier action left open over it are closed.
    void schedulingWindowOnTop()
    {
        bool closed = false;
        for (const QString& name : {formNames::Form7, formNames::Form17})
            if (forms().find(name)) {
                forms().unload(name);
                closed = true;
            }
        if (closed)
            toFront(form_);
    }

    // The master timetable's top left cell (the first class, day and period)
    // changed in the file: its first lesson's subject replaced by another, or
    // a lesson put there when it has none.
    void changeFirstMasterCell()
    {
        const QString cls = firstValue(u"select cn from cn order by id, rowid limit 1"_s);
        const QString day = firstValue(u"select an from an where an <> '' order by id, rowid limit 1"_s);
        const QString period = firstValue(u"select bn from bn where bn <> '' order by id, rowid limit 1"_s);
        const QueryResult lesson = timetableDb.query(
            u"select rowid, kn from pn where cn = ? and an = ? and bn = ? order by rowid limit 1"_s, {cls, day, period});
        if (lesson.isEmpty()) {
            timetableDb.execute(u"insert into pn (cn, an, bn, kn, wkn) values (?, ?, ?, "
                                "(select kn from kn where kn <> '' order by id limit 1), '每周')"_s,
                                {cls, day, period});
            changedLesson_ = firstValue(u"select max(rowid) from pn"_s).toLongLong();
            changedFrom_.clear();
            return;
        }
        changedLesson_ = lesson.value(0, 0).toLongLong();
        changedFrom_ = lesson.text(0, 1);
        timetableDb.execute(u"update pn set kn = (select kn from kn where kn <> '' and kn <> ? order by id limit 1) "
                            "where rowid = ?"_s,
                            {changedFrom_, changedLesson_});
    }

    void restoreFirstMasterCell()
    {
        if (changedLesson_ < 0)
            return;
        if (changedFrom_.isEmpty())
            timetableDb.execute(u"delete from pn where rowid = ?"_s, {changedLesson_});
        else
            timetableDb.execute(u"update pn set kn = ? where rowid = ?"_s, {changedFrom_, changedLesson_});
        changedLesson_ = -1;
    }

    void emptyFreeCell()
    {
        timetableDb.execute(u"delete from pn where cn = ? and an = ? and bn = ?"_s, {dropClass_, freeDay_, freePeriod_});
    }

    struct Page {
        QString key, kind, name;
    };

    QSocketNotifier input_;
    QByteArray buffer_;
    Form8* form_ = nullptr;
    std::vector<Page> pages_;
    QString dropClass_, subject_, freeDay_, freePeriod_;
    GridCell freeCell_;
    int subjectRow_ = -1;
    QString action_;
    // The real window before and after the action of the round, and the new
    // window it opened (its picture, place, flags and title).
    QImage before_, after_, popup_;
    QRect popupGeometry_;
    QSize popupMinimum_, popupMaximum_;
    Qt::WindowFlags popupFlags_;
    QString popupTitle_;
    // The lesson of the master timetable's top left cell changed for its
    // rebuild, and its subject before (empty: it was put there).
    qint64 changedLesson_ = -1;
    QString changedFrom_;
    std::function<void()> floorWork_;
    double floorSqlMs_ = 0;
    std::unique_ptr<Picture> launcher_, shown_;
};

// The program's own start, as its main() makes it, answering on its
// standard input.
int runProgram(int argc, char** argv)
{
    const QString folder = QString::fromLocal8Bit(argv[2]);
    startLoginWorkAhead(folder);
    QApplication app(argc, argv);
    // A blinking text cursor would keep the screen from being still.
    QApplication::setCursorFlashTime(0);
    setProgramFolder(folder);
    Program program;
    if (!startUpToLogin(app))
        return 1;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}

// The memory's floor: every row of the timetable read and a bare maximised
// window shown.
int runBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    Database timetable;
    timetable.open(QString::fromLocal8Bit(argv[2]));
    for (const QString& table : Database::tables(timetable))
        timetable.query(u"select * from %1"_s.arg(Database::requireIdentifier(table)));
    QWidget bare;
    bare.setWindowTitle(u"栎澄排课"_s);
    bare.showMaximized();
    Program program;
    return app.exec();
}

// --- the driver -------------------------------------------------------------------

// The child and the lines exchanged with it.
class Child {
public:
    Child(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), arguments);
        process_.waitForStarted();
    }
    ~Child()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // One line out and its answer; empty when the child ended or kept still.
    QString ask(const QString& line)
    {
        if (process_.state() != QProcess::Running)
            return {};
        process_.write(line.toUtf8() + '\n');
        process_.waitForBytesWritten();
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(timeoutMs))
                return {};
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The point of an "at x y" answer, asked again until the control is
    // there; nothing after ten seconds.
    std::optional<QPoint> whereIs(const QString& question)
    {
        for (int tries = 0; tries < 200; ++tries) {
            const QString line = ask(question);
            if (line.isEmpty())
                return std::nullopt;
            const QStringList answer = line.split(u' ');
            if (answer.value(0) == u"at"_s)
                return QPoint(answer.value(1).toInt(), answer.value(2).toInt());
            QThread::msleep(50);
        }
        return std::nullopt;
    }

private:
    QProcess process_;
};

// Until the child has done its pending work and the screen is still.
void settle(XWatch& watch, Child& child)
{
    child.ask(u"ping"_s);
    watch.lastChangeWhenStill(watch.now(), quietMs, timeoutMs);
}

// The wait of one input event: until the last drawing, once the screen has
// been still and the child has answered from its event loop (a computation
// that draws nothing for longer than the still time is waited for). -1
// when nothing was drawn.
double waitFrom(double start, XWatch& watch, Child& child)
{
    watch.lastChangeWhenStill(start, quietMs, timeoutMs);
    child.ask(u"ping"_s);
    const double last = watch.lastChangeWhenStill(start, quietMs, timeoutMs);
    return last < 0 ? -1 : last - start;
}

QPoint pointOf(const QStringList& words, int at)
{
    return {words.value(at).toInt(), words.value(at + 1).toInt()};
}

// The input of a prepared step, sent for real; the wait from its last event.
double performInput(const QString& gesture, XWatch& watch, Child& child)
{
    const QStringList words = gesture.split(u' ');
    if (words.value(0) == u"click"_s) {
        watch.moveTo(pointOf(words, 1));
        settle(watch, child);
        const double start = watch.now();
        watch.press();
        watch.release();
        return waitFrom(start, watch, child);
    }
    if (words.value(0) == u"drag"_s) {
        const QPoint from = pointOf(words, 1), to = pointOf(words, 3);
        watch.moveTo(from);
        settle(watch, child);
        watch.press();
        for (int step = 1; step <= 8; ++step) {
            watch.moveTo(from + (to - from) * step / 8);
            QThread::msleep(10);
        }
        settle(watch, child);
        const double start = watch.now();
        watch.release();
        return waitFrom(start, watch, child);
    }
    return -1;
}

// Logs in, opens the listed timetable and opens 教师排课, all through the
// X server's input; empty when done, else where it stopped.
QString openScheduling(XWatch& watch, Child& child)
{
    // The point is asked again once the window has settled: its layout
    // may have moved the control.
    const auto clickAt = [&](const QString& question) {
        if (!child.whereIs(question))
            return false;
        settle(watch, child);
        const std::optional<QPoint> at = child.whereIs(question);
        if (!at)
            return false;
        watch.click(*at);
        return true;
    };
    if (!clickAt(u"where %1 Text1"_s.arg(formNames::Form12)))
        return u"no login window"_s;
    watch.type(password);
    watch.key(0xff0d); // Return
    if (!clickAt(u"where-cell %1 MSFlexGrid1 1 1"_s.arg(formNames::Form5)))
        return u"no timetable list after the login: "_s + child.ask(u"modal"_s);
    if (!clickAt(u"where %1 Command5"_s.arg(formNames::Form5)))
        return u"no 打开 button"_s;
    if (!clickAt(u"where %1 Label10"_s.arg(formNames::Form4)))
        return u"no main menu: "_s + child.ask(u"modal"_s);
    if (!child.whereIs(u"where-node z"_s))
        return u"no scheduling window: "_s + child.ask(u"modal"_s);
    settle(watch, child);
    return {};
}

struct Waits {
    std::vector<double> ms, floorMs, floorSqlMs;
    int missed = 0, floorMissed = 0;
    QString failure;
    // Where the screens after the first counted wait of the action and of
    // its floor differ (empty without the framebuffer).
    QString screens;
};

// Where two screens of the framebuffer differ: the pixels that do, and the
// rectangle around them.
QString screenDifference(const XWatch& watch, const QByteArray& action, const QByteArray& floor)
{
    if (action.isEmpty() || action.size() != floor.size())
        return {};
    qint64 pixels = 0;
    QRect around;
    for (int y = 0; y < watch.screenHeight(); ++y) {
        const qsizetype line = qsizetype(y) * watch.screenBytesPerLine();
        if (std::memcmp(action.constData() + line, floor.constData() + line, size_t(watch.screenWidth()) * 4) == 0)
            continue;
        for (int x = 0; x < watch.screenWidth(); ++x)
            if (std::memcmp(action.constData() + line + x * 4, floor.constData() + line + x * 4, 3) != 0) {
                ++pixels;
                around |= QRect(x, y, 1, 1);
            }
    }
    if (pixels == 0)
        return u"the same, pixel for pixel"_s;
    return u"%1 pixels differ, within %2 × %3 at %4, %5"_s.arg(pixels)
        .arg(around.width())
        .arg(around.height())
        .arg(around.x())
        .arg(around.y());
}

// The screen as an image, for a look at where an action's and its floor's
// screens differ; saved where BENCH_SCREENS names a folder.
void saveScreen(const XWatch& watch, const QByteArray& pixels, const QString& name)
{
    const QString folder = qEnvironmentVariable("BENCH_SCREENS");
    if (folder.isEmpty() || pixels.isEmpty())
        return;
    const QImage screen(reinterpret_cast<const uchar*>(pixels.constData()), watch.screenWidth(), watch.screenHeight(),
                        watch.screenBytesPerLine(), QImage::Format_RGB32);
    screen.save(QDir(folder).filePath(name + u".png"_s));
}

// Rounds of one action and its floor, alternating, after one round of each
// that is not counted.
Waits timeAction(const QString& action, XWatch& watch, Child& child)
{
    Waits waits;
    QByteArray actionScreen, floorScreen;
    for (int round = -1; round < rounds && waits.failure.isEmpty(); ++round)
        for (const QString& side : {u"action"_s, u"floor"_s}) {
            const QString gesture = child.ask(u"prepare %1 %2"_s.arg(action, side));
            if (!gesture.startsWith(u"click"_s) && !gesture.startsWith(u"drag"_s)) {
                waits.failure = gesture;
                break;
            }
            settle(watch, child);
            const double ms = performInput(gesture, watch, child);
            // The first counted wait's screen, before the round is undone.
            if (round == 0)
                (side == u"floor"_s ? floorScreen : actionScreen) = watch.screenPixels();
            const QString done = child.ask(u"after %1 %2"_s.arg(action, side));
            if (!done.startsWith(u"ok"_s)) {
                waits.failure = done;
                break;
            }
            if (round < 0)
                continue;
            if (ms < 0)
                ++(side == u"floor"_s ? waits.floorMissed : waits.missed);
            (side == u"floor"_s ? waits.floorMs : waits.ms).push_back(ms);
            if (side == u"floor"_s)
                waits.floorSqlMs.push_back(done.section(u' ', 1, 1).toDouble());
        }
    waits.screens = screenDifference(watch, actionScreen, floorScreen);
    saveScreen(watch, actionScreen, action + u"-action"_s);
    saveScreen(watch, floorScreen, action + u"-floor"_s);
    return waits;
}

bool printWaits(const char* what, const Waits& w, double limitMs)
{
    if (!w.failure.isEmpty()) {
        std::printf("| %s | – | – | – | – | %.0f | FAILED: %s\n", what, limitMs, qPrintable(w.failure));
        return false;
    }
    const double ms = medianOf(w.ms), floorMs = medianOf(w.floorMs);
    const double ratio = floorMs > 0 ? ms / floorMs : 0;
    const bool fast = ms <= limitMs;
    const bool near = withinFloorGoal(ratio);
    std::printf("| %s | %.1f | %.1f | %.1f | %.2f | %.0f |%s%s\n", what, ms, floorMs, ratio, medianOf(w.floorSqlMs),
                limitMs, fast ? "" : " SLOW", floorGoalMark(ratio));
    if (w.missed + w.floorMissed > 0)
        std::printf("|   (%d waits of the action and %d of the floor saw no drawing) | | | | | |\n", w.missed,
                    w.floorMissed);
    if (!w.screens.isEmpty())
        std::printf("|   (the screens after the first counted wait of the action and of its floor: %s) | | | | | |\n",
                    qPrintable(w.screens));
    return fast && near && w.missed + w.floorMissed == 0;
}

// The peak memory of the program with the eight-fold school, 教师排课 and
// 总课表 open, beside a bare window that has read the same file; three
// children of each, interleaved.
bool timeMemory(XWatch& watch, const TimetableFixture& school)
{
    writeCachedSchool(school.timetablePath(), scaledSchool(8), schoolSeed);
    const int lessons = firstValue(u"select count(*) from pn"_s).toInt();
    timetableDb.close();
    std::vector<double> peak, resident, floorPeak, floorResident;
    QString failure;
    for (int i = 0; i < 3 && failure.isEmpty(); ++i) {
        {
            Child child({u"--program"_s, school.folder()});
            failure = openScheduling(watch, child);
            const std::optional<QPoint> master = child.whereIs(u"where-node z"_s);
            if (failure.isEmpty() && master) {
                settle(watch, child);
                watch.click(*master);
                waitFrom(watch.now(), watch, child);
                const QStringList kb = child.ask(u"memory"_s).split(u' ');
                peak.push_back(kb.value(0).toDouble() / 1024);
                resident.push_back(kb.value(1).toDouble() / 1024);
            }
        }
        Child bare({u"--bare"_s, school.timetablePath()});
        settle(watch, bare);
        const QStringList kb = bare.ask(u"memory"_s).split(u' ');
        floorPeak.push_back(kb.value(0).toDouble() / 1024);
        floorResident.push_back(kb.value(1).toDouble() / 1024);
    }
    if (!failure.isEmpty()) {
        std::printf("| peak memory, 8x school | – | – | – | – | 150 MB | FAILED: %s\n", qPrintable(failure));
        return false;
    }
    const double ms = medianOf(peak);
    const bool small = ms <= 150;
    std::printf("| peak memory (VmHWM), 8x school, 教师排课 and 总课表 open | %.1f MB | %.1f MB | %.2f | – | 150 MB |%s\n",
                ms, medianOf(floorPeak), ms / medianOf(floorPeak), small ? "" : " LARGE");
    std::printf("|   (resident (VmRSS) then: %.1f MB, floor %.1f MB; %d lessons; median of 3 children each) | | | | | |\n",
                medianOf(resident), medianOf(floorResident), lessons);
    return small;
}

int drive(const SchoolArguments& size)
{
    XWatch watch;
    if (!watch.problem().isEmpty()) {
        std::printf("%s: run under X11, e.g. bench/all.sh\n", qPrintable(watch.problem()));
        return 2;
    }
    // A drawing that leaves the screen's pixels as they were (a widget
    // painted again the same) is no change the user could wait for; where
    // the X server's framebuffer can be read, such drawings are not counted.
    const QString framebuffer = qEnvironmentVariable("BENCH_FRAMEBUFFER");
    if (!framebuffer.isEmpty() && !watch.readScreenFrom(framebuffer)) {
        std::printf("cannot read the screen's framebuffer %s\n", qPrintable(framebuffer));
        return 2;
    }
    TimetableFixture school(TimetableFixture::Listed);
    writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
    std::printf("%s school: %s lessons; X11 waits from the input event to the screen's last change (%s), still "
                "for %d ms; median of %d rounds\n\n",
                qPrintable(size.name()), qPrintable(firstValue(u"select count(*) from pn"_s)),
                watch.seesPixels() ? "a drawing that changed a pixel of the framebuffer"
                                   : "any drawing: no framebuffer file given in BENCH_FRAMEBUFFER",
                quietMs, rounds);
    // The child opens the files itself.
    timetableDb.close();
    systemDb.close();
    std::printf("| operation | X11 wait ms | floor ms | ratio | of the floor: SQLite ms | limit ms |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    bool good = true;
    judgeRatios(!size.medium);
    {
        Child child({u"--program"_s, school.folder()});
        const QString stopped = openScheduling(watch, child);
        const QString set = stopped.isEmpty() ? child.ask(u"setup"_s) : u"fail "_s + stopped;
        if (!set.startsWith(u"ok"_s)) {
            std::printf("FAILED: %s\n", qPrintable(set));
            return 2;
        }
        std::printf("|   (%s) | | | | | |\n", qPrintable(set.mid(3)));
        // In this order: the scheduling window's own actions, then the
        // windows opened over it, last the basic-data window, for which the
        // scheduling window is closed.
        const struct {
            const char* action;
            const char* what;
            double limitMs;
        } actions[] = {
            {"tree-b", "tree click to the class page", 100},
            {"tree-j", "tree click to the teacher page", 100},
            {"tree-d", "tree click to the place page", 100},
            {"drop", "drop of a subject that places it", 50},
            {"master", "master timetable window opened (总课表)", 300},
            {"across", "master timetable rebuilt across (刷新)", 300},
            {"down", "master timetable rebuilt down (纵向总课表)", 300},
            {"statistics", "statistics window opened (统计)", 300},
            {"recheck", "排课复查 with its message box (every lesson re-checked)", 300},
            {"basic", "basic-data window opened from the main menu (排课设置)", 100},
        };
        // The three tree clicks' waits together, as the offscreen tree
        // click's rounds click the three pages in turn.
        Waits clicks;
        for (const auto& a : actions) {
            const QString action = QString::fromLatin1(a.action);
            const Waits waits = timeAction(action, watch, child);
            good &= printWaits(a.what, waits, a.limitMs);
            if (action.startsWith(u"tree-"_s)) {
                for (auto [into, from] : {std::pair{&clicks.ms, &waits.ms}, std::pair{&clicks.floorMs, &waits.floorMs},
                                          std::pair{&clicks.floorSqlMs, &waits.floorSqlMs}})
                    into->insert(into->end(), from->begin(), from->end());
                clicks.missed += waits.missed;
                clicks.floorMissed += waits.floorMissed;
                if (clicks.failure.isEmpty())
                    clicks.failure = waits.failure;
                if (action == u"tree-d"_s)
                    good &= printWaits("tree click (class, teacher, place in turn: the three rows' waits together)",
                                       clicks, 100);
            }
            std::fflush(stdout);
        }
    }
    if (!size.medium)
        good &= timeMemory(watch, school);
    return good ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--bare") == 0)
        return runBareWindow(argc, argv);
    QApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty() || size.scale != 1) {
        std::printf("usage: bench_x11 [large|medium]\n");
        return 2;
    }
    return drive(size);
}
