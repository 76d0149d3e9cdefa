#pragma once

#include <QObject>

// The word that a view or the TV walls changed, passed between the pages
// that show views: the view editor, the live panel and the TV-wall pages
// announce it, the view trees and the monitor pages follow it. Several
// modules announce, so the page registry keeps the one instance
// (PageRegistry::viewChanges) for as long as the program runs.
class ViewChanges : public QObject
{
    Q_OBJECT

public:
    explicit ViewChanges(QObject *parent = nullptr);
    ~ViewChanges() override;

signals:
    void viewAdded(int viewId);
    void viewModified(int viewId);
    void viewDeleted(int viewId);
    // The operator ticked or unticked a view; state is a Qt::CheckState.
    void viewChecked(int viewId, int state);
    // TV walls were added, changed or removed; views may have moved to or
    // from a wall.
    void wallsChanged();
};
