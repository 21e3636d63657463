#pragma once

#include <QString>
#include <vector>

// The numbered markers of one field ("[i]", "[i.j]", "[i.j.k]" with i 1 to 3, j 1 to 20,
// k 1 to 10, written without leading zeros), found in one pass, so that the sense formatter
// asks for each of its 663 markers without scanning the field again: where a marker first
// stands, where the next "[" is, and where the next item of a parent begins ("[i." or "[i.j.").
class SenseMarkers
{
public:
    static constexpr int Parts = 3;     // i
    static constexpr int Senses = 20;   // j
    static constexpr int Examples = 10; // k

    explicit SenseMarkers(const QString &field);

    // The first place of "[i]", "[i.j]" or "[i.j.k]"; -1 when the field has none.
    qsizetype first(int i) const { return m_partOfSpeech[i - 1]; }
    qsizetype first(int i, int j) const { return m_sense[i - 1][j - 1]; }
    qsizetype first(int i, int j, int k) const { return m_example[i - 1][j - 1][k - 1]; }
    // The first "[" at or after `from`, or -1.
    qsizetype nextBracket(qsizetype from) const;
    // The first "[i." / "[i.j." at or after `from`, or -1.
    qsizetype nextItemOf(int i, qsizetype from) const;
    qsizetype nextItemOf(int i, int j, qsizetype from) const;

private:
    void note(qsizetype at, const QString &field);

    qsizetype m_partOfSpeech[Parts];
    qsizetype m_sense[Parts][Senses];
    qsizetype m_example[Parts][Senses][Examples];
    std::vector<qsizetype> m_brackets;
    std::vector<qsizetype> m_itemsOfPart[Parts];
    std::vector<qsizetype> m_itemsOfSense[Parts][Senses];
};
