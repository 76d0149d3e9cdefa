#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>
#include <QMap>
#include <QTableWidget>

#include <functional>

class SpinBox;

// The editor's binding table: one row per monitor window with the names of
// the channels bound to it and its switching interval. The intervals shown
// are the ones the editor stores.
class PlanViewTable : public QTableWidget
{
    Q_OBJECT
public:
    using BindingMap = QMap<int, QList<ChannelBindDBInfo>>;
    // The name of a video channel (device, channel counted from 1).
    using ChannelNamer = std::function<QString(int deviceId, int channel)>;

    explicit PlanViewTable(QWidget *parent = nullptr);

    void setChannelNamer(ChannelNamer namer) { m_namer = std::move(namer); }
    int windowCount() const { return m_windowCount; }
    int currentWindow() const { return m_currentWindow; }
    void setWindowCount(int n);
    // Keeps the map and shows its names (last binding first) and intervals.
    void initTable(const BindingMap &bindings);
    // The kept bindings of one virtual screen only.
    void showScreenBindings(int vscreenId);
    // Rewrites the names of the windows of the map (intervals stay).
    void showBindingNames(const BindingMap &bindings);
    void addBindingText(int window, int deviceId, int channel);
    // 0: every row; otherwise the row of that window.
    void clearBindingText(int window);
    QList<int> getIntervals() const;
    void selectWindowRow(int window);
    void removeDeviceBindings(int deviceId);
    void clearAll();
    QString bindingText(int window) const;
    SpinBox *spinBoxAt(int window) const;
    void translateLanguage();

signals:
    void selectCurIndex(int window);
    // The operator (or a loaded view) set a window's interval.
    void intervalChanged(int window, int seconds);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildRow(int window);
    void fitColumns();
    void setRowText(int window, const QString &text);
    QString namesOf(const QList<ChannelBindDBInfo> &list) const;
    void showKept(const std::function<bool(const ChannelBindDBInfo &)> &keep);
    void cellClickedSlot(int row, int column);
    void selectCurIndexSlot(int window);

    int m_windowCount = 0;
    int m_currentWindow = 1;
    BindingMap m_kept;
    QList<SpinBox *> m_spinBoxes;
    QFont m_font;
    ChannelNamer m_namer;
};
