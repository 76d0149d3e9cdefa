// Decisions of the line-scan box. The start and stop buttons swap only when
// their request went out.
#pragma once

class PtzPort;

class LineScanControl
{
public:
    enum { LeftBound = 51, RightBound = 52, Scan = 53 };

    explicit LineScanControl(PtzPort *port = nullptr);

    void setChannel(int device, int channel);
    int device() const { return m_device; }
    int channel() const { return m_channel; }

    // Each returns true when the request was sent.
    bool leftBound();
    bool rightBound();
    bool startScan();
    bool stopScan();

private:
    PtzPort *port() const;
    bool bound(int command);

    PtzPort *m_port;
    int m_device = 0;
    int m_channel = 0;
};
