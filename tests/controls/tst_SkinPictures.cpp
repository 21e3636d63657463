/*
 * Checks the pixel sizes of the scroll bar pictures in both orientations and of the progress
 * chunks, and that certain pictures differ from each other. A picture that failed to load is
 * caught too, since a null QImage has the size 0 by 0.
 */
#include "ProgressChunks.h"
#include "ScrollBarSkins.h"
#include "TestRegistry.h"

#include <QTest>

// The slicing of thumbs and the chunk steps rely on the pictures' sizes.
class SkinPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scrollBarSkinsHaveTheirSizes_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("arrow");
        QTest::addColumn<QSize>("thumb");
        QTest::addColumn<QSize>("thumbPressed");
        QTest::addColumn<QSize>("texture");
        // The pressed thumb is 5 pixels longer than the normal one, and the track is a strip one
        // pixel long. The horizontal row holds the same sizes with width and height swapped.
        QTest::newRow("vertical") << Qt::Vertical << QSize(17, 17) << QSize(17, 278)
                                  << QSize(17, 283) << QSize(17, 1);
        QTest::newRow("horizontal") << Qt::Horizontal << QSize(17, 17) << QSize(278, 17)
                                    << QSize(283, 17) << QSize(1, 17);
    }

    void scrollBarSkinsHaveTheirSizes()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, arrow);
        QFETCH(QSize, thumb);
        QFETCH(QSize, thumbPressed);
        QFETCH(QSize, texture);
        const ScrollBarSkins &s = ScrollBarSkins::forOrientation(orientation);
        // Goes through pointers so that no image is copied; all six arrows share one expected
        // size.
        for (const QImage *picture : {&s.minArrow, &s.maxArrow, &s.minArrowPressed,
                                      &s.maxArrowPressed, &s.minArrowDisabled, &s.maxArrowDisabled})
            QCOMPARE(picture->size(), arrow);
        QCOMPARE(s.thumb.size(), thumb);
        QCOMPARE(s.thumbPressed.size(), thumbPressed);
        QCOMPARE(s.track.size(), texture);
        QCOMPARE(s.trackPressed.size(), texture);
        // Each arrow points its own way: the two are not the same picture.
        QVERIFY(s.minArrow != s.maxArrow);
    }

    void progressChunksAreEightColourSetsOfEightByTen()
    {
        const ProgressChunks &chunks = ProgressChunks::shared();
        QCOMPARE(chunks.sets.size(), 8);
        // The outer loop covers the sets and the inner one each chunk in a set, so a single odd
        // chunk fails the test.
        for (const ProgressChunks::Set &set : chunks.sets)
            for (const QImage &chunk : set)
                QCOMPARE(chunk.size(), QSize(8, 10));
        QCOMPARE(chunks.blank.size(), QSize(8, 10));
        // QImage compares contents here, so two colour sets filled with the same picture would
        // fail.
        QVERIFY(chunks.sets.at(0)[2] != chunks.sets.at(1)[2]);
    }
};

YOMIRA_TEST(SkinPicturesTest)
#include "tst_SkinPictures.moc"
