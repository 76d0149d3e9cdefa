#include "DesignedLooks.h"

#include "LoopWaitBox.h"
#include "RightConfigWidget.h"
#include "TabMenuWidget.h"

#include <QLabel>
#include <QPushButton>

using namespace DesignedLooks;

namespace {

// The compare configuration's child that shows this tool tip or text.
template <class T>
T *childNamed(QWidget *w, const QString &tipOrText)
{
    for (T *c : w->findChildren<T *>()) {
        if (c->toolTip() == tipOrText || c->property("text").toString() == tipOrText)
            return c;
    }
    return nullptr;
}

} // namespace

DesignedLookRows faceLooks()
{
    auto configuration = [] {
        auto page = std::make_unique<RightConfigWidget>();
        page->resize(900, 500);
        return std::unique_ptr<QWidget>(std::move(page));
    };
    // A server menu of two entries, the first one current.
    auto serverMenu = [] {
        auto menu = std::make_unique<TabMenuWidget>(nullptr, TabMenuWidget::Column);
        menu->addItem(QStringLiteral("Face A"), QVariant());
        menu->addItem(QStringLiteral("Face B"), QVariant());
        menu->resize(130, 200);
        return std::unique_ptr<QWidget>(std::move(menu));
    };
    auto entry = [](QWidget *menu, int i) { return menu->findChildren<QPushButton *>().value(i); };
    return {
        {QStringLiteral("compare configuration, the libraries hint in red"), configuration,
         [](QWidget *w) {
             QLabel *hint = childNamed<QLabel>(w, QStringLiteral("(config the libraries,please!)"));
             if (!hint)
                 return QStringLiteral("no hint");
             return expectTextInk(hint, QColor(0xff, 0x00, 0x00));
         }},
        // The arrows' own pictures: an arrow in the accent blue on white.
        {QStringLiteral("compare configuration, the Add and Del arrows"), configuration,
         [](QWidget *w) {
             QPushButton *add = childNamed<QPushButton>(w, QStringLiteral("Add"));
             QPushButton *del = childNamed<QPushButton>(w, QStringLiteral("Del"));
             if (!add || !del)
                 return QStringLiteral("no arrows");
             return faults({add->size() == QSize(25, 20) ? QString() : QStringLiteral("Add not 25 x 20"),
                            expectPainted(add, QPoint(9, 10), QColor(0x2f, 0x7f, 0xd0)),
                            expectPainted(add, QPoint(9, 5), Qt::white),
                            expectPainted(del, QPoint(16, 10), QColor(0x2f, 0x7f, 0xd0)),
                            expectPainted(del, QPoint(16, 5), Qt::white)});
         }},
        {QStringLiteral("server menu, the current entry"), serverMenu,
         [entry](QWidget *w) {
             QPushButton *current = entry(w, 0);
             return faults({expectPainted(current, QPoint(3, 3), QColor(0xcc, 0xe9, 0xf9)),
                            expectTextInk(current, QColor(0x44, 0x44, 0x44))});
         }},
        {QStringLiteral("server menu, another entry"), serverMenu,
         [entry](QWidget *w) {
             QPushButton *other = entry(w, 1);
             return faults({expectPainted(other, QPoint(3, 3), QColor(0xec, 0xf5, 0xfc)),
                            expectTextInk(other, QColor(0x33, 0x33, 0x33))});
         }},
        // The search tabs' size; what the window manager gets is its opacity.
        {QStringLiteral("face search wait box"),
         [] {
             auto box = std::make_unique<LoopWaitBox>(nullptr, QSizePolicy::Ignored);
             box->resize(200, 200);
             return std::unique_ptr<QWidget>(std::move(box));
         },
         [](QWidget *w) {
             auto *box = static_cast<LoopWaitBox *>(w);
             return faults({qFuzzyCompare(box->windowOpacity(), 0.8) ? QString() : QStringLiteral("opacity not 0.8"),
                            expectPainted(box, QPoint(2, 2), QColor(55, 135, 215)),
                            expectPainted(box, QPoint(197, 197), QColor(55, 135, 215)),
                            box->label()->geometry() == box->rect() ? QString() : QStringLiteral("label not the whole box")});
         }},
    };
}
