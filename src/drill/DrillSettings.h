#pragma once

#include <QString>

class SettingsStore;

// The drill's options, strings in the settings store of the application RAZODURUD.
namespace DrillSettings {

inline const QString Version = QStringLiteral("VER");
inline const QString WebAddress = QStringLiteral("W");
inline const QString RandomOrder = QStringLiteral("RKQC1");  // "TRUE": random within the range
inline const QString ShowExamples = QStringLiteral("RKQC2"); // "TRUE": examples and translations
inline const QString TypingSpeed = QStringLiteral("RKQT1");  // 1 (slowest) to 10
inline const QString Repeats = QStringLiteral("RKQT2");      // times each word is shown, 1 to 10
inline const QString FirstWord = QStringLiteral("RKQT3");    // first word number of the range
inline const QString LastWord = QStringLiteral("RKQT4");     // last word number of the range
inline const QString Source = QStringLiteral("RKQT5");       // "全部", "生词本" or a category

// The settings generation these defaults belong to.
inline const QString VersionMarker = QStringLiteral("20040304");
// The word source that takes every Japanese-to-Chinese entry.
inline const QString AllWords = QStringLiteral("全部");
// The word source of the entries in the notebook; with it, the mark link removes words.
inline const QString NotebookWords = QStringLiteral("生词本");

} // namespace DrillSettings

// When `VER` is not the marker, writes the marker and every default (the web address of the
// maker's home page in `W`), overwriting what the keys held. True when it wrote them.
bool WriteDrillDefaults(SettingsStore &settings, const QString &webAddress);

// The drilled range of word numbers; an empty list is 1 to 0.
struct WordRange
{
    int first = 1;
    int last = 0;
    bool isEmpty() const { return last < 1; }
};

// Brings the numeric options back into range for a word list of `listSize` words and gives
// the range they select. A count is stored in size form (a blank, then the digits). An empty
// list leaves the first and last word as stored, so the range the user set survives it.
WordRange ClampDrillSettings(SettingsStore &settings, int listSize);
