#include "DesktopIcons.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

// A program's icon list where the desktop theme has none of the pictures: each falls back
// to its drawn glyph or the style's picture, and keeps its place in the list.
class DesktopIconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void standInsKeepTheirPlaces()
    {
        const QString missing = QStringLiteral("yomira-test-no-such-icon");
        const QList<QIcon> icons = DesktopIcons({
            {missing, QStyle::SP_DirIcon},
            {missing, QStyle::SP_DirIcon, QStringLiteral("日")},
            {missing},
        });
        QCOMPARE(icons.size(), 3);
        const QImage style = QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16).toImage();
        QCOMPARE(icons[0].pixmap(16).toImage(), style);
        const QImage glyph = icons[1].pixmap(16).toImage();
        int inked = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x)
                inked += qAlpha(glyph.pixel(x, y)) > 0;
        }
        QVERIFY2(inked > 10, "the glyph is drawn");
        QVERIFY(icons[2].isNull());
    }
};

YOMIRA_TEST(DesktopIconsTest)
#include "tst_DesktopIcons.moc"
