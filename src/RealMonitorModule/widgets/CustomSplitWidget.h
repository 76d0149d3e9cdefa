// The custom split editor: nine templates (1, 4, 6, 8, 9, 16, 25, 36 and 64
// windows) edited on a grid of up to 8 x 8 cells, saved to the split store
// and applied to the panel.
#pragma once

#include "WndSplit.h"

#include <QDialog>
#include <QModelIndex>
#include <QPixmap>

class CustomSplitDrawWidget;
class CustomSplitStorage;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

class CustomSplitWidget : public QDialog
{
    Q_OBJECT
public:
    // storage may be null: the defaults are shown and save does nothing.
    explicit CustomSplitWidget(CustomSplitStorage *storage, QWidget *parent = nullptr);

    static QPixmap makeThumbnail(const WndSplit &split);

    int currentTemplate() const { return m_current; }
    QListWidget *templateList() const { return m_list; }
    CustomSplitDrawWidget *drawArea() const { return m_draw; }
    QSpinBox *rowSpin() const { return m_rowSpin; }
    QSpinBox *colSpin() const { return m_colSpin; }
    WndSplit splitAt(int row) const;
    // True when the last save reached the store.
    bool lastSaveSucceeded() const { return m_lastSaveOk; }

public slots:
    void onSlotSaveSplitFunc();
    void onSlotApplySplitFunc();
    void onSlotJoinSplitFunc();
    void onSlotResetSplitFunc();
    void onSlotSelectTempletFunc(QModelIndex index);
    void onSlotChangeSplitNumFunc(int value);
    void onSlotRowColClickedFunc();

signals:
    void signalApplyWndSplit(WndSplit split);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onSlotChangedSplitInfoFunc(WndSplit split);

private:
    void loadTemplates();
    void addTemplateItem(const WndSplit &split);
    bool save();

    CustomSplitStorage *m_storage = nullptr;
    QListWidget *m_list = nullptr;
    CustomSplitDrawWidget *m_draw = nullptr;
    QSpinBox *m_rowSpin = nullptr;
    QSpinBox *m_colSpin = nullptr;
    int m_current = -1;
    bool m_moving = false;
    bool m_lastSaveOk = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
};
