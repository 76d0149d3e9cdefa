// Build-time tool: writes a user's manual kept as HTML into a PDF file.
// Usage: manualpdf SOURCE.html OUTPUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

// Loads the HTML into one in-memory text document, then lays it out on A4 pages through a PDF
// writer. Exit status is 2 for a wrong argument count and 1 for an unreadable source or missing or
// empty output.
int main(int argc, char *argv[])
{
    // Must precede the argument check, since Qt strips its own options from argc: "-platform
    // offscreen a.html b.pdf" drops from 5 to 3.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: manualpdf SOURCE.html OUTPUT.pdf\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manualpdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    // The trailing slash makes relative image links resolve inside the source's folder; without it
    // the last folder name would be dropped.
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    doc.setDefaultFont(font);
    doc.setHtml(QString::fromUtf8(in.readAll()));

    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("vmsclient"));
    doc.print(&writer);
    // print() returns no status, so the result is judged from the file on disk.
    if (!QFileInfo(output).exists() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "manualpdf: nothing written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
