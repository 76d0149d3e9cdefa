/*
 * Creates two centred, wrapping labels as children of the given parent, one for the tab and one
 * for the list, and lets translateLanguage() set their notices.
 */
#include "LocalPanelPlaceholder.h"

LocalPanelPlaceholder::LocalPanelPlaceholder(QWidget *parent)
    : QObject(parent), m_tab(new QLabel(parent)), m_list(new QLabel(parent))
{
    for (QLabel *l : {m_tab, m_list}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    translateLanguage();
}

void LocalPanelPlaceholder::translateLanguage()
{
    m_tab->setText(tr("Searching local recordings and pictures comes with a later version."));
    m_list->setText(tr("The list of local recordings and pictures comes with a later version."));
}
