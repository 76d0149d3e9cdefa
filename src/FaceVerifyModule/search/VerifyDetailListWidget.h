// The strip of up to five target pictures of one comparison in the detail
// window: the chosen one is drawn larger and reported.
#pragma once

#include "QueryAlamrResult.h"

#include <QList>
#include <QWidget>

class QLabel;
class ShownPicture;

class VerifyDetailListWidget : public QWidget
{
    Q_OBJECT
public:
    enum { RefreshDelayMs = 100 };

    explicit VerifyDetailListWidget(QWidget *parent = nullptr);

    // Copies the record; its missing targets are completed RefreshDelayMs later.
    void setRecord(const QueryAlamrResult &record);
    const QueryAlamrResult &record() const { return m_record; }
    void selectTarget(int index);
    void resetSizes();
    int currentIndex() const { return m_current; }
    QLabel *pictureLabel(int index) const { return m_labels.value(index); }
    // Label k's picture as it is decoded.
    ShownPicture *pictureLoad(int index) const { return m_pictures.value(index); }

signals:
    void signalPicChanged(const FaceTargetInfo &target);

public slots:
    // Completes missing targets from the server and selects the first.
    void onSlotRefreshAlarmPicture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QueryAlamrResult m_record;
    QList<QLabel *> m_labels;
    QList<ShownPicture *> m_pictures;  // one per label
    int m_current = 0;
};
