#include "SlaveWizardStyle.h"

QString SlaveWizardStyle::button()
{
    return QStringLiteral("QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
                          "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
                          "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}");
}

QString SlaveWizardStyle::tableHeader()
{
    return QStringLiteral("QHeaderView::section {background-color:white;color: #3a6888;padding-left: 4px;"
                          "border: 1px solid #6c6c6c;border-style:hidden; border-bottom-style:solid;"
                          "border-bottom-width:1px;border-bottom-color:#c7d3df;border-top-style:hidden;height:35px;}");
}
