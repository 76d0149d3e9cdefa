#ifndef VERSIONWIDGET_H
#define VERSIONWIDGET_H

#include "DetachableFrame.h"

class QLabel;

// "Version Info": the version line of the theme file over the version
// picture, as a page of the main window or a window of its own.
class VersionWidget : public DetachableFrame
{
    Q_OBJECT
public:
    explicit VersionWidget(QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_version; }
    QLabel *background() const { return m_background; }

public slots:
    void translateLanguage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scaleBackground();

    QLabel *m_background = nullptr;
    QLabel *m_version = nullptr;
};

#endif
