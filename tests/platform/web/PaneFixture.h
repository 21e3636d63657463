#pragma once

#include "HtmlPane.h"
#include "PaneWaits.h"

#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A temporary installation folder with page files written as the programs ship them (GBK,
// charset declared), and panes that show them.
class PaneFixture
{
public:
    PaneFixture() { HtmlPane::setInstallationFolder(m_dir.path()); }

    QString folder() const { return m_dir.path(); }

    // Writes `name` (below the folder) as a GBK page with `body`; returns its path.
    QString writePage(const QString &name, const QString &body, const QString &head = {}) const
    {
        const QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                                            "content=\"text/html; charset=gbk\">")
            + head + QStringLiteral("</head><body>") + body + QStringLiteral("</body></html>");
        QStringEncoder gbk("GBK");
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(gbk.encode(html));
        return path;
    }

    // A shown pane with `page` loaded and complete, or null (the test fails) when it never
    // completes.
    std::unique_ptr<HtmlPane> openPane(const QString &page, const QSize &size = QSize(480, 320)) const
    {
        auto pane = std::make_unique<HtmlPane>();
        pane->resize(size);
        pane->show();
        QSignalSpy complete(pane.get(), &HtmlPane::documentComplete);
        if (!pane->navigate(page) || !complete.wait(20000))
            return nullptr;
        return pane;
    }

    // Waits until `done` holds. The event loop runs freely meanwhile: QTest::qWaitFor sleeps
    // between single passes of it, which starves the web engine's work on this thread and
    // makes a page take its input many times more slowly than in a running program.
    template<typename Predicate>
    static bool waitUntil(Predicate done, int timeout = 10000)
    {
        return PaneWaits::until(done, timeout);
    }

    // The answer to one of the pane's questions (`ask` gets the callback), waited for; a
    // text saying so when none comes.
    template<typename Ask>
    static QString answerTo(Ask ask, int timeout = 10000)
    {
        QString text;
        bool answered = false;
        ask([&](const QString &value) {
            text = value;
            answered = true;
        });
        if (!waitUntil([&] { return answered; }, timeout))
            return QStringLiteral("<no answer>");
        return text;
    }

    // Waits until the pane has applied everything written to it.
    static bool sync(HtmlPane *pane, int timeout = 10000)
    {
        return waitUntil([pane] { return pane->isSynced(); }, timeout);
    }

    // The centre of the element `key`, in the pane's coordinates (the document not
    // scrolled); a point outside the pane when the element is never measured.
    static QPoint centreOf(HtmlPane *pane, const QString &key)
    {
        pane->watchElement(key);
        if (!QTest::qWaitFor([&] { return pane->elementOffsets(key).has_value(); }, 10000))
            return QPoint(-1, -1);
        return pane->elementOffsets(key)->center();
    }

    static QWidget *input(HtmlPane *pane) { return pane->focusProxy() ? pane->focusProxy() : pane; }

private:
    QTemporaryDir m_dir;
};
