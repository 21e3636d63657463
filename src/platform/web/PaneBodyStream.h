#pragma once

#include "BodyParts.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PaneCommandQueue;

// Hands a long body to a pane's page in parts (BodyParts): the shell first, so the first
// screen shows at once, then the parts, a few at a time as the page takes them, so the
// browser stays free for clicks and keys in between. A new body stops the parts of the
// old one.
class PaneBodyStream
{
public:
    explicit PaneBodyStream(PaneCommandQueue &queue);

    // Bodies longer than `firstPart` + `part` characters are cut: the first cut after
    // `firstPart` characters, the others `part` characters apart. 0 never cuts.
    void setPartSizes(qsizetype firstPart, qsizetype part);

    // Writes `html` as the new body; returns the number of the write that replaces it.
    qint64 write(const QString &html);
    // The page has applied the writes up to `seq`; more parts go out. True when that
    // included a part.
    bool applied(qint64 seq);
    // Parts still to write or to be applied.
    bool isActive() const { return bool(m_body); }
    // Runs `action` once every part has been written, so it comes after them in the queue
    // (at once when no parts wait).
    void afterParts(std::function<void()> action);
    // Drops the parts not written yet (another body or document comes); what waited for
    // them runs now.
    void stop();

private:
    struct Body {
        QString html;
        QString mark;
        BodyParts parts;
        int next = 0;
        QList<qint64> inFlight; // written parts not yet applied
        QList<std::function<void()>> afterwards;
    };

    void sendParts();
    void runAfterwards();

    PaneCommandQueue &m_queue;
    qsizetype m_firstPart;
    qsizetype m_part;
    std::optional<Body> m_body;
    int m_nextId = 1;
};
