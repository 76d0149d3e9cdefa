/*
 * Appends one fixed word per call to a shared list, so a test can compare the steps and their
 * order in one go.
 */
#pragma once

#include "VirtualMatrixRecord.h"
#include "WallFinishPort.h"

#include <QStringList>

// Records what finishing a wall asked for, in order.
class FakeWallFinishPort : public WallFinishPort
{
public:
    QStringList calls;
    // Remains -1 until a matrix is sent; a later send replaces both id and matrix.
    int matrixMaster = -1;
    std::unique_ptr<VirtualMatrixRecord> matrix;

    void sendMatrix(int masterId, std::unique_ptr<VirtualMatrixRecord> m) override
    {
        calls << QStringLiteral("matrix");
        matrixMaster = masterId;
        matrix = std::move(m);
    }
    void reloadViews() override { calls << QStringLiteral("views"); }
    void clearPushTasks() override { calls << QStringLiteral("pushes"); }
    void wallsChanged() override { calls << QStringLiteral("walls"); }
};
