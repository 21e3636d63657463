/*
 * Keeps one QAction per key and builds menus, a menu bar or a tool bar out of those shared
 * actions, so a change of mark, visibility or enabled state shows wherever the action appears.
 * Buttons are added first; a build then finds the direct children by key, and fillBar() and
 * buildBar() call each other down the tree until a key has no children. Icons are read when a
 * button is added and the font when a bar is built, so both must be set beforehand.
 */
#include "CommandBar.h"

#include "SplitKey.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

CommandBar::CommandBar(QObject *parent)
    : QObject(parent)
{
}

CommandBar::~CommandBar() = default;

void CommandBar::addButton(const QString &key, int iconIndex, const QString &caption, ButtonStyle style,
                           const QKeySequence &shortcut)
{
    if (hasButton(key))
        return;
    Button button;
    button.key = key;
    button.iconIndex = iconIndex;
    button.caption = caption;
    button.style = style;
    button.action = new QAction(caption, this);
    if (style == ButtonStyle::Separator)
        button.action->setSeparator(true);
    if (style == ButtonStyle::Check || style == ButtonStyle::Option)
        button.action->setCheckable(true);
    // The icon is copied into the action here; a later setIcons() does not reach buttons already
    // added.
    if (iconIndex >= 0 && iconIndex < m_icons.size())
        button.action->setIcon(m_icons.at(iconIndex));
    // A disabled action's shortcut is off in Qt's shortcut map, so the key goes on to the
    // focused widget; shown in menus beside the caption.
    button.action->setShortcut(shortcut);
    // QAction flips a check mark and settles its exclusive group before triggered(), the
    // order the click handler relies on; a disabled action is never triggered.
    connect(button.action, &QAction::triggered, this, [this, key] { Q_EMIT buttonClick(key); });
    m_buttons.emplace(key, button);
    m_order.append(key);
}

QStringList CommandBar::directChildren(const QString &key) const
{
    // With key "File" (1 part), "File:Open" has 2 parts and matches, while "File:Open:Recent" has
    // 3 and is left to the bar of "File:Open". The colon in the prefix keeps "Files:New" out.
    const int parentParts = SplitKey(key).size();
    const QString prefix = key + QLatin1Char(':');
    QStringList children;
    for (const QString &candidate : m_order) {
        if (candidate.startsWith(prefix) && SplitKey(candidate).size() == parentParts + 1)
            children.append(candidate);
    }
    return children;
}

QMenu *CommandBar::buildBar(const QString &key)
{
    const QStringList children = directChildren(key);
    if (children.isEmpty())
        return nullptr;
    auto menu = std::make_unique<QMenu>(key);
    menu->setTitle(key);
    menu->setFont(m_font);
    fillBar(*menu, children);
    QMenu *result = menu.get();
    // m_bars owns the menu, which has no parent widget. Building the same key again destroys the
    // earlier menu, so pointers to it must not be kept across a rebuild.
    m_bars[key] = std::move(menu);
    return result;
}

QMenuBar *CommandBar::buildMenuBar(const QString &rootKey, QWidget *parent)
{
    const QStringList children = directChildren(rootKey);
    if (children.isEmpty())
        return nullptr;
    auto *menuBar = new QMenuBar(parent);
    menuBar->setFont(m_font);
    menuBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The new bar only refers to the actions and drop-down menus, which this object goes on
    // owning, so it must outlive the bar's use.
    fillBar(*menuBar, children);
    return menuBar;
}

QToolBar *CommandBar::buildToolBar(const QString &rootKey, QWidget *parent)
{
    const QStringList children = directChildren(rootKey);
    if (children.isEmpty())
        return nullptr;
    auto *toolBar = new QToolBar(rootKey, parent);
    toolBar->setFont(m_font);
    // One fixed strip, docked where the window puts it.
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fillBar(*toolBar, children); // a separator button becomes a rule, without caption or icon
    return toolBar;
}

void CommandBar::fillBar(QWidget &bar, const QStringList &children)
{
    // Created at the first option item and local to this call, so options in a submenu form a
    // group of their own.
    QActionGroup *options = nullptr;
    for (const QString &child : children) {
        // The children come from m_order, which is filled together with m_buttons, so at() finds
        // each of them.
        Button &button = m_buttons.at(child);
        if (button.style == ButtonStyle::Option) {
            if (!options) {
                options = new QActionGroup(&bar);
                options->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            }
            options->addAction(button.action);
        }
        bar.addAction(button.action);
        // A child without children gets nullptr here and stays a plain command. setMenu() does not
        // take ownership of the submenu.
        if (QMenu *sub = buildBar(child))
            button.action->setMenu(sub);
    }
}

QMenu *CommandBar::bar(const QString &key) const
{
    const auto it = m_bars.find(key);
    return it == m_bars.end() ? nullptr : it->second.get();
}

QAction *CommandBar::action(const QString &key) const
{
    const auto it = m_buttons.find(key);
    return it == m_buttons.end() ? nullptr : it->second.action;
}

QString CommandBar::caption(const QString &key) const
{
    const auto it = m_buttons.find(key);
    return it == m_buttons.end() ? QString() : it->second.caption;
}

ButtonStyle CommandBar::style(const QString &key) const
{
    const auto it = m_buttons.find(key);
    return it == m_buttons.end() ? ButtonStyle::Item : it->second.style;
}

int CommandBar::iconIndex(const QString &key) const
{
    const auto it = m_buttons.find(key);
    return it == m_buttons.end() ? -1 : it->second.iconIndex;
}

bool CommandBar::isChecked(const QString &key) const
{
    const QAction *a = action(key);
    return a && a->isChecked();
}

void CommandBar::setChecked(const QString &key, bool checked)
{
    // setChecked() on an action emits toggled() but not triggered(), so a mark set from code is
    // not reported as buttonClick().
    if (QAction *a = action(key))
        a->setChecked(checked);
}

bool CommandBar::isVisible(const QString &key) const
{
    // This is the action's own flag, true even while no bar showing it is on screen.
    const QAction *a = action(key);
    return a && a->isVisible();
}

void CommandBar::setVisible(const QString &key, bool visible)
{
    if (QAction *a = action(key))
        a->setVisible(visible);
}

bool CommandBar::isEnabled(const QString &key) const
{
    const QAction *a = action(key);
    return a && a->isEnabled();
}

void CommandBar::setEnabled(const QString &key, bool enabled)
{
    if (QAction *a = action(key))
        a->setEnabled(enabled);
}

bool CommandBar::showPopupMenu(int x, int y, const QString &barKey)
{
    QMenu *menu = bar(barKey);
    if (!menu)
        return false;
    menu->popup(QPoint(x, y));
    return true;
}

QMenu *CommandBar::shownBar() const
{
    // With a submenu open its parent menu is visible too; the map sorts "File" before "File:Open",
    // so the outer menu is returned.
    for (const auto &entry : m_bars) {
        if (entry.second->isVisible())
            return entry.second.get();
    }
    return nullptr;
}
