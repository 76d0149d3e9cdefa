/*
 * Declares a three-entry menu whose signals carry no data; which signal fires tells the receiver
 * which page is wanted.
 */
#pragma once

#include <QWidget>

class QPushButton;

// The menu of the device tab: encoders, decoders, verification servers.
class DeviceManageLeftWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceManageLeftWidget(QWidget *parent = nullptr);

    QPushButton *encoderButton() const { return m_encoder; }
    QPushButton *decoderButton() const { return m_decoder; }
    QPushButton *verifyServerButton() const { return m_server; }
    static QString chosenStyle();
    static QString plainStyle();

signals:
    void decoderClicked();
    void encoderClicked();
    void verifyServerClicked();

public slots:
    // Calling one of these slots directly has the same effect as a click: the highlight moves and
    // the signal goes out.
    void decoderslot();
    void encoderslot();
    void verifyServerslot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(QPushButton *button);

    QPushButton *m_encoder = nullptr;
    QPushButton *m_decoder = nullptr;
    QPushButton *m_server = nullptr;
};
