#include "ConfirmationTokens.h"

#include <QRandomGenerator>

QString ConfirmationTokens::randomText()
{
    // 128 random bits as hex: letters and digits only, so the token survives link escaping
    // and the pane's report of the link target unchanged.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    for (quint32 word : words)
        token += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return token;
}

QString ConfirmationTokens::issue(const QString &value)
{
    m_token = randomText();
    m_value = value;
    return m_token;
}

std::optional<QString> ConfirmationTokens::take(const QString &token)
{
    if (m_token.isEmpty() || token != m_token)
        return std::nullopt;
    const QString value = m_value;
    clear();
    return value;
}

void ConfirmationTokens::clear()
{
    m_token.clear();
    m_value.clear();
}
