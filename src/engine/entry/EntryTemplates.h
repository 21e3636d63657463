#pragma once

#include <QString>

// The templates of an entry page, files 401.sys to 412.sys of a `sys` folder (a missing
// file is an empty text). Read once per page shown, so an edited template shows at once.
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
    static EntryTemplates load(const QString &sysFolder);
};
