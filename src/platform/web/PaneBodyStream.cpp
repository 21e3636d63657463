#include "PaneBodyStream.h"

#include "PaneCommandQueue.h"

namespace {

// The first part fills the first screen many times over and takes the page a few
// milliseconds; each later part a few tens of them.
constexpr qsizetype DefaultFirstPart = 16 * 1024;
constexpr qsizetype DefaultPart = 256 * 1024;
// Parts on their way at once: the page finds the next one waiting when it is done with one.
constexpr int PartsInFlight = 2;

} // namespace

PaneBodyStream::PaneBodyStream(PaneCommandQueue &queue)
    : m_queue(queue)
    , m_firstPart(DefaultFirstPart)
    , m_part(DefaultPart)
{
}

void PaneBodyStream::setPartSizes(qsizetype firstPart, qsizetype part)
{
    m_firstPart = firstPart;
    m_part = part;
}

qint64 PaneBodyStream::write(const QString &html)
{
    stop();
    const QString mark = QStringLiteral("yomira-parts:%1").arg(m_nextId++);
    std::optional<BodyParts> parts = BodyParts::cut(html, mark, m_firstPart, m_part);
    if (!parts)
        return m_queue.write(QStringLiteral("body"), {html});
    const qint64 seq = m_queue.write(QStringLiteral("shell"), {parts->shell, mark});
    m_body = Body{html, mark, std::move(*parts), 0, {}, {}};
    sendParts();
    return seq;
}

void PaneBodyStream::sendParts()
{
    Body &body = *m_body;
    const int count = int(body.parts.parts.size());
    while (body.inFlight.size() < PartsInFlight && body.next < count) {
        const int index = body.next++;
        const bool last = body.next == count;
        // Each part in a batch of its own: the page takes clicks and keys between two parts.
        body.inFlight.append(m_queue.writeAlone(QStringLiteral("part"),
                                                {body.mark, body.parts.partText(body.html, index), last}));
        if (last)
            runAfterwards();
    }
}

bool PaneBodyStream::applied(qint64 seq)
{
    if (!m_body)
        return false;
    bool partApplied = false;
    while (!m_body->inFlight.isEmpty() && m_body->inFlight.first() <= seq) {
        m_body->inFlight.removeFirst();
        partApplied = true;
    }
    if (m_body->next < m_body->parts.parts.size())
        sendParts();
    else if (m_body->inFlight.isEmpty())
        m_body.reset();
    return partApplied;
}

void PaneBodyStream::afterParts(std::function<void()> action)
{
    if (m_body && m_body->next < m_body->parts.parts.size())
        m_body->afterwards.append(std::move(action));
    else
        action();
}

void PaneBodyStream::stop()
{
    if (!m_body)
        return;
    runAfterwards();
    m_body.reset();
}

void PaneBodyStream::runAfterwards()
{
    const QList<std::function<void()>> actions = std::exchange(m_body->afterwards, {});
    for (const auto &action : actions)
        action();
}
