#pragma once

#include "ButtonStyle.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

// Keyed buttons and the popup bars built from them.
//
// A key without ":" names a root button; the direct children of a key are the buttons whose
// key is that key, ":" and one more part. buildBar() makes the bar of a key from its direct
// children in the order they were added (a child that has children of its own opens a
// submenu). Check and option items keep their marks between popups. A click is reported by
// buttonClick() with the button's key, after the check item's mark has flipped and the option
// group of the bar has settled, so the handler reads the new state.
class CommandBar : public QObject
{
    Q_OBJECT
public:
    explicit CommandBar(QObject *parent = nullptr);
    ~CommandBar() override;

    // Pictures addressed by the buttons' icon index; -1 or an index outside the list is none.
    void setIcons(const QList<QIcon> &icons) { m_icons = icons; }
    void setFont(const QFont &font) { m_font = font; }

    void addButton(const QString &key, int iconIndex, const QString &caption, ButtonStyle style);
    // Builds the bar of `key` and, recursively, the bars of its children. A key without
    // direct children gets no bar. Returns the bar, or nullptr.
    QMenu *buildBar(const QString &key);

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

    QList<QIcon> m_icons;
    QFont m_font;
    QStringList m_order;
    std::map<QString, Button> m_buttons;
    std::map<QString, std::unique_ptr<QMenu>> m_bars;
    std::map<QString, QActionGroup *> m_optionGroups; // one per bar, owned by the bar
};
