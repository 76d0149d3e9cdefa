#ifndef ORGTREE_H
#define ORGTREE_H

#include "PersonDBInfo.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>

class Popwindow;

// The organisation tree of the guest page: every item shows an organisation's
// name and carries its key (OrgKey) as user-role data. A right-click adds a
// top-level organisation, a child, or deletes an organisation with its
// descendants; their persons stay in the library (the guest search finds
// them).
class OrgTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit OrgTree(QWidget *parent = nullptr);

    void refresh();
    // The store's answer decides: an item appears only for a stored
    // organisation. Null when refused.
    QTreeWidgetItem *addTopOrg(const QString &name);
    // The child goes to the organisation of that id, if it still exists.
    QTreeWidgetItem *addChildOrg(int parentOrgId, const QString &name);
    // Asks first; true when the organisation and its descendants went.
    bool deleteOrg(QTreeWidgetItem *item);
    QTreeWidgetItem *itemOfOrg(int orgId) const;
    // The name dialog opened last by a menu, while it is open (tests).
    Popwindow *lastNameDialog() const;

    static int orgIdOf(const QTreeWidgetItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void addChildItems(QTreeWidgetItem *item, QSet<int> ancestors);
    QTreeWidgetItem *makeItem(const OrgInfo &org);
    Popwindow *openNameDialog(const QPoint &at);

    QList<OrgInfo> m_orgs;
    QPointer<Popwindow> m_lastDialog;
};

#endif
