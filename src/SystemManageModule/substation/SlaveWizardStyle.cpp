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

QString SlaveWizardStyle::listTable()
{
    // Page and arrow parts are set too: the skin's sheet greys the pages and
    // draws arrows, which would cover the white under the handle. The
    // header's own ground shows past its last section: white as well.
    return QStringLiteral(
        "QTableWidget{border:none;alternate-background-color:#edf0f7;selection-background-color:#228833;}"
        "QHeaderView{background-color:white;}"
        "QScrollBar:vertical{width:12px;background:white;border:none;margin:0px;}"
        "QScrollBar:horizontal{height:12px;background:white;border:none;margin:0px;}"
        "QScrollBar::handle:vertical{background:#cdcdcd;border-radius:3px;min-height:20px;}"
        "QScrollBar::handle:horizontal{background:#cdcdcd;border-radius:3px;min-width:20px;}"
        "QScrollBar::add-page,QScrollBar::sub-page{background:white;border-radius:0px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;border:none;border-image:none;}");
}

QString SlaveWizardStyle::rightsTree()
{
    // Disabled items in #b7b7b7 rather than #cccccc: the editor shows every
    // right disabled, and #cccccc reads at 1.6:1 on the white, #b7b7b7 at 2:1.
    return QStringLiteral(
        "QTreeWidget{background-color:white;color:#444444;}"
        "QTreeView::item:disabled{color:#b7b7b7;}"
        "QTreeView::branch:has-siblings:!adjoins-item{border-image:url(:/deviceTree/vline) 0;}"
        "QTreeView::branch:has-siblings:adjoins-item{border-image:url(:/deviceTree/more) 0;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image:url(:/deviceTree/end) 0;}"
        "QTreeView::branch:has-children:closed{border-image:none;image:url(:/deviceTree/closed);}"
        "QTreeView::branch:has-children:open{border-image:none;image:url(:/deviceTree/open);}"
        "QTreeView::indicator:unchecked{image:url(:/common/checkbox);}"
        "QTreeView::indicator:checked{image:url(:/common/checkbox_checked);}"
        "QTreeView::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}");
}
