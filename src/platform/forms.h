#pragma once
#include "formnames.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

// Why a form is asked whether it may close.
enum class UnloadMode {
    User, // the window's close box
    Code, // the program unloads it (its own Unload, or the registry)
};

// Every window of the programs: a name, and the steps of its life (load,
// activate, resize, keys, query-unload, unload). The registry creates a form
// when it is first loaded or shown and runs its load; there is at most one
// of each name, and later shows bring that one to the front. Unloading asks
// the form, runs its unload step and destroys it, so that the next show
// creates and loads a new one. Each step below that Qt delivers as an event
// runs inside guarded(), so a window overrides the step and never a Qt event
// function.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    ~Form() override;
    const QString& formName() const { return formName_; }

    virtual void Form_Load() {}
    // Fires when the window becomes the program's active window coming from
    // another of its windows, and at its first show.
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    // A key for the window while none of its controls has the focus: the
    // Qt::Key and the shift mask (1 Shift, 2 Ctrl, 4 Alt); then, for a key
    // giving a character, its code (13 Enter, 27 Esc, 8 Backspace).
    virtual void Form_KeyDown(int /*key*/, int /*shift*/) {}
    virtual void Form_KeyPress(int /*keyAscii*/) {}
    // Return false to refuse the close.
    virtual bool Form_QueryUnload(UnloadMode /*mode*/) { return true; }
    virtual void Form_Unload() {}

    // Unloads the form as the program does: query, unload steps, destruction.
    // False when the form refused. An error of Form_Unload still leaves the
    // form forgotten, hidden and destroyed; it is then passed on.
    bool unloadForm(UnloadMode mode = UnloadMode::Code);

    // False from the start of the destructor on: handlers connected through
    // the kit (events.h) no longer run.
    std::shared_ptr<const bool> life() const { return life_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Places a control at a position and size in twips.
    static void place(QWidget* control, double left, double top, double width, double height);
    // Sets the size of the window's client area in twips.
    void setClientSizeTwips(double width, double height);
    // Sets the window's outer size in twips, frame and caption included. The
    // frame is the window system's: until it is known (before the first show,
    // or with no window manager) it counts as none, and the size is applied
    // again once it is. The client area never gets smaller than leastClient
    // (twips), the room the window's fixed controls were laid out in.
    void setOuterSizeTwips(double width, double height, QSizeF leastClient = {});
    // The least outer size in twips the user can give the window.
    void setOuterMinimumSizeTwips(double width, double height);
    // The window's outer size in twips as it stands now.
    QSizeF outerSizeTwips() const;
    // Centres the window, frame included, on the screen's available area.
    void centreOnScreen();
    // The window system's frame around the client area; none when unknown.
    virtual QMargins windowFrame() const;

private:
    friend class FormRegistry;
    QString formName_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    bool loading_ = false;
    bool unloadedWhileLoading_ = false;
    bool unloaded_ = false;

    void applyOuterSize();
    // The outer size asked for, kept until the frame is known.
    QSizeF wantedOuter_;
    QSizeF leastClient_;
    QSizeF leastOuter_;
    bool outerPending_ = false;
    bool centred_ = false;
};

enum class WindowShow { Normal, Maximized };

// The program's forms by name. A name is known when it is one of formNames
// or has been registered; every call with any other name throws AppError, so
// a mistyped name is loud. A known name with no registered window is never
// loaded: find gives nullptr and unload does nothing, while load and show
// throw, since there is nothing to show.
class FormRegistry {
public:
    FormRegistry();

    // Registers (or replaces) the factory of a form; the name becomes known.
    void registerForm(const QString& name, std::function<Form*()> factory);
    bool isRegistered(const QString& name) const { return factories_.contains(name); }
    bool isLoaded(const QString& name) const;
    Form* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }

    // Creates the form and runs its load, unless it is loaded already. Returns
    // nullptr when its load unloaded it again.
    Form* load(const QString& name);
    // Loads, shows modeless, brings to the front in the given state.
    Form* show(const QString& name, WindowShow state = WindowShow::Normal);
    // Unloads a loaded form (its query and unload steps run); true when it is
    // gone or was not loaded.
    bool unload(const QString& name);
    // Destroys every form without running any step (the program's end, and
    // tests' clean-up).
    void destroyAll();

    // The window became active; runs Form_Activate when it comes from
    // another window of the program.
    void noteActivated(Form* form);
    Form* activeForm() const { return lastActive_; }

private:
    friend class Form;
    void forget(Form* form);
    void checkKnown(const QString& name) const;

    QSet<QString> known_;
    QHash<QString, std::function<Form*()>> factories_;
    QHash<QString, QPointer<Form>> loaded_;
    QPointer<Form> lastActive_;
};

FormRegistry& forms();
