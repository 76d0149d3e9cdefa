#ifndef ACCOUNTEDITOR_H
#define ACCOUNTEDITOR_H

#include "ShadowPop.h"

class PermissionTree;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the user and the role editor share: the dialog's look, the rights
// tree, the mark field and the Save and Cancel buttons. Saving and
// cancelling are the editor's own.
class AccountEditor : public ShadowPop
{
    Q_OBJECT
public:
    PermissionTree *tree() const { return m_tree; }
    QLineEdit *markEdit() const { return m_markEdit; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // 0 adds, 1 modifies.
    int mode() const { return m_mode; }

protected:
    AccountEditor(QWidget *parent, int treeMode);

    // White inside a frame cut from the shadow picture (5 at the sides, 3 on
    // top, 7 below), with a light title band and its line at the top.
    void paintEvent(QPaintEvent *event) override;
    void placeTitleBar() override;

    // Rows from treeRow on: the rights tree, the mark, the buttons.
    void placeCommonRows(int treeRow);
    void translateCommon();
    QLabel *topLabel(QWidget *parent);

    QGridLayout *m_grid = nullptr;
    PermissionTree *m_tree = nullptr;
    QLabel *m_rightLabel = nullptr;
    QLabel *m_markLabel = nullptr;
    QLineEdit *m_markEdit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_mode = 0;

private:
    QPixmap m_shadow;
};

#endif
