#include "DesignedLooks.h"

#include "../../SystemManageModule/FakeSlavePorts.h"
#include "MatchResultWidget.h"
#include "SlaveInfo.h"
#include "SlaveManage.h"
#include "VisitorCtrlBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    return rows;
}
