#ifndef EMAPMAINWIDGET_H
#define EMAPMAINWIDGET_H

#include <QWidget>

class CSearchTree;
class EMapGraphicsView;
class QPushButton;
class QSplitter;

// The electronic-map page: the map view beside a device tree to drag
// channels from, and a bar that switches between view and edit mode.
class EMapMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EMapMainWidget(QWidget *parent = nullptr);

    EMapGraphicsView *view() const { return m_view; }
    CSearchTree *tree() const { return m_tree; }
    QSplitter *splitter() const { return m_splitter; }
    QPushButton *viewModeButton() const { return m_viewMode; }
    QPushButton *editModeButton() const { return m_editMode; }
    // "Delete device", "Edit map", "Delete map", "Add hotzone", "Edit hotzone", "Delete hotzone".
    QList<QPushButton *> editButtons() const { return m_editButtons; }
    void translateLanguage();
    // Shows the first top-level map again (after the store changed behind
    // the page) in view mode, or the empty page.
    void resetMap();

public slots:
    void onClickedPreviewMap();
    void onClickedEditMap();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onMapIsNull(bool none);
    void setEditButtonsVisible(bool visible);

    EMapGraphicsView *m_view = nullptr;
    CSearchTree *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    QPushButton *m_viewMode = nullptr;
    QPushButton *m_editMode = nullptr;
    QList<QPushButton *> m_editButtons;
};

#endif
