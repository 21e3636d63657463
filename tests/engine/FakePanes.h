/*
 * Keeps pane contents, search box text and progress in public members, which a test sets
 * beforehand or reads after the engine has called the overrides. Setters replace the value, and
 * the counters beside them also reveal calls that leave it the same.
 */
#pragma once

#include "PaneHost.h"

// Panes as plain strings, for engine tests.
class FakePanes : public PaneHost
{
public:
    QString frame;
    QString main;
    QString index;
    int frameWrites = 0;

    void setFrameBody(const QString &html) override { frame = html; ++frameWrites; }
    QString mainBody() const override { return main; }
    void setMainBody(const QString &html) override { main = html; }
    QString indexBody() const override { return index; }
    void setIndexBody(const QString &html) override { index = html; }

    QString searchBox;
    int searchBoxSelections = 0;
    bool progressVisible = false;
    int progressValue = 0;
    int progressSteps = 0;

    QString searchBoxText() const override { return searchBox; }
    void selectSearchBox() override { ++searchBoxSelections; }
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    void setProgressValue(int value) override { progressValue = value; ++progressSteps; }
};
