#pragma once

#include "DeviceTree.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QVBoxLayout;
class SearchButton;

// A search line over a DeviceTree; pages talk only to this wrapper, which
// forwards the tree's operations and passes its signals on unchanged.
class CSearchTree : public QWidget
{
    Q_OBJECT

public:
    explicit CSearchTree(QWidget *parent = nullptr);
    ~CSearchTree() override;

    void setCheckOptions(bool checkable, bool syncChecks);
    void setDragEnabled(bool enabled);
    template <class Record>
    void getCheckedChannels(QList<Record> &list, bool skipDuplicates) const
    {
        m_tree->getCheckedChannels(list, skipDuplicates);
    }
    void setChannelChecked(int deviceId, int channel, int nodeType, bool checked);
    void setCurrentChannel(int groupId, int deviceId, int channel, int nodeType);
    void setTreeType(int type);

    DeviceTree *tree() const { return m_tree; }
    QLineEdit *searchLine() const { return m_searchLine; }
    SearchButton *searchButton() const { return m_button; }

    // How the wrapper tells the operator that the search key is empty; the
    // program routes it to its message box. The default is a non-blocking box.
    using MessageHook = std::function<void(QWidget *parent, const QString &text)>;
    static void setMessageHook(MessageHook hook);

signals:
    void signalItemSeleted(TreeNodeData stData);
    void signalItemChecked(QList<TreeNodeData> listData);
    void signalContextMenuReq(TreeNodeData stData);
    void signalLeftDoubleClick(TreeNodeData stData);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

private slots:
    void searchSlot(bool flag);

private:
    DeviceTree *m_tree = nullptr;
    QVBoxLayout *m_layout = nullptr;
    SearchButton *m_button = nullptr;
    QLineEdit *m_searchLine = nullptr;
};
