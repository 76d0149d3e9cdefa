/*
 * Wires the trees to the live back end by installing the shared device and view sources and
 * routing the search tree's messages to the program's message box.
 */
#include "TreeSources.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CSearchTree.h"
#include "CommonViewSource.h"
#include "DevManagerDirectorySource.h"
#include "ZMessageBox.h"

#include <QCoreApplication>

void TreeSources::installDefaults(QObject *owner)
{
    // The sources need a parent to delete them, so without an owner they live as long as the
    // application object, which must exist by then.
    if (!owner)
        owner = QCoreApplication::instance();
    CCommon *bridge = CCommon::instance();
    CDevManager *directory = CDevManager::instance();
    DeviceDirectorySource::setInstance(new DevManagerDirectorySource(directory, bridge, owner));
    ViewSource::setInstance(new CommonViewSource(bridge, owner));
    CSearchTree::setMessageHook([](QWidget *, const QString &text) {
        ZMessageBox::showMessage(text, ZMessageBox::Ok);
    });
}
