/*
 * Draws the alarm counts as bars on a Qwt plot and rescales the value axis for each new set of
 * counts. The constructor builds the canvas, titles and bar item before it calls setOrientation,
 * which needs them. Counts enter through onSlotUpdateHistogram, which maps keys to bars with
 * HistogramRules. Each paint ends with a check of the canvas background, which is renewed only
 * when its inputs have changed.
 */
#include "BarChart.h"

#ifdef VMS_HAVE_QWT

#include "DistroChartItem.h"
#include "DistroScaleDraw.h"
#include "HistDistroPicker.h"
#include "Theme.h"

#include <QPalette>
#include <QPixmap>
#include <qwt_plot_canvas.h>
#include <qwt_scale_draw.h>

BarChart::BarChart(QWidget *parent) : QwtPlot(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("*{ font-size:12px; }"));
    setContentsMargins(0, 0, 0, 0);

    auto *canvas = new QwtPlotCanvas();
    canvas->setLineWidth(0);
    canvas->setBorderRadius(0);
    canvas->setFrameStyle(QFrame::Box | QFrame::Sunken);
    canvas->setFocusIndicator(QwtPlotCanvas::ItemFocusIndicator);
    canvas->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    canvas->setAttribute(Qt::WA_StyledBackground, false);
    // Makes the canvas fill itself with the palette's Window brush, which is the brush
    // updateCanvasBackground sets.
    canvas->setAutoFillBackground(true);
    setCanvas(canvas);

    // The position in this list is the bar index, so barForKey has to return indexes in the same
    // order.
    m_titles << tr("Lost") << tr("Block") << tr("Motion") << tr("Alarm") << tr("Intell");
    QList<QColor> colours;
    QList<double> values;
    for (int i = 0; i < m_titles.size(); ++i) {
        colours << QColor(HistogramRules::initialColour());
        values << 0.0;
    }

    m_item = new DistroChartItem();
    m_item->setItemAttribute(QwtPlotItem::Legend, true);
    m_item->setBarData(m_titles, values, colours);
    m_item->setSamples(QVector<double>(m_titles.size(), 0.0));
    // Qwt deletes attached items together with the plot by default, so the chart needs no delete
    // of its own.
    m_item->attach(this);

    m_picker = new HistDistroPicker(canvas);
    m_picker->setTrackerMode(QwtPicker::AlwaysOn);
    m_picker->setTrackerPen(QPen(Qt::black));

    setOrientation(0);
    setAutoReplot(true);

    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, [this](bool d) { onSlotChangedSkins(d); });
}

void BarChart::setOrientation(int orientation)
{
    m_orientation = orientation;
    m_item->setOrientation(orientation == 0 ? Qt::Vertical : Qt::Horizontal);

    const int titleAxis = orientation == 0 ? QwtPlot::xBottom : QwtPlot::yLeft;
    setAxisMaxMajor(titleAxis, m_titles.size());
    // The axis takes ownership of the new draw and deletes its old one. When the orientation
    // changes, the title and value axes swap roles, so both get a fresh draw and no titles linger
    // on the value axis.
    setAxisScaleDraw(titleAxis, new DistroScaleDraw(orientation == 0 ? Qt::Vertical : Qt::Horizontal, m_titles));

    const int value = valueAxis();
    // A starting range of 0 to 10; the next onSlotUpdateHistogram replaces it with one fitted to
    // the counts.
    setAxisScale(value, 0, 10);
    setAxisMaxMajor(value, 10);
    auto *draw = new QwtScaleDraw();
    draw->setTickLength(QwtScaleDiv::MinorTick, 0);
    draw->setTickLength(QwtScaleDiv::MediumTick, 0);
    draw->setTickLength(QwtScaleDiv::MajorTick, 2);
    setAxisScaleDraw(value, draw);
    replot();
}

void BarChart::onSlotUpdateHistogram(const QMap<int, double> &info)
{
    // Starts at 0, so an empty map still hands a defined maximum to the axis rule.
    double largest = 0;
    for (double v : info)
        largest = qMax(largest, v);

    QVector<double> samples(m_titles.size(), 0.0);
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        const int bar = HistogramRules::barForKey(it.key());
        if (bar < 0 || bar >= samples.size())
            continue;
        samples[bar] = it.value();
        m_item->setBar(bar, it.value(), QColor(HistogramRules::colourForBar(bar)));
    }
    m_item->setSamples(samples);

    // Scaled on the value axis, whichever way the bars stand.
    const HistogramRules::AxisScale s = HistogramRules::valueAxis(largest);
    setAxisScale(valueAxis(), s.lower, s.upper, s.step);
    setAxisMaxMajor(valueAxis(), 10);
    replot();
}

void BarChart::onSlotChangedSkins(bool)
{
    resize(200, 200);
    replot();
}

void BarChart::paintEvent(QPaintEvent *event)
{
    QwtPlot::paintEvent(event);
    // Setting a palette schedules another paint, so updateCanvasBackground must do it only on a
    // real change; otherwise painting would never settle.
    updateCanvasBackground();
}

void BarChart::updateCanvasBackground()
{
    QWidget *c = canvas();
    if (!c)
        return;
    Theme *theme = Theme::instance();
    QPalette pal = c->palette();
    if (theme->isDefaultSkin()) {
        // Forgetting the signature matters when going from a picture skin to the default and back
        // to the same picture: a kept signature would match and leave the canvas white.
        m_backgroundSig.clear();
        if (pal.brush(QPalette::Window) != QBrush(Qt::white)) {
            pal.setBrush(QPalette::Window, QBrush(Qt::white));
            c->setPalette(pal);
        }
        return;
    }
    const QRect global(c->mapToGlobal(QPoint(0, 0)), c->size());
    const QRect piece = theme->mapRectToMainWindow(global);
    // Scaling the skin and setting the palette are dear; redo them only when
    // the skin, the main window's size or the piece changed.
    const QSize windowSize = theme->mainWindow() ? theme->mainWindow()->size() : QSize();
    // For example, skin "a" with an 800x600 window and a 200x150 canvas at 10,20 gives
    // "a|800x600|10,20,200x150". Without a main window the size reads -1x-1.
    const QString sig = QStringLiteral("%1|%2x%3|%4,%5,%6x%7")
                            .arg(theme->skinPath())
                            .arg(windowSize.width())
                            .arg(windowSize.height())
                            .arg(piece.x())
                            .arg(piece.y())
                            .arg(piece.width())
                            .arg(piece.height());
    if (sig == m_backgroundSig)
        return;
    const QPixmap cut = theme->skinPixmap(true).copy(piece);
    // Leaves before the signature is stored, so the next paint tries the cut again.
    if (cut.isNull())
        return;
    m_backgroundSig = sig;
    pal.setBrush(QPalette::Window, QBrush(cut));
    c->setPalette(pal);
}

#endif
