// Whole-program tests that need a TV wall as an operator builds it: the
// master decoder added from the resource page's decoder search, then the TV
// Wall tab's wizard with the first four outputs on a 2 x 2 wall, finished.
#pragma once

#include "CDevManager.h"
#include "CTvWallCardList.h"
#include "DecodeText.h"
#include "DecodingTree.h"
#include "DeviceManage.h"
#include "Encoder.h"
#include "LoginTestSupport.h"
#include "MainWindow.h"
#include "NvdDataManager.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ResourceManege.h"
#include "SimControl.h"
#include "TabWidget.h"
#include "TvWallCfg.h"
#include "TvWallRichScreen.h"
#include "SplitViewWidget.h"
#include "TvWallSmallScreen.h"
#include "TvWallSteps.h"
#include "TvWallWizard.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace TvWallWizardRoad {

const int Wait = kBackEndWaitMs;

inline void dropOn(QWidget *cell, const QByteArray &text)
{
    QMimeData data;
    data.setData(QLatin1String(DecodeText::mimeType()), text);
    const QPoint at = cell->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &drop);
    QVERIFY(drop.isAccepted());
}

// The decoder the search finds at address, added with password; master
// takes the stored device once it is online.
inline void addMaster(MainWindow *window, const QString &address, const QString &password, DeviceDBInfo *master)
{
    auto *resources = qobject_cast<ResourceManege *>(window->page(PageStateModel::ResManage));
    QVERIFY(resources);
    OnlineDeviceWidget *pane = resources->deviceManage()->decoderPage()->onlinePane();
    QSignalSpy searched(pane->table(), &OnlineDeviceTable::signalRefreshSuccessful);
    pane->refreshButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 1, Wait);
    pane->table()->checkAll(true);
    pane->passwordEdit()->setText(password);
    pane->addButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(CDevManager::existingInstance()->findDeviceByAddress(address, 8000, master), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(CDevManager::existingInstance()->isDeviceOnline(master->deviceId), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(NvdDataManager::instance()->pendingRequests(), 0, Wait);
}

// Opens the TV Wall tab's wizard and binds the master's first four outputs
// to the screens of the 2 x 2 wall, in order; outputs takes their ids.
inline void bindFourOutputs(MainWindow *window, TvWallCfg **cfgOut, QList<QByteArray> *outputs)
{
    auto *resources = qobject_cast<ResourceManege *>(window->page(PageStateModel::ResManage));
    QVERIFY(resources);
    resources->tabWidget()->setCurrentIndex(2);
    auto *cfg = qobject_cast<TvWallCfg *>(resources->tabWidget()->currentWidget());
    QVERIFY2(cfg, "the TV Wall tab is still a placeholder");
    *cfgOut = cfg;
    QVERIFY(cfg->cardList()->cards().isEmpty());
    QTest::mouseClick(cfg->cardList()->addCard(), Qt::LeftButton);
    TvWallWizard *wizard = cfg->wizard();
    QVERIFY(wizard);
    QCOMPARE(cfg->currentWidget(), wizard);
    TvWallRichScreen *matrix = wizard->steps()->matrix();
    int rows = 0, cols = 0;
    QCOMPARE(matrix->getSplitInfo(rows, cols), 4);
    DecodingTree *tree = wizard->steps()->tree();
    QTRY_VERIFY_WITH_TIMEOUT(tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->childCount() == 8, Wait);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray text = DecodingTree::dragText(tree->topLevelItem(0)->child(n - 1));
        dropOn(matrix->cell(n), text);
        DecodeText::Parsed p;
        QVERIFY(DecodeText::parse(text, &p));
        outputs->append(p.middle);
    }
}

// Names the wall and finishes the wizard.
inline void finish(TvWallCfg *cfg, const QString &name)
{
    TvWallWizard *wizard = cfg->wizard();
    QVERIFY(wizard);
    wizard->nameEdit()->setText(name);
    wizard->steps()->button(TvWallSteps::Next)->click();
    QCOMPARE(wizard->steps()->step(), 2);
    wizard->steps()->button(TvWallSteps::Finish)->click();
}

} // namespace TvWallWizardRoad
