#pragma once

#include "CategoryTokens.h"
#include "Database.h"

#include <QObject>
#include <QStringList>
#include <memory>

class Statement;

// Collects the category words of the Japanese-to-Chinese entries of a dictionary file for
// the settings window's source list. Each distinct `fenlei` value is read once, a slice at a
// time from the event loop, so the window stays responsive over a large dictionary; nothing
// here runs an event loop of its own.
class CategoryScan : public QObject
{
    Q_OBJECT
public:
    explicit CategoryScan(QObject *parent = nullptr);
    ~CategoryScan() override;

    // Starts over on the dictionary file at `path`, which must be a dictionary of this
    // installation (sealed with `password`); a scan still running is given up. A file that
    // cannot be read gives no words. finished() follows, from the event loop.
    void start(const QString &path, const QString &password);
    void cancel();
    bool isRunning() const { return bool(m_rows); }

    // How long one slice may take before the event loop gets its turn.
    static constexpr int SliceMs = 8;

Q_SIGNALS:
    void finished(const QStringList &tokens);

private:
    void slice(int scan);
    void finish();

    Database m_db;
    std::unique_ptr<Statement> m_rows;
    CategoryTokens m_tokens;
    int m_scan = 0; // counts scans; a slice of a scan given up does nothing
};
