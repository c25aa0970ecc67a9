#include "forms.h"
#include "guard.h"
#include "units.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

Form::Form(const QString& formName, QWidget* parent) : QWidget(parent, Qt::Window), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool Form::unloadForm()
{
    if (unloaded_)
        return true;
    if (!Form_QueryUnload())
        return false;
    unloaded_ = true;
    if (loading_) {
        // Unloaded by its own load: the registry discards it when the load returns.
        unloadedWhileLoading_ = true;
        Form_Unload();
        return true;
    }
    forms().forget(this);
    Form_Unload();
    hide();
    deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    event->ignore();
    guarded([this] { unloadForm(); });
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !unloaded_)
        forms().noteActivated(this);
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

void Form::centreOnScreen()
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormRegistry::registerForm(const QString& name, std::function<Form*()> factory)
{
    factories_.insert(name, std::move(factory));
}

bool FormRegistry::isLoaded(const QString& name) const
{
    return find(name) != nullptr;
}

Form* FormRegistry::find(const QString& name) const
{
    const auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it.value().data();
}

Form* FormRegistry::load(const QString& name)
{
    if (Form* f = find(name))
        return f;
    const auto factory = factories_.find(name);
    if (factory == factories_.end())
        return nullptr;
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
    const bool canRaise = QGuiApplication::platformName() != QStringLiteral("offscreen");
    if (state == WindowShow::Maximized) {
        form->show();
        if (canRaise)
            form->raise();
        form->showMaximized();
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
    return form ? form->unloadForm() : true;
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
