/*
 * Checks how an installation's configuration is exported to a zip archive and imported into
 * another. The helpers build data folders with stores of their own, write zip files entry by
 * entry, even ones a normal export would not make, and read results back through the store
 * classes. The working directory decides which installation is in use, so a folder is entered
 * before its stores are touched, and stores are released where a replaced file is to be opened
 * anew. Where a read or a replacement must fail, snapshots of the folder before and after have to
 * match. Hooks answer the message boxes and the passphrase prompt.
 */
#include "ArchiveSecrets.h"
#include "ArchiveWork.h"
#include "ArchiveTestSupport.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ConfigArchive.h"
#include "ConfigExport.h"
#include "ConfigImport.h"
#include "ConfigKinds.h"
#include "ConfigStores.h"
#include "ExportConfigWidget.h"
#include "RememberToken.h"
#include "SqlDeviceDatabase.h"
#include "SqlLogDatabase.h"
#include "StoreConnection.h"
#include "TvWallManage.h"
#include "SystemSetupTabWidget.h"
#include "TabWidget.h"
#include "VmsResources.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include "../CommonWidgetModule/ShadowFrameCheck.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The low eight bits, which is as far as the archive header keeps flags: header(0x1FF) reads back
// as 0xFF.
const quint32 kAll = 0xFF;

using ArchiveTestSupport::releaseStores;

// A data folder of its own (its own installation key) holding every store:
// one device with a password, an administrator and an operator, one log row.
struct DataFolderFixture
{
    QTemporaryDir dir;

    DataFolderFixture() = default;
    // Inside parent, so that a file escaping the data folder shows there.
    explicit DataFolderFixture(const QString &parent)
        : dir(QDir(parent).filePath(QStringLiteral("data-XXXXXX")))
    {
    }

    void enter() const { QDir::setCurrent(dir.path()); }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // A void function, because QVERIFY leaves with a plain return when its check fails. The folder
    // is entered first, since the support function gets no path and depends on the current
    // directory.
    void makeStores(const QString &devicePassword)
    {
        enter();
        QVERIFY(ArchiveTestSupport::makeStores(devicePassword));
    }
    // Name, size and digest of every file: what must stay as it was.
    QStringList snapshot() const
    {
        // One line for each entry, made of its name and the SHA-1 of its contents. A folder gives
        // its name and an empty digest, and the listing does not go down into it. Sorting by name
        // makes two snapshots comparable as lists.
        QStringList out;
        // Hidden and System are asked for so that dot files and special files, such as a FIFO or a
        // link without a target, show up too.
        const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                                   | QDir::System | QDir::Hidden, QDir::Name);
        for (const QFileInfo &f : files) {
            QFile file(f.filePath());
            QByteArray digest;
            if (f.isFile() && file.open(QIODevice::ReadOnly))
                digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            out << f.fileName() + QLatin1Char(' ') + QString::fromLatin1(digest);
        }
        return out;
    }
    QByteArray bytes(const QString &name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as empty; the caller gets no separate error.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Two installations with stores and keys of their own.
struct TwoSites
{
    DataFolderFixture a;
    DataFolderFixture b;

    // The archive of flags exported from a; b is entered afterwards.
    bool exportArchive(const QString &archive, quint32 flags, const QString &passphrase)
    {
        // The sites get different device passwords, pw1 and other, so a test can tell from a
        // stored password whose device it is reading.
        a.makeStores(QStringLiteral("pw1"));
        b.makeStores(QStringLiteral("other"));
        a.enter();
        // The folder for archives outlives a single test, so a file of the same name may be left
        // from an earlier one.
        QFile::remove(archive);
        const bool ok = ConfigExport::run(a.dir.path(), archive, flags, passphrase).ok;
        b.enter();
        return ok;
    }
};

// One file to be put in a zip by writeZip. The defaults describe a plain entry; a test changes
// single fields to get an entry that the import has to refuse.
struct Entry
{
    QString name;
    QByteArray bytes;
    // Octal mode bits: 0100000 is a regular file and 0600 lets the owner read and write. A link
    // has 0120777 in the tests below, a FIFO 010600.
    quint32 unixMode = 0100600;
    bool encrypted = false;
    quint64 declaredSize = 0; // when set, the size the archive claims instead of the real one
};

// Raw deflate, as a zip entry holds it.
QByteArray deflateRaw(const QByteArray &bytes)
{
    z_stream z{};
    // Negative window bits make zlib leave out its own header and checksum trailer, which a zip
    // entry does not carry.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // deflateBound is an upper limit for the whole input, so one call with Z_FINISH is enough and
    // no output loop is needed. The buffer is cut to total_out afterwards.
    QByteArray out(int(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

// Writes the entries in the order given. It checks no names, so repeated ones and paths such as
// ../x end up in the archive as they are. The first entry that cannot be opened ends it with
// false.
bool writeZip(const QString &path, const QList<Entry> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry &e : entries) {
        QuaZipFile out(&zip);
        QuaZipNewInfo info(e.name);
        // The upper 16 bits of the external attributes hold the Unix mode; this is where a reader
        // finds out that an entry is a link or a FIFO.
        info.externalAttr = e.unixMode << 16;
        // Worked out beforehand, because a raw entry gets its checksum from the caller instead of
        // having it counted while writing.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.bytes.constData()), uInt(e.bytes.size())));
        if (e.declaredSize) {
            // Raw mode stores the bytes as they come and takes the uncompressed size from info. So
            // an entry can claim 2 MiB while its contents unpack to a different size; the normal
            // path below would count the real one.
            info.uncompressedSize = e.declaredSize;
            if (!out.open(QIODevice::WriteOnly, info, nullptr, crc, Z_DEFLATED, Z_DEFAULT_COMPRESSION, true))
                return false;
            out.write(deflateRaw(e.bytes));
            out.close();
            continue;
        }
        // A password makes the entry encrypted; a null one leaves it readable without.
        if (!out.open(QIODevice::WriteOnly, info, e.encrypted ? "secret" : nullptr, crc, Z_DEFLATED))
            return false;
        out.write(e.bytes);
        out.close();
    }
    // Closing writes the central directory, so the error code is read only after it.
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

// Names come in the order the archive lists them, which the tests compare too. An archive that
// cannot be opened gives an empty list.
QStringList zipNames(const QString &path)
{
    QuaZip zip(path);
    return zip.open(QuaZip::mdUnzip) ? zip.getFileNameList() : QStringList();
}

// A copy of a store file changed by one statement.
QByteArray alteredStore(const QByteArray &store, const QString &statement)
{
    QTemporaryDir tmp;
    const QString file = QDir(tmp.path()).filePath(QStringLiteral("s.db"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QByteArray();
    // An empty store is allowed: SQLite takes a file of zero length as a new database, which is
    // how the one-column tables are built from nothing.
    f.write(store);
    f.close();
    {
        // conn ends with this block, before the file is read back, so the read does not run beside
        // a connection still in use.
        StoreConnection conn(QStringLiteral("test_alter"), file);
        if (!conn.open(file))
            return QByteArray();
        QSqlQuery(conn.db()).exec(statement);
    }
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads through the shared store instance, so a test that has replaced the file must release the
// stores first. An id without a record gives the passwd of a default-built DeviceDBInfo, not an
// error.
QString storedDevicePassword(int deviceId)
{
    QMap<int, DeviceDBInfo> devices;
    SqlDeviceDatabase::instance()->queryDevices(devices);
    return devices.value(deviceId).passwd;
}

} // namespace

// QtTest uses one object for the whole run, so the members are shared by the tests. init and
// cleanup run around each test function and each of its data rows; init sets the messages and the
// answer back, while the outside folder stays.
class tst_ConfigArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The kinds and the archive header.
    void boxRules_data();
    void boxRules();
    void header_data();
    void header();

    // Reading refuses whatever the format does not know, changing nothing.
    void refusedArchive_data();
    void refusedArchive();

    // Export and import between two installations.
    void roundTrip_data();
    void roundTrip();
    void wrongPassphraseChangesNothing();
    void failedReplacePutsOldFilesBack();
    void failedExportLeavesNoArchive();
    void storeNeverMadeExportsEmpty();
    void sealedPasswords_data();
    void sealedPasswords();
    void importedUsersKeepOnlyAccounts();

    // The set-up window and its dialog.
    void tabBarButtonsFollowTheTab();
    void dialogOpensEmptyEachTime();
    void dialogFrameAndWhiteBody_data();
    void dialogFrameAndWhiteBody();
    void dialogExportAndImport();
    void cancelledReadChangesNothing();
    void archiveWorkLeavesTheGuiThreadFree();

private:
    QString m_oldCwd;
    QStringList m_messages;
    int m_answer = ZMessageBox::Yes;
    QTemporaryDir m_outside;
};

void tst_ConfigArchive::init()
{
    m_oldCwd = QDir::currentPath();
    m_messages.clear();
    m_answer = ZMessageBox::Yes;
    // The hook answers in place of a modal box, which would hold up the run. The text is kept for
    // the tests to compare, and m_answer decides which button counts as pressed.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        m_messages << text;
        return m_answer;
    });
}

void tst_ConfigArchive::cleanup()
{
    // QtTest calls cleanup after a failed check as well, so a hook set by a test that stopped
    // early does not reach the next one.
    ZMessageBox::setAnswerHook(nullptr);
    ExportConfigWidget::setPassphraseHook(nullptr);
    releaseStores();
    CCommon::DeleteInstance();
    // The data folders go with their fixtures at the end of a test, so the process could otherwise
    // be left in a directory that no longer exists.
    QDir::setCurrent(m_oldCwd);
}

// Rows give the boxes as a bit mask before and after one click, and whether the Devices box may be
// used afterwards.
void tst_ConfigArchive::boxRules_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<quint32>("after");
    QTest::addColumn<bool>("devicesEnabled");
    using K = ConfigKinds;
    // The click has already toggled the box in "before".
    QTest::newRow("tvwall brings devices and groups") << K::mask(K::TvWall) << int(K::TvWall) << 0x13u << false;
    // The bits add up: AlarmEvent 0x40, AlarmSub 0x04, Groups 0x02 and Devices 0x01 make 0x47. One
    // click pulls in the whole chain, not just the next kind.
    QTest::newRow("alarm events bring subscriptions") << K::mask(K::AlarmEvent) << int(K::AlarmEvent) << 0x47u << false;
    QTest::newRow("alarmsub brings groups") << K::mask(K::AlarmSub) << int(K::AlarmSub) << 0x07u << false;
    QTest::newRow("User stands alone") << K::mask(K::User) << int(K::User) << 0x80u << false;
    // 0xFE is every box on except Devices, which the click has just turned off. Nothing stays, not
    // even User, which needs no devices when it is ticked alone.
    QTest::newRow("dropping devices drops all") << 0xFEu << int(K::Devices) << 0x00u << true;
    // 0xFD has Groups off and the rest on. All but Devices is cleared, the User bit 0x80 included,
    // which leaves 0x01.
    QTest::newRow("dropping groups keeps devices only") << 0xFDu << int(K::Groups) << 0x01u << false;
    QTest::newRow("devices alone") << 0x01u << int(K::Devices) << 0x01u << false;
    // This row and the next both end with no box on but differ in the last value: turning off
    // ViewPlan frees the Devices box, turning off User reports false.
    QTest::newRow("last box off enables devices") << 0x00u << int(K::ViewPlan) << 0x00u << true;
    QTest::newRow("User off with nothing left") << 0x00u << int(K::User) << 0x00u << false;
}

void tst_ConfigArchive::boxRules()
{
    QFETCH(quint32, before);
    QFETCH(int, clicked);
    QFETCH(quint32, after);
    QFETCH(bool, devicesEnabled);
    // Spreads the mask over a list with one bool for each kind. applyClick changes that list in
    // place, and flagsOf packs it into a mask again for the comparison.
    QVector<bool> checked;
    for (int k = 0; k < ConfigKinds::Count; ++k)
        checked << bool(before & ConfigKinds::mask(k));
    bool enable = false;
    ConfigKinds::applyClick(checked, clicked, &enable);
    QCOMPARE(ConfigKinds::flagsOf(checked), after);
    QCOMPARE(enable, devicesEnabled);
}

void tst_ConfigArchive::header_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<quint32>("flags");
    // Eight bytes: four of magic, then the flags with the highest byte first, so 00000013 reads as
    // 0x13.
    QTest::newRow("current") << QByteArray::fromHex("E1E2E3E500000013") << int(ConfigArchive::Current) << 0x13u;
    // Only the low byte of the flags counts: FFFFFF80 gives 0x80.
    QTest::newRow("high bits ignored") << QByteArray::fromHex("E1E2E3E5FFFFFF80") << int(ConfigArchive::Current) << 0x80u;
    // Differs from the current magic in its last byte, E4 against E5. It has a state apart from
    // Invalid, and an import of such an archive must give a message of its own.
    QTest::newRow("old format") << QByteArray::fromHex("E1E2E3E400000001") << int(ConfigArchive::Old) << 0u;
    QTest::newRow("other magic") << QByteArray::fromHex("0102030400000001") << int(ConfigArchive::Invalid) << 0u;
    QTest::newRow("short") << QByteArray::fromHex("E1E2E3E5") << int(ConfigArchive::Invalid) << 0u;
    QTest::newRow("written") << ConfigArchive::header(0x1FF) << int(ConfigArchive::Current) << 0xFFu;
}

void tst_ConfigArchive::header()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(quint32, flags);
    // Starts at 0, so the rows for old, foreign and short headers expect readHeader to report no
    // flags for them.
    quint32 read = 0;
    QCOMPARE(int(ConfigArchive::readHeader(bytes, &read)), state);
    QCOMPARE(read, flags);
}

void tst_ConfigArchive::refusedArchive_data()
{
    QTest::addColumn<QString>("variant");
    // Each name is one way to spoil an archive that is otherwise complete; refusedArchive turns
    // the name into bytes. A name added here without a branch there would leave the archive
    // unspoilt, and the check that the read fails would not hold.
    for (const char *v : {"dotdot", "absolute", "folder part", "backslash", "link", "fifo", "repeated", "unknown",
                          "encrypted", "bomb", "bit without entry", "entry without bit", "not sqlite", "trigger",
                          "view", "wrong tables", "one-column tables", "declared over the bound",
                          "together over the bound",
                          "declared under the contents", "many entries", "no users", "no user manager", "plain password", "old header",
                          "not a zip"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

void tst_ConfigArchive::refusedArchive()
{
    QFETCH(QString, variant);
    DataFolderFixture source;
    source.makeStores(QStringLiteral("pw1"));
    const QByteArray devices = source.bytes(QStringLiteral("db_device.db"));
    const QByteArray users = source.bytes(QStringLiteral("db_log.db"));
    const QByteArray walls = source.bytes(QStringLiteral("db_tvwall.db"));

    // 0x93 is User 0x80, TvWall 0x10, Groups 0x02 and Devices 0x01. Devices and groups share
    // db_device.db, so four bits call for three stores. Further down, 0x97 adds AlarmSub, which
    // has no entry here, and 0x83 drops TvWall, whose entry is still there.
    const Entry head{QStringLiteral("config"), ConfigArchive::header(0x93)};
    // The branches below change entries by position: 0 is the header, 1 the devices, 2 the TV
    // walls and 3 the users. A change of this order would make them spoil the wrong entry.
    QList<Entry> entries{head, {QStringLiteral("db_device.db"), devices}, {QStringLiteral("db_tvwall.db"), walls},
                         {QStringLiteral("db_log.db"), users}};
    QByteArray config = "[archive]\n";
    if (variant == QLatin1String("dotdot"))
        entries << Entry{QStringLiteral("../x"), "outside"};
    else if (variant == QLatin1String("absolute"))
        entries << Entry{m_outside.path() + QStringLiteral("/abs"), "outside"};
    else if (variant == QLatin1String("folder part"))
        entries[0].name = QStringLiteral("a/config");
    else if (variant == QLatin1String("backslash"))
        entries[1].name = QStringLiteral("..\\db_device.db");
    else if (variant == QLatin1String("link"))
        entries[2] = Entry{QStringLiteral("db_tvwall.db"), m_outside.path().toUtf8(), 0120777};
    else if (variant == QLatin1String("fifo"))
        entries[2].unixMode = 010600;
    else if (variant == QLatin1String("repeated"))
        entries << Entry{QStringLiteral("db_device.db"), devices};
    else if (variant == QLatin1String("unknown"))
        entries << Entry{QStringLiteral("store.key"), QByteArray(32, 'k')};
    else if (variant == QLatin1String("encrypted"))
        entries[1].encrypted = true;
    else if (variant == QLatin1String("bomb")) {
        // 4 MiB of zeros deflate to a few kilobytes, so the archive file stays small while its
        // contents pass the limit of 1 MiB set below.
        entries << Entry{QStringLiteral("db_alarm.db"), QByteArray(4 << 20, '\0')};
        // 0x93 with 0x40 added is 0xD3. The extra entry is thereby announced, so it is not refused
        // for lacking a bit.
        entries[0].bytes = ConfigArchive::header(0xD3);
        config += "maxbytes=1048576\n";
    } else if (variant == QLatin1String("bit without entry"))
        entries[0].bytes = ConfigArchive::header(0x97);
    else if (variant == QLatin1String("entry without bit"))
        entries[0].bytes = ConfigArchive::header(0x83);
    else if (variant == QLatin1String("not sqlite"))
        entries[2].bytes = "this is not a database, only text";
    else if (variant == QLatin1String("trigger"))
        entries[2].bytes = alteredStore(walls, QStringLiteral("create trigger t after insert on tvwall begin delete from decoding; end"));
    else if (variant == QLatin1String("view"))
        entries[2].bytes = alteredStore(walls, QStringLiteral("create view v as select * from tvwall"));
    else if (variant == QLatin1String("wrong tables"))
        entries[2].bytes = users;
    else if (variant == QLatin1String("one-column tables"))
        entries[2].bytes = alteredStore(alteredStore(QByteArray(), QStringLiteral("create table tvwall (x)")),
                                        QStringLiteral("create table decoding (x)"));
    else if (variant == QLatin1String("declared over the bound")) {
        // The bound comes from the settings; the contents themselves are small.
        config += "maxbytes=1048576\n";
        // 2 MiB are claimed where 1 MiB is allowed.
        entries[2].declaredSize = 2u << 20;
    } else if (variant == QLatin1String("together over the bound")) {
        // Each entry within the bound, their sum beyond it.
        config += "maxbytes=1048576\n";
        // 700 KiB is 716800 bytes and stays below 1048576, but two of them make 1433600.
        entries[2].declaredSize = 700u << 10;
        entries[3].declaredSize = 700u << 10;
    } else if (variant == QLatin1String("declared under the contents"))
        entries[2].declaredSize = quint64(walls.size() / 2);
    else if (variant == QLatin1String("many entries")) {
        // With the four regular entries this makes twelve. The added names are unknown and
        // repeated as well, so the message checked below requires that the count is judged before
        // the names.
        for (int i = 0; i < 8; ++i)
            entries << Entry{QStringLiteral("store.key"), QByteArray(32, 'k')};
    }
    else if (variant == QLatin1String("no users"))
        entries[3].bytes = alteredStore(users, QStringLiteral("delete from table_user"));
    else if (variant == QLatin1String("no user manager"))
        entries[3].bytes = alteredStore(users, QStringLiteral("update table_user set right=1"));
    else if (variant == QLatin1String("plain password"))
        entries[3].bytes = alteredStore(users, QStringLiteral("update table_user set password='pw' where name='guard'"));
    else if (variant == QLatin1String("old header"))
        entries[0].bytes = QByteArray::fromHex("E1E2E3E400000093");

    DataFolderFixture target(m_outside.path());
    target.makeStores(QStringLiteral("other"));
    // config.ini is part of the state that must not change, so it is written before the snapshot
    // is taken.
    QFile cfg(target.path(QStringLiteral("config.ini")));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write(config);
    cfg.close();
    const QString archive = m_outside.filePath(QStringLiteral("bad.cfg"));
    QFile::remove(archive);
    // A whole SQLite file in place of the archive: sound as a store, but with no zip structure
    // around it.
    if (variant == QLatin1String("not a zip")) {
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(devices);
    } else {
        QVERIFY(writeZip(archive, entries));
    }
    const QStringList before = target.snapshot();
    const QStringList outsideBefore = QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    target.enter();
    QString error;
    {
        // The import object lives only in this block. The folder is compared after it has gone, so
        // anything it left on disk would show.
        ConfigImport import(target.dir.path());
        QVERIFY(!import.read(archive, &error));
        QVERIFY(!error.isEmpty());
        if (variant == QLatin1String("old header"))
            QCOMPARE(error, QStringLiteral("This version don't support old version config file!"));
        // Three different ways to be too large, in real contents, in one claimed size and in the
        // sum of claimed sizes, have to end in the same message.
        if (variant == QLatin1String("declared over the bound") || variant == QLatin1String("bomb")
            || variant == QLatin1String("together over the bound"))
            QCOMPARE(error, QStringLiteral("The archive is larger than allowed!"));
        if (variant == QLatin1String("many entries"))
            QCOMPARE(error, QStringLiteral("The archive holds more entries than allowed!"));
        QString refused;
        // After a failed read replace must refuse too, and must do so before it asks for a store
        // to be released. If the callback runs at all, QFAIL marks the test as failed.
        QVERIFY(!import.replace(kAll, [](int) { QFAIL("no store may be released"); }, &refused));
    }
    QCOMPARE(target.snapshot(), before);
    QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
}

void tst_ConfigArchive::roundTrip_data()
{
    QTest::addColumn<QString>("exportPhrase");
    QTest::addColumn<QString>("importPhrase");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("leftOut");
    // One device has a password, so a 1 in the last column means that password. Exported without a
    // phrase, it is left out by the export; imported without one, it is dropped by the import.
    QTest::newRow("with a passphrase") << "correct horse" << "correct horse" << "pw1" << 0;
    QTest::newRow("exported without") << "" << "" << "" << 1;
    QTest::newRow("imported without") << "correct horse" << "" << "" << 1;
}

void tst_ConfigArchive::roundTrip()
{
    QFETCH(QString, exportPhrase);
    QFETCH(QString, importPhrase);
    QFETCH(QString, password);
    QFETCH(int, leftOut);
    TwoSites sites;
    DataFolderFixture &a = sites.a;
    DataFolderFixture &b = sites.b;
    a.makeStores(QStringLiteral("pw1"));
    b.makeStores(QStringLiteral("other"));
    // With equal keys a password could be readable at b without the archive having carried it over
    // properly, and the test would show nothing.
    QVERIFY(a.bytes(QStringLiteral("store.key")) != b.bytes(QStringLiteral("store.key")));

    a.enter();
    const QString archive = m_outside.filePath(QStringLiteral("site.cfg"));
    QFile::remove(archive);
    const ConfigExport::Result exported = ConfigExport::run(a.dir.path(), archive, 0x93, exportPhrase);
    QVERIFY2(exported.ok, qPrintable(exported.error));
    QCOMPARE(exported.passwordsLeftOut, exportPhrase.isEmpty() ? 1 : 0);
    QCOMPARE(zipNames(archive), (QStringList{"config", "db_device.db", "db_tvwall.db", "db_log.db"}));
    // QFileDevice::Permissions uses hex digits, not octal ones: 0x0070 is the group and 0x0007 the
    // others. Neither may have any right to the archive.
    QCOMPARE(QFile::permissions(archive) & 0x0077, QFileDevice::Permissions());
    // Neither the .part file nor an extractdir folder may be left once the export is over.
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
    QCOMPARE(QDir(a.dir.path()).entryList({"extractdir*"}, QDir::AllEntries), QStringList());

    b.enter();
    ConfigImport import(b.dir.path());
    QString error;
    QVERIFY2(import.read(archive, &error), qPrintable(error));
    QCOMPARE(import.flags(), 0x93u);
    QCOMPARE(import.userManagers(), QStringList{"boss"});
    int dropped = -1;
    // Unsealing comes after read and before replace, so that the file put in place already holds
    // its passwords in the form b can read.
    QVERIFY(import.unsealPasswords(importPhrase, &dropped, &error));
    // The second row expects 0 here although its leftOut is 1: its password was already counted in
    // passwordsLeftOut at the export, so nothing remains for the import to drop.
    QCOMPARE(dropped, exportPhrase.isEmpty() ? 0 : leftOut);
    QList<int> released;
    ConfigStores stores;
    // 0x81 picks Devices 0x01 and User 0x80 from an archive that also holds groups and TV walls.
    // The callback is told each chosen kind, so that its store can let go of the file, and
    // released records the order.
    QVERIFY2(import.replace(0x81, [&](int kind) { released << kind; stores.release(kind); }, &error),
             qPrintable(error));
    QCOMPARE(released, (QList<int>{ConfigKinds::Devices, ConfigKinds::User}));
    QCOMPARE(QFile::permissions(b.path("db_device.db")) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QDir(b.dir.path()).entryList({"*.import-*"}, QDir::Files), QStringList());
    releaseStores(); // as the restart does
    QCOMPARE(storedDevicePassword(7), password);
    // Not chosen: the TV walls of b stay b's.
    QCOMPARE(b.bytes("db_tvwall.db").isEmpty(), false);
}

void tst_ConfigArchive::wrongPassphraseChangesNothing()
{
    TwoSites sites;
    const QString archive = m_outside.filePath(QStringLiteral("site.cfg"));
    QVERIFY(sites.exportArchive(archive, 0x01, QStringLiteral("right")));
    DataFolderFixture &b = sites.b;
    const QStringList before = b.snapshot();
    {
        ConfigImport import(b.dir.path());
        QString error;
        QVERIFY(import.read(archive, &error));
        // True because the export was given a phrase and so sealed the device password instead of
        // leaving it out.
        QVERIFY(import.needsPassphrase());
        int dropped = 0;
        // A wrong phrase has to stop the import at this step, where replace has not been called
        // and there is nothing to put back.
        QVERIFY(!import.unsealPasswords(QStringLiteral("wrong"), &dropped, &error));
        QCOMPARE(error, QStringLiteral("The passphrase does not open the archive's passwords!"));
    }
    QCOMPARE(b.snapshot(), before);
}

void tst_ConfigArchive::failedReplacePutsOldFilesBack()
{
    TwoSites sites;
    const QString archive = m_outside.filePath(QStringLiteral("site.cfg"));
    QVERIFY(sites.exportArchive(archive, 0xFF, QString()));
    DataFolderFixture &b = sites.b;
    // A journal beside an old store must go back with it.
    QFile journal(b.path("db_tvwall.db-journal"));
    // SQLite takes a file named like the store plus -journal as that store's rollback journal.
    // Beside a new store it would belong to the wrong file, so it has to move together with the
    // old one.
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write("old journal");
    journal.close();
    const QStringList before = b.snapshot();

    {
        ConfigImport import(b.dir.path());
        QString error;
        QVERIFY(import.read(archive, &error));
        int renames = 0;
        import.setRename([&](const QString &from, const QString &to) {
            // Only the sixth call fails; later ones rename again, so the way back is open. The
            // count is checked below, since a replacement with fewer renames would never have met
            // the failure.
            if (++renames == 6) // halfway through the kinds
                return false;
            return QFile::rename(from, to);
        });
        QVERIFY(!import.replace(0xFF, [](int) {}, &error));
        QCOMPARE(error, QStringLiteral("The import failed; the old configuration was put back."));
        QVERIFY(renames >= 6);
    }
    QCOMPARE(b.snapshot(), before);
}

void tst_ConfigArchive::failedExportLeavesNoArchive()
{
    DataFolderFixture a;
    a.makeStores(QStringLiteral("pw1"));
    // A store that cannot be read (a folder in its place).
    QVERIFY(QFile::remove(a.path("db_eventplan.db")));
    // A folder cannot be opened as a file whatever rights the user has, whereas taking away the
    // read permission would not stop a privileged user.
    QVERIFY(QDir().mkdir(a.path("db_eventplan.db")));
    a.enter();
    const QString archive = m_outside.filePath(QStringLiteral("half.cfg"));
    // 0x0B is Devices 0x01, Groups 0x02 and 0x08, the bit that brings in db_eventplan.db.
    const ConfigExport::Result result = ConfigExport::run(a.dir.path(), archive, 0x0B, QString());
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("db_eventplan.db")));
    QVERIFY(!QFileInfo::exists(archive));
    // The pattern also catches half.cfg.part, so a half-written file would be found as well.
    QCOMPARE(QDir(m_outside.path()).entryList({"half*"}, QDir::AllEntries), QStringList());
    QCOMPARE(QDir(a.dir.path()).entryList({"extractdir*"}, QDir::AllEntries), QStringList());
}

void tst_ConfigArchive::storeNeverMadeExportsEmpty()
{
    TwoSites sites;
    sites.a.makeStores(QStringLiteral("pw1"));
    sites.b.makeStores(QStringLiteral("other"));
    QVERIFY(QFile::remove(sites.a.path("db_tvwall.db")));
    sites.a.enter();
    const QString archive = m_outside.filePath(QStringLiteral("walls.cfg"));
    QFile::remove(archive);
    // 0x13 still contains the TvWall bit, and an archive with a bit but no entry is refused on
    // reading. The export therefore has to supply an empty store itself, without making one in the
    // data folder.
    const ConfigExport::Result exported = ConfigExport::run(sites.a.dir.path(), archive, 0x13, QString());
    QVERIFY2(exported.ok, qPrintable(exported.error));
    QVERIFY(!QFileInfo::exists(sites.a.path("db_tvwall.db"))); // the export made nothing at home

    sites.b.enter();
    ConfigImport import(sites.b.dir.path());
    QString error;
    QVERIFY2(import.read(archive, &error), qPrintable(error));
    ConfigStores stores;
    QVERIFY2(import.replace(0x10, [&stores](int kind) { stores.release(kind); }, &error), qPrintable(error));
    // Lets go of the stores, so that the instance call below opens the imported file.
    releaseStores();
    // This comes before the query because it opens the store, and with it the connection named
    // tvwall that the query looks up.
    QVERIFY(TvWallManage::instance());
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    // The query itself must succeed: the imported store has the table, only without rows.
    QVERIFY(q.exec(QStringLiteral("select count(*) from tvwall")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_ConfigArchive::sealedPasswords_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<bool>("secondSalt");
    QTest::addColumn<int>("bound");
    QTest::addColumn<bool>("accepted");
    // bound is the largest number of sealed passwords that will be opened: three devices pass with
    // 3 and are refused with 2. The row with a second salt has a bound of 100, so only the salt
    // can be the cause there.
    QTest::newRow("one salt within the bound") << 3 << false << 3 << true;
    QTest::newRow("a second salt") << 3 << true << 100 << false;
    QTest::newRow("more than the bound") << 3 << false << 2 << false;
}

// The archive's passwords are opened with one key derivation, or refused
// before any when they are not sealed as an export seals them.
void tst_ConfigArchive::sealedPasswords()
{
    QFETCH(int, devices);
    QFETCH(bool, secondSalt);
    QFETCH(int, bound);
    QFETCH(bool, accepted);
    DataFolderFixture a;
    a.enter();
    QVERIFY(ArchiveTestSupport::makeStores(QStringLiteral("pw1"), devices));
    const QString file = a.path(QStringLiteral("sealed.db"));
    const QString other = a.path(QStringLiteral("other.db"));
    QVERIFY(QFile::copy(a.path(QStringLiteral("db_device.db")), file));
    QVERIFY(QFile::copy(a.path(QStringLiteral("db_device.db")), other));
    int leftOut = -1;
    // Both copies are sealed with the same phrase but by separate calls, each of which is expected
    // to use a salt of its own.
    QVERIFY(ArchiveSecrets::sealForArchive(file, QStringLiteral("phrase"), &leftOut));
    QVERIFY(ArchiveSecrets::sealForArchive(other, QStringLiteral("phrase"), &leftOut));
    // Moves the sealed password of device 8 from the other copy into this one. The phrase still
    // fits it, so the refusal has to come from the mixed salts.
    if (secondSalt) {
        StoreConnection conn(QStringLiteral("test_salt"), other);
        QVERIFY(conn.open(other));
        QSqlQuery q(conn.db());
        QVERIFY(q.exec(QStringLiteral("select passwd from DeviceTable where deviceId=8")) && q.next());
        const QString foreign = q.value(0).toString();
        // Qt tells connections apart by name, so two databases open at the same time need two
        // names.
        StoreConnection target(QStringLiteral("test_salt_target"), file);
        QVERIFY(target.open(file));
        QSqlQuery u(target.db());
        u.prepare(QStringLiteral("update DeviceTable set passwd=? where deviceId=8"));
        u.addBindValue(foreign);
        QVERIFY(u.exec());
    }
    // Read after the salt has been changed, so that a refusal can be shown to leave this very file
    // byte for byte as it was.
    const QByteArray before = a.bytes(QStringLiteral("sealed.db"));
    bool wrong = false;
    bool refused = false;
    QCOMPARE(ArchiveSecrets::openFromArchive(file, QStringLiteral("phrase"), &leftOut, &wrong, bound, &refused),
             accepted);
    // wrong is for a phrase that does not fit, refused for passwords that are not tried at all.
    // The phrase is right in every row, so wrong must stay false even on a refusal.
    QVERIFY(!wrong);
    QCOMPARE(refused, !accepted);
    if (!accepted)
        QCOMPARE(a.bytes(QStringLiteral("sealed.db")), before);
}

void tst_ConfigArchive::importedUsersKeepOnlyAccounts()
{
    TwoSites sites;
    const QString archive = m_outside.filePath(QStringLiteral("users.cfg"));
    QVERIFY(sites.exportArchive(archive, 0x80, QString()));
    QCOMPARE(zipNames(archive), (QStringList{"config", "db_log.db"}));
    DataFolderFixture &b = sites.b;
    // Issued while b is the current installation, so the token goes with accounts that the import
    // is about to replace.
    QVERIFY(RememberToken().issue(QStringLiteral("guard"), "hash"));
    ConfigImport import(b.dir.path());
    QString error;
    QVERIFY(import.read(archive, &error));
    ConfigStores stores;
    QVERIFY(import.replace(0x80, [&stores](int kind) { stores.release(kind); }, &error));
    // Takes the same flags as replace and runs once the files are in place; the token has to be
    // gone after it.
    ConfigStores::afterImport(0x80);
    QVERIFY(!RememberToken().exists());
    LogDBInfo *rows = nullptr;
    // Starts at -1, so a query that never sets the count cannot pass for an empty log.
    int count = -1;
    SqlLogDatabase::instance()->queryLogs(LogDBInfo(), &rows, &count);
    SqlLogDatabase::instance()->freeBuffer(rows, count);
    // Accounts and log rows share db_log.db, and makeStores wrote a log row at a. Copying the file
    // whole would have brought that row along.
    QCOMPARE(count, 0);
    QVERIFY(SqlLogDatabase::instance()->verifyLogin(QStringLiteral("boss"), QStringLiteral("pw")));
}

void tst_ConfigArchive::tabBarButtonsFollowTheTab()
{
    DataFolderFixture a;
    a.enter();
    SystemSetupTabWidget page({QStringLiteral("English")});
    // isVisible is true only when the parents are shown as well, so the page must be up before the
    // buttons are asked.
    page.show();
    TabWidget *tabs = page.tabs();
    // Answers by the first of the two buttons it finds, and with false if there is none. The
    // opening check therefore also shows that a button exists.
    const auto buttonsShown = [tabs] {
        for (QPushButton *b : tabs->findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("import") || b->text() == QLatin1String("export"))
                return b->isVisible();
        }
        return false;
    };
    QVERIFY(buttonsShown());
    for (QPushButton *b : tabs->findChildren<QPushButton *>()) {
        if (b->text() == QLatin1String("File Config"))
            b->click();
    }
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!buttonsShown());
    // The way back goes through showBasicConfig instead of a click, so the buttons have to follow
    // a tab changed by code too.
    page.showBasicConfig();
    QVERIFY(buttonsShown());
}

void tst_ConfigArchive::dialogOpensEmptyEachTime()
{
    DataFolderFixture a;
    a.enter();
    SystemSetupTabWidget page({QStringLiteral("English")});
    ExportConfigWidget *dialog = page.archiveDialog();
    QVERIFY(!dialog->isVisible());
    // The second round is the one that matters: the first leaves ticked boxes and a path behind,
    // and they have to be gone when the dialog opens again.
    for (int round = 0; round < 2; ++round) {
        emit page.tabs()->signalExportConfig();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->mode(), int(ExportConfigWidget::ExportMode));
        QCOMPARE(dialog->pathField()->text(), QString());
        QVERIFY(dialog->exportButton()->isVisibleTo(dialog) && !dialog->importButton()->isVisibleTo(dialog));
        for (int k = 0; k < ConfigKinds::Count; ++k)
            QVERIFY(!dialog->kindBox(k)->isChecked() && dialog->kindBox(k)->isEnabled());
        // By the click rules this ticks Devices and Groups too, so the reset has to cover more
        // than the box that was clicked.
        dialog->kindBox(ConfigKinds::TvWall)->click();
        dialog->pathField()->setText(QStringLiteral("x.cfg"));
        dialog->close();
    }
}

void tst_ConfigArchive::dialogFrameAndWhiteBody_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::newRow("export") << true;
    QTest::newRow("import") << false;
}

// Opened as the set-up window opens it, the dialog's frame is the shadow
// picture's to its whole width (5 at the sides, 3 on top, 7 below), and all
// inside it that no widget covers is white.
void tst_ConfigArchive::dialogFrameAndWhiteBody()
{
    QFETCH(bool, exporting);
    // The shadow picture is read from a resource path further down, so the resources are set up
    // first.
    initResources();
    DataFolderFixture a;
    a.enter();
    // The override is 1 only while the page and its dialog are being built.
    WindowTranslucency::setOverride(1);
    SystemSetupTabWidget page({QStringLiteral("English")});
    WindowTranslucency::setOverride(-1);
    if (exporting)
        emit page.tabs()->signalExportConfig();
    else
        emit page.tabs()->signalImportConfig();
    ExportConfigWidget *dialog = page.archiveDialog();
    QCOMPARE(dialog->size(), QSize(500, 400));
    // Left, top, right, bottom. Taken from 500 by 400, they leave a body of 490 by 390 that starts
    // at (5, 3).
    const QMargins borders(5, 3, 5, 7);
    const QString frame = shadowFrameMismatch(dialog, QStringLiteral(":/background/shadow"), borders, QRegion(),
                                              FrameDepth::Whole);
    QVERIFY2(frame.isEmpty(), qPrintable(frame));
    // Child widgets paint their own areas, so these are cut out before the colour is compared.
    const QRegion body = uncoveredByChildren(dialog, dialog->rect().marginsRemoved(borders));
    const QString white = areaColourMismatch(dialog, body, Qt::white);
    QVERIFY2(white.isEmpty(), qPrintable(white));
    dialog->close();
}

void tst_ConfigArchive::dialogExportAndImport()
{
    TwoSites sites;
    DataFolderFixture &a = sites.a;
    DataFolderFixture &b = sites.b;
    a.makeStores(QStringLiteral("pw1"));
    b.makeStores(QStringLiteral("other"));
    // Answers the prompt for the export and the import alike. The bool is not looked at, so both
    // sides use the same phrase.
    ExportConfigWidget::setPassphraseHook([](bool) { return QStringLiteral("phrase"); });

    a.enter();
    const QString archive = m_outside.filePath(QStringLiteral("dialog"));
    {
        ExportConfigWidget dialog;
        dialog.setMode(ExportConfigWidget::ExportMode);
        // Three attempts follow: with no path, with a path but no kind, and with both. takeLast
        // removes each message, so a later check cannot be met by an old one.
        dialog.onSlotExportConfigFunc();
        QCOMPARE(m_messages.takeLast(), QStringLiteral("the path of config file is invalid!"));
        // The name has no suffix and gets .cfg added. The import below passes the name with .cfg
        // and expects it unchanged.
        dialog.choosePath(archive);
        QCOMPARE(dialog.pathField()->text(), archive + QStringLiteral(".cfg"));
        dialog.onSlotExportConfigFunc();
        QCOMPARE(m_messages.takeLast(), QStringLiteral("select the type of export data!"));
        // The click rules tick Devices and Groups along with TvWall, which is why db_device.db
        // ends up in the archive as well.
        dialog.kindBox(ConfigKinds::TvWall)->click();
        dialog.onSlotExportConfigFunc();
        QCOMPARE(m_messages.takeLast(), QStringLiteral("export successfully!"));
    }
    QCOMPARE(zipNames(archive + ".cfg"), (QStringList{"config", "db_device.db", "db_tvwall.db"}));

    b.enter();
    ExportConfigWidget dialog;
    dialog.setMode(ExportConfigWidget::ImportMode);
    // In import mode choosing the path already reads the archive and sets the boxes from its
    // flags. They are 0x13 here, so TvWall is ticked and User, which the archive lacks, cannot be
    // chosen.
    dialog.choosePath(archive + ".cfg");
    QCOMPARE(dialog.pathField()->text(), archive + ".cfg");
    QVERIFY(dialog.kindBox(ConfigKinds::TvWall)->isChecked());
    QVERIFY(!dialog.kindBox(ConfigKinds::User)->isEnabled());
    // Leave the TV walls out: only the devices (without groups) come in.
    dialog.kindBox(ConfigKinds::TvWall)->click();
    // The two clicks take 0x10 and then 0x02 away from 0x13, which leaves Devices, 0x01.
    dialog.kindBox(ConfigKinds::Groups)->click();
    const QByteArray walls = b.bytes("db_tvwall.db");
    m_answer = ZMessageBox::No;
    dialog.onSlotImportConfigFunc();
    QCOMPARE(storedDevicePassword(7), QStringLiteral("other")); // refused: still b's device
    // The password check above opened the device store again, so it is let go before the import
    // replaces its file.
    SqlDeviceDatabase::release();
    m_answer = ZMessageBox::Yes;
    // The spies are made after the refused attempt, so a count of 1 belongs to the accepted import
    // alone.
    QSignalSpy reboot(&dialog, &ExportConfigWidget::restartRequested);
    QSignalSpy importing(&dialog, &ExportConfigWidget::importStarting);
    dialog.onSlotImportConfigFunc();
    QCOMPARE(reboot.count(), 1);
    QCOMPARE(importing.count(), 1);
    QCOMPARE(b.bytes("db_tvwall.db"), walls);
    releaseStores();
    QCOMPARE(storedDevicePassword(7), QStringLiteral("pw1"));
    QMap<int, DeviceGroupRecord> groups;
    SqlDeviceDatabase::instance()->queryGroups(groups);
    // The device file of b was replaced and the groups of a were left out, so neither site's
    // groups may be found.
    QVERIFY(groups.isEmpty());
}

void tst_ConfigArchive::cancelledReadChangesNothing()
{
    TwoSites sites;
    const QString archive = m_outside.filePath(QStringLiteral("site.cfg"));
    QVERIFY(sites.exportArchive(archive, 0x93, QString()));
    const QStringList before = sites.b.snapshot();
    int dialogs = 0;
    // The hook gets the progress dialog while the read is under way and presses its button, as a
    // user would to cancel.
    ArchiveWork::setDialogHook([&](QProgressDialog *progress) {
        ++dialogs;
        QVERIFY(progress->isVisible());
        QPushButton *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
    });
    ExportConfigWidget dialog;
    dialog.setMode(ExportConfigWidget::ImportMode);
    // Choosing the file starts the read, so the cancelling happens inside this call and the hook
    // can be taken away right after it.
    dialog.choosePath(archive);
    ArchiveWork::setDialogHook(nullptr);
    QCOMPARE(dialogs, 1);
    QCOMPARE(m_messages, QStringList{"The import was cancelled."});
    // The path stays empty, so a cancelled archive is not left chosen for an import.
    QCOMPARE(dialog.pathField()->text(), QString());
    QCOMPARE(sites.b.snapshot(), before);
}

// The work waits for the GUI thread to run a queued call: on the GUI thread
// itself it could never see it.
void tst_ConfigArchive::archiveWorkLeavesTheGuiThreadFree()
{
    QSemaphore served;
    QThread *worker = nullptr;
    const bool done = ArchiveWork::run(nullptr, QStringLiteral("work"), [&](const ArchiveWork::Progress &progress) {
        worker = QThread::currentThread();
        // Queued on qApp, the call runs only when the event loop of the GUI thread turns, which
        // has to happen while the work is still waiting.
        QMetaObject::invokeMethod(qApp, [&served] { served.release(); }, Qt::QueuedConnection);
        // Waits up to 30 seconds. With the GUI thread blocked, tryAcquire would give false and the
        // test would fail instead of hanging.
        return progress(50) && served.tryAcquire(1, 30000);
    });
    QVERIFY(done);
    QVERIFY(worker != qApp->thread());
}

QTEST_MAIN(tst_ConfigArchive)
#include "tst_ConfigArchive.moc"
