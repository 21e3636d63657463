#pragma once

#include "ManagerView.h"
#include "SkinConfiguration.h"

#include <QWidget>

class OverlayPanel;
class QListWidget;
class QPushButton;
struct ManagerFolders;

// The manager's one small window: the list of dictionary files, six buttons down its right
// side and three panels that, shown, cover all of it. It has a fixed size and no commands of
// its own: clicks arrive as signals, and the commands change what it shows. The exit button
// closes it.
class ManagerWindow : public QWidget, public ManagerView
{
    Q_OBJECT
public:
    enum class Button { Import, Export, Delete, Edit, Help, Exit };

    explicit ManagerWindow(const ManagerFolders &folders, QWidget *parent = nullptr);
    ~ManagerWindow() override;

    // Builds the "Dark Metal" skin from the window's font and the two skin bitmaps and keeps
    // it; attachSkin() applies it.
    void SelectNewSkin();
    void attachSkin();
    const SkinConfiguration &skin() const { return m_skin; }

    void showNames(const QStringList &names) override;
    QStringList names() const override;
    QString selectedName() const override;
    void showPanel(Panel panel) override;
    void hidePanel(Panel panel) override;
    bool isPanelShown(Panel panel) const;

    QListWidget *fileList() const { return m_list; }
    QPushButton *button(Button button) const;
    OverlayPanel *panel(Panel panel) const;

Q_SIGNALS:
    void buttonClicked(ManagerWindow::Button button);
    void panelAnswered(ManagerView::Panel panel, bool yes);
    // A double-click on a name of the list (it is selected by then).
    void nameActivated();

private:
    void coverControls();
    bool panelsShownBesides(const OverlayPanel *besides) const;
    void setControlsCovered(bool covered);

    QString m_captionBitmap;
    QString m_borderBitmap;
    SkinConfiguration m_skin;
    QListWidget *m_list;
    QList<QPushButton *> m_buttons;
    QList<OverlayPanel *> m_panels; // by ManagerView::Panel
};
