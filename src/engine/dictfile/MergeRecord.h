#pragma once

#include "MergedFileIdentity.h"

#include <QString>
#include <optional>

// The signature file `000.sys`: the signature of the set of user files merged last, then
// "[END]", then what identifies the merged file that merge wrote, and a check sum of the
// signature as stored. Readers of the signature take the text before the first "[END]" and
// ignore what follows; the signature is stored so that no file name puts "[END]" into it
// (a "[" is written "%5B", a "%" "%25", and a byte of a name that is not UTF-8 "%XX", so
// the file stays UTF-8 text), and every signature reads back as it was written.
struct MergeRecord
{
    std::optional<QString> signature;          // none: missing, unreadable or no "[END]"
    std::optional<MergedFileIdentity> merged;  // none: not recorded (or not readable)
    // Whether the signature is the one a merge wrote: its check sum agrees with it (the file
    // was not damaged or edited since). A file written before check sums were kept counts
    // as written when it names a merged file, or holds only "[END]" (as shipped).
    bool intact = false;

    static MergeRecord read(const QString &path);
    // Replaces the file (atomically, in place of its name); false and `error` when it cannot
    // be written.
    static bool write(const QString &path, const QString &signature,
                      const std::optional<MergedFileIdentity> &merged, QString *error = nullptr);
};
