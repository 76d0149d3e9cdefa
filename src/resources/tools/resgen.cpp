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
// containing "no-variants" gets no extra forms. A source containing
// "turn-frames=N" becomes an animated GIF (for QMovie) of N frames, each
// turned 360/N degrees further about the picture's centre, one turn a second,
// over the colour of the picture's top left corner; where that corner is
// see-through, so is the GIF (one transparent colour: a pixel less than half
// covered is left out).
// Every file of the qss folder becomes ":/qss/<name without extension>".

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

const char *const kAccent = "#2f7fd0";
const char *const kHoverAccent = "#32b334";
const char *const kPressedAccent = "#23862a";

// Writes only when the file changed, so rebuilds stay quiet.
bool writeIfChanged(const QByteArray &data, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == data)
        return true;
    old.close();
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}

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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return false;
    return writeIfChanged(png, pngPath);
}

QImage renderImage(QSvgRenderer &renderer, const QColor &background, qreal turn)
{
    const QSize size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(turn);
    painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    renderer.render(&painter);
    return image;
}

void put16(QByteArray &out, int v)
{
    out.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

// A GIF of 128 colours whose codes never grow past 8 bits: the code table is
// cleared every 100 pixels, so every pixel is one byte of the code stream.
// Larger than a compressed one, but simple and read by every decoder. With
// seeThrough the last colour is the transparent one, and each frame is
// cleared before the next is drawn, so no turn shows through another.
QByteArray encodeGif(const QVector<QImage> &frames, int delayCs, bool seeThrough)
{
    const int clearCode = 128, endCode = 129, run = 100;
    const int transparentIndex = 127;
    const int paletteSize = seeThrough ? transparentIndex : 128;
    const QSize size = frames.first().size();
    auto leftOut = [seeThrough](QRgb c) { return seeThrough && qAlpha(c) < 128; };
    // The palette: the most used colours, 5 bits a channel, each entry the
    // mean of the colours it stands for (so a flat colour stays exact).
    struct Bucket { qint64 uses = 0, r = 0, g = 0, b = 0; };
    QHash<int, Bucket> buckets;
    auto key = [](QRgb c) { return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3); };
    for (const QImage &f : frames)
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = f.pixel(x, y);
                if (leftOut(c))
                    continue;
                Bucket &b = buckets[key(c)];
                ++b.uses;
                b.r += qRed(c);
                b.g += qGreen(c);
                b.b += qBlue(c);
            }
    QVector<Bucket> ranked;
    for (const Bucket &b : qAsConst(buckets))
        ranked.append(b);
    std::sort(ranked.begin(), ranked.end(), [](const Bucket &a, const Bucket &b) { return a.uses > b.uses; });
    QVector<QRgb> palette;
    for (int i = 0; i < ranked.size() && i < paletteSize; ++i) {
        const Bucket &b = ranked[i];
        palette.append(qRgb(int(b.r / b.uses), int(b.g / b.uses), int(b.b / b.uses)));
    }
    palette.resize(128);
    QHash<int, int> nearest;
    auto indexOf = [&](QRgb c) {
        const int k = key(c);
        auto found = nearest.constFind(k);
        if (found != nearest.constEnd())
            return found.value();
        int best = 0, bestDistance = INT_MAX;
        for (int i = 0; i < paletteSize; ++i) {
            const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]), db = qBlue(c) - qBlue(palette[i]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest.insert(k, best);
        return best;
    };

    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0xf6)).append(char(0)).append(char(0));  // 128-colour global table
    for (QRgb c : palette)
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop for ever
    for (const QImage &f : frames) {
        // Disposal: kept (1), or cleared to the background (2) with the
        // transparent colour on.
        out.append("\x21\xf9\x04", 3).append(char(seeThrough ? 0x09 : 0x04));
        put16(out, delayCs);
        out.append(char(seeThrough ? transparentIndex : 0)).append(char(0));
        out.append(char(0x2c));
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append(char(0));
        out.append(char(7));  // minimum code size: 8-bit codes
        QByteArray codes;
        int inRun = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (inRun == 0)
                    codes.append(char(clearCode));
                const QRgb c = f.pixel(x, y);
                codes.append(char(leftOut(c) ? transparentIndex : indexOf(c)));
                inRun = (inRun + 1) % run;
            }
        }
        codes.append(char(endCode));
        for (int at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3b));
    return out;
}

bool renderTurning(const QByteArray &svg, int frameCount, const QString &gifPath)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty() || frameCount < 2)
        return false;
    const QColor background = renderImage(renderer, Qt::transparent, 0).pixelColor(0, 0);
    const bool seeThrough = background.alpha() == 0;
    QVector<QImage> frames;
    for (int i = 0; i < frameCount; ++i)
        frames.append(renderImage(renderer, background, 360.0 * i / frameCount)
                          .convertToFormat(seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    return writeIfChanged(encodeGif(frames, qMax(2, 100 / frameCount), seeThrough), gifPath);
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
        const QRegularExpressionMatch turning = QRegularExpression("turn-frames=(\\d+)").match(QString::fromUtf8(svg));
        if (turning.hasMatch()) {
            const QString gif = outDir.absoluteFilePath("gif/" + alias + ".gif");
            if (renderTurning(svg, turning.captured(1).toInt(), gif)) {
                entries << alias + '|' + gif;
            } else {
                std::fprintf(stderr, "vms_resgen: cannot animate %s\n", qPrintable(alias));
                ++failures;
            }
            continue;
        }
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
