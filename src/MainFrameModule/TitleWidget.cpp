/*
 * Shows the bar with the logo, a strip of page tabs, a menu for tabs that do not fit, and the
 * system buttons. Each page has one tab button, made in the constructor and kept; m_row alone says
 * which are open and in what order. refreshTabs() rebuilds the strip and the menu from it, so a
 * change to m_row needs that call to become visible. Clicks, closes and drags on tabs end in
 * emitPageSignal(), which leaves the switching of pages to the receivers. openTab(), removeTab()
 * and selectTab() change only the bar and emit no page signal.
 */
#include "TitleWidget.h"

#include "PushButton.h"
#include "SkinChooseWidget.h"
#include "Theme.h"
#include "TitleTabButton.h"
#include "WidgetStyles.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// What a page's tab shows. text is the untranslated source that translateLanguage() looks up;
// menuIcon may be null, which gives a menu entry without an icon.
struct TabInfo {
    const char *text;
    const char *picture;
    const char *menuIcon;
};

// In the order of PageStateModel::Page.
const TabInfo kTabs[PageStateModel::PageCount] = {
    {QT_TRANSLATE_NOOP("TitleWidget", "Home"), ":/toolWidget/home", nullptr},
    {QT_TRANSLATE_NOOP("TitleWidget", "Emap"), ":/toolWidget/emap", nullptr},
    {QT_TRANSLATE_NOOP("TitleWidget", "Monitor1"), ":/toolWidget/yuan-monitor", ":/toolWidget/monitor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Monitor2"), ":/toolWidget/yuan-monitor", ":/toolWidget/monitor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Monitor3"), ":/toolWidget/yuan-monitor", ":/toolWidget/monitor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Monitor4"), ":/toolWidget/yuan-monitor", ":/toolWidget/monitor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Event Center"), ":/toolWidget/yuan-center", ":/toolWidget/center"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Playback"), ":/toolWidget/yuan-playback", ":/toolWidget/playback"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Event Handle"), ":/toolWidget/yuan-eventpro", ":/toolWidget/eventpro"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Plan Config"), ":/toolWidget/yuan-doc", ":/toolWidget/ressetup"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Resource"), ":/toolWidget/yuan-source", ":/toolWidget/resource"},
    {QT_TRANSLATE_NOOP("TitleWidget", "User Config"), ":/toolWidget/yuan-user", ":/toolWidget/yuan_user_hover"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Basic Config"), ":/toolWidget/yuan-setup", ":/toolWidget/setup"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Sub-station"), ":/slave/slave_icon_big", ":/toolWidget/ressetup"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Version"), ":/toolWidget/version", ":/toolWidget/version"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Profile"), ":/toolWidget/yuan_profile", ":/toolWidget/profile"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Vistor"), ":/toolWidget/yuan_visitor", ":/toolWidget/vistor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Face Match"), ":/toolWidget/yuan_visitor", ":/toolWidget/visitor"},
    {QT_TRANSLATE_NOOP("TitleWidget", "Face Search"), ":/toolWidget/yuan_verify", ":/toolWidget/verify"},
};

// The bar's height when the background picture cannot be loaded.
const int kDefaultBarHeight = 98;

QFont tabFont(int pixelSize, int weight)
{
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent), m_row(PageStateModel::Home, PageStateModel::Emap), m_tabs(PageStateModel::PageCount, nullptr)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    const QPixmap background(QStringLiteral(":/background/top_bg_content"));
    setFixedHeight(background.isNull() ? kDefaultBarHeight : background.height());

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("titleLogo"));
    m_logo->setFixedSize(138, 56);
    m_logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A null signal leaves the button unconnected here; the skin and maximise buttons use this, as
    // their clicks go to slots of this class.
    auto makeButton = [this](const char *name, void (TitleWidget::*signal)()) {
        auto *button = new PushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus);
        if (signal)
            connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    m_skin = makeButton("skinButton", nullptr);
    m_user = makeButton("userButton", &TitleWidget::logout);
    m_lock = makeButton("lockButton", &TitleWidget::lockScreen);
    m_help = makeButton("helpButton", &TitleWidget::help);
    m_min = makeButton("minButton", &TitleWidget::showMinWindow);
    m_max = makeButton("maxButton", nullptr);
    m_close = makeButton("closeButton", &TitleWidget::closeWidget);
    connect(m_skin, &QPushButton::clicked, this, &TitleWidget::onSlotClickedChangeSkins);
    connect(m_max, &QPushButton::clicked, this, &TitleWidget::fullScreen);
    // Both buttons pass their events through eventFilter(), which keeps Return and Enter from
    // them.
    m_user->installEventFilter(this);
    m_lock->installEventFilter(this);

    for (int p = 0; p < PageStateModel::PageCount; ++p) {
        const Page page = Page(p);
        auto *tab = new TitleTabButton(QLatin1String(kTabs[p].picture), this);
        tab->setObjectName(PageStateModel::key(page) + QStringLiteral("Tab"));
        m_tabs[p] = tab;
        // The tab emits this on the press, after marking itself selected. It knows no other tab,
        // so tabClicked() clears the rest.
        connect(tab, &QToolButton::clicked, this, [this, page] { tabClicked(page); });
        // Only detachable pages can be closed or dragged out, and they start hidden because only
        // Home and Emap are in m_row at first.
        if (PageStateModel::isDetachable(page)) {
            tab->showCloseButton();
            tab->setDragOutEnabled(true);
            tab->hide();
            connect(tab, &TitleTabButton::closeButtonClicked, this, [this, page] { tabClosed(page); });
            connect(tab, &TitleTabButton::dragOut, this, [this, page] { emitPageSignal(page, "dragout"); });
        }
    }

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addTabButton"));
    m_add->setFixedSize(30, 30);
    m_add->setStyleSheet(QStringLiteral("QPushButton{border:none; image:url(:/toolWidget/add);}"
                                        "QPushButton::menu-indicator{image:none; width:0px;}"));
    m_add->hide();
    m_menu = new QMenu(this);
    // Belongs to this object until refreshTabs() adds it to the strip, and again after it is taken
    // out.
    m_spacer = new QSpacerItem(10, 100, QSizePolicy::Minimum, QSizePolicy::Minimum);

    m_left = new QHBoxLayout;
    m_left->setSpacing(0);
    m_left->setContentsMargins(20, 10, 0, 0);
    m_left->addWidget(m_logo, 0, Qt::AlignTop);
    m_left->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->addStretch();
    for (PushButton *b : {m_skin, m_user, m_lock, m_help, m_min, m_max, m_close})
        buttons->addWidget(b, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(buttons);
    right->addStretch();

    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addLayout(m_left);
    bar->addStretch();
    bar->addLayout(right);
    // The strip adapts to the bar's width; its tabs must never widen the window.
    bar->setSizeConstraint(QLayout::SetNoConstraint);
    // One rather than zero: Qt treats zero as unset, and a parent layout would then go by the size
    // hint, which grows with the tabs.
    setMinimumWidth(1);

    m_skinChooser = new SkinChooseWidget(this);
    m_skinChooser->resize(650, 500);
    m_skinChooser->hide();

    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &TitleWidget::onSlotChangedSkin);

    m_defaultSkin = Theme::instance()->isDefaultSkin();
    applySkinPictures(m_defaultSkin);
    // Texts come before refreshTabs(), which copies a tab's text into its menu entry.
    translateLanguage();
    refreshTabs();
}

void TitleWidget::onBasicSettingsCancelled()
{
    // Emitted in the tab's name, so that cancelling the page takes the same path as a click on its
    // close cross.
    emit m_tabs[PageStateModel::BasicManage]->closeButtonClicked();
}

void TitleWidget::onFileSettingsCancelled()
{
    emit m_tabs[PageStateModel::SlaveManage]->closeButtonClicked();
}

TitleWidget::~TitleWidget()
{
    // The spacer is owned by the strip only while the strip overflows.
    if (m_left->indexOf(m_spacer) < 0)
        delete m_spacer;
}

// Where the user button begins, worked out from minimum widths so that it holds before the layout
// has placed anything, as in the constructor. The skin button is left out because it stands to the
// left: a bar of 1000 pixels with six buttons of 30 gives 820.
int TitleWidget::userButtonX() const
{
    int buttons = 0;
    for (PushButton *b : {m_user, m_lock, m_help, m_min, m_max, m_close})
        buttons += b->minimumWidth();
    return width() - buttons;
}

QPushButton *TitleWidget::addButton() const
{
    return m_add;
}

PushButton *TitleWidget::systemButton(const QString &name) const
{
    // Found by object name, so an unknown name gives null.
    return findChild<PushButton *>(name, Qt::FindDirectChildrenOnly);
}

// Sends two signals for one event: one named after the page, then a general one carrying the page.
// For a key "Abc" the names are turnAbc, closeAbc and abcDragout.
void TitleWidget::emitPageSignal(Page page, const char *kind)
{
    const QString key = PageStateModel::key(page);
    QString name;
    if (qstrcmp(kind, "dragout") == 0) {
        // One page has a fixed prefix here instead of the one derived from its key.
        name = page == PageStateModel::VistorSys ? QStringLiteral("visitorSys") : key.left(1).toLower() + key.mid(1);
        name += QStringLiteral("Dragout");
    } else {
        name = QLatin1String(kind) + key;
    }
    // The signal is looked up by its text at run time. Renaming a signal or a page key still
    // compiles, but the call then finds nothing, so both must change together.
    QMetaObject::invokeMethod(this, name.toLatin1().constData(), Qt::DirectConnection);
    if (qstrcmp(kind, "turn") == 0)
        emit pageTurned(page);
    else if (qstrcmp(kind, "close") == 0)
        emit pageClosed(page);
    else
        emit pageDraggedOut(page);
}

void TitleWidget::selectOnly(Page page)
{
    // Goes through hidden tabs too, so a closed tab does not come back still marked as selected.
    for (int p = 0; p < m_tabs.size(); ++p)
        m_tabs.at(p)->setSelected(p == page);
}

void TitleWidget::tabClicked(Page page)
{
    selectOnly(page);
    emitPageSignal(page, "turn");
}

void TitleWidget::tabClosed(Page page)
{
    // The row and the strip are brought up to date first, so receivers of the close signals find
    // the tab already gone. The selection is not changed here.
    m_row.remove(page);
    refreshTabs();
    emitPageSignal(page, "close");
}

void TitleWidget::menuChosen(Page page)
{
    // The call arrives queued, so the page may have left the row meanwhile; the index is then -1
    // and moveIntoView() changes nothing.
    const int index = m_row.indexOf(page);
    m_row.moveIntoView(index, TitleTabLayout::capacity(userButtonX(), m_tabs.at(PageStateModel::Home)->x()));
    // One turn request: the page is switched to once.
    tabClicked(page);
    // Rebuilt after the signals, so the strip also shows what their receivers did to the row.
    refreshTabs();
}

void TitleWidget::openTab(Page page)
{
    // Home and Emap hold fixed places in the row; a page that is not detachable is neither
    // inserted nor selected here.
    if (!PageStateModel::isDetachable(page))
        return;
    m_row.open(page);
    selectOnly(page);
    refreshTabs();
}

void TitleWidget::removeTab(Page page)
{
    // Nothing is rebuilt when the tab was not open or is a fixed one.
    if (m_row.remove(page))
        refreshTabs();
}

void TitleWidget::selectTab(Page page)
{
    selectOnly(page);
}

void TitleWidget::selectHomeTab()
{
    selectOnly(PageStateModel::Home);
}

int TitleWidget::logoWidth() const
{
    // Asked with false under either skin, so the room counted for tabs does not depend on
    // m_defaultSkin.
    return Theme::instance()->logoPixmap(false).width();
}

bool TitleWidget::isTabOverflow() const
{
    const int available = TitleTabLayout::availableWidth(userButtonX(), m_logo->x(), logoWidth());
    return TitleTabLayout::isOverflow(available, m_row.count());
}

void TitleWidget::refreshTabs()
{
    // The strip is emptied completely before it is filled again. The layout only lets go of the
    // items, it deletes none, so the same buttons and spacer can be added back.
    m_add->hide();
    m_left->removeWidget(m_add);
    m_left->removeItem(m_spacer);
    // All tabs are taken out, not just those in the row, so that the tab of a page just closed
    // disappears.
    for (TitleTabButton *tab : qAsConst(m_tabs)) {
        m_left->removeWidget(tab);
        tab->hide();
    }
    m_add->setMenu(nullptr);
    // Clearing deletes the old entries, which the menu owns.
    m_menu->clear();
    for (int key : m_row.tabs())
        m_tabs.at(key)->setFixedSize(TitleTabLayout::TabWidth, TitleTabLayout::TabHeight);

    const int available = TitleTabLayout::availableWidth(userButtonX(), m_logo->x(), logoWidth());
    // With 500 pixels and 7 open tabs, 4 are placed and 3 go to the menu; maximised, 2 are placed
    // and 5 go to the menu.
    const int count = TitleTabLayout::placedCount(available, m_row.count(), m_maximised);
    m_placed = m_row.tabs().mid(0, count);

    m_tabFont = tabFont(14, QFont::Bold);
    for (int key : qAsConst(m_placed)) {
        TitleTabButton *tab = m_tabs.at(key);
        tab->setFont(m_tabFont);
        m_left->addWidget(tab);
        tab->show();
    }
    // Everything fits: the add button stays hidden and without a menu.
    if (count == m_row.count())
        return;

    // From here the layout owns the spacer, which is what the destructor tests for.
    m_left->addItem(m_spacer);
    m_left->addWidget(m_add);
    m_add->show();
    m_tabFont = tabFont(12, QFont::Normal);
    for (int i = count; i < m_row.count(); ++i) {
        const Page page = Page(m_row.tabs().at(i));
        TitleTabButton *tab = m_tabs.at(page);
        // The tab left out gets the small font along with its entry; the next rebuild that places
        // it sets the bold one again.
        tab->setFont(m_tabFont);
        const char *icon = kTabs[page].menuIcon;
        QAction *action = m_menu->addAction(QIcon(icon ? QString::fromLatin1(icon) : QString()), tab->text());
        action->setFont(m_tabFont);
        // Queued: the strip is rebuilt, and this action deleted, by the handling.
        connect(action, &QAction::triggered, this, [this, page] { menuChosen(page); }, Qt::QueuedConnection);
    }
    m_add->setMenu(m_menu);
}

void TitleWidget::fullScreen()
{
    // m_maximised is the bar's own record: it picks the request to send, then flips, and
    // winFullStatusNow carries the new value.
    if (!m_maximised)
        emit showFullScreenWindow();
    else
        emit showNormalWindow();
    m_maximised = !m_maximised;
    updateMaximiseButton();
    emit winFullStatusNow(m_maximised);
}

void TitleWidget::updateMaximiseButton()
{
    const QString folder = m_defaultSkin ? QStringLiteral(":/sysButton/") : QStringLiteral(":/skin_sysButton/");
    m_max->setPicName(folder + (m_maximised ? QStringLiteral("restore") : QStringLiteral("max")));
    m_max->setToolTip(m_maximised ? tr("Restore") : tr("maximize"));
}

void TitleWidget::applySkinPictures(bool defaultSkin)
{
    // Set before anything else, because updateMaximiseButton() below picks its picture folder by
    // it.
    m_defaultSkin = defaultSkin;
    // The logo keeps its proportions: a larger one is shrunk into the box,
    // a smaller one is not blown up.
    QPixmap logo = Theme::instance()->logoPixmap(defaultSkin);
    // A logo of 276 by 56 in the box of 138 by 56 becomes 138 by 28.
    if (logo.width() > m_logo->width() || logo.height() > m_logo->height())
        logo = logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logo->setPixmap(logo);
    const QString folder = defaultSkin ? QStringLiteral(":/sysButton/") : QStringLiteral(":/skin_sysButton/");
    m_skin->setPicName(folder + QStringLiteral("skin"));
    m_user->setPicName(folder + QStringLiteral("user"));
    m_lock->setPicName(folder + QStringLiteral("lock"));
    m_help->setPicName(folder + QStringLiteral("help"));
    m_min->setPicName(folder + QStringLiteral("min"));
    // The close button has the same picture under both kinds of skin.
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    updateMaximiseButton();
    update();
}

void TitleWidget::onSlotChangedSkin(bool defaultSkin)
{
    applySkinPictures(defaultSkin);
}

void TitleWidget::onSlotClickedChangeSkins()
{
    // The chooser is made once and reused, so its marked skin is brought up to date before it is
    // shown. raise() brings it forward if it was already open.
    m_skinChooser->onSlotSelCurentSkinStatus();
    m_skinChooser->show();
    m_skinChooser->raise();
}

void TitleWidget::translateLanguage()
{
    // The table's texts were only marked for translation; the lookup happens here, so calling this
    // again after a language change renames the tabs.
    for (int p = 0; p < m_tabs.size(); ++p)
        m_tabs.at(p)->setText(tr(kTabs[p].text));
    m_skin->setToolTip(tr("change skin"));
    m_user->setToolTip(tr("change user"));
    m_lock->setToolTip(tr("lock screen"));
    m_help->setToolTip(tr("help"));
    m_min->setToolTip(tr("minimize"));
    m_close->setToolTip(tr("close"));
    m_max->setToolTip(m_maximised ? tr("Restore") : tr("maximize"));
}

void TitleWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (!Theme::instance()->isDefaultSkin()) {
        // The logo, tab texts and system buttons are light: a dark veil over
        // the skin picture keeps them readable on any picture.
        painter.fillRect(rect(), WidgetStyles::skinVeil());
        return;
    }
    // The pen has the fill's colour, so no outline shows around the bar.
    painter.setPen(Theme::instance()->themeColor());
    painter.setBrush(Theme::instance()->themeColor());
    painter.drawRect(rect());
}

void TitleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can move tabs between the strip and the menu.
    refreshTabs();
}

bool TitleWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the key before the button sees it, so neither key can trigger a logout
    // or a lock; other events pass on.
    if ((watched == m_user || watched == m_lock) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted without a look at the data, since a dragged tab carries none; otherwise the pointer
    // would show the bar as a forbidden place.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
