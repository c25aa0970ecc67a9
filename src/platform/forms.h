#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class Form;

// Every window of the programs: a name, and the life of the original's forms
// (load, activate, query-unload, unload). A form is created by the registry,
// at most once, and destroyed when it is unloaded.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    const QString& formName() const { return formName_; }

    virtual void Form_Load() {}
    // Fires when the window becomes the program's active window coming from
    // another of its windows, and at its first show.
    virtual void Form_Activate() {}
    // Return false to refuse the close.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    // Closes the form as the user's close box does: query, unload steps,
    // destruction. False when the form refused.
    bool unloadForm();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Places a control at a position and size in twips.
    static void place(QWidget* control, double left, double top, double width, double height);
    // Sets the size of the window's client area in twips.
    void setClientSizeTwips(double width, double height);
    void centreOnScreen();

private:
    friend class FormRegistry;
    QString formName_;
    bool loading_ = false;
    bool unloadedWhileLoading_ = false;
    bool unloaded_ = false;
};

enum class WindowShow { Normal, Maximized };

class FormRegistry {
public:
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

    QHash<QString, std::function<Form*()>> factories_;
    QHash<QString, QPointer<Form>> loaded_;
    QPointer<Form> lastActive_;
};

FormRegistry& forms();
