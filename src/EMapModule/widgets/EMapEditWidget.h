#ifndef EMAPEDITWIDGET_H
#define EMAPEDITWIDGET_H

#include "MapDBInfo.h"
#include "ShadowPop.h"

#include <QImage>
#include <QVector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The modal dialog that names a map or hot zone, picks its picture and
// describes it. Save checks the entries and copies the picture into the map
// picture folder; the caller stores the record.
class EMapEditWidget : public ShadowPop
{
    Q_OBJECT
public:
    explicit EMapEditWidget(QWidget *parent = nullptr);

    void setAddMode(bool add) { m_addMode = add; }
    void setMapInfo(const MapDBInfo &map);
    void getMapInfo(MapDBInfo *map) const;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *pictureEdit() const { return m_picture; }
    QPlainTextEdit *describeEdit() const { return m_describe; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The picture Save decoded, in full and in copies of half the size each
    // (MapPicture::levelsOf); empty before Save got that far.
    const QVector<QImage> &checkedPicture() const { return m_checked; }

public slots:
    void onSlotClickedChoose();
    void onSlotClickedSave();
    void onSlotClickedCancel();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MapDBInfo m_map;
    bool m_addMode = true;
    bool m_dragging = false;
    QPoint m_press;
    QVector<QImage> m_checked;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_picture = nullptr;
    QPlainTextEdit *m_describe = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

#endif
