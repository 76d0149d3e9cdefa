// Search wrapper around the device tree.
#include "CSearchTree.h"
#include "FakeSources.h"
#include "SearchButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Drives CSearchTree, a device tree with a search line and button, against a small fake directory.
// The button works as a two-way switch: one click filters the tree by the typed key, the next one
// returns to the full tree, and searchState tells which comes next. The tests set a tree type,
// type a key, click through clickButton and read which items are hidden. Entry is known only here,
// so getCheckedChannels has to be a template that fills its fields by name.
struct Entry
{
    int myGroup = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int style = 1;
};
} // namespace

class tst_SearchTree : public QObject
{
    Q_OBJECT

private:
    FakeDirectory *dir = nullptr;
    QStringList messages;

    // QSignalSpy::wait counts only signals that arrive while it runs, so searchButtonClicked has
    // to come from the event loop after click() has returned. Checking the tree straight after
    // click() would be too early.
    static void clickButton(CSearchTree &search)
    {
        QSignalSpy spy(search.searchButton(), &SearchButton::searchButtonClicked);
        search.searchButton()->click();
        QVERIFY(spy.wait(1000));
    }

private slots:
    // Type 3 shows the groups, Lobby with Cam-1 first and Yard with Pole second; type 1 shows the
    // device Cam with its channels. The directory is installed before a test builds its
    // CSearchTree.
    void init()
    {
        dir = new FakeDirectory;
        dir->addDevice(1, QStringLiteral("Cam"), 2, 0, 0);
        dir->addGroup(10, QStringLiteral("Lobby"), {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1"))});
        dir->addGroup(20, QStringLiteral("Yard"), {FakeDirectory::channel(1, 2, QStringLiteral("Pole"))});
        DeviceDirectorySource::setInstance(dir);
        messages.clear();
        CSearchTree::setMessageHook([this](QWidget *, const QString &text) { messages << text; });
    }

    void cleanup()
    {
        CSearchTree::setMessageHook(nullptr);
        // The instance is reset before the delete, so the source never points at a destroyed
        // directory. The trees are locals of the tests and are gone by now.
        DeviceDirectorySource::setInstance(nullptr);
        delete dir;
    }

    void emptyKeyWarnsAndStaysInSearch()
    {
        CSearchTree search;
        search.setTreeType(3);
        clickButton(search);
        QCOMPARE(messages, QStringList({"The key can't be NULL!"}));
        // A refused key leaves the button in its search state, so the next click searches. "pole"
        // then finds Pole, as case does not matter, and Lobby is hidden.
        QVERIFY(!search.searchButton()->searchState());
        search.searchLine()->setText(QStringLiteral("pole"));
        clickButton(search);
        QVERIFY(search.searchButton()->searchState());
        QVERIFY(search.tree()->topLevelItem(0)->isHidden());
        QVERIFY(!search.tree()->topLevelItem(1)->isHidden());
        QVERIFY(search.searchButton()->styleSheet().contains(":/deviceTree/return"));
    }

    void returnClearsAndShowsAll()
    {
        CSearchTree search;
        search.setTreeType(3);
        search.searchLine()->setText(QStringLiteral("pole"));
        clickButton(search);
        // Text typed after the search must not start a new one: the second click returns whatever
        // the line holds, and empties it.
        search.searchLine()->setText(QStringLiteral("typed meanwhile"));
        clickButton(search);
        QVERIFY(search.searchLine()->text().isEmpty());
        QVERIFY(!search.tree()->topLevelItem(0)->isHidden());
        // The closing bracket ends the picture name, so a longer name that merely begins with
        // "search" does not match.
        QVERIFY(search.searchButton()->styleSheet().contains(":/deviceTree/search)"));
    }

    void enterDoesNotSearch()
    {
        CSearchTree search;
        search.setTreeType(3);
        search.searchLine()->setText(QStringLiteral("pole"));
        QTest::keyClick(search.searchLine(), Qt::Key_Return);
        // Lets queued work run first, so that a search posted by the key press would have its
        // chance to hide Lobby.
        QCoreApplication::processEvents();
        QVERIFY(!search.tree()->topLevelItem(0)->isHidden());
    }

    void settingTypeResetsTheSearch()
    {
        CSearchTree search;
        search.setTreeType(3);
        search.searchLine()->setText(QStringLiteral("pole"));
        clickButton(search);
        search.setTreeType(1);
        QVERIFY(search.searchLine()->text().isEmpty());
        QVERIFY(!search.searchButton()->searchState());
        QVERIFY(!search.tree()->topLevelItem(0)->isHidden());
        search.searchLine()->setText(QStringLiteral("cam-2"));
        // Had the state survived setTreeType, this click would show everything and Cam-1 would not
        // be hidden.
        clickButton(search); // searches again rather than returning
        QVERIFY(search.tree()->topLevelItem(0)->child(0)->isHidden());
        QVERIFY(!search.tree()->topLevelItem(0)->child(1)->isHidden());
    }

    // The key is not trimmed: two spaces raise no warning and are looked for as they are, and
    // since neither Lobby nor Cam-1 contains them, the group is hidden.
    void spacesAreAKey()
    {
        CSearchTree search;
        search.setTreeType(3);
        search.searchLine()->setText(QStringLiteral("  "));
        clickButton(search);
        QVERIFY(messages.isEmpty());
        QVERIFY(search.tree()->topLevelItem(0)->isHidden());
    }

    void forwardsSignalsAndOperations()
    {
        CSearchTree search;
        search.setCheckOptions(true, true);
        search.setDragEnabled(true);
        QVERIFY(search.tree()->isDragEnabled());
        search.setTreeType(3);
        QSignalSpy playState(&search, &CSearchTree::signalGetPlayState);
        QSignalSpy selected(&search, &CSearchTree::signalItemSeleted);
        QSignalSpy checked(&search, &CSearchTree::signalItemChecked);
        bool filled = false;
        // The map comes by reference and the receiver fills it in. Sender and receiver share a
        // thread, so the lambda runs inside the emit below and filled can be checked on the next
        // line.
        connect(&search, &CSearchTree::signalGetPlayState, this,
                [&](int, int, QMap<int, E_CHANNEL_STATE> &map) {
                    map.insert(10, CHANNEL_STATE_PLAY);
                    filled = true;
                });
        emit dir->signalChannelStateChange(1, 1, CHANNEL_STATE_PLAY);
        QVERIFY(filled);
        search.setChannelChecked(1, 1, 1, true);
        QList<Entry> entries;
        search.getCheckedChannels(entries, true);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).name, QStringLiteral("Cam-1"));
        // Group 20, device 1, channel 2 is Pole in the directory set up by init.
        search.setCurrentChannel(20, 1, 2, 1);
        QCOMPARE(search.tree()->currentNodeData().name, QStringLiteral("Pole"));
        QTreeWidgetItem *lobby = search.tree()->topLevelItem(0);
        lobby->setCheckState(0, Qt::Unchecked);
        // The tree's own signals are emitted by hand in place of a mouse click. The spy has been
        // listening since before setChannelChecked, so the count of 1 also means that checking
        // from code reported nothing.
        emit search.tree()->itemClicked(lobby, 0);
        QCOMPARE(checked.count(), 1);
        emit search.tree()->itemPressed(lobby, 0);
        QCOMPARE(selected.count(), 1);
    }
};

QTEST_MAIN(tst_SearchTree)
#include "tst_SearchTree.moc"
