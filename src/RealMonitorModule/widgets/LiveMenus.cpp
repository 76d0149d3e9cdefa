/*
 * Creates one action per entry of LiveMenuModel, stored under the entry's enum value, and later
 * refreshes those same actions in place. The model decides text, icon and enabled state; this
 * class only copies them over, so a menu shows old values until applyMain() or applyBind() is
 * called.
 */
#include "LiveMenus.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QMenu>

namespace {
const char kMenuSheet[] = "QMenu{background-color:white;border-style:hidden;}"
                          "QMenu::item:selected{background:rgba(100, 100, 100, 150);}"
                          "QMenu::icon:checked{border-style:hidden;background:#d5e0ea;}";

QFont menuFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    return f;
}

void apply(QAction *a, const LiveMenuModel::Item &item)
{
    a->setText(item.text);
    a->setEnabled(item.enabled);
    // The action's data remembers the path of the icon it shows, so an unchanged icon is not built
    // again. An item without a path leaves the present icon in place.
    if (!item.icon.isEmpty() && a->data().toString() != item.icon) {
        a->setIcon(QIcon(item.icon));
        a->setData(item.icon);
    }
}
}

LiveMenus::LiveMenus(QWidget *parent)
{
    // A default model supplies the first captions and icons.
    const LiveMenuModel initial;
    const QFont font = menuFont();

    m_main = new QMenu(parent);
    m_main->setFixedWidth(220);
    m_main->setStyleSheet(QLatin1String(kMenuSheet));
    // The enum order is the menu order, so moving an entry in the enum moves it on screen.
    for (int e = 0; e < LiveMenuModel::EntryCount; ++e) {
        QAction *a = m_main->addAction(QString());
        a->setFont(font);
        apply(a, initial.item(LiveMenuModel::Entry(e)));
        m_actions[e] = a;
        if (e == LiveMenuModel::SwitchStream || e == LiveMenuModel::Talkback)
            m_main->addSeparator();
    }

    m_bindMenu = new QMenu(parent);
    m_bindMenu->setStyleSheet(QLatin1String(kMenuSheet));
    for (int e = 0; e < LiveMenuModel::BindEntryCount; ++e) {
        QAction *a = m_bindMenu->addAction(QString());
        a->setFont(font);
        apply(a, initial.bindItem(LiveMenuModel::BindEntry(e)));
        m_bind[e] = a;
        if (e == LiveMenuModel::BindStopAll)
            m_bindMenu->addSeparator();
    }
}

void LiveMenus::applyMain(const LiveMenuModel &model)
{
    for (int e = 0; e < LiveMenuModel::EntryCount; ++e)
        apply(m_actions[e], model.item(LiveMenuModel::Entry(e)));
}

void LiveMenus::applyBind(const LiveMenuModel &model)
{
    for (int e = 0; e < LiveMenuModel::BindEntryCount; ++e)
        apply(m_bind[e], model.bindItem(LiveMenuModel::BindEntry(e)));
}
