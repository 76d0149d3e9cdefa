// The points of the shown cruise path: number, preset name, dwell time, a
// delete button per point and an add button in the last row.
#pragma once

#include "PRESETPOINTBIND.h"

#include <QTableWidget>

class AddCruisePointWidget;
class CruisePathEditor;

class CruiseRouteTable : public QTableWidget
{
    Q_OBJECT
public:
    // Data roles of the column 0 item: the point's number within the path, and the number of the
    // preset it moves to. Both are 0 in the add row.
    enum { PointRole = Qt::UserRole, PresetRole = Qt::UserRole + 1 };

    CruiseRouteTable(CruisePathEditor *editor, QWidget *parent = nullptr);
    ~CruiseRouteTable() override;

    void setShownPath(int path);
    void setPathName(const QString &name);
    void setChannel(int device, int channel, int key);
    void setPoints(const QList<PRESETPOINTBIND> &points);
    void loadPath();
    // 0 while no point is selected.
    int selectedPoint() const { return m_selectedPoint; }
    void updateTime(int pointNumber, int seconds);
    // The add row is not counted; qMax keeps the result from going negative if the table has no
    // rows.
    int pointCount() const { return qMax(0, rowCount() - 1); }
    int pointAt(int row) const;
    AddCruisePointWidget *addDialog() const { return m_addDialog; }

signals:
    // Emitted on each cell click, with 0 for the add row.
    void presetPointBind(int pointNumber);

public slots:
    void add_buttonSlot();
    void addPresetPointBindSLlot(PRESETPOINTBIND point);
    void cellClickedSlot(int row, int column);
    void delBindPrepointSlot(int pointNumber);
    void delPrepointSlot(int presetNumber);
    void itemPressedSlot(QTableWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillPointRow(int row, const PRESETPOINTBIND &point, int label);
    void fillAddRow(int row);
    void renumber();

    // Owned; deleted in the destructor.
    AddCruisePointWidget *m_addDialog;
    // Not owned; it must outlive the use of this table.
    CruisePathEditor *m_editor;
    // A point number, not a row, so it stays right when rows move.
    int m_selectedPoint = 0;
};
