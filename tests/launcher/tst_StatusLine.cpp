#include "CColorStatic.h"
#include "SongtiFont.h"
#include "TestRegistry.h"

#include <QImage>
#include <QTest>

namespace {

// The first and last rows of the image with anything drawn in them; (-1, -1) when none.
std::pair<int, int> inkedRows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

// The launcher's status line: a tip's two lines stand inside its 27 pixels without touching
// its bottom edge.
class StatusLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoLinesInside_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::newRow("shipped tip") << "打开日汉·汉日词典，\n查词、浏览索引、记生词。\n";
        QTest::newRow("another") << "安装日语朗读语音和符号字体，\n词典和背单词程序朗读时要用到。\n";
    }
    void twoLinesInside()
    {
        QFETCH(QString, tip);
        CColorStatic status;
        status.setFont(SongtiFont(12));
        status.SetLabelColour(Qt::black);
        status.resize(243, 27);
        status.setText(tip);
        QImage image(status.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        status.render(&image);

        const auto [first, last] = inkedRows(image);
        QVERIFY(first >= 0);
        // A pixel or two of room above the bottom edge.
        QVERIFY2(last <= status.height() - 2, qPrintable(QString::number(last)));
    }
};

YOMIRA_TEST(StatusLineTest)
#include "tst_StatusLine.moc"
