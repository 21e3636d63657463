#pragma once

#include <QList>
#include <QString>

#include <optional>

// A long body cut into parts that a page takes one after another, so that its first screen
// shows at once and the browser is never busy with it for long.
//
// The cuts fall between the children of one element, the one with the most children (the
// list of a result page, say), so each part is a run of whole elements of it. The shell is
// what comes before the first cut, a mark (an HTML comment), and what comes after the last
// child; the parts, in order, go in where the mark stands.
//
// A part of block rows in a block goes to the page in boxes of RowsPerBox rows, each a div
// with the attribute "data-yomira-part" and the style "--yomira-rows:" and its number of rows,
// which the page lays out only when they come into view.
struct BodyParts
{
    static constexpr int RowsPerBox = 200;

    struct Part {
        qsizetype start;
        qsizetype length;
        QList<qsizetype> boxes; // where each box of rows begins; empty when not boxed
        int lastBoxRows = 0;
    };

    QString shell;
    QList<Part> parts; // in the body that was cut

    // The text of part `index` of `html` (the body that was cut), as the page takes it.
    QString partText(const QString &html, int index) const;

    // The parts of `html`: the first cut as soon after `firstPart` characters as a child
    // begins, the next ones at least `partSize` characters apart. No value when the body is
    // not a few times longer than the first part, or has no element with enough children to
    // be worth cutting.
    static std::optional<BodyParts> cut(const QString &html, const QString &mark, qsizetype firstPart,
                                        qsizetype partSize);
};
