#pragma once

#include <QList>
#include <QString>
#include <functional>

// The start-up merge shared by the dictionary program and the drill: the merged dictionary
// `data.ymr` is the template plus every row of every user dictionary file, rebuilt when the
// set of user files (names, sizes, times) has changed, or `data.ymr` is not the file the last
// merge wrote (MergeRecord keeps what identifies it) or cannot be read as a dictionary of
// this installation: derived data is never trusted over its sources.
//
// The merged file is built under a temporary name beside the target, checked, and renamed
// into place, under a lock file, so the two programs never merge at once and a failed or
// killed merge leaves the previous `data.ymr` whole. Whether anything needs doing is decided
// before the lock is taken (and again under it), so an installation whose folders may not be
// written starts as it is while its merged dictionary is the one merged from its files. A
// user file that is no dictionary of this installation, or is damaged, is left out with its
// reason; the other files merge.

struct MergeFolders
{
    QString dictFolder;    // the user dictionary folder (Shelvar/dict)
    QString templatePath;  // yomiraedit/data.yms
    QString targetPath;    // data/data.ymr
    QString signaturePath; // sys/000.sys
    QString sysFolder;     // where the status pictures are

    // The folder set below the installation folder `installRoot` (the dictionary program's
    // own folder; the drill's folder + "../").
    static MergeFolders fromInstallRoot(const QString &installRoot);
};

enum class MergeStatus {
    Merging, // picture 425.sys: the set of user files changed
    Mending, // picture 428.sys: the merged data (data.ymr, or the signature file that tells
             // what it was merged from) is damaged or was replaced
    Done,    // picture 426.sys
    Failed,  // picture 427.sys
};

// The file name of the status picture, in the folder `sys`.
QString MergeStatusPicture(MergeStatus status);

// A user dictionary file that the merge left out, and why (in words for the user).
struct LeftOutFile
{
    QString name;
    QString reason;
};

struct MergeOutcome
{
    enum Kind {
        Unchanged,       // data.ymr was the file merged last from this set: nothing done
        ResetToTemplate, // no user file: data.ymr is the template again, the signature empty
        Rebuilt,         // data.ymr rebuilt (perhaps without some files, see leftOut)
        Failed,          // see error; data.ymr is as it was before
    };
    Kind kind = Failed;
    // Failed: why, in words for the user. Rebuilt or ResetToTemplate: why the signature file
    // could not be written (the set is merged again at the next start).
    QString error;
    QList<LeftOutFile> leftOut; // files not merged, in list order
};

// Runs the merge. `onStatus` is called with Merging or Mending before a rebuild, Done after
// it and Failed on any failure (the caller shows the picture and may let pending events run).
MergeOutcome MergeUserDictionaries(const MergeFolders &folders, const QString &password,
                                   const std::function<void(MergeStatus)> &onStatus = {});

// For a merged dictionary found unreadable where the merge's check does not look (a damaged
// page that a program's own read of it came upon): the next merge builds it again. Nothing
// is done while another program merges (which replaces the file anyway).
void ForgetMergedDictionary(const MergeFolders &folders);
