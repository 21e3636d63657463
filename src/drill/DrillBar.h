#pragma once

#include "BarLayout.h"
#include "DrillPanes.h"

#include <QWidget>

class DragHandle;
class HtmlPane;

// The bar: a thin borderless window above all others, without a task-bar entry. The control
// strip page fills it; above the strip lie the ticker window, which shows its part of the
// ticker page, and the drag handle at the left end. The bar takes the size of its picture.
class DrillBar : public QWidget, public DrillPanes
{
    Q_OBJECT
public:
    // `uiFolder` holds the two pages and their pictures.
    explicit DrillBar(const QString &uiFolder, QWidget *parent = nullptr);
    ~DrillBar() override;

    // Loads the strip page, then the ticker page. False when a page file is missing;
    // missingPage() names it.
    bool loadPages();
    QString missingPage() const { return m_missingPage; }
    // Both pages have completed their first load.
    bool pagesComplete() const { return m_stripComplete && m_tickerComplete; }

    void centerOnScreen();

    HtmlPane *stripPane() const { return m_strip; }
    HtmlPane *tickerPane() const { return m_ticker; }
    QWidget *tickerWindow() const { return m_tickerWindow; }
    DragHandle *dragHandle() const { return m_handle; }
    const BarLayout &layout() const { return m_layout; }

    // DrillPanes
    void setTickerBody(const QString &html) override;
    void setTickerWindow(TickerWindow window) override;
    QString stripBody() const override;
    void setStripBody(const QString &html) override;
    void afterTickerShown(std::function<void()> next) override;

public Q_SLOTS:
    // The pages' context menu: none.
    bool ContentMenu() { return false; }

Q_SIGNALS:
    void stripLinkClicked(const QString &href);
    // Both pages have completed their first load.
    void pagesLoaded();

private:
    void onDocumentComplete(HtmlPane *pane, bool &complete);

    QString m_uiFolder;
    BarLayout m_layout;
    HtmlPane *m_strip;
    QWidget *m_tickerWindow;
    HtmlPane *m_ticker;
    DragHandle *m_handle;
    QString m_missingPage;
    bool m_stripComplete = false;
    bool m_tickerComplete = false;
    bool m_tickerWritten = false;
};
