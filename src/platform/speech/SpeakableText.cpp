#include "SpeakableText.h"

#include <QList>

namespace {

// What a character leaves between the words around it.
enum class Gap { None, Blank, Pause };

bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: // ー, 々, ゝ
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing: // combining sound marks
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter: // 〇, Roman numerals
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

bool isPause(char32_t c)
{
    static const QList<char32_t> pauses{U'、', U'。', U'，', U'．', U'；', U'：', U'！', U'？', U'､', U'｡',
                                        U',',  U'.',  U';',  U':',  U'!',  U'?'};
    return pauses.contains(c);
}

bool isNumberSeparator(char32_t c)
{
    return c == U'.' || c == U',' || c == U'．' || c == U'，';
}

bool isDigit(char32_t c)
{
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

} // namespace

QString SpeakableText(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    QString words;
    words.reserve(text.size());
    Gap gap = Gap::None;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters.at(i);
        const bool inNumber = isNumberSeparator(c) && i > 0 && i + 1 < characters.size()
            && isDigit(characters.at(i - 1)) && isDigit(characters.at(i + 1));
        if (isWordCharacter(c) || inNumber) {
            if (!words.isEmpty() && gap != Gap::None)
                words += gap == Gap::Pause ? QChar(u'、') : QChar(u' ');
            gap = Gap::None;
            words += QChar::fromUcs4(c);
        } else if (QChar::category(c) == QChar::Other_Format) {
            continue; // inside a word, as if it were not there
        } else if (isPause(c)) {
            gap = Gap::Pause;
        } else if (gap == Gap::None) {
            gap = Gap::Blank;
        }
    }
    return words;
}
