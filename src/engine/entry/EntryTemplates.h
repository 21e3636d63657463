#pragma once

#include <QString>
#include <optional>

// The templates of an entry page, files 401.sys to 412.sys of a `sys` folder. Read once per
// page shown, so an edited template shows at once.
struct EntryTemplates
{
    QString headJapanese;           // 401: [@jiaming] [@yindiao] [@hanzi] [LANGDUNEIRONG]
    QString headChinese;            // 402: [@jiaming] [@hanzi]
    QString category;               // 403: [@fenlei]
    QString partOfSpeech[2];        // 404, 405: [@cixing]
    QString sense[2];               // 406, 407: [@jieshi]; also the extra-material block
    QString example[2];             // 408, 409: [@liju]
    QString noPartOfSpeech;         // 410
    QString translation[2];         // 412, 411: [@lijujieshi] (numbered the other way)

    // [0] serves Japanese-to-Chinese entries (`hanri` false), [1] Chinese-to-Japanese ones.
    // As the dictionary program reads them: a missing or unreadable file is an empty text.
    static EntryTemplates load(const QString &sysFolder);

    // As the editor reads them: a template that cannot be read gives no value and, in
    // `error`, a message naming its file.
    static std::optional<EntryTemplates> loadStrict(const QString &sysFolder, QString *error = nullptr);
};
