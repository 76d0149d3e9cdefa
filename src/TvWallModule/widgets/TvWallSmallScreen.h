#pragma once

#include <QTimer>
#include <QWidget>

class DecoderNoticeView;
class DeviceDBInfo;
class QLabel;
class WallMatrixModel;
struct DecodingRecord;

// One screen cell of the wizard's matrix: shows its binding and takes
// decoder outputs dropped on it (the rule decides, the cell tells).
class TvWallSmallScreen : public QWidget
{
    Q_OBJECT
public:
    TvWallSmallScreen(WallMatrixModel *model, int screen, QWidget *parent);

    int screen() const { return m_screen; }
    QString text() const;
    void setText(const QString &text);
    // "Unbound Decoder".
    void showUnbound();
    // The label of a binding: a sub-station's name for its decoders, else
    // the decoder's name and output, a DCM2207-family output by the name its
    // decoder reports for it when it has one.
    static QString labelFor(const DeviceDBInfo &decoder, const DecodingRecord &binding);
    // A stored DCM2207-family binding is checked against the outputs its
    // decoder reports, a second after loading ("Geting information").
    void startStatusCheck();
    bool statusCheckPending() const { return m_statusCheck.isActive(); }
    // 1001 answers for the bound decoder: windows of its split and window
    // answers counted so far (both 0 when all came).
    int windowsExpected() const { return m_windowsExpected; }
    int windowAnswers() const { return m_windowAnswers; }

public slots:
    void onSlotRefreshDecoderStatus();
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);

signals:
    // An output was bound by a drop.
    void signalBound(int screen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool findOutput(int deviceId, const QByteArray &outputId, QString *name);

    WallMatrixModel *m_model;
    int m_screen;
    QLabel *m_label;
    QTimer m_statusCheck;
    int m_windowsExpected = 0;
    int m_windowAnswers = 0;
};
