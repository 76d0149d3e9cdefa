#include "DesignedLooks.h"

#include "TabWidget.h"

#include <QAbstractButton>

using namespace DesignedLooks;

DesignedLookRows shellLooks()
{
    // A tab bar of two tabs, the first one selected.
    auto twoTabs = [] {
        auto tabs = std::make_unique<TabWidget>(nullptr, false);
        tabs->addTab(new QWidget, QStringLiteral("Devices"));
        tabs->addTab(new QWidget, QStringLiteral("Groups"));
        tabs->resize(400, 200);
        return std::unique_ptr<QWidget>(std::move(tabs));
    };
    auto tab = [](QWidget *w, int i) {
        QList<QWidget *> tabs;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->inherits("TabPushButton"))
                tabs << b;
        return tabs.value(i);
    };
    return {
        {QStringLiteral("tab bar, a tab not selected"), twoTabs,
         [tab](QWidget *w) {
             QWidget *other = tab(w, 1);
             return faults({expectTextInk(other, QColor(0x33, 0x33, 0x33)),
                            expectPainted(other, QPoint(3, 3), QColor(0xec, 0xf5, 0xfb))});
         }},
    };
}
