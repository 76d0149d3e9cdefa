#pragma once

#include <QStackedWidget>

class CCommonWallFinishPort;
class CTvWallCardList;
class TvWallWizard;

// The resource window's "TV Wall" tab: the card list, and the wizard while
// a wall is added or changed.
class TvWallCfg : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TvWallCfg(QWidget *parent = nullptr);

    CTvWallCardList *cardList() const { return m_list; }
    TvWallWizard *wizard() const { return m_wizard; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openWizard();
    void onCancel();
    void onFinish();
    void closeWizard();

    CCommonWallFinishPort *m_port;
    CTvWallCardList *m_list;
    TvWallWizard *m_wizard = nullptr;
};
