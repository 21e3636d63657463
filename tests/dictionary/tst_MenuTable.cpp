/*
 * Checks the menus that MenuTable::build puts on a CommandBar: texts and order, kinds of items,
 * icons, the edit items shown for each place, and the state of a mark when a click is reported.
 * Tests that need a bar build a fresh one, so no marks or visibility carry over. Icons are judged
 * by drawing the same menu twice, with and without pictures, and counting the pixels that differ.
 * That test changes the icon theme and style sheet of the whole application and restores both
 * before its verdict, so a failure does not affect later tests.
 */
#include "CommandBar.h"
#include "MenuIcons.h"
#include "MenuTable.h"
#include "Skin.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

namespace {

// The texts of a bar's visible items in order, a separator as "-".
QStringList visibleItems(const CommandBar &bar, const QString &barKey)
{
    // The menu lists its hidden actions too, so they are filtered by their own visible flag, which
    // can be read without opening the menu.
    QStringList items;
    for (QAction *action : bar.bar(barKey)->actions()) {
        if (action->isVisible())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

// Pixels of the menu item `key` that `icons` makes stand out from the same menu drawn with
// clear pictures in their place: its icon as the user sees it on the menu's own colours.
int iconPixelsSeen(const QString &barKey, const QString &key, const QList<QIcon> &icons)
{
    // One clear icon for each real one keeps the indexes used by the table valid in the second
    // drawing.
    QList<QIcon> clear;
    // A new pixmap has undefined content, so it must be filled. Clear pictures are used instead of
    // no icons so that the menu keeps room for them and the texts stay in the same place in both
    // drawings.
    QPixmap nothing(16, 16);
    nothing.fill(Qt::transparent);
    for (qsizetype i = 0; i < icons.size(); ++i)
        clear << QIcon(nothing);
    QImage pictures[2];
    QRect item;
    for (int drawn = 0; drawn < 2; ++drawn) {
        // A new bar for each pass, because the icons are handed over before the table is built.
        CommandBar bar;
        bar.setIcons(drawn == 0 ? icons : clear);
        MenuTable::build(bar);
        QMenu *menu = bar.bar(barKey);
        // The menu is never shown, so it has to be laid out to its contents before it is drawn and
        // asked for an item's position.
        menu->adjustSize();
        pictures[drawn] = menu->grab().toImage();
        // The rectangle of the second pass is used for both pictures, which works because both
        // menus have the same layout.
        item = menu->actionGeometry(bar.action(key));
    }
    int seen = 0;
    // The bounds are inclusive, as QRect's bottom and right lie inside the rectangle. A pixel
    // counts when its grey value differs by at least 80: 200 against 60 counts, 120 against 60
    // does not, so faint icons are treated as unseen.
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            seen += qAbs(qGray(pictures[0].pixel(x, y)) - qGray(pictures[1].pixel(x, y))) >= 80;
    return seen;
}

} // namespace

class MenuTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bars_data()
    {
        QTest::addColumn<QString>("barKey");
        QTest::addColumn<QStringList>("items");
        // A freshly built menu shows all its items, so both copies of the copy and select-all
        // items appear here; showEditItemsFor later chooses between them.
        QTest::newRow("EDIT") << "EDIT"
                              << QStringList{"朗读(&R)", "-", "剪切(&T)", "复制(&C)", "复制(&C)", "粘贴(&P)",
                                             "全选(&A)", "-", "全选(&A)", "删除(&D)", "-",
                                             "转换为日文汉字(&J)", "转换为中文汉字(&H)", "打印(&P)", "保存(&S)"};
        QTest::newRow("JIANSUO") << "JIANSUO"
                                 << QStringList{"快速检索", "标准检索", "全文检索", "-", "分页检索", "快速匹配"};
        QTest::newRow("MAIN") << "MAIN"
                              << QStringList{"生词本(&N)", "日语背单词(&W)", "词库编辑器(&E)", "词库管理器(&M)", "-",
                                             "启用屏幕取词(&G)", "启用即拷即译(&C)", "启用微型窗口(&I)", "-",
                                             "帮助(&H)", "检查更新(&U)...", "关于(&A)...", "退出(&Q)"};
        QTest::newRow("SERVER") << "SERVER"
                                << QStringList{"显示Lexora窗口(&W)", "关于Lexora(&A)...", "退出(&Q)"};
    }
    void bars()
    {
        QFETCH(QString, barKey);
        QFETCH(QStringList, items);
        CommandBar bar;
        MenuTable::build(bar);
        // visibleItems uses the menu without a check, so a missing bar has to stop the test here.
        QVERIFY(bar.bar(barKey));
        QCOMPARE(visibleItems(bar, barKey), items);
    }

    void keysAndKinds()
    {
        CommandBar bar;
        MenuTable::build(bar);
        // Separators and the bars themselves have keys too: 15 items in EDIT, 6 in JIANSUO, 13 in
        // MAIN and 3 in SERVER make 37, plus 4 bars.
        QCOMPARE(bar.keys().size(), 41);
        QCOMPARE(bar.keys().first(), QStringLiteral("EDIT"));
        QCOMPARE(bar.keys().last(), QStringLiteral("SERVER:END"));
        // A check item toggles with each click, while an option belongs to a group in which one
        // choice replaces another.
        QCOMPARE(bar.style("JIANSUO:KSPP"), ButtonStyle::Check);
        QCOMPARE(bar.style("JIANSUO:QUANWENJIANSUO"), ButtonStyle::Option);
        QCOMPARE(bar.iconIndex("MAIN:HELP"), 10);
        QCOMPARE(bar.iconIndex("EDIT:FUZHI2"), 6);
        // Items are no bars of their own: no submenus arise.
        for (const QString &key : bar.keys())
            QCOMPARE(bool(bar.bar(key)), key.indexOf(':') < 0);
        QVERIFY(!bar.action("MAIN:HELP")->menu());
    }

    void everyIconTheTableNamesShows_data()
    {
        QTest::addColumn<QString>("iconTheme");
        QTest::newRow("the desktop's icon theme") << QIcon::themeName();
        // With a theme name that does not exist, the icons have to come from somewhere other than
        // the desktop's theme.
        QTest::newRow("a desktop without an icon theme") << QStringLiteral("no-such-icon-theme");
    }
    void everyIconTheTableNamesShows()
    {
        // As the program's menus are drawn: in the skin's colours, with the desktop's theme or
        // without any.
        QFETCH(QString, iconTheme);
        // Only MenuIcons runs under the row's theme; the desktop's own is put back at once.
        const QString desktopTheme = QIcon::themeName();
        QIcon::setThemeName(iconTheme);
        const QList<QIcon> icons = MenuIcons();
        QIcon::setThemeName(desktopTheme);
        // Set on the application, so the menus that iconPixelsSeen creates later are drawn with
        // it.
        qApp->setStyleSheet(Skin::menuStyleSheet(SkinConfiguration::darkMetal(qApp->font(), {}, {})));
        QStringList wrong;
        for (const MenuTable::Row &row : MenuTable::buttons()) {
            // Bars and separators have no icon place of their own to look at and are skipped.
            const QString key = QString::fromUtf8(row.key);
            if (!key.contains(QLatin1Char(':')) || row.style == ButtonStyle::Separator)
                continue;
            const int seen = iconPixelsSeen(key.section(QLatin1Char(':'), 0, 0), key, icons);
            // Works in both directions: an item with an icon needs at least 12 visible pixels, and
            // an item whose index is negative must stay below that. Mismatches are collected so
            // that one run names them all.
            if ((seen >= 12) != (row.icon >= 0))
                wrong << QStringLiteral("%1 (icon %2: %3 pixels seen)").arg(key).arg(row.icon).arg(seen);
        }
        // Reset before the check, because a failing QVERIFY2 leaves the function at once.
        qApp->setStyleSheet(QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    void editItems_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QStringList>("items");
        // The separators belong to the expectation: none may be left at the start or end of a
        // popup, nor two in a row. The enum travels as an int and is converted back in the test.
        QTest::newRow("input box") << int(MenuTable::EditPlace::InputBox)
                                   << QStringList{"剪切(&T)", "复制(&C)", "粘贴(&P)", "-", "全选(&A)", "删除(&D)", "-",
                                                  "转换为日文汉字(&J)", "转换为中文汉字(&H)"};
        QTest::newRow("entry page") << int(MenuTable::EditPlace::EntryPage)
                                    << QStringList{"朗读(&R)", "-", "复制(&C)", "全选(&A)", "-", "打印(&P)", "保存(&S)"};
        QTest::newRow("help page") << int(MenuTable::EditPlace::HelpPage)
                                   << QStringList{"复制(&C)", "全选(&A)", "-", "打印(&P)", "保存(&S)"};
    }
    void editItems()
    {
        QFETCH(int, place);
        QFETCH(QStringList, items);
        CommandBar bar;
        MenuTable::build(bar);
        // Whatever was shown before, each popup sets the visibility anew.
        MenuTable::showEditItemsFor(bar, MenuTable::EditPlace::EntryPage);
        // The entry page has hidden cut and shown reading aloud, so the input box row proves that
        // items come back and the help page row that they go away.
        MenuTable::showEditItemsFor(bar, MenuTable::EditPlace(place));
        QCOMPARE(visibleItems(bar, "EDIT"), items);
    }

    void twinsActOnTheirOwnPane()
    {
        // The copy and select-all twins: the first of each serves the input box, the second
        // the main pane.
        QVERIFY(MenuTable::editItemShown("EDIT:FUZHI", MenuTable::EditPlace::InputBox));
        QVERIFY(!MenuTable::editItemShown("EDIT:FUZHI2", MenuTable::EditPlace::InputBox));
        QVERIFY(MenuTable::editItemShown("EDIT:QUANXUAN2", MenuTable::EditPlace::EntryPage));
        QVERIFY(!MenuTable::editItemShown("EDIT:QUANXUAN", MenuTable::EditPlace::EntryPage));
    }

    void markFlipsBeforeTheClickIsReported()
    {
        CommandBar bar;
        MenuTable::build(bar);
        QStringList seen;
        // Notes the mark as it is at the moment of the report, "+" for set and "-" for not set.
        connect(&bar, &CommandBar::buttonClick, this, [&](const QString &key) {
            seen << key + (bar.isChecked(key) ? "+" : "-");
        });
        bar.action("JIANSUO:KSPP")->trigger();
        bar.action("JIANSUO:KSPP")->trigger();
        // A mark set by code is not reported as a click, so this call adds nothing to the list.
        bar.setChecked("JIANSUO:BIAOZHUNJIANSUO", true);
        bar.action("JIANSUO:KUAISUJIANSUO")->trigger();
        bar.action("JIANSUO:KUAISUJIANSUO")->trigger(); // an option stays chosen
        // A plain command has no mark to flip and therefore reads as "-".
        bar.action("MAIN:HELP")->trigger();
        // The extra parentheses keep the commas of the list from being taken as separators of
        // macro arguments.
        QCOMPARE(seen, (QStringList{"JIANSUO:KSPP+", "JIANSUO:KSPP-", "JIANSUO:KUAISUJIANSUO+",
                                    "JIANSUO:KUAISUJIANSUO+", "MAIN:HELP-"}));
        // Choosing quick search has taken the mark from standard search, as options of one group
        // exclude each other.
        QVERIFY(!bar.isChecked("JIANSUO:BIAOZHUNJIANSUO"));
    }
};

YOMIRA_TEST(MenuTableTest)
#include "tst_MenuTable.moc"
