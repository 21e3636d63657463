// The child of the merge kill test: runs the start-up merge of the installation folder given
// as its argument, with the password of the built installation, and says how it ended.

#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const auto password = InstallSettings::DictPassword(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
    if (!password)
        return 2;
    const MergeOutcome outcome = MergeUserDictionaries(
        MergeFolders::fromInstallRoot(QString::fromLocal8Bit(argv[1])), *password);
    std::printf("%d\n", int(outcome.kind));
    return outcome.kind == MergeOutcome::Rebuilt ? 0 : 1;
}
