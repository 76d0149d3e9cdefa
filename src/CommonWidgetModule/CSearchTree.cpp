/*
 * Filters a device tree by the text of the line above it. The button's click arrives in
 * searchSlot: true filters by the typed key, false clears the line and shows all items again. The
 * button's icon and state, the line's text and the tree's filter belong together, so the code that
 * ends a search resets them together.
 */
#include "CSearchTree.h"

#include "SearchButton.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
// One hook serves all search trees; while it is empty, searchSlot opens its own box.
CSearchTree::MessageHook g_messageHook;
}

void CSearchTree::setMessageHook(MessageHook hook)
{
    g_messageHook = std::move(hook);
}

CSearchTree::CSearchTree(QWidget *parent)
    : QWidget(parent)
{
    m_tree = new DeviceTree(this);
    m_searchLine = new QLineEdit(this);
    m_searchLine->setFixedHeight(24);
    m_searchLine->setPlaceholderText(tr("Search"));
    m_button = new SearchButton(m_searchLine);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_searchLine);
    m_layout->addWidget(m_tree);

    connect(m_tree, &DeviceTree::signalItemSeleted, this, &CSearchTree::signalItemSeleted);
    connect(m_tree, &DeviceTree::signalItemChecked, this, &CSearchTree::signalItemChecked);
    connect(m_tree, &DeviceTree::signalContextMenuReq, this, &CSearchTree::signalContextMenuReq);
    connect(m_tree, &DeviceTree::signalLeftDoubleClick, this, &CSearchTree::signalLeftDoubleClick);
    // The map travels by reference, so what a listener writes into it is there when the tree's
    // emit returns. That needs a direct connection, which this is within one thread.
    connect(m_tree, &DeviceTree::signalGetPlayState, this, &CSearchTree::signalGetPlayState);
    connect(m_button, &SearchButton::searchButtonClicked, this, &CSearchTree::searchSlot);
}

CSearchTree::~CSearchTree()
{
    // Deleted here, the tree goes while the search line and button still exist, not later among
    // the children QWidget's destructor deletes.
    delete m_tree;
    m_tree = nullptr;
}

void CSearchTree::setCheckOptions(bool checkable, bool syncChecks)
{
    m_tree->setCheckOptions(checkable, syncChecks);
}

void CSearchTree::setDragEnabled(bool enabled)
{
    m_tree->setDragEnabled(enabled);
}

void CSearchTree::setChannelChecked(int deviceId, int channel, int nodeType, bool checked)
{
    m_tree->setChannelChecked(deviceId, channel, nodeType, checked);
}

void CSearchTree::setCurrentChannel(int groupId, int deviceId, int channel, int nodeType)
{
    m_tree->setCurrentChannel(groupId, deviceId, channel, nodeType);
}

void CSearchTree::setTreeType(int type)
{
    // A search made in the old tree type is ended before the type changes, so no old key stays in
    // the line.
    m_searchLine->clear();
    m_button->setSearchState(false);
    m_button->setSearchIcon();
    m_tree->showAllItems();
    m_tree->setTreeType(type);
}

void CSearchTree::searchSlot(bool flag)
{
    if (!flag) {
        m_searchLine->clear();
        m_button->setSearchIcon();
        m_tree->showAllItems();
        return;
    }
    const QString key = m_searchLine->text();
    if (key.isEmpty()) {
        // No filter was applied, so the button must not stay in its searching state; the tree is
        // left as it is.
        m_button->setSearchState(false);
        const QString text = tr("The key can't be NULL!");
        if (g_messageHook) {
            g_messageHook(this, text);
        } else {
            // open() returns at once, so the box has to outlive this call and deletes itself when
            // closed.
            auto *box = new QMessageBox(QMessageBox::Information, QString(), text, QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
        return;
    }
    m_button->setReturnIcon();
    m_tree->filterByText(key);
}
