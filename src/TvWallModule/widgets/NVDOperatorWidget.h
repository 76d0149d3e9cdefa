#pragma once

#include "NvdLinkRecords.h"
#include "NvdNodeInfo.h"

#include <QWidget>

class QPushButton;

// The "Operator" cell of a node row: modify, link and unlink buttons, and
// the node or the searched decoder the row stands for.
class NVDOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    enum Button { Modify, Link, Unlink };

    explicit NVDOperatorWidget(QWidget *parent = nullptr);

    QPushButton *button(Button b) const { return m_buttons[b]; }
    void showButton(Button b);

    NvdOnlineNode &entry() { return m_entry; }
    const NvdOnlineNode &entry() const { return m_entry; }
    NvdNodeInfo &node() { return m_node; }
    const NvdNodeInfo &node() const { return m_node; }
    QString nodeId() const { return m_node.nodeid; }
    void setNodeId(const QString &id) { m_node.nodeid = id; }

signals:
    void signalModify();
    void signalLink();
    void signalUnlink();

private:
    QPushButton *m_buttons[3];
    NvdOnlineNode m_entry;
    NvdNodeInfo m_node;
};
