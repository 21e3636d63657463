/*
 * Stands in for the panes with public members that a test sets beforehand and reads afterwards.
 * Body setters replace the stored string and the matching getters return it, while commands such
 * as copying or speaking only leave a count or a record. Nothing is deferred: the fetch methods
 * call `answer` before they return.
 */
#pragma once

#include "pages/PaneHost.h"

#include <QStringList>

// Panes as plain strings, for engine tests.
class FakePanes : public PaneHost
{
public:
    QString frame;
    QString main;
    QString index;
    // Counts writes, so writing the same body twice gives 2.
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

    // Link commands.
    QString typedIntoSearchBox;
    // Set by the test; no method here changes it.
    QString selection;
    QString mainText; // the main pane's visible text; while null, its body stands for it
    int copies = 0;
    QStringList spoken;
    // -1 until the first call, which tells "never scrolled" from a scroll to 0.
    int mainScrollTop = -1;
    int indexScroll = 0;

    // Gathers apart from `searchBox`, so searchBoxText() does not show typed text.
    void typeIntoSearchBox(const QString &text) override { typedIntoSearchBox += text; }
    void fetchMainSelectedText(std::function<void(const QString &)> answer) override { answer(selection); }
    // An empty but non-null `mainText` is answered as it is.
    void fetchMainText(std::function<void(const QString &)> answer) override { answer(mainText.isNull() ? main : mainText); }
    void copyMainSelection() override { ++copies; }
    void speakLater(const QString &text) override { spoken << text; }
    void setMainScrollTop(int pixels) override { mainScrollTop = pixels; }
    int indexScrollTop() const override { return indexScroll; }
    void setIndexScrollTop(int pixels) override { indexScroll = pixels; }
};
