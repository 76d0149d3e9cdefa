#pragma once

#include <QWidget>

#include <functional>

class DeviceManageLeftWidget;
class Encoder;

// The "Device Manage" tab: the menu and the encoder, decoder and
// verification-server pages.
class DeviceManage : public QWidget
{
    Q_OBJECT
public:
    // Builds the verification-server page; a notice stands in without one.
    using PageFactory = std::function<QWidget *(QWidget *parent)>;

    explicit DeviceManage(QWidget *parent = nullptr, const PageFactory &verifyServerPage = PageFactory());

    void unfoldOnlinePanes();
    void checkAllOnlineDevices(bool on);
    int currentPage() const { return m_page; }
    Encoder *encoderPage() const { return m_encoder; }
    Encoder *decoderPage() const { return m_decoder; }
    QWidget *verifyServerPage() const { return m_server; }
    DeviceManageLeftWidget *menu() const { return m_left; }

    // Whether the decoder page's first-visit search is still to run (process-wide).
    static bool decoderFirstVisitPending();
    static void resetDecoderFirstVisit();

private slots:
    void showEncoder();
    void showDecoder();
    void showVerifyServer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    DeviceManageLeftWidget *m_left = nullptr;
    Encoder *m_encoder = nullptr;
    Encoder *m_decoder = nullptr;
    QWidget *m_server = nullptr;
    int m_page = 0;
    static bool s_decoderFirstVisit;
};
