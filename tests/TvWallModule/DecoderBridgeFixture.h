// The bridge over the recording back end and a device directory that logs
// nobody in, for the widget tests of the decoder pages; torn down in the
// shutdown order. Construct it after the fixture that sets the folder.
#pragma once

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderTestDevices.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "NvdDataManager.h"

class DecoderBridgeFixture
{
public:
    DecoderBridgeFixture()
    {
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        bridge = CCommon::instance();
        fake = FakeLogicMdl::current();
        CDevManager *directory = CDevManager::instance();
        directory->setShutdownWaitMs(0);
        DeviceDirectoryLinks links = DeviceDirectoryLinks::defaults();
        links.login = [](const DeviceDBInfo &, bool) {};
        directory->setLinks(links);
    }
    ~DecoderBridgeFixture()
    {
        bridge->StopBackEnd();
        NvdDataManager::destroyInstance();
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
    }

    // A decoder online in the directory with outputs as its output count.
    void addDecoder(int id, const QString &model, int outputs)
    {
        DeviceDBInfo d = decoderTestDevice(id, 2, model);
        d.videoOutNum = outputs;
        CDevManager::instance()->addDevice(d, true);
    }

    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;
};
