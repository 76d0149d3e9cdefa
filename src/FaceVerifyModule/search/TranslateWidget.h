// A cell of a comparison-history row: the captured picture, or the "detail"
// button that completes the record's targets and asks for the detail window.
#pragma once

#include "QueryAlamrResult.h"

#include <QWidget>

class QLabel;
class ShownPicture;
class QPushButton;

class TranslateWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { PictureCell, DetailCell };

    TranslateWidget(Mode mode, const QueryAlamrResult &record, QWidget *parent = nullptr);

    void setRowIndex(int row) { m_row = row; }
    int rowIndex() const { return m_row; }
    const QueryAlamrResult &record() const { return m_record; }
    QPushButton *detailButton() const { return m_button; }
    void translateLanguage();

signals:
    void signalClickedRowDetail(const QueryAlamrResult *record, int row);

public slots:
    void onSlotClickedDetailFunc();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void completeTargets();

    QueryAlamrResult m_record;
    int m_row = 0;
    QLabel *m_picture = nullptr;
    ShownPicture *m_shownPicture = nullptr;
    QPushButton *m_button = nullptr;
};
