/*
 * Checks where a scroll bar puts its arrows, track and thumb, and how range, value, size and
 * enabled state change that. Geometry is given in twips, 15 to the pixel, while the pieces stand
 * on whole pixels, so thumb positions are compared with one pixel of play. Tests set properties on
 * a bar from ScrollBarFixture and then read its pieces, their painted faces, a grabbed image or
 * the saved properties. Those that check events first empty the record with takeEvents(), as
 * building the bar may have filled it.
 */
#include "ScrollBarFixture.h"
#include "ScrollBarSkins.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Whether the thumb shows a grip: some pixel across its middle differs from its body.
bool thumbShowsGrip(ScrollBarFixture &f)
{
    // Pixel 8 is the middle of the 17-pixel thickness. The body colour is sampled near one end and
    // compared with the eight pixels around the centre; on a 28-pixel thumb these are 10 to 17.
    // The face must be at least 6 pixels long for the body sample to exist.
    const QImage face = f.thumb()->face();
    const bool vertical = f.bar().orientation() == Qt::Vertical;
    const int length = vertical ? face.height() : face.width();
    auto pixel = [&](int along) { return vertical ? face.pixel(8, along) : face.pixel(along, 8); };
    const QRgb body = pixel(5);
    for (int along = length / 2 - 4; along < length / 2 + 4; ++along)
        if (pixel(along) != body)
            return true;
    return false;
}

// Sets the value last, because setValue() clamps to the range of that moment and later range
// changes don't correct it. On a new bar with 0..100, a value of 120 meant for 50..150 would be
// stored as 100 if it came first.
void setRange(SkinnedScrollBar &bar, int min, int max, int largeChange, int value)
{
    bar.setMax(max);
    bar.setMin(min);
    bar.setLargeChange(largeChange);
    bar.setValue(value);
}

} // namespace

class ScrollBarLayoutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thumbFollowsRangeAndValue_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("barLength"); // twips
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("largeChange");
        QTest::addColumn<int>("value");
        // The length by proportion: the bar less two arrows of 255, times LargeChange / (Max -
        // Min), cut to a whole number. The painted thumb, in the next column, may be shorter or
        // longer than this.
        QTest::addColumn<int>("nominalLength");
        QTest::addColumn<int>("thumbLength");
        QTest::addColumn<double>("thumbPosition");
        QTest::addColumn<bool>("grip");

        const auto v = Qt::Vertical;
        const auto h = Qt::Horizontal;
        // The track is 4935 - 510 = 4425 twips, and a tenth of it is 442.5, kept as 442. At Min
        // the thumb starts right after the first arrow, at 255.
        QTest::newRow("a tenth of the range, at Min") << v << 4935 << 0 << 100 << 10 << 0 << 442 << 420 << 255.0 << true;
        // A hundredth of the track is 44 twips, under the 240 (16 pixels) below which the thumb
        // doesn't shrink.
        QTest::newRow("LargeChange 1: the shortest thumb, no grip") << v << 4935 << 0 << 100 << 1 << 0 << 44 << 240 << 255.0 << false;
        // 3000 - 510 = 2490 twips of track, half of which is 1245.
        QTest::newRow("half the range on a short bar") << v << 3000 << 0 << 100 << 50 << 0 << 1245 << 1230 << 255.0 << true;
        // The far arrow begins at 4935 - 255 = 4680, and the painted thumb of 420 ends there, so
        // it starts at 4260.
        QTest::newRow("at Max, just over the lower arrow") << v << 4935 << 0 << 100 << 10 << 100 << 442 << 420 << 4260.0 << true;
        // The thumb can travel 4425 - 420 = 4005 twips. Half of that, 2002.5, is added to the
        // arrow's 255.
        QTest::newRow("half way") << v << 4935 << 0 << 100 << 10 << 50 << 442 << 420 << 2257.5 << true;
        // With Min above 0 the thumb is offset by (T - L) / (Max - Min) x Value.
        QTest::newRow("Min above 0") << v << 4935 << 50 << 150 << 10 << 100 << 442 << 420 << 2268.5 << true;
        QTest::newRow("horizontal, at Min") << h << 2655 << 0 << 100 << 25 << 0 << 536 << 540 << 255.0 << true;
        QTest::newRow("horizontal, at Max") << h << 2655 << 0 << 100 << 25 << 100 << 536 << 540 << 1860.0 << true;
        // The travel is 2145 - 240 = 1905 twips, and value 40 of 100 takes 762 of them, which puts
        // the thumb at 1017.
        QTest::newRow("horizontal, no grip") << h << 2655 << 0 << 100 << 5 << 40 << 107 << 240 << 255.0 + 1905 * 0.4 << false;
    }

    void thumbFollowsRangeAndValue()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, barLength);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, largeChange);
        QFETCH(int, value);
        QFETCH(int, nominalLength);
        QFETCH(int, thumbLength);
        QFETCH(double, thumbPosition);
        QFETCH(bool, grip);

        ScrollBarFixture f(orientation, barLength / 15);
        setRange(f.bar(), min, max, largeChange, value);

        QCOMPARE(f.bar().thumbLength(), nominalLength);
        QCOMPARE(f.thumbLength(), double(thumbLength));
        // Pieces stand on whole pixels: one pixel of play.
        QVERIFY2(qAbs(f.thumbPosition() - thumbPosition) <= 15,
                 qPrintable(QStringLiteral("thumb at %1").arg(f.thumbPosition())));
        QCOMPARE(thumbShowsGrip(f), grip);
    }

    void barKeepsItsThicknessAndArrowsAtBothEnds()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        // The width of 40 is refused and snaps back to 17, while the length is taken. The far
        // arrow then sits at 250 - 17 = 233, and the strip is twice as long as the bar.
        f.bar().resize(40, 250);
        QCOMPARE(f.bar().size(), QSize(17, 250));
        QCOMPARE(f.minArrow()->geometry(), QRect(0, 0, 17, 17));
        QCOMPARE(f.maxArrow()->geometry(), QRect(0, 233, 17, 17));
        QCOMPARE(f.strip()->height(), 500);

        ScrollBarFixture g(Qt::Horizontal, 177);
        g.bar().resize(177, 30);
        QCOMPARE(g.bar().size(), QSize(177, 17));
        QCOMPARE(g.maxArrow()->geometry(), QRect(160, 0, 17, 17));
    }

    void newBarHasItsCreationValues()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        QCOMPARE(f.bar().max(), 100);
        QCOMPARE(f.bar().min(), 0);
        QCOMPARE(f.bar().largeChange(), 10);
        QCOMPARE(f.bar().smallChange(), 10);
        QCOMPARE(f.bar().value(), 0);
        QCOMPARE(f.thumbLength(), 420.0);
        QVERIFY(qAbs(f.thumbPosition() - 255) <= 15);
    }

    void resizeRaisesChangeOnlyWhenTheThumbLengthChanges()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        f.takeEvents();
        // One pixel more adds 15 twips of track: 4440 / 10 = 444 instead of 442. That small
        // difference in the nominal length is enough for a Change.
        f.bar().resize(17, 4950 / 15); // L 442 -> 444
        QCOMPARE(f.takeEvents(), QStringList{QStringLiteral("Change")});
        f.bar().resize(30, 4950 / 15); // only the width, which snaps back
        QCOMPARE(f.takeEvents(), QStringList());
    }

    void settingPropertiesRaisesNoChangeOfItsOwn()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        f.takeEvents();

        f.bar().setValue(150);
        QCOMPARE(f.bar().value(), 100);
        f.bar().setValue(-5);
        QCOMPARE(f.bar().value(), 0);
        f.bar().setValue(60);
        QCOMPARE(f.bar().value(), 60);
        f.bar().setSmallChange(3);
        QCOMPARE(f.takeEvents(), QStringList());

        f.bar().setMax(200); // the thumb's share halves
        QCOMPARE(f.takeEvents(), QStringList{QStringLiteral("Change")});
        // LargeChange is still 10, now out of 200: 4425 / 20 = 221.25, cut to 221.
        QCOMPARE(f.bar().thumbLength(), 221);
    }

    void valueIsClampedTowardsMaxWhenMinLiesAboveMax()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        f.bar().setMin(50);
        f.bar().setMax(10);
        // With Min 50 and Max 10, a value is corrected once and not checked again: 60 lies above
        // Max and becomes 10, although that is below Min, and 5 lies below Min and becomes 50,
        // although that is above Max.
        f.bar().setValue(60);
        QCOMPARE(f.bar().value(), 10);
        f.bar().setValue(5);
        QCOMPARE(f.bar().value(), 50);
    }

    void loweringMaxLeavesValueAndThumbBeyondTheTrack()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        f.bar().setValue(80);
        f.bar().setMax(50);
        QCOMPARE(f.bar().value(), 80);
        // Value 80 in a range of 0..50 puts the thumb past the start of the far arrow. Assigning
        // 80 once more clamps it to 50 and brings the thumb back to the end of the track.
        QVERIFY(f.thumbPosition() + f.thumbLength() > 4935 - 255);
        f.bar().setValue(80);
        QCOMPARE(f.bar().value(), 50);
        QVERIFY(qAbs(f.thumbPosition() + f.thumbLength() - (4935 - 255)) <= 15);
    }

    void disabledBarShowsDisabledArrowsAndNoThumb()
    {
        const ScrollBarSkins &skins = ScrollBarSkins::forOrientation(Qt::Vertical);
        ScrollBarFixture f(Qt::Vertical, 200);
        const QImage painted = f.thumb()->face();
        f.bar().setEnabled(false);
        // Equal cache keys mean that the arrow holds the very same image as the skin, which is
        // stricter than equal pixels.
        QCOMPARE(f.minArrow()->picture().cacheKey(), skins.minArrowDisabled.cacheKey());
        QCOMPARE(f.maxArrow()->picture().cacheKey(), skins.maxArrowDisabled.cacheKey());
        QVERIFY(f.thumb()->isHidden());

        f.bar().setEnabled(true);
        QCOMPARE(f.minArrow()->picture().cacheKey(), skins.minArrow.cacheKey());
        QCOMPARE(f.maxArrow()->picture().cacheKey(), skins.maxArrow.cacheKey());
        QVERIFY(!f.thumb()->isHidden());
        QCOMPARE(f.thumb()->face(), painted);
    }

    void thumbResizedWhileDisabledIsPaintedWhenEnabled()
    {
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        f.bar().setEnabled(false);
        // Changes the thumb length while the thumb is hidden, from a tenth of the track to half of
        // it. Enabling the bar must then show a face painted at the new length.
        f.bar().setLargeChange(50);
        f.bar().setEnabled(true);
        const QImage face = f.thumb()->face();
        // The far cap is painted, not left white.
        QVERIFY(face.pixelColor(8, face.height() - 2) != QColor(Qt::white));
        QCOMPARE(face.height(), int(f.thumbLength() / 15));
    }

    void renderedBarShowsArrowsTrackAndThumb_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<bool>("thumbSeen");
        QTest::newRow("enabled") << true << true << true;
        QTest::newRow("disabled") << false << true << false;
        QTest::newRow("one position, disabled") << false << false << false;
    }

    void renderedBarShowsArrowsTrackAndThumb()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, withRange);
        QFETCH(bool, thumbSeen);
        const ScrollBarSkins &skins = ScrollBarSkins::forOrientation(Qt::Vertical);
        ScrollBarFixture f(Qt::Vertical, 4935 / 15);
        if (!withRange) { // as the editor starts its navigator
            f.bar().setMax(1);
            f.bar().setMin(1);
        }
        // Half way in the range 0..100; in the row without a range it is clamped to 1, the single
        // position.
        f.bar().setValue(50);
        f.bar().setEnabled(enabled);
        const QImage shot = f.bar().grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The grabbed image has one pixel per widget pixel just when the device pixel ratio is 1,
        // and the row numbers below rely on that.
        QCOMPARE(shot.size(), QSize(17, 329));

        const QImage &minArrow = enabled ? skins.minArrow : skins.minArrowDisabled;
        const QImage &maxArrow = enabled ? skins.maxArrow : skins.maxArrowDisabled;
        QCOMPARE(shot.pixel(8, 8), minArrow.pixel(8, 8));
        // The far arrow starts at row 329 - 17 = 312, so row 320 is its own row 8.
        QCOMPARE(shot.pixel(8, 329 - 9), maxArrow.pixel(8, 8));

        // Between the arrows every row is track, except where the thumb stands (rows 150
        // to 177 at half way).
        const QRgb track = skins.track.pixel(8, 0);
        int thumbRows = 0;
        for (int y = 17; y < 329 - 17; ++y) {
            if (shot.pixel(8, y) == track)
                continue;
            ++thumbRows;
            // The thumb stands at 2257.5 twips, or 150.5 pixels, and is 420 / 15 = 28 rows long,
            // which gives rows 150 to 177.
            QVERIFY2(y >= 150 && y < 178, qPrintable(QStringLiteral("row %1").arg(y)));
        }
        // Asks for some thumb rows and not for all 28, so a thumb pixel that happens to match the
        // track colour does no harm.
        QCOMPARE(thumbRows > 0, thumbSeen);
    }

    void savedStateWritesOnlyWhatDiffersFromTheDefaults()
    {
        ScrollBarFixture f(Qt::Vertical, 200);
        // A new bar starts with 10 for both steps, while the default for saving is 1, so an
        // untouched bar still writes these two.
        QCOMPARE(f.bar().writeProperties(),
                 (QVariantMap{{QStringLiteral("LargeChange"), 10}, {QStringLiteral("SmallChange"), 10}}));
        f.bar().setLargeChange(1);
        f.bar().setSmallChange(1);
        QCOMPARE(f.bar().writeProperties(), QVariantMap());

        f.bar().readProperties({{QStringLiteral("Enabled"), false}, {QStringLiteral("Max"), 500}});
        QVERIFY(!f.bar().isEnabled());
        QCOMPARE(f.bar().max(), 500);
        QCOMPARE(f.bar().largeChange(), 1);
        QCOMPARE(f.bar().writeProperties(),
                 (QVariantMap{{QStringLiteral("Enabled"), false}, {QStringLiteral("Max"), 500}}));
    }
};

YOMIRA_TEST(ScrollBarLayoutTest)
#include "tst_ScrollBarLayout.moc"
