/*
 * Fills the server combo box with a "select" entry followed by the stored servers, and later
 * rewords that first entry in place.
 */
#include "ServerSelector.h"

#include "SqlVerifyServDatabase.h"
#include "VerifyServerInfo.h"

#include <QComboBox>
#include <QCoreApplication>

void ServerSelector::fill(QComboBox *box)
{
    box->clear();
    box->addItem(QCoreApplication::translate("ServerSelector", "select"));
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    VerifyServerInfo *servers = nullptr;
    int count = 0;
    store->queryVerifyServers(VerifyServerInfo(), &servers, &count);
    for (int i = 0; i < count; ++i)
        box->addItem(servers[i].name, QVariant::fromValue(servers[i]));
    // The query's array is freed only after the loop has put each record into a QVariant.
    store->freeVerifyServers(servers, count);
    box->setCurrentIndex(0);
}

void ServerSelector::retranslate(QComboBox *box)
{
    if (box->count() > 0)
        box->setItemText(0, QCoreApplication::translate("ServerSelector", "select"));
}
