#include "EntryTemplates.h"

#include "text/TextFiles.h"

EntryTemplates EntryTemplates::load(const QString &sysFolder)
{
    auto read = [&](const char *name) { return ReadTemplateFile(sysFolder + QLatin1String(name)); };
    EntryTemplates t;
    t.headJapanese = read("401.sys");
    t.headChinese = read("402.sys");
    t.category = read("403.sys");
    t.partOfSpeech[0] = read("404.sys");
    t.partOfSpeech[1] = read("405.sys");
    t.sense[0] = read("406.sys");
    t.sense[1] = read("407.sys");
    t.example[0] = read("408.sys");
    t.example[1] = read("409.sys");
    t.noPartOfSpeech = read("410.sys");
    t.translation[1] = read("411.sys");
    t.translation[0] = read("412.sys");
    return t;
}
