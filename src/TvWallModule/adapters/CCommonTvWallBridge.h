// The TV-wall port over CCommon: the one listener of the bridge's notices for
// the module. It follows the bridge that exists when a page starts listening
// or sends, so a bridge made again (a new back end) is followed too.
#pragma once

#include "BridgeLinks.h"
#include "TvWallBridge.h"

class ViewChanges;

class CCommonTvWallBridge : public TvWallBridge
{
    Q_OBJECT
public:
    explicit CCommonTvWallBridge(QObject *parent = nullptr);

    bool answersCanArrive() const override;
    bool backEndRunning() const override;

    void syncDecodeScene(int valueA, int valueB, int decoderId) override;
    void getDecodeScene(int valueA, int valueB, int decoderId) override;
    void setDecoderFullScreen(int valueA, int window, int decoderId) override;
    void setDecoderSplit(int valueA, int windowCount, int decoderId, bool fit) override;
    void startDecodePolling(void *block, int decoderId) override;
    void setDecodePolling(void *block, int decoderId, int valueA, int valueB) override;
    void stopAllDecodePolling(int decoderId) override;
    void stopDecodePolling(int valueA, int valueB, int decoderId) override;
    void refreshDecoderOnline(int value, void *buffer, const QString &decoder, intptr_t requester,
                              int flag) override;
    void modifyDecoder(int action, void *record, const QString &textB, const QString &master, intptr_t requester,
                       int flag) override;
    void getDecoderNodes(void *buffer, const QString &decoder, intptr_t requester, int flag) override;
    void positionDecoderNode(int value, const QString &textB, const QString &textA, intptr_t requester,
                             int flag) override;
    void getDecoderMonitors(void *buffer, const QString &decoder, intptr_t requester, int flag) override;
    void getDecoderVirtualScreens(int value, void *buffer, const QString &decoder, intptr_t requester,
                                  int flag) override;

    void operateWallWindow(int operation, void *data, int valueA, int valueB, const QString &textB,
                           const QString &textA, intptr_t requester, int flag) override;
    void selectWallWindow(int window, const QString &textB, const QString &textA, intptr_t requester,
                          int flag) override;
    void playOnWallWindow(int operation, int channel, void *data, const QString &textB, const QString &textA,
                          intptr_t requester, int flag) override;
    void getWallScene(int operation, void *buffer, const QString &textB, const QString &textA, intptr_t requester,
                      int flag) override;
    void setWallScene(int operation, int valueB, const int *valueA, void *block, const QString &textB,
                      const QString &textA, intptr_t requester, int flag) override;


    void announceViewAdded(int viewId) override;
    void announceWallsChanged() override;

protected:
    // A page starts listening: the bridge is made if it is not there yet,
    // as the pages did when they connected to it themselves.
    void connectNotify(const QMetaMethod &signal) override;

private:
    CCommon *bridge() { return m_links.bridge(); }
    void onNotice(void *notice);

    BridgeLinks m_links;
    ViewChanges *m_changes;
};
