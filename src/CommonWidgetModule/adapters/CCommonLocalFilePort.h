// The local-file player's port over the program's back-end bridge. It
// listens to the bridge that exists when it is made.
#pragma once

#include "LocalFilePort.h"

class CCommonLocalFilePort : public LocalFilePort
{
    Q_OBJECT
public:
    CCommonLocalFilePort();

    State state(int handle) override;
    int open(int kind, const QString &path, int handle) override;
    int stop(int handle) override;
    int pause(int handle) override;
    int normal(int handle) override;
    int step(int handle, bool backward) override;
    int faster(int handle) override;
    int slower(int handle) override;
    int openSound(int handle) override;
    int closeSound() override;
    int setVolume(int handle, int volume) override;

private:
    void onNotice(void *notice);
};
