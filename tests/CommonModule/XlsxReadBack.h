#pragma once

// Reads a written workbook's sheets back as texts, for tests that check what
// an export put into the file.
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

struct XlsxSheet
{
    bool readable = false;
    QVector<QStringList> rows;   // every row from sheet row 1, cells from column A
    QVector<double> rowHeights;  // 0 where the row keeps the default height
    QMap<int, double> columnWidths; // the columns given a width (from 0), as stored
    bool hasFormula = false;
    bool everyCellText = true;   // each cell stored as an inline or shared text
    QStringList nonTextCells;    // references ("A2") of the cells not stored as text (numbers), in order
};

inline int xlsxColumnOf(const QString &ref)
{
    int column = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// The sheet's XML writes control characters as "_xHHHH_".
inline QString xlsxUnescaped(QString text)
{
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch m;
    int from = 0;
    while ((m = escaped.match(text, from)).hasMatch()) {
        text.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedStart() + 1;
    }
    return text;
}

// The workbook's number of sheets; 0 when it cannot be read.
inline int xlsxSheetCount(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return 0;
    static const QRegularExpression sheetFile(QStringLiteral("^xl/worksheets/sheet[0-9]+\\.xml$"));
    return zip.getFileNameList().filter(sheetFile).size();
}

// Sheet number `number`, counted from 1.
inline XlsxSheet readXlsxSheet(const QString &path, int number = 1)
{
    XlsxSheet sheet;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)
        || !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)))
        return sheet;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QXmlStreamReader xml(&file);
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("row")) {
            const int r = xml.attributes().value(QStringLiteral("r")).toInt();
            while (sheet.rows.size() < r) {
                sheet.rows.append(QStringList());
                sheet.rowHeights.append(0);
            }
            if (xml.attributes().hasAttribute(QStringLiteral("ht")))
                sheet.rowHeights[r - 1] = xml.attributes().value(QStringLiteral("ht")).toDouble();
        } else if (name == QLatin1String("col")) {
            const int first = xml.attributes().value(QStringLiteral("min")).toInt();
            const int last = xml.attributes().value(QStringLiteral("max")).toInt();
            for (int c = first; c >= 1 && c <= last; ++c)
                sheet.columnWidths[c - 1] = xml.attributes().value(QStringLiteral("width")).toDouble();
        } else if (name == QLatin1String("c")) {
            column = xlsxColumnOf(xml.attributes().value(QStringLiteral("r")).toString());
            const auto type = xml.attributes().value(QStringLiteral("t"));
            if (type != QLatin1String("inlineStr") && type != QLatin1String("s")) {
                sheet.everyCellText = false;
                sheet.nonTextCells << xml.attributes().value(QStringLiteral("r")).toString();
            }
        } else if (name == QLatin1String("f")) {
            sheet.hasFormula = true;
        } else if ((name == QLatin1String("t") || name == QLatin1String("v")) && column >= 0
                   && !sheet.rows.isEmpty()) {
            QStringList &row = sheet.rows.last();
            while (row.size() <= column)
                row.append(QString());
            row[column] = xlsxUnescaped(xml.readElementText());
        }
    }
    sheet.readable = !xml.hasError();
    return sheet;
}
