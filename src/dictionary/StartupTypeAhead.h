#pragma once

#include <QObject>
#include <QString>

// Keys typed while the program starts, before its search box takes them: the window is
// covered by the start-up picture then, and the keys would be lost. They are kept (the text,
// corrected with Backspace, and whether Enter ended it) for the search box, and reach no
// window meanwhile. A paste (Ctrl+V, Shift+Insert) is kept in its place among them: the text
// on the clipboard at the moment of the press, as the box would have taken it then, line
// breaks as blanks. Other keys with Ctrl, Alt or Meta and the program's own marker keys pass.
class StartupTypeAhead : public QObject
{
    Q_OBJECT
public:
    struct Typed {
        QString text;
        bool enter = false;
    };

    // Watches every key the application gets from now on, until take().
    explicit StartupTypeAhead(QObject *parent = nullptr);
    ~StartupTypeAhead() override;

    // Watches before every event filter installed since (a window's own key handling).
    void putFirst();
    // What was typed; the keys pass from now on.
    Typed take();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopWatching();
    void keepPaste();

    Typed m_typed;
    bool m_watching = false;
};
