// Start-up's check of the data folder's stores, each store with its bytes
// damaged: it is told by name and kept aside as it was, and the client goes
// on (past a damaged user store only when the operator agrees).
#include "StartupStoreSupport.h"

#include <QtTest>

using namespace StartupStoreSupport;

class tst_StartupDamagedBytes : public QObject
{
    Q_OBJECT
private slots:
    void everyStoreGetsTheSameCheck_data()
    {
        addEveryStoreRows({{Cut, "cut"}, {Zeroed, "zeroed"}, {Overwritten, "overwritten"}}, false);
    }
    void everyStoreGetsTheSameCheck()
    {
        QFETCH(QString, store);
        QFETCH(StoreDamage, damage);
        checkEveryStore(store, damage);
    }
};

QTEST_MAIN(tst_StartupDamagedBytes)
#include "tst_StartupDamagedBytes.moc"
