#pragma once

#include "dictfile/DictionaryMerge.h"

// The start-up merge (MergeUserDictionaries) on a thread of its own, for a program whose
// window is up while it merges: the calling thread goes on handling its events meanwhile
// (WaitForEvents), so the start-up picture is drawn and the program answers however long
// the merge takes. `onStatus` is called on the calling thread, in the merge's order, and
// every call has been made when this returns with the merge's outcome (unless the thread's
// event loops were told to end meanwhile: then it only waits for the outcome).
MergeOutcome MergeInBackground(const MergeFolders &folders, const QString &password,
                               const std::function<void(MergeStatus)> &onStatus = {});
