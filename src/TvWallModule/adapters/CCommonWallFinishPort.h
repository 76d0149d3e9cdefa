#pragma once

#include "WallFinishPort.h"

#include <QObject>

// Finishing a wall over the bridge: the matrix goes as request 1010 with
// this port as requester, so a refusal that arrives after the wizard closed
// still reaches the operator (matrixRefused).
class CCommonWallFinishPort : public QObject, public WallFinishPort
{
    Q_OBJECT
public:
    explicit CCommonWallFinishPort(QObject *parent = nullptr);

    void sendMatrix(int masterId, std::unique_ptr<VirtualMatrixRecord> matrix) override;
    void reloadViews() override;
    void clearPushTasks() override;
    void wallsChanged() override;

signals:
    void matrixRefused(int decoderId, int result);

private:
    void onNotice(void *notice);
};
