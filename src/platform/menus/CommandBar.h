#pragma once

#include "ButtonStyle.h"

#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// Keyed buttons and the bars built from them: popup menus, a window's menu bar, a tool bar.
//
// A key without ":" names a root; the direct children of a key are the buttons whose key is
// that key, ":" and one more part (compared exactly). buildBar() makes the popup bar of a key
// from its direct children in the order they were added (a child that has children of its own
// opens a submenu). buildMenuBar() and buildToolBar() do the same for a window's two bars; the
// root itself need not be a button. Check and option items keep their marks between popups.
// A click, an access letter or a shortcut is reported by buttonClick() with the button's key,
// after the check item's mark has flipped and the option group of the bar has settled, so the
// handler reads the new state. A disabled button reports nothing, however it is chosen, and
// its shortcut leaves the key to the focused widget.
class CommandBar : public QObject
{
    Q_OBJECT
public:
    explicit CommandBar(QObject *parent = nullptr);
    ~CommandBar() override;

    // Pictures addressed by the buttons' icon index; -1 or an index outside the list is none.
    void setIcons(const QList<QIcon> &icons) { m_icons = icons; }
    void setFont(const QFont &font) { m_font = font; }

    // A key already added is left as it is. The shortcut works in the window that shows
    // the button on its menu bar or tool bar.
    void addButton(const QString &key, int iconIndex, const QString &caption, ButtonStyle style,
                   const QKeySequence &shortcut = QKeySequence());
    // Builds the bar of `key` and, recursively, the bars of its children. A key without
    // direct children gets no bar. Returns the bar, or nullptr.
    QMenu *buildBar(const QString &key);
    // A window's menu bar: each direct child of `rootKey` is a top menu (its children the
    // items and submenus), or a plain command when it has no children. A tool bar: the
    // direct children of `rootKey` as buttons with icon and caption, separators as rules.
    // Neither bar offers a context menu. Both are new widgets for `parent` (the caller owns
    // them when there is none); nullptr when the root has no children.
    QMenuBar *buildMenuBar(const QString &rootKey, QWidget *parent = nullptr);
    QToolBar *buildToolBar(const QString &rootKey, QWidget *parent = nullptr);

    QStringList keys() const { return m_order; }
    bool hasButton(const QString &key) const { return m_buttons.count(key) > 0; }
    QMenu *bar(const QString &key) const;
    QAction *action(const QString &key) const;

    QString caption(const QString &key) const;
    ButtonStyle style(const QString &key) const;
    int iconIndex(const QString &key) const;

    // Unknown keys read as false and are not written.
    bool isChecked(const QString &key) const;
    void setChecked(const QString &key, bool checked);
    bool isVisible(const QString &key) const;
    void setVisible(const QString &key, bool visible);
    bool isEnabled(const QString &key) const;
    void setEnabled(const QString &key, bool enabled);

    // Pops the bar up at a screen position in pixels; false when there is no such bar.
    // The call returns at once; a choice arrives later as buttonClick().
    bool showPopupMenu(int x, int y, const QString &barKey);

    // The bar that is popped up now, or nullptr.
    QMenu *shownBar() const;

Q_SIGNALS:
    void buttonClick(const QString &key);

private:
    struct Button {
        QString key;
        int iconIndex = -1;
        QString caption;
        ButtonStyle style = ButtonStyle::Item;
        QAction *action = nullptr;
    };

    QStringList directChildren(const QString &key) const;
    // Adds the buttons to the bar, each child with children of its own as a drop-down; the
    // option items among them form one group owned by the bar.
    void fillBar(QWidget &bar, const QStringList &children);

    QList<QIcon> m_icons;
    QFont m_font;
    QStringList m_order;
    std::map<QString, Button> m_buttons;
    std::map<QString, std::unique_ptr<QMenu>> m_bars;
};
