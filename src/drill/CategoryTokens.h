#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The category words of the dictionary: the pieces of the `fenlei` values between blanks,
// as stored, each listed once (exact comparison; "动词" is a word of its own beside "自动词").
// Blanks in a row, or at either end, make no empty word.
class CategoryTokens
{
public:
    void addValue(QStringView fenlei);

    // The words in the order of their UTF-16 code units.
    QStringList sorted() const;

private:
    QSet<QString> m_tokens;
};
