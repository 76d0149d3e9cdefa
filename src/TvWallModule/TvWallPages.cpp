#include "TvWallPages.h"

#include "CDevManager.h"
#include "NVDConfigWidget.h"
#include "NvdDataManager.h"
#include "PageRegistry.h"
#include "TvWallBridge.h"
#include "TvWallCfg.h"
#include "TvWallManage.h"
#include "TvWallViewScreen.h"

void TvWallPages::registerWith(PageRegistry &pages)
{
    pages.setLiveTvWallPage([](QWidget *panel) -> TvWallPanelPage * { return new TvWallViewScreen(panel); });
    // The resource window's "TV Wall" tab.
    pages.setEmbeddedPanel(PageRegistry::TvWallConfigPanel, [](QWidget *parent) { return new TvWallCfg(parent); });
    // The decoder table's configuration action on a master decoder.
    pages.setDecoderConfigDialog([](int deviceId, QWidget *parent) {
        NVDConfigWidget dialog(parent);
        dialog.setMasterDeviceId(deviceId);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setFixedSize(700, 480);
        dialog.exec();
    });

    // While a user is logged in: a removed decoder takes the TV walls it
    // masters or drives, and the wall pages hear of it; the decoder cache
    // follows logins from the start.
    pages.addServices(
        [](QObject *) {
            CDevManager::instance()->links().deleteTvWallsOfMaster = [](int deviceId) {
                if (TvWallManage::instance()->deleteTvWallsOfMaster(deviceId) > 0)
                    TvWallBridge::instance()->announceWallsChanged();
            };
            NvdDataManager::instance();
        },
        [] {
            if (CDevManager *devices = CDevManager::existingInstance())
                devices->links().deleteTvWallsOfMaster = nullptr;
        });
}
