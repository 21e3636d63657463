#pragma once

#include <QByteArray>
#include <QString>

class Database;

// The seal that marks a dictionary file as one of this installation: table `yomira_seal`
// holds a random salt, a round count and PBKDF2-HMAC-SHA256 of the installation's
// dictionary password. A file without the seal, or sealed with another password, is
// foreign and is not opened. This is not encryption: the file's rows stay readable to
// anyone; the seal only keeps files of other installations and of other programs out.
// The password is never stored, logged or shown.
class PasswordSeal
{
public:
    enum class Result { Sealed, NotSealed, OtherPassword, Unreadable };

    static constexpr int DefaultRounds = 20000;

    // Creates the seal table in `db` (main schema) and writes the seal for `password`.
    static bool write(Database &db, const QString &password, int rounds = DefaultRounds);

    // Checks the seal of schema `schema` ("main" or an attached name of the program's own).
    static Result check(Database &db, const QString &schema, const QString &password);

    // PBKDF2-HMAC-SHA256, 32 bytes. Results are remembered per salt and round count, so
    // files copied from one template are checked at the cost of one derivation.
    static QByteArray derive(const QString &password, const QByteArray &salt, int rounds);
};
