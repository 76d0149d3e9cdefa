#include "DesignedLooks.h"

#include "../../SystemManageModule/FakeSlavePorts.h"
#include "ClippedTexts.h"
#include "CustomSplitWidget.h"
#include "GuestEditWindow.h"
#include "MatchResultWidget.h"
#include "PersonalInfoWidget.h"
#include "SlaveInfo.h"
#include "SlaveManage.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveSetChannelTable.h"
#include "SlaveSetUser.h"
#include "Utf8Text.h"
#include "VerifyPicCompareWidget.h"
#include "VisitorCtrlBar.h"
#include "VisitorLogingQueryWidget.h"
#include "VisitorRegisterWidget.h"
#include "VisitorSystemWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace DesignedLooks;

namespace {

QLabel *passTip(QWidget *w)
{
    return static_cast<MatchResultWidget *>(w)->passTipLabel();
}

// The sub-station wizard's device page, with the manager it reads, in one holder.
std::unique_ptr<QWidget> devicePage()
{
    auto holder = std::make_unique<QWidget>();
    auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd, holder.get());
    manager->setEditMode(SlaveManage::AddMode);
    manager->resetEdit();
    auto *page = new SlaveInfo(manager, holder.get());
    (new QVBoxLayout(holder.get()))->addWidget(page);
    holder->resize(560, 300);
    return holder;
}

// The sub-station wizard's related channels: twenty, more than the table shows.
std::unique_ptr<QWidget> relatedChannels()
{
    auto table = std::make_unique<SlaveSetChannelTable>();
    QList<SlaveSetChannelTable::Entry> entries;
    for (int i = 1; i <= 20; ++i)
        entries.append({i, QStringLiteral("Gate-%1").arg(i)});
    table->setChannels(entries);
    table->resize(240, 330);
    return std::unique_ptr<QWidget>(std::move(table));
}

// A row of the table, at its left end, in the table's own coordinates.
QPoint rowStart(QTableWidget *table, int row)
{
    return table->viewport()->mapTo(table, QPoint(0, table->rowViewportPosition(row) + 4));
}

// The sub-station user editor, with the manager it reads, in one holder.
std::unique_ptr<QWidget> userEditor()
{
    auto holder = std::make_unique<QWidget>();
    auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd, holder.get());
    auto *editor = new SlaveSetAddUserWidget(manager, SlaveUserDBInfo(), holder.get());
    editor->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(holder.get()))->addWidget(editor);
    holder->resize(420, 360);
    return holder;
}

// The ink of a tree item's text: the changed pixel farthest from what lies
// behind it when the text is taken away.
QRgb itemInk(QTreeWidget *tree, QTreeWidgetItem *item)
{
    const QString text = item->text(0);
    const QImage with = tree->grab().toImage();
    item->setText(0, QString());
    const QImage without = tree->grab().toImage();
    item->setText(0, text);
    return inkOfChange(with, without);
}

// The application's font set to another while an object lives, then back.
class ApplicationFontWhileAlive : public QObject
{
public:
    explicit ApplicationFontWhileAlive(const QFont &font) : m_was(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~ApplicationFontWhileAlive() override { QApplication::setFont(m_was); }

private:
    QFont m_was;
};

} // namespace

DesignedLookRows visitorAndAdminLooks()
{
    DesignedLookRows rows;
    // Every verdict of the visitor desk reads in the one green on its light band, "BLACK!" too.
    for (const char *verdict : {"Audit through, please release!", "BLACK!", "No record was found!",
                                "No pass,please manually release!"}) {
        const QString text = QString::fromLatin1(verdict);
        rows.append({QStringLiteral("visitor desk pass tip \"%1\"").arg(text),
                     [text] {
                         auto panel = std::make_unique<MatchResultWidget>(0);
                         panel->resize(1000, 600);
                         panel->setPassTip(text);
                         return std::unique_ptr<QWidget>(std::move(panel));
                     },
                     [](QWidget *w) {
                         QLabel *tip = passTip(w);
                         return faults({expectTextInk(tip, QColor(0, 128, 0)),
                                        expectPainted(tip, QPoint(3, 3), QColor(0xed, 0xf1, 0xf7))});
                     }});
    }
    rows.append({QStringLiteral("visitor desk pass tip at 30 px"),
                 [] {
                     auto panel = std::make_unique<MatchResultWidget>(0);
                     panel->resize(1000, 600);
                     panel->setPassTip(QStringLiteral("No record was found!"));
                     return std::unique_ptr<QWidget>(std::move(panel));
                 },
                 [](QWidget *w) {
                     QFont designed(QStringLiteral("Arial"));
                     designed.setPixelSize(30);
                     return expectTextFont(passTip(w), designed);
                 }});
    rows.append({QStringLiteral("visitor desk tab bar, the selected and the other tab"),
                 [] {
                     auto bar = std::make_unique<VisitorCtrlBar>();
                     bar->resize(400, 35);
                     return std::unique_ptr<QWidget>(std::move(bar));
                 },
                 [](QWidget *w) {
                     auto *bar = static_cast<VisitorCtrlBar *>(w);
                     return faults({expectTextInk(bar->registerButton(), QColor(0x32, 0xb4, 0x31)),
                                    expectPainted(bar->registerButton(), QPoint(60, 0), QColor(0x32, 0xb4, 0x31)),
                                    expectPainted(bar->registerButton(), QPoint(3, 20), Qt::white),
                                    expectTextInk(bar->recordButton(), QColor(0x32, 0x35, 0x35)),
                                    expectPainted(bar->recordButton(), QPoint(3, 10), QColor(0xf1, 0xf8, 0xfb))});
                 }});
    rows.append({QStringLiteral("sub-station wizard, the IP field's mask"), devicePage, [](QWidget *w) {
                     QLineEdit *ip = w->findChild<SlaveInfo *>()->ipEdit();
                     ip->setText(QStringLiteral("192.168.1.10"));
                     const QString shown = ip->displayText();
                     return faults({ip->inputMask() == QLatin1String("000.000.000.000")
                                        ? QString()
                                        : QStringLiteral("mask \"%1\"").arg(ip->inputMask()),
                                    shown == QLatin1String("192.168.1  .10 ")
                                        ? QString()
                                        : QStringLiteral("shows \"%1\"").arg(shown)});
                 }});
    rows.append({QStringLiteral("sub-station wizard, a click into the empty IP field types from its start"),
                 devicePage, [](QWidget *w) {
                     QLineEdit *ip = w->findChild<SlaveInfo *>()->ipEdit();
                     QTest::mouseClick(ip, Qt::LeftButton, Qt::NoModifier, QPoint(ip->width() - 8, ip->height() / 2));
                     QTest::keyClicks(ip, QStringLiteral("192168001010"));
                     return ip->text() == QLatin1String("192.168.001.010")
                                ? QString()
                                : QStringLiteral("typed digits make \"%1\"").arg(ip->displayText());
                 }});
    rows.append({QStringLiteral("sub-station wizard, related channels in the list style"), relatedChannels,
                 [](QWidget *w) {
                     QTableWidget *table = static_cast<SlaveSetChannelTable *>(w)->table();
                     table->selectRow(2);
                     QScrollBar *bar = table->verticalScrollBar();
                     const QPoint barAt = bar->mapTo(table, QPoint(0, 0));
                     const QColor white(Qt::white);
                     return faults({bar->isVisible() ? QString() : QStringLiteral("no scroll bar"),
                                    bar->width() == 12 ? QString()
                                                       : QStringLiteral("scroll bar %1 wide").arg(bar->width()),
                                    expectPainted(table, rowStart(table, 0), white),
                                    expectPainted(table, rowStart(table, 1), QColor(0xed, 0xf0, 0xf7)),
                                    expectPainted(table, rowStart(table, 2), QColor(0x22, 0x88, 0x33)),
                                    expectPainted(table, barAt + QPoint(6, 12), QColor(0xcd, 0xcd, 0xcd)),
                                    expectPainted(table, barAt + QPoint(6, bar->height() - 3), white)});
                 }});
    // The editor shows the rights read-only: every item disabled, in the
    // disabled grey, darkened from #cccccc (1.6:1 on white) to #b7b7b7 (2:1).
    rows.append({QStringLiteral("sub-station user editor, the rights tree"), userEditor, [](QWidget *w) {
                     QTreeWidget *tree = w->findChild<SlaveSetAddUserWidget *>()->rightTree();
                     QTreeWidgetItem *preview = tree->topLevelItem(0)->child(0);
                     const QRect row = tree->visualItemRect(preview);
                     const QRgb ink = itemInk(tree, preview);
                     return faults({expectPainted(tree->viewport(), QPoint(row.right() - 2, row.center().y()), Qt::white),
                                    distance(ink, QColor(0xb7, 0xb7, 0xb7).rgb()) <= 12
                                        ? QString()
                                        : QStringLiteral("text painted %1, designed #b7b7b7").arg(name(ink))});
                 }});
    // The header is white to the table's right edge, past its last section,
    // with and without the scroll bar.
    rows.append({QStringLiteral("sub-station wizard, related channels: the header white to its right end"),
                 [] { return std::unique_ptr<QWidget>(new SlaveSetChannelTable); },
                 [](QWidget *w) {
                     auto *box = static_cast<SlaveSetChannelTable *>(w);
                     QTableWidget *table = box->table();
                     QStringList found;
                     for (int rows : {0, 20}) {
                         QList<SlaveSetChannelTable::Entry> entries;
                         for (int i = 1; i <= rows; ++i)
                             entries.append({i, QStringLiteral("Gate-%1").arg(i)});
                         box->setChannels(entries);
                         QCoreApplication::processEvents();
                         const int y = table->horizontalHeader()->height() / 2;
                         for (int x = table->width() - 14; x < table->width(); ++x)
                             found << expectPainted(table, QPoint(x, y), Qt::white);
                     }
                     return faults(found);
                 }});
    // Captions end a clear gap before the field that follows them, in both
    // languages: "Organization:" never runs into "Please Select".
    const QVector<QPair<QString, std::function<QWidget *()>>> captioned{
        {QStringLiteral("person editor"),
         [] {
             // The editor reads its organisations from the visitor store, kept out of the test's folder.
             auto *editor = builtInScratchFolder([] { return new GuestEditWindow(nullptr); });
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return editor;
         }},
        {QStringLiteral("custom split editor"), [] { return new CustomSplitWidget(nullptr); }},
        {QStringLiteral("face search by picture"), [] {
             auto *tab = new VerifyPicCompareWidget;
             tab->resize(900, 600);
             return tab;
         }}};
    // In the application's font and in the wider DejaVu Sans a system
    // without that font's substitute gives, where captions outgrow their
    // designed widths.
    for (const auto &dialog : captioned) {
        for (const char *family : {"", "DejaVu Sans"}) {
            for (const char *language : {"en", "zh_CN"}) {
                const std::function<QWidget *()> make = dialog.second;
                const QString inFont = *family ? QStringLiteral(", %1").arg(QLatin1String(family)) : QString();
                rows.append({QStringLiteral("%1, every caption clear of its fields on both sides (%2%3)")
                                 .arg(dialog.first, QLatin1String(language), inFont),
                             [make, language, family] {
                                 QTranslator translation;
                                 if (!translation.load(QStringLiteral("vmsclient_") + QLatin1String(language),
                                                       QCoreApplication::applicationDirPath() + QStringLiteral("/language")))
                                     return std::unique_ptr<QWidget>(new QLabel(QStringLiteral("no translation")));
                                 QFont font = QApplication::font();
                                 if (*family)
                                     font.setFamily(QString::fromLatin1(family));
                                 // Built and measured in that font.
                                 auto *fontKept = new ApplicationFontWhileAlive(font);
                                 QCoreApplication::installTranslator(&translation);
                                 std::unique_ptr<QWidget> w(make());
                                 QCoreApplication::removeTranslator(&translation);
                                 fontKept->setParent(w.get());
                                 w->setObjectName(QStringLiteral("translated"));
                                 return w;
                             },
                             [](QWidget *w) {
                                 if (w->objectName() != QLatin1String("translated"))
                                     return QStringLiteral("the translation did not load");
                                 // Each entry of a list chosen in turn: the longest
                                 // one needs its room without crowding the caption.
                                 QStringList found = ClippedTexts::crowded(w);
                                 for (QComboBox *list : w->findChildren<QComboBox *>()) {
                                     const int was = list->currentIndex();
                                     for (int i = 0; i < list->count(); ++i) {
                                         list->setCurrentIndex(i);
                                         found << ClippedTexts::clipped(list);
                                     }
                                     list->setCurrentIndex(was);
                                 }
                                 found.removeDuplicates();
                                 return faults(found);
                             }});
            }
        }
    }
    return rows;
}

namespace {

// The visitor window (desk and visit log) as the main window places it.
std::unique_ptr<QWidget> placedDesk(const QSize &size)
{
    // The desk's stores open their files in the working folder.
    return placedPage(builtInScratchFolder([] { return new VisitorSystemWidget; }), size);
}

} // namespace

// The visitor desk as the main window places it at its default 1220 x 768:
// the match result's memo box lies whole inside its panels.
DesignedLookRows visitorDeskRoomLooks()
{
    return {
        {QStringLiteral("visitor desk at 1220 x 670, the memo box inside its panels"),
         [] { return placedDesk(QSize(1220, 670)); },
         [](QWidget *w) {
             QWidget *match = w->findChild<VisitorSystemWidget *>()->registerPage()->matchPanel();
             auto *memo = match->findChild<QTextEdit *>();
             return memo ? expectReachable(memo) : QStringLiteral("no memo box");
         }},
    };
}

// In a 1024 x 768 window the visitor pages are narrower than their designed
// panels and fields: what they hold is reachable whole, nothing is squeezed.
// In the default 1220 x 768 window all fits and no scroll bar shows.
DesignedLookRows visitorNarrowWindowLooks()
{
    DesignedLookRows rows{
        {QStringLiteral("visitor desk at 1220 x 670 (a 1220 x 768 window), all in sight without a scroll bar"),
         [] { return placedDesk(QSize(1220, 670)); },
         [](QWidget *w) { return expectNoPageScrollBar(w->findChild<VisitorSystemWidget *>()->registerPage()); }},
        {QStringLiteral("visitor desk at 1014 x 670 (a 1024 x 768 window), the match result's texts and boxes reachable whole"),
         [] { return placedDesk(QSize(1014, 670)); },
         [](QWidget *w) {
             MatchResultWidget *match = w->findChild<VisitorSystemWidget *>()->registerPage()->matchPanel();
             QStringList found;
             QList<QWidget *> shown{static_cast<QWidget *>(match->info()), match->passTipLabel()};
             for (QWidget *inInfo : match->info()->findChildren<QWidget *>())
                 shown << inInfo;
             for (QWidget *part : shown) {
                 if (part->isVisible())
                     found << expectReachable(part);
             }
             return faults(found);
         }},
    };
    // The time fields in the application's font and in the wider one a
    // system without that font's substitute gives (fontconfig's DejaVu Sans,
    // whose digits are some 15 % wider): in a 1024 x 768 window the filter
    // row is short of room, and a field squeezed below its value's width cut
    // the last digits of the time.
    for (const char *family : {"", "DejaVu Sans"}) {
        const QString fontName = *family ? QString::fromLatin1(family) : QStringLiteral("the application's font");
        rows.append({QStringLiteral("visit log at 1014 x 670 (a 1024 x 768 window) in %1, the time fields show their whole value")
                          .arg(fontName),
                     [family] {
                         QFont font = QApplication::font();
                         if (*family)
                             font.setFamily(QString::fromLatin1(family));
                         // The page is built and measured in that font.
                         auto *inFont = new ApplicationFontWhileAlive(font);
                         auto page = placedDesk(QSize(1014, 670));
                         inFont->setParent(page.get());
                         page->findChild<VisitorSystemWidget *>()->showRecordInOutPageSlot();
                         return page;
                     },
                     [](QWidget *w) {
                         VisitorLogingQueryWidget *log = w->findChild<VisitorSystemWidget *>()->logPage();
                         QStringList found;
                         for (QDateTimeEdit *field : {log->startEdit(), log->stopEdit()}) {
                             int room = -1;
                             int need = 0;
                             ClippedTexts::spinFit(field->findChild<QLineEdit *>(), &room, &need);
                             if (room < 0 || need > room + ClippedTexts::Slack)
                                 found << QStringLiteral("\"%1\" needs %2 px in %3, its field %4 wide gives %5")
                                              .arg(field->text()).arg(need).arg(QFontInfo(field->font()).family())
                                              .arg(field->width()).arg(room);
                         }
                         return faults(found);
                     }});
    }
    return rows;
}

// The sub-station wizard's users step: each row's operate buttons lie whole
// beside the scroll bar, with a few users and with more than the table shows.
DesignedLookRows subStationUserLooks()
{
    DesignedLookRows rows;
    for (int users : {1, 10}) {
        rows.append({QStringLiteral("sub-station wizard, %1 users: the operate buttons whole").arg(users),
                     [users] {
                         auto holder = std::make_unique<QWidget>();
                         auto *manager = new SlaveManage(new FakeSlaveStore, new FakeSlaveBackEnd, holder.get());
                         manager->setEditMode(SlaveManage::ModifyMode);
                         for (int i = 1; i <= users; ++i) {
                             SlaveUserDBInfo user;
                             user.ID = i;
                             Utf8Text::copy(user.Name, QStringLiteral("user-%1").arg(i));
                             manager->appendEditUser(user);
                         }
                         (new QVBoxLayout(holder.get()))->addWidget(new SlaveSetUser(manager, holder.get()));
                         holder->resize(600, 320);
                         return holder;
                     },
                     [](QWidget *w) {
                         QTableWidget *table = w->findChild<SlaveSetUser *>()->table();
                         QWidget *operate = table->cellWidget(0, 3);
                         const int right = operate ? operate->mapTo(table, QPoint(operate->width(), 0)).x() : 0;
                         const int room = table->viewport()->mapTo(table, QPoint(table->viewport()->width(), 0)).x();
                         if (right > room)
                             return QStringLiteral("operate buttons end at %1, the rows at %2").arg(right).arg(room);
                         return QString();
                     }});
    }
    return rows;
}
