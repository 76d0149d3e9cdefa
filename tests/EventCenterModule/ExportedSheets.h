// The sheets a list's two exports write into a scratch folder, read back:
// "Export Page" first, then "Export All".
#pragma once

#include "XlsxReadBack.h"

#include <QTemporaryDir>
#include <QVector>

template <typename List>
QVector<XlsxSheet> exportedSheets(List &list, const QTemporaryDir &dir)
{
    const QString page = dir.filePath(QStringLiteral("page.xlsx"));
    const QString all = dir.filePath(QStringLiteral("all.xlsx"));
    list.exportPage(page);
    list.exportAll(all);
    return {readXlsxSheet(page), readXlsxSheet(all)};
}
