#include "forms.h"
#include "dberror.h"
#include "keys.h"
#include "guard.h"
#include "units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>

using namespace Qt::StringLiterals;

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent, Qt::Window), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form()
{
    // The controls are destroyed after this, and may still signal (focus
    // leaving a box, a tab page going): none of those reaches a handler of
    // the window that is already gone.
    *life_ = false;
}

bool Form::unloadForm(UnloadMode mode)
{
    if (unloaded_)
        return true;
    if (!Form_QueryUnload(mode))
        return false;
    unloaded_ = true;
    if (loading_) {
        // Unloaded by its own load: the registry discards it when the load returns.
        unloadedWhileLoading_ = true;
        Form_Unload();
        return true;
    }
    forms().forget(this);
    // Even when the unload steps fail, the window goes: one that can never
    // close again would be worse than the steps left undone.
    const auto destroy = qScopeGuard([this] {
        hide();
        deleteLater();
    });
    Form_Unload();
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    event->ignore();
    guarded([this] { unloadForm(UnloadMode::User); });
}

bool Form::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
        // The window manager tells the frame only once the window is mapped.
        if (outerPending_ && !windowFrame().isNull())
            applyOuterSize();
        break;
    case QEvent::WindowActivate:
        if (!unloaded_)
            forms().noteActivated(this);
        break;
    case QEvent::Resize: {
        const bool handled = QWidget::event(event);
        guarded([this] { Form_Resize(); });
        return handled;
    }
    case QEvent::KeyPress: {
        // Keys for a control of the window that it did not take come up
        // here too; they are the control's, not the window's.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus != this && isAncestorOf(focus))
            break;
        const auto* key = static_cast<const QKeyEvent*>(event);
        guarded([this, key] { Form_KeyDown(key->key(), shiftMask(key->modifiers())); });
        if (const int ascii = keyAsciiOf(key); ascii != 0)
            guarded([this, ascii] { Form_KeyPress(ascii); });
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::place(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

void Form::setClientSizeTwips(double width, double height)
{
    resize(twipsToPixelsX(width), twipsToPixelsY(height));
}

void Form::setOuterSizeTwips(double width, double height, QSizeF leastClient)
{
    wantedOuter_ = QSizeF(width, height);
    leastClient_ = leastClient;
    outerPending_ = true;
    applyOuterSize();
}

void Form::setOuterMinimumSizeTwips(double width, double height)
{
    leastOuter_ = QSizeF(width, height);
    outerPending_ = true;
    applyOuterSize();
}

QMargins Form::windowFrame() const
{
    if (!isWindow() || !testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void Form::applyOuterSize()
{
    const QMargins frame = windowFrame();
    if (!leastOuter_.isEmpty())
        setMinimumSize(std::max(twipsToPixelsX(leastOuter_.width()) - frame.left() - frame.right(), 0),
                       std::max(twipsToPixelsY(leastOuter_.height()) - frame.top() - frame.bottom(), 0));
    if (wantedOuter_.isEmpty()) {
        if (!frame.isNull())
            outerPending_ = false;
        return;
    }
    // A maximised (or minimised) window keeps the size the window system gave
    // it; resizing it here would take it out of that state.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        if (!frame.isNull())
            outerPending_ = false;
        return;
    }
    const int least_w = twipsToPixelsX(leastClient_.width());
    const int least_h = twipsToPixelsY(leastClient_.height());
    const int w = std::max(twipsToPixelsX(wantedOuter_.width()) - frame.left() - frame.right(), least_w);
    const int h = std::max(twipsToPixelsY(wantedOuter_.height()) - frame.top() - frame.bottom(), least_h);
    // A window of fixed size stays fixed, at its new size.
    if (minimumSize() == maximumSize())
        setFixedSize(w, h);
    else
        resize(w, h);
    if (!frame.isNull()) {
        outerPending_ = false;
        if (centred_)
            centreOnScreen();
    }
}

QSizeF Form::outerSizeTwips() const
{
    const QMargins frame = windowFrame();
    return {pixelsToTwipsX(width() + frame.left() + frame.right()),
            pixelsToTwipsY(height() + frame.top() + frame.bottom())};
}

void Form::centreOnScreen()
{
    centred_ = true;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        const QMargins frame = windowFrame();
        const QSize outer(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom());
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
}

FormRegistry::FormRegistry() : known_(formNames::all.cbegin(), formNames::all.cend()) {}

void FormRegistry::checkKnown(const QString& name) const
{
    if (!known_.contains(name)) {
        qWarning("no form is named \"%s\"", qPrintable(name));
        throw AppError(0, u"程序出错：没有窗体 %1"_s.arg(name));
    }
}

void FormRegistry::registerForm(const QString& name, std::function<Form*()> factory)
{
    known_.insert(name);
    factories_.insert(name, std::move(factory));
}

bool FormRegistry::isLoaded(const QString& name) const
{
    return find(name) != nullptr;
}

Form* FormRegistry::find(const QString& name) const
{
    checkKnown(name);
    const auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it.value().data();
}

Form* FormRegistry::load(const QString& name)
{
    if (Form* f = find(name))
        return f;
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        qWarning("the form \"%s\" is not built into this program", qPrintable(name));
        throw AppError(0, u"程序出错：没有窗体 %1"_s.arg(name));
    }
    Form* form = factory.value()();
    loaded_.insert(name, form);
    form->loading_ = true;
    try {
        form->Form_Load();
    } catch (...) {
        form->loading_ = false;
        forget(form);
        delete form;
        throw;
    }
    form->loading_ = false;
    if (form->unloadedWhileLoading_) {
        forget(form);
        delete form;
        return nullptr;
    }
    return form;
}

Form* FormRegistry::show(const QString& name, WindowShow state)
{
    Form* form = load(name);
    if (!form)
        return nullptr;
    // The offscreen platform has no stacking order to change.
    const bool canRaise = QGuiApplication::platformName() != u"offscreen"_s;
    if (state == WindowShow::Maximized) {
        // Mapped maximised at once: a window first shown normal and then
        // maximised races the window manager, whose late report of the
        // normal state let the window fall back to its normal size.
        form->showMaximized();
        if (canRaise)
            form->raise();
    } else {
        form->showNormal();
        if (canRaise)
            form->raise();
    }
    form->activateWindow();
    noteActivated(form);
    return form;
}

bool FormRegistry::unload(const QString& name)
{
    Form* form = find(name);
    return form ? form->unloadForm(UnloadMode::Code) : true;
}

void FormRegistry::destroyAll()
{
    const auto all = loaded_;
    loaded_.clear();
    lastActive_ = nullptr;
    for (const auto& f : all)
        delete f.data();
}

void FormRegistry::noteActivated(Form* form)
{
    if (!form || form == lastActive_ || form->unloaded_)
        return;
    lastActive_ = form;
    guarded([form] { form->Form_Activate(); });
}

void FormRegistry::forget(Form* form)
{
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it.value() == form || it.value().isNull())
            it = loaded_.erase(it);
        else
            ++it;
    }
    if (lastActive_ == form)
        lastActive_ = nullptr;
}

FormRegistry& forms()
{
    static FormRegistry registry;
    return registry;
}
