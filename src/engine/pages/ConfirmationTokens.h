#pragma once

#include <QString>
#include <optional>

// One-time tokens for confirmation pages. A command that must ask before it acts on a value
// of its own (a path chosen in a file dialog) keeps the value here and puts only the token
// into the OK link; the OK command trades the token back for the value. So a link written
// into a page by anyone else (a dictionary field, a notebook file) can name no value: an
// unknown, used or outdated token gives nothing.
//
// Each command owns its own instance; only the latest token of an instance is valid, and it
// is valid once.
class ConfirmationTokens
{
public:
    // Keeps `value` and returns the token for it; any earlier token of this instance is void.
    QString issue(const QString &value);

    // The value of `token`, which is then used up; no value for anything else.
    std::optional<QString> take(const QString &token);

    // Voids the outstanding token, if any.
    void clear();

    bool hasPending() const { return !m_token.isEmpty(); }

    // 128 random bits as 32 hex digits.
    static QString randomText();

private:
    QString m_token;
    QString m_value;
};
