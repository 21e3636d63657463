/*
 * Turns a password into a 32-byte digest, stores it with its salt and round count as the one row
 * of a table, and later tells whether a database holds a matching row. Writing and checking both
 * go through derive, so the two digests come from the same steps. The check looks for the table
 * first, then tests the stored values, and derives last, because the stored round count sets the
 * cost. Derived digests are kept for the life of the process in a cache that threads share under a
 * mutex.
 */
#include "PasswordSeal.h"

#include "Database.h"
#include "Statement.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>

namespace {

// Callers of write must keep the round count between the two bounds, or check answers NotSealed
// for the seal just written.
constexpr int MinRounds = 1000;
// Files of this installation are sealed with DefaultRounds. A count far above it is no seal
// of ours, and deriving it would make every check of a hostile file take seconds.
constexpr int MaxRounds = 5 * PasswordSeal::DefaultRounds;

// Goes through every byte even after a difference, so the time taken does not show how many
// leading bytes agree. The size test also keeps b[i] in range.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray PasswordSeal::derive(const QString &password, const QByteArray &salt, int rounds)
{
    const QByteArray key = password.toUtf8();
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> remembered; // (hash of password, salt, rounds) -> digest
    const QByteArray cacheKey = QCryptographicHash::hash(key, QCryptographicHash::Sha256) + salt
        + QByteArray::number(rounds);
    {
        // The lock ends with this block, so a long derivation does not hold up other threads. Two
        // threads may then derive the same digest, and the second insert stores an equal value.
        QMutexLocker lock(&mutex);
        const auto it = remembered.constFind(cacheKey);
        if (it != remembered.constEnd())
            return it.value();
    }
    // One block of PBKDF2 (32 bytes = the length of SHA-256).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(salt);
    // The length is given because the literal begins with a zero byte and would otherwise be taken
    // as empty.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    // The HMAC above was round one, so 3 rounds run this loop twice and t ends as the XOR of three
    // results.
    for (int i = 1; i < rounds; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    QMutexLocker lock(&mutex);
    remembered.insert(cacheKey, t);
    return t;
}

bool PasswordSeal::write(Database &db, const QString &password, int rounds)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    if (!db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS yomira_seal "
                                   "(salt BLOB NOT NULL, rounds INTEGER NOT NULL, digest BLOB NOT NULL)"))
        || !db.execute(QStringLiteral("DELETE FROM yomira_seal")))
        return false;
    return db.execute(QStringLiteral("INSERT INTO yomira_seal (salt, rounds, digest) VALUES (?, ?, ?)"),
                      {salt, rounds, derive(password, salt, rounds)});
}

PasswordSeal::Result PasswordSeal::check(Database &db, const QString &schema, const QString &password)
{
    // The schema name is the program's own ("main", "src"); Database::attach checked it.
    const QVariant type = db.scalar(QStringLiteral("SELECT type FROM ") + schema
                                        + QStringLiteral(".sqlite_schema WHERE name = 'yomira_seal'"));
    if (!type.isValid()) {
        // Tells a missing table from a failed query by the exact message text, so the two must
        // change together.
        if (db.lastError() == QLatin1String("the query gave no row"))
            return Result::NotSealed;
        return Result::Unreadable;
    }
    if (type.toString() != QLatin1String("table"))
        return Result::NotSealed;
    Statement seal(db, QStringLiteral("SELECT salt, rounds, digest FROM ") + schema
                           + QStringLiteral(".yomira_seal"));
    if (!seal.isValid())
        return Result::Unreadable;
    switch (seal.step()) {
    case Statement::Step::Error:
        return Result::Unreadable;
    case Statement::Step::Done:
        return Result::NotSealed;
    case Statement::Step::Row:
        break;
    }
    const QByteArray salt = seal.bytes(0).toByteArray();
    const qint64 rounds = seal.integer(1);
    const QByteArray digest = seal.bytes(2).toByteArray();
    // Tested while still 64 bits wide, so the cast to int below cannot cut a huge count down to an
    // acceptable one.
    if (salt.size() < 8 || rounds < MinRounds || rounds > MaxRounds || digest.size() != 32)
        return Result::NotSealed;
    return sameBytes(derive(password, salt, int(rounds)), digest) ? Result::Sealed
                                                                 : Result::OtherPassword;
}
