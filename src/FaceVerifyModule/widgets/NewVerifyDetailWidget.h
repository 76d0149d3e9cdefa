#pragma once

#include "VerifyAlarmInfo.h"

#include <QWidget>

class MoreDetailWidget;
class QLabel;
class QVBoxLayout;
class QToolButton;
class ShownPicture;

// One comparison in the hit list: the captured face beside the best match's
// library picture and similarity, time, channel and device of the capture,
// the person's name and address; with more than one person a button slides
// in the panel of the others.
class NewVerifyDetailWidget : public QWidget
{
    Q_OBJECT
public:
    enum { SlideMs = 1000 };

    explicit NewVerifyDetailWidget(QWidget *parent = nullptr);
    // Shows the record in place of the one before, if any.
    void setData(const VerifyAlarmInfo &record);
    // The width the panel needs at its height: both pictures side by side at
    // a face's shape, the texts beside them at their least, and the button
    // to the other persons clear of the pictures.
    int widthNeeded();

    const VerifyAlarmInfo &record() const { return m_record; }
    QLabel *timeValue() const { return m_timeValue; }
    QLabel *capturedPicture() const { return m_captured; }
    QLabel *libraryPicture() const { return m_library; }
    // The two pictures as they are decoded (a placeholder shows meanwhile).
    ShownPicture *capturedLoad() const { return m_capturedPicture; }
    ShownPicture *libraryLoad() const { return m_libraryPicture; }
    QLabel *similarityLabel() const { return m_similarity; }
    QLabel *channelValue() const { return m_channelValue; }
    QLabel *deviceValue() const { return m_deviceValue; }
    QLabel *nameValue() const { return m_nameValue; }
    QLabel *addressValue() const { return m_addressValue; }
    MoreDetailWidget *morePanel() const { return m_more; }
    QToolButton *moreButton() const { return m_moreButton; }

public slots:
    void onSlotClickedShowStatistic();
    void onSlotClickedShowMoreDetail();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeMoreButton();
    void placeMore();

    VerifyAlarmInfo m_record;
    QVBoxLayout *m_left = nullptr;
    QLabel *m_timeCaption = nullptr;
    QLabel *m_timeValue = nullptr;
    QLabel *m_captured = nullptr;
    QLabel *m_library = nullptr;
    ShownPicture *m_capturedPicture = nullptr;
    ShownPicture *m_libraryPicture = nullptr;
    QLabel *m_similarity = nullptr;
    QLabel *m_channelCaption = nullptr;
    QLabel *m_channelValue = nullptr;
    QLabel *m_deviceCaption = nullptr;
    QLabel *m_deviceValue = nullptr;
    QLabel *m_nameCaption = nullptr;
    QLabel *m_nameValue = nullptr;
    QLabel *m_addressCaption = nullptr;
    QLabel *m_addressValue = nullptr;
    MoreDetailWidget *m_more = nullptr;
    QToolButton *m_moreButton = nullptr;
};
