#pragma once

#include "VerifyAlarmInfo.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class ShownPicture;

// One further person of a comparison in the more panel: name, library
// picture and similarity (always on the top band's colour).
class SingleDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SingleDetailWidget(QWidget *parent = nullptr);
    void setData(const VerifyAlarmInfo::VerifyPersonInfo &hit);

    QLabel *nameLabel() const { return m_name; }
    QLabel *pictureLabel() const { return m_picture; }
    ShownPicture *pictureLoad() const { return m_shown; }
    QLabel *similarityLabel() const { return m_similarity; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_similarity = nullptr;
    ShownPicture *m_shown = nullptr;
};
