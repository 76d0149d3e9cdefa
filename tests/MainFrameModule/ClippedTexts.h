#ifndef CLIPPEDTEXTS_H
#define CLIPPEDTEXTS_H

#include "PushButton.h"
#include "RenderedContrast.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

// Texts a window shows cut off: a label, a button, a tab, a drop-down list's
// shown entry or a date/time field whose text is wider than the room its
// widget gives it, measured with the widget's own font and style (style
// sheets included). Texts a widget elides on purpose are drawn short enough
// and do not show up.
namespace ClippedTexts {

// Pixels a text may overhang: anti-aliased glyph edges.
const int Slack = 1;

inline int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

inline QString plain(QString text)
{
    // A mnemonic '&' is not drawn ("&&" is one '&').
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline QString describe(QWidget *w, const QString &text)
{
    QStringList chain;
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        chain.prepend(p->objectName().isEmpty() ? QLatin1String(p->metaObject()->className()) : p->objectName());
    return chain.join(QLatin1Char('/')) + QStringLiteral(" \"%1\"").arg(text);
}

// Room a label gives its text and the width the text takes; room < 0 when
// the label is not measured (wrapped, rich or a picture).
inline void labelFit(QLabel *l, int *room, int *need)
{
    *room = -1;
    const QString text = l->text();
    if (text.trimmed().isEmpty() || l->wordWrap() || !l->pixmap(Qt::ReturnByValue).isNull() || l->movie())
        return;
    QFontMetrics fm(l->font());
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        *need = qCeil(doc.idealWidth());
    } else {
        *need = textWidth(fm, text);
    }
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    // The text starts where its alignment puts it and may run on over the
    // margin on the other side, up to the label's edge.
    const QRect cr = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
    const int left = cr.left() + qMax(0, indent);
    const int right = l->width() - 1 - cr.right();
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (align & Qt::AlignRight)
        *room = l->width() - right;
    else if (align & Qt::AlignHCenter)
        *room = cr.width() + 2 * qMin(cr.left(), right);
    else
        *room = l->width() - left;
}

inline void buttonFit(QAbstractButton *b, int *room, int *need)
{
    *room = -1;
    const QString text = plain(b->text());
    if (text.trimmed().isEmpty())
        return;
    QFontMetrics fm(b->font());
    *need = textWidth(fm, text);
    const int iconRoom = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    if (auto *picture = qobject_cast<PushButton *>(b)) {
        // A picture button draws its text, when at all, right of the picture's inset.
        if (!picture->isTextVisible())
            return;
        *room = picture->contentsRect().width() - PushButton::TextInset;
    } else if (auto *push = qobject_cast<QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        // Centred in its contents, the text may run on over the padding.
        const QRect cr = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
        *room = cr.width() + 2 * qMin(cr.left(), push->width() - 1 - cr.right()) - iconRoom;
    } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool check = qobject_cast<QCheckBox *>(b);
        *room = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                           &opt, b).width()
                - iconRoom;
    } else if (auto *tool = qobject_cast<QToolButton *>(b)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        *room = tool->contentsRect().width() - (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? iconRoom : 0);
    } else {
        // A painted button of our own draws its text across its face.
        *room = b->contentsRect().width();
    }
}

// Tab texts cut off (or elided) by their tab.
inline QStringList clippedTabs(QTabBar *bar)
{
    QStringList faults;
    QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = plain(bar->tabText(i));
        if (text.trimmed().isEmpty())
            continue;
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.rect = bar->tabRect(i);
        opt.text = bar->tabText(i);
        opt.shape = bar->shape();
        opt.icon = bar->tabIcon(i);
        opt.iconSize = bar->iconSize();
        const int room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar).width();
        const int need = textWidth(fm, text);
        if (need > room + Slack)
            faults << QStringLiteral("%1: %2 > %3").arg(describe(bar, text)).arg(need).arg(room);
    }
    return faults;
}

// Header sections whose caption is wider (or, wrapped, taller) than the
// section: only sections the header shows whole are measured.
inline QStringList clippedSections(QHeaderView *header)
{
    QStringList faults;
    const QAbstractItemModel *model = header->model();
    if (!model)
        return faults;
    const bool across = header->orientation() == Qt::Horizontal;
    const int length = across ? header->width() : header->height();
    QFontMetrics fm(header->font());
    for (int logical = 0; logical < header->count(); ++logical) {
        const int start = header->sectionViewportPosition(logical);
        const int size = header->sectionSize(logical);
        if (header->isSectionHidden(logical) || size <= 0 || start < 0 || start + size > length)
            continue;
        const QString text = model->headerData(logical, header->orientation()).toString();
        if (text.trimmed().isEmpty())
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.rect = across ? QRect(start, 0, size, header->height()) : QRect(0, start, header->width(), size);
        opt.section = logical;
        opt.orientation = header->orientation();
        opt.text = text;
        const QVariant aligned = model->headerData(logical, header->orientation(), Qt::TextAlignmentRole);
        const Qt::Alignment align = aligned.isValid() ? Qt::Alignment(aligned.toInt()) : header->defaultAlignment();
        opt.textAlignment = align;
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 0xFFFF), int(align & Qt::TextWordWrap), text);
        if (need.width() > room.width() + Slack || need.height() > room.height() + Slack)
            faults << QStringLiteral("%1: %2x%3 > %4x%5")
                          .arg(describe(header, text))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
    }
    return faults;
}

// A date, time or number field: its editor must show the whole value.
inline void spinFit(QLineEdit *e, int *room, int *need)
{
    *room = -1;
    if (!qobject_cast<QAbstractSpinBox *>(e->parentWidget()) || e->text().isEmpty())
        return;
    const QMargins margins = e->textMargins();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    // QLineEdit keeps two pixels free on either side of its text.
    *room = text.width() - margins.left() - margins.right() - 2 * 2;
    *need = QFontMetrics(e->font()).horizontalAdvance(e->text());
}

// Where a style starts a text it draws, and the clip it draws it under: a
// paint device that draws nothing and keeps both for the first text drawn
// on it (in the coordinates of the widget it stands in for).
class TextPlacement : public QPaintDevice
{
public:
    explicit TextPlacement(QWidget *like) : m_like(like), m_engine(this) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    bool found() const { return m_found; }
    // Pixels from the text's start to where its clip cuts it.
    int room() const { return qFloor(m_clip.right() - m_start.x()); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_like->width();
        case PdmHeight: return m_like->height();
        case PdmWidthMM: return m_like->widthMM();
        case PdmHeightMM: return m_like->heightMM();
        case PdmNumColors: return m_like->colorCount();
        case PdmDepth: return m_like->depth();
        case PdmDpiX: return m_like->logicalDpiX();
        case PdmDpiY: return m_like->logicalDpiY();
        case PdmPhysicalDpiX: return m_like->physicalDpiX();
        case PdmPhysicalDpiY: return m_like->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextPlacement *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF &at, const QTextItem &) override
        {
            if (m_device->m_found)
                return;
            m_device->m_found = true;
            m_device->m_start = painter()->transform().map(at);
            const QRectF whole(0, 0, m_device->m_like->width(), m_device->m_like->height());
            m_device->m_clip = painter()->hasClipping()
                                   ? painter()->transform().mapRect(painter()->clipBoundingRect()) & whole
                                   : whole;
        }

    private:
        TextPlacement *m_device;
    };

    QWidget *m_like;
    mutable Engine m_engine;
    bool m_found = false;
    QPointF m_start;
    QRectF m_clip;
};

// A drop-down list: its shown entry must fit the room its style draws it in.
// That room is measured, not assumed: a sheet that gives the list a box
// draws the entry from the edit field's left edge and cuts it at the
// field's right one, Qt's own styles one pixel in from either side.
inline void comboFit(QComboBox *c, int *room, int *need)
{
    *room = -1;
    const QString text = c->currentText();
    if (c->isEditable() || text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(c->font());
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.currentIcon = c->itemIcon(c->currentIndex());
    opt.iconSize = c->iconSize();
    opt.frame = c->hasFrame();
    // Longer than the list, so it is drawn cut where any entry would be.
    opt.currentText = QString(c->width() / qMax(1, fm.horizontalAdvance(QLatin1Char('x'))) + 2, QLatin1Char('x'));
    TextPlacement placement(c);
    {
        QPainter p(&placement);
        p.setFont(c->font());
        c->style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &p, c);
    }
    if (!placement.found())
        return;
    *room = placement.room();
    *need = fm.horizontalAdvance(text);
}

// Where a label paints its one-line plain text, in its window's
// coordinates; false when it is not measured (wrapped, rich or a picture).
inline bool labelTextSpan(QLabel *l, int *start, int *end)
{
    const QString text = l->text();
    if (text.trimmed().isEmpty() || text.contains(QLatin1Char('\n')) || l->wordWrap()
        || !l->pixmap(Qt::ReturnByValue).isNull() || l->movie() || l->textFormat() == Qt::RichText
        || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    QFontMetrics fm(l->font());
    const int advance = fm.horizontalAdvance(text);
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    indent = qMax(0, indent);
    const QRect cr = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int x = cr.left() + indent;
    if (align & Qt::AlignRight)
        x = cr.right() + 1 - indent - advance;
    else if (align & Qt::AlignHCenter)
        x = cr.left() + (cr.width() - advance) / 2;
    *start = l->mapTo(l->window(), QPoint(x, 0)).x();
    *end = *start + advance;
    return true;
}

// Captions whose text runs into, or touches, a field beside it on its line
// (an edit, a list, a number box or a button), the one that follows it or the
// one before it: "Organization:Please Select" reads as one word, and so does
// "8Columns:" after a number box.
inline QStringList crowded(QWidget *window)
{
    const int gap = 2;
    QStringList faults;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    QList<QWidget *> fields;
    for (QWidget *w : widgets) {
        const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                           || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w);
        QWidget *parent = w->parentWidget();
        const bool part = qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent);
        if (field && !part && RenderedContrast::isOnScreen(w))
            fields << w;
    }
    for (QWidget *w : widgets) {
        auto *l = qobject_cast<QLabel *>(w);
        int start = 0;
        int end = 0;
        if (!l || !RenderedContrast::isOnScreen(l) || !labelTextSpan(l, &start, &end))
            continue;
        const int middle = l->mapTo(window, l->rect().center()).y();
        for (QWidget *f : qAsConst(fields)) {
            if (f->isAncestorOf(l) || l->isAncestorOf(f))
                continue;
            const QRect r(f->mapTo(window, QPoint(0, 0)), f->size());
            if (middle < r.top() || middle > r.bottom())
                continue;
            // Where the field begins, and just past where it ends.
            const int left = r.left();
            const int right = r.left() + r.width();
            if (left > start && left < end + gap)
                faults << QStringLiteral("%1: text over x %2..%3, the next field starts at %4")
                              .arg(describe(l, l->text())).arg(start).arg(end).arg(left);
            else if (right > start - gap && right < end)
                faults << QStringLiteral("%1: text over x %2..%3, the field before it ends at %4")
                              .arg(describe(l, l->text())).arg(start).arg(end).arg(right);
        }
    }
    return faults;
}

inline QStringList clipped(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!RenderedContrast::isOnScreen(w))
            continue;
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            faults << clippedTabs(bar);
            continue;
        }
        if (auto *header = qobject_cast<QHeaderView *>(w)) {
            faults << clippedSections(header);
            continue;
        }
        int room = -1;
        int need = 0;
        int slack = Slack;
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            labelFit(l, &room, &need);
            text = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            buttonFit(b, &room, &need);
            text = b->text();
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            spinFit(e, &room, &need);
            text = e->text();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            comboFit(c, &room, &need);
            text = c->currentText();
            // Its room is where the style cuts the entry, to the pixel.
            slack = 0;
        }
        // A widget its parent cuts off loses that part of its room too.
        if (room >= 0)
            room = qMax(0, room - (w->width() - w->visibleRegion().boundingRect().width()));
        if (room >= 0 && need > room + slack)
            faults << QStringLiteral("%1: %2 > %3 (of %4)").arg(describe(w, text)).arg(need).arg(room).arg(w->width());
    }
    return faults;
}

} // namespace ClippedTexts

#endif
