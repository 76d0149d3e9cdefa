#include "DesignedLooks.h"

#include "LoginWindow.h"
#include "SkinToolButton.h"
#include "TabWidget.h"
#include "TitleTabButton.h"
#include "ZTabTitle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>

using namespace DesignedLooks;

namespace {

// The colour the hint of an empty line edit is painted in: of the pixels
// that change when the hint is taken away, the one farthest from behind.
QRgb hintInk(QLineEdit *edit)
{
    const QString hint = edit->placeholderText();
    const QImage with = edit->grab().toImage();
    edit->setPlaceholderText(QString());
    const QImage without = edit->grab().toImage();
    edit->setPlaceholderText(hint);
    QPair<int, QRgb> farthest(-1, 0);
    RenderedContrast::forEachChanged(with, without, [&](int, QRgb drawn, QRgb behind) {
        farthest = qMax(farthest, qMakePair(distance(drawn, behind), drawn));
    });
    return farthest.second;
}

QString expectHintInk(QLineEdit *edit, const QColor &expected)
{
    if (edit->placeholderText().isEmpty())
        return QStringLiteral("no hint shown");
    const QRgb got = hintInk(edit);
    if (distance(got, expected.rgb()) <= 12)
        return QString();
    return QStringLiteral("hint \"%1\" painted %2, designed %3").arg(edit->placeholderText(), name(got), expected.name());
}

// A 2 px line of the colour across the top of the widget, in its middle.
QString expectTopLine(QWidget *w, const QColor &colour)
{
    const int x = w->width() / 2;
    return faults({expectPainted(w, QPoint(x, 0), colour), expectPainted(w, QPoint(x, 1), colour)});
}

LoginWindow *login(QWidget *w)
{
    auto *dialog = static_cast<LoginWindow *>(w);
    // No blinking cursor in the edits while their texts are read.
    dialog->setFocus();
    dialog->userEdit()->clearFocus();
    dialog->passwordEdit()->clearFocus();
    return dialog;
}

} // namespace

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
    // A tab title strip of two tabs, the first one selected.
    auto twoTitles = [] {
        auto strip = std::make_unique<ZTabTitle>();
        strip->setTabCount(2);
        strip->setTabText(0, QStringLiteral("Guests"));
        strip->setTabText(1, QStringLiteral("Black list"));
        strip->resize(300, 40);
        return std::unique_ptr<QWidget>(std::move(strip));
    };
    auto makeLogin = [] { return std::unique_ptr<QWidget>(new LoginWindow); };
    // The labels' and boxes' style sheets say "gray"; the edits' palette
    // holds Qt's own grey.
    const QColor grey(0x80, 0x80, 0x80);
    const QColor paletteGrey(Qt::gray);
    return {
        {QStringLiteral("tab bar, a tab not selected"), twoTabs,
         [tab](QWidget *w) {
             QWidget *other = tab(w, 1);
             return faults({expectTextInk(other, QColor(0x33, 0x33, 0x33)),
                            expectPainted(other, QPoint(3, 3), QColor(0xec, 0xf5, 0xfb))});
         }},
        {QStringLiteral("tab bar, the selected tab: green text and top line on white"), twoTabs,
         [tab](QWidget *w) {
             QWidget *current = tab(w, 0);
             return faults({expectTextInk(current, QColor(0x32, 0xb3, 0x34)),
                            expectTopLine(current, QColor(0x32, 0xb3, 0x34)),
                            expectPainted(current, QPoint(3, 5), Qt::white)});
         }},
        {QStringLiteral("tab title strip, the selected and an unselected tab"), twoTitles,
         [](QWidget *w) {
             auto *strip = static_cast<ZTabTitle *>(w);
             QWidget *current = strip->tab(0);
             QWidget *other = strip->tab(1);
             return faults({expectTextInk(current, QColor(0x32, 0xb4, 0x31)),
                            expectTopLine(current, QColor(0x32, 0xb4, 0x31)),
                            expectPainted(current, QPoint(3, 5), Qt::white),
                            expectTextInk(other, QColor(0x32, 0x35, 0x35)),
                            expectPainted(other, QPoint(3, 5), QColor(0xf1, 0xf8, 0xfb))});
         }},
        {QStringLiteral("login window, labels and boxes in grey"), makeLogin,
         [grey](QWidget *w) {
             LoginWindow *dialog = login(w);
             QStringList found;
             for (QLabel *label : dialog->findChildren<QLabel *>())
                 found << expectTextInk(label, grey);
             found << expectTextInk(dialog->keepPasswordBox(), grey) << expectTextInk(dialog->autoLoginBox(), grey);
             return faults(found);
         }},
        {QStringLiteral("login window, typed text and the hints in grey"), makeLogin,
         [paletteGrey](QWidget *w) {
             LoginWindow *dialog = login(w);
             const QString userHint = expectHintInk(dialog->userEdit(), paletteGrey);
             const QString passwordHint = expectHintInk(dialog->passwordEdit(), paletteGrey);
             QLineEdit *user = dialog->userEdit();
             user->setPlaceholderText(QString());
             user->setText(QStringLiteral("admin"));
             return faults({userHint, passwordHint, expectTextInk(user, paletteGrey)});
         }},
        {QStringLiteral("home page toolkit button, its label"),
         [] {
             auto button = std::make_unique<SkinToolButton>();
             button->setText(QStringLiteral("User Config"));
             return std::unique_ptr<QWidget>(std::move(button));
         },
         [](QWidget *w) { return expectTextInk(static_cast<SkinToolButton *>(w)->textLabel(), QColor(0x6a, 0x72, 0x72)); }},
        {QStringLiteral("title bar tab, its text"),
         [] {
             auto tabButton = std::make_unique<TitleTabButton>(QStringLiteral(":/toolWidget/home"));
             tabButton->setText(QStringLiteral("Home"));
             tabButton->setSelected(true);
             return std::unique_ptr<QWidget>(std::move(tabButton));
         },
         [](QWidget *w) { return expectTextInk(w, QColor(230, 230, 230)); }},
    };
}
