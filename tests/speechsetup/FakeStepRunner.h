#pragma once

#include "StepRunner.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>

// Runs nothing: notes each program asked for (relative to the installation folder) and
// answers with the exit code the test set for it (0 unless set), or as a program that
// could not be started.
class FakeStepRunner : public StepRunner
{
public:
    explicit FakeStepRunner(const QString &installation)
        : m_root(QDir(installation).canonicalPath())
    {
    }

    QStringList ran;
    QHash<QString, int> exitCodes;
    QSet<QString> unstartable;

    std::optional<int> RunAndWait(const QString &path) override
    {
        const QString relative = QDir(m_root).relativeFilePath(path);
        ran.append(relative);
        if (unstartable.contains(relative))
            return std::nullopt;
        return exitCodes.value(relative, 0);
    }

private:
    QString m_root;
};
