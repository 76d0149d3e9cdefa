#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TabPushButton;

// The client's own tab container: a row of painted tabs over a page stack,
// with optional "import" and "export" buttons at the right end of the row.
class TabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget *parent = nullptr, bool framed = false);
    ~TabWidget() override;

    int addTab(QWidget *page, const QString &text);
    int addTab(QWidget *page, const QString &text, const QSize &buttonSize);
    void setCurrentIndex(int index);
    // A tab's text and tip (a language change); nothing for an unknown index.
    void setTabText(int index, const QString &text);
    QString tabText(int index) const;
    // -1 while there is no tab.
    int currentIndex() const;
    QWidget *currentWidget() const;
    int count() const { return m_tabs.size(); }
    void showImportExportButtons(bool show);

signals:
    void currentChanged(int);
    void signalImportConfig();
    void signalExportConfig();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTabSelected(int index);

    bool m_framed;
    QList<TabPushButton *> m_tabs;
    TabPushButton *m_current = nullptr;
    TabPushButton *m_previous = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    QHBoxLayout *m_tabRow = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QString m_selectedStyle;
    QString m_unselectedStyle;
    QPixmap m_shadowPixmap;
};
