#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;
class WindowBindSwitch;

// The bar along the bottom of the TV-wall page: the wall or sub-station
// shown, the split of the selected screen and the page's commands. It only
// emits; the page does the work.
class PoorCtrBar : public QWidget
{
    Q_OBJECT
public:
    enum { SubStationIdBase = 10000 };

    explicit PoorCtrBar(QWidget *parent = nullptr);

    // Active walls, then sub-stations, then "empty tvwall" when no wall was
    // listed; row 0 becomes current, which switches the page to it.
    void refreshTvWallList();
    void setPollingButtonState(bool on);
    bool pollingButtonState() const { return m_polling; }
    int currentTvWallId() const;
    int tvWallIdAt(int row) const;
    void switchToTvwall(int wallId);
    QComboBox *wallChoice() const { return m_walls; }
    WindowBindSwitch *bindSwitch() const { return m_detail; }
    // The split buttons, 1 x 1 to 8 x 8.
    QList<QPushButton *> splitButtons() const { return m_splits; }

signals:
    void signalSplitNum(int rows, int columns);
    void signalOpen();
    void signalSync();
    void signalSave();
    void signalClear();
    void signalBack();
    void signalStop();
    void signalChangeTvwall(int id);
    void signalPolling(bool start);
    void signalSwitchDetail(bool show);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A command button's pictures; an empty disabled picture leaves the normal one.
    struct Pictures
    {
        QString normal, hover, pressed, disabled;
    };
    // Hover and pressed show "<normal>_hover".
    static Pictures pictures(const QString &normal);
    // Hover shows "<normal>_over", pressed the normal picture.
    static Pictures pressedAsNormal(const QString &normal);
    static QString commandStyle(const Pictures &p);
    QPushButton *commandButton(const QString &tip, const Pictures &p);
    void onPollingClicked();

    QComboBox *m_walls = nullptr;
    QList<QPushButton *> m_splits;
    QPushButton *m_pollingButton = nullptr;
    WindowBindSwitch *m_detail = nullptr;
    QPushButton *m_free = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_clearOne = nullptr;
    bool m_polling = false;
};
