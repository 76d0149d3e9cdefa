// Turns the SVG sources of the picture bundle into PNG files and writes the
// resource collection file that lists them under extension-less names.
//
//   vms_resgen <svg folder> <qss folder> <output folder>
//
// Every picture "group/name.svg" becomes ":/group/name". Pictures that act as
// buttons also get "_hover" and "_pressed" forms: drawn from their own
// "name_hover.svg" / "name_pressed.svg" when those exist, otherwise made by
// recolouring the accent colour (#2f7fd0: green when hovered, dark green
// when pressed). "_press" and "-hover" are aliases some widgets use. A source
// containing "no-variants" gets no extra forms.
// Every file of the qss folder becomes ":/qss/<name without extension>".

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

const char *const kAccent = "#2f7fd0";
const char *const kHoverAccent = "#32b334";
const char *const kPressedAccent = "#23862a";

bool render(const QByteArray &svg, const QString &pngPath)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    const QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    // Write only when the picture changed, so rebuilds stay quiet.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return false;
    QFile old(pngPath);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == png)
        return true;
    old.close();
    QFile out(pngPath);
    return out.open(QIODevice::WriteOnly) && out.write(png) == png.size();
}

QString xmlEscape(QString s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vms_resgen <svg folder> <qss folder> <output folder>\n");
        return 2;
    }
    const QDir svgDir(QString::fromLocal8Bit(argv[1]));
    const QDir qssDir(QString::fromLocal8Bit(argv[2]));
    const QDir outDir(QString::fromLocal8Bit(argv[3]));
    QDir().mkpath(outDir.absolutePath());

    QStringList entries; // "alias|file"
    QStringList sources;
    QDirIterator it(svgDir.absolutePath(), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    sources.sort();

    int failures = 0;
    auto add = [&](const QString &alias, const QByteArray &svg) {
        const QString png = outDir.absoluteFilePath("png/" + alias + ".png");
        if (!render(svg, png)) {
            std::fprintf(stderr, "vms_resgen: cannot render %s\n", qPrintable(alias));
            ++failures;
            return;
        }
        entries << alias + '|' + png;
    };

    for (const QString &path : sources) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ++failures;
            continue;
        }
        const QByteArray svg = f.readAll();
        QString alias = svgDir.relativeFilePath(path);
        alias.chop(4); // ".svg"
        add(alias, svg);

        const bool isVariant = alias.endsWith("_hover") || alias.endsWith("_pressed");
        if (isVariant || svg.contains("no-variants"))
            continue;
        const struct { const char *suffix; const char *colour; } forms[] = {
            {"_hover", kHoverAccent}, {"_pressed", kPressedAccent}};
        for (const auto &form : forms) {
            const QString own = svgDir.absoluteFilePath(alias + form.suffix + ".svg");
            if (QFileInfo::exists(own))
                continue;
            // A pressed form follows the picture's own hover drawing when it
            // has one, darkened; otherwise the accent is recoloured.
            QByteArray recoloured = svg;
            QFile hover(svgDir.absoluteFilePath(alias + "_hover.svg"));
            if (qstrcmp(form.suffix, "_pressed") == 0 && hover.open(QIODevice::ReadOnly)) {
                recoloured = hover.readAll();
                recoloured.replace(kHoverAccent, form.colour);
            }
            recoloured.replace(kAccent, form.colour);
            add(alias + form.suffix, recoloured);
        }
    }

    // Aliases: "_press" beside "_pressed", "-hover" beside "_hover".
    const QStringList rendered = entries;
    for (const QString &e : rendered) {
        const QString alias = e.section('|', 0, 0);
        const QString file = e.section('|', 1);
        if (alias.endsWith("_pressed"))
            entries << alias.left(alias.size() - 2) + '|' + file;
        else if (alias.endsWith("_hover"))
            entries << alias.left(alias.size() - 6) + "-hover|" + file;
    }

    const QStringList sheets = qssDir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : sheets)
        entries << "qss/" + QFileInfo(name).completeBaseName() + '|' + qssDir.absoluteFilePath(name);

    QString qrc;
    QTextStream ts(&qrc);
    ts << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &e : entries)
        ts << "  <file alias=\"" << xmlEscape(e.section('|', 0, 0)) << "\">"
           << xmlEscape(e.section('|', 1)) << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();

    // Always rewritten: its time stamp tells rcc that pictures changed.
    QFile out(outDir.absoluteFilePath("vms.qrc"));
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc.toUtf8()) < 0)
        ++failures;
    return failures == 0 ? 0 : 1;
}
