#ifndef TITLEWIDGET_H
#define TITLEWIDGET_H

#include "PageStateModel.h"
#include "TitleTabLayout.h"

#include <QFont>
#include <QVector>
#include <QWidget>

class PushButton;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;
class SkinChooseWidget;
class TitleTabButton;

// The bar across the top of the main window: logo, page tabs and system
// buttons. It only reports what the operator does; the main window switches
// the pages and tells the bar which tabs are open.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    using Page = PageStateModel::Page;

    explicit TitleWidget(QWidget *parent = nullptr);
    ~TitleWidget() override;

    // The page was shown in, or returned into, the main window.
    void openTab(Page page);
    // The page was closed or dragged out.
    void removeTab(Page page);
    void selectHomeTab();
    // Marks one tab selected and every other unselected; emits nothing.
    void selectTab(Page page);

    const QList<int> &openTabs() const { return m_row.tabs(); }
    TitleTabButton *tabButton(Page page) const { return m_tabs.value(page); }
    // The tabs placed on the strip; the others are entries of the add menu.
    QList<int> placedTabs() const { return m_placed; }
    QMenu *overflowMenu() const { return m_menu; }
    QPushButton *addButton() const;
    PushButton *systemButton(const QString &name) const;
    bool isMaximised() const { return m_maximised; }
    bool isTabOverflow() const;
    // Where the user button sits with the system buttons at the right edge,
    // whatever the tab strip currently pushes around.
    int userButtonX() const;
    void refreshTabs();

signals:
    // Every per-page signal below also comes as one of these, for wiring by table.
    void pageTurned(int page);
    void pageClosed(int page);
    void pageDraggedOut(int page);

    void turnHome();
    void turnEmap();
    void turnReal1();
    void turnReal2();
    void turnReal3();
    void turnReal4();
    void turnEventCenter();
    void turnPlayBack();
    void turnEventPro();
    void turnConfigSet();
    void turnResManage();
    void turnUserManage();
    void turnBasicManage();
    void turnSlaveManage();
    void turnVersionManage();
    void turnProfile();
    void turnVistorSys();
    void turnVerifyRealtime();
    void turnVerifySystem();

    void closeReal1();
    void closeReal2();
    void closeReal3();
    void closeReal4();
    void closeEventCenter();
    void closePlayBack();
    void closeEventPro();
    void closeConfigSet();
    void closeResManage();
    void closeUserManage();
    void closeBasicManage();
    void closeSlaveManage();
    void closeVersionManage();
    void closeProfile();
    void closeVistorSys();
    void closeVerifyRealtime();
    void closeVerifySystem();

    void real1Dragout();
    void real2Dragout();
    void real3Dragout();
    void real4Dragout();
    void eventCenterDragout();
    void playBackDragout();
    void eventProDragout();
    void configSetDragout();
    void resManageDragout();
    void userManageDragout();
    void basicManageDragout();
    void slaveManageDragout();
    void versionManageDragout();
    void profileDragout();
    void visitorSysDragout();
    void verifyRealtimeDragout();
    void verifySystemDragout();

    void logout();
    void help();
    void lockScreen();
    void showMinWindow();
    void showFullScreenWindow();
    void showNormalWindow();
    void closeWidget();
    void winFullStatusNow(bool maximised);

public slots:
    void fullScreen();
    void translateLanguage();
    void onSlotClickedChangeSkins();
    void onSlotChangedSkin(bool defaultSkin);
    // A cancel on the set-up pages: each closes only its own page's tab.
    void onBasicSettingsCancelled();
    void onFileSettingsCancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void tabClicked(Page page);
    void tabClosed(Page page);
    void menuChosen(Page page);
    void selectOnly(Page page);
    void emitPageSignal(Page page, const char *kind);
    void applySkinPictures(bool defaultSkin);
    void updateMaximiseButton();
    int logoWidth() const;

    TitleTabLayout m_row;
    QVector<TitleTabButton *> m_tabs;
    QList<int> m_placed;
    QLabel *m_logo = nullptr;
    QHBoxLayout *m_left = nullptr;
    QSpacerItem *m_spacer = nullptr;
    QPushButton *m_add = nullptr;
    QMenu *m_menu = nullptr;
    PushButton *m_skin = nullptr;
    PushButton *m_user = nullptr;
    PushButton *m_lock = nullptr;
    PushButton *m_help = nullptr;
    PushButton *m_min = nullptr;
    PushButton *m_max = nullptr;
    PushButton *m_close = nullptr;
    SkinChooseWidget *m_skinChooser = nullptr;
    QFont m_tabFont;
    bool m_maximised = false;
    bool m_defaultSkin = true;
};

#endif
