#include "DesignedLooks.h"

#include "../../SystemManageModule/FakeSlavePorts.h"
#include "ClippedTexts.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "NoticeView.h"
#include "SlaveChannel.h"
#include "SlaveInfo.h"
#include "SlaveManage.h"
#include "SlaveSet.h"
#include "SlaveSetChannelTable.h"
#include "Theme.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTranslator>

using namespace DesignedLooks;

namespace {

// The client's texts in a language, installed while it lives.
class InLanguage
{
public:
    explicit InLanguage(const char *language)
    {
        m_loaded = m_translation.load(QStringLiteral("vmsclient_") + QLatin1String(language),
                                      QCoreApplication::applicationDirPath() + QStringLiteral("/language"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translation);
    }
    ~InLanguage()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translation);
    }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translation;
    bool m_loaded = false;
};

// What `make` builds in a language; "translated" tells whether its texts loaded.
template <typename Make>
std::unique_ptr<QWidget> builtIn(const char *language, Make make)
{
    InLanguage texts(language);
    std::unique_ptr<QWidget> built(make());
    built->setProperty("translated", texts.loaded());
    return built;
}

// The sub-station wizard changing a stored sub-station, its manager (over
// fake ports) owned by it.
SlaveSet *modifyWizard()
{
    auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd);
    manager->setEditMode(SlaveManage::AddMode);
    manager->resetEdit();
    SlaveDBInfo s;
    s.ID = manager->maxSlaveId() + 1;
    Utf8Text::copy(s.Name, QStringLiteral("north"));
    Utf8Text::copy(s.IP, QStringLiteral("10.1.1.1"));
    s.Port = 8000;
    Utf8Text::copy(s.UserName, QStringLiteral("admin"));
    manager->setEditSlave(s);
    manager->setEditChannelKeys({10011});
    manager->saveEdit();
    manager->setEditMode(SlaveManage::ModifyMode);
    manager->loadEdit(s.ID);
    auto *wizard = new SlaveSet(manager);
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    manager->setParent(wizard);
    return wizard;
}

// The sub-station wizard adding a sub-station, on its first step, its
// manager owned by it.
SlaveSet *addWizard()
{
    auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd);
    manager->setEditMode(SlaveManage::AddMode);
    manager->resetEdit();
    auto *wizard = new SlaveSet(manager);
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    manager->setParent(wizard);
    return wizard;
}

// Signs the first step in and hands the manager the back end's answer.
void answerSignIn(SlaveSet *wizard, int result)
{
    SlaveInfo *page = wizard->devicePage();
    page->nameEdit()->setText(QStringLiteral("north"));
    page->ipEdit()->setText(QStringLiteral("10.1.1.1"));
    page->portEdit()->setText(QStringLiteral("8000"));
    page->userEdit()->setText(QStringLiteral("admin"));
    page->onSigninClicked();
    auto *manager = wizard->findChild<SlaveManage *>();
    DEVICENOTICE n;
    n.code = LogicCode::LoginDevice;
    n.deviceId = QString::number(manager->maxSlaveId() + 1);
    n.result = result;
    manager->onDeviceNotice(NoticeView(n));
    QCoreApplication::processEvents();
}

const char *const languages[] = {"en", "zh_CN"};

} // namespace

DesignedLookRows adminLooks()
{
    DesignedLookRows rows;
    // The related-channel step of the real wizard: the table's header is
    // white past its last section, with no rows and with one, in every skin
    // the wizard is built under.
    for (int skin = 1; skin <= 4; ++skin) {
        for (const char *language : languages) {
            rows.append({QStringLiteral("sub-station wizard, related-channel step: the header white past its last section (skin %1, %2)")
                             .arg(skin).arg(QLatin1String(language)),
                         [skin, language] {
                             Theme::instance()->setSkin(QStringLiteral(":/skin/skin_%1").arg(skin));
                             return builtIn(language, modifyWizard);
                         },
                         [](QWidget *w) {
                             auto *wizard = static_cast<SlaveSet *>(w);
                             wizard->onNextClicked();
                             SlaveSetChannelTable *box = wizard->channelPage()->channelTable();
                             QHeaderView *header = box->table()->horizontalHeader();
                             QStringList found;
                             if (wizard->step() != SlaveSet::ChannelStep)
                                 found << QStringLiteral("the wizard did not reach the channel step");
                             for (int count : {0, 1}) {
                                 QList<SlaveSetChannelTable::Entry> entries;
                                 for (int i = 1; i <= count; ++i)
                                     entries.append({10000 + 10 * i + 1, QStringLiteral("Gate-%1").arg(i)});
                                 box->setChannels(entries);
                                 QCoreApplication::processEvents();
                                 const int last = header->sectionViewportPosition(header->count() - 1)
                                                  + header->sectionSize(header->count() - 1);
                                 QStringList past;
                                 for (int x = last; x < header->width(); ++x)
                                     past << expectPainted(header, QPoint(x, header->height() / 2), Qt::white);
                                 if (!faults(past).isEmpty())
                                     found << QStringLiteral("%1 rows: %2").arg(count).arg(faults(past));
                             }
                             Theme::instance()->setSkin(Theme::defaultSkinPath());
                             if (!w->property("translated").toBool())
                                 found << QStringLiteral("the translation did not load");
                             return faults(found);
                         }});
        }
    }
    // The first step's captions and its status text keep a space clear of
    // the fields and the button on either side, whatever the answer says.
    for (const char *language : languages) {
        rows.append({QStringLiteral("sub-station wizard, first step: captions and the sign-in status clear on both sides (%1)")
                         .arg(QLatin1String(language)),
                     [language] { return builtIn(language, addWizard); },
                     [language](QWidget *w) {
                         auto *wizard = static_cast<SlaveSet *>(w);
                         QStringList found;
                         // The status texts are translated as they are shown.
                         InLanguage texts(language);
                         // Logged in, the failures of the answer table, and one it does not name.
                         for (int result : {1, -9998, -9997, -9996, -9995, -9994, -1}) {
                             answerSignIn(wizard, result);
                             const QString status = wizard->devicePage()->statusLabel()->text();
                             if (status.isEmpty())
                                 found << QStringLiteral("no status for the answer %1").arg(result);
                             for (const QString &fault : ClippedTexts::crowded(wizard))
                                 found << QStringLiteral("\"%1\": %2").arg(status, fault);
                         }
                         if (!w->property("translated").toBool())
                             found << QStringLiteral("the translation did not load");
                         return faults(found);
                     }});
    }
    return rows;
}
