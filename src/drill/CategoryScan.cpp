/*
 * Steps through a database query in short slices queued on the event loop, gathering category
 * words until the rows end. start() opens the file and queues the first slice, each slice queues
 * the next, and finish() sends the sorted words. The scan number ties a queued slice to the scan
 * that queued it.
 */
#include "CategoryScan.h"

#include "Statement.h"
#include "dictfile/DictionaryFile.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Entries with `hanri` Null count as Japanese-to-Chinese, as in the word list.
const QString DistinctCategories = QStringLiteral(
    "SELECT DISTINCT fenlei FROM zhubiao WHERE hanri = 0 OR hanri IS NULL");

} // namespace

CategoryScan::CategoryScan(QObject *parent)
    : QObject(parent)
{
}

CategoryScan::~CategoryScan()
{
    cancel();
}

void CategoryScan::cancel()
{
    // Slices still queued carry the old number and return at once.
    ++m_scan;
    // The statement is released before its database closes.
    m_rows.reset();
    m_db.close();
    m_tokens = CategoryTokens();
}

void CategoryScan::start(const QString &path, const QString &password)
{
    cancel();
    const int scan = m_scan;
    if (m_db.open(path, Database::OpenMode::ReadOnly)
        && DictionaryFile::CheckDictionary(m_db, QStringLiteral("main"), password).isEmpty()) {
        m_rows = std::make_unique<Statement>(m_db, DistinctCategories);
        if (!m_rows->isValid())
            m_rows.reset();
    }
    // Queued even when opening failed, so finished() comes after start() has returned.
    QTimer::singleShot(0, this, [this, scan] { slice(scan); });
}

void CategoryScan::slice(int scan)
{
    if (scan != m_scan)
        return;
    if (!m_rows) {
        finish();
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < SliceMs) {
        switch (m_rows->step()) {
        case Statement::Step::Row:
            m_tokens.addValue(m_rows->text(0));
            continue;
        case Statement::Step::Done:
        // An error ends the scan with the words gathered so far.
        case Statement::Step::Error:
            finish();
            return;
        }
    }
    QTimer::singleShot(0, this, [this, scan] { slice(scan); });
}

void CategoryScan::finish()
{
    const QStringList tokens = m_tokens.sorted();
    // cancel() clears the tokens, hence the copy before it; a slot may then start a new scan.
    cancel();
    Q_EMIT finished(tokens);
}
