/*
 * Lets a single-line plain-text label end in "…" when its text is too wide. The event filter steps
 * in only when shownText() differs from text(): it paints the frame and shortened text itself, and
 * shows the whole text as the tip. A label that fits is left to QLabel.
 */
#include "platform/widgets/LabelElision.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace zolix::platform {

namespace {

class ElisionFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed only by elideOverflow(), on a QLabel.
        auto *label = static_cast<QLabel *>(watched);
        switch (event->type()) {
        case QEvent::Paint: return paint(label);
        case QEvent::ToolTip: {
            const QString shown = shownText(label);
            if (shown == label->text())
                return false; // fits: whatever tip the label has of its own
            const auto *help = static_cast<QHelpEvent *>(event);
            // While shortened, the whole text replaces any tip the label has of its own.
            QToolTip::showText(help->globalPos(), label->text(), label);
            return true;
        }
        default: return false;
        }
    }

private:
    static bool paint(QLabel *label)
    {
        const QString shown = shownText(label);
        if (shown == label->text())
            return false;
        QPainter painter(label);
        // The frame as QFrame draws it, then the shortened text where QLabel puts its text.
        QStyleOptionFrame frame;
        frame.initFrom(label);
        frame.rect = label->frameRect();
        frame.frameShape = QFrame::Shape(label->frameShape());
        frame.lineWidth = label->lineWidth();
        frame.midLineWidth = label->midLineWidth();
        if (label->frameShadow() == QFrame::Sunken)
            frame.state |= QStyle::State_Sunken;
        else if (label->frameShadow() == QFrame::Raised)
            frame.state |= QStyle::State_Raised;
        // QLabel's own paint never runs when this returns true, so the frame has to be drawn here
        // as well.
        label->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, label);
        const int m = label->margin();
        const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        label->style()->drawItemText(&painter, area, int(align) | Qt::TextSingleLine, label->palette(),
                                     label->isEnabled(), shown, label->foregroundRole());
        return true;
    }
};

} // namespace

void elideOverflow(QLabel *label)
{
    // shownText() returns wrapped text whole, so wrapping would turn elision off.
    label->setWordWrap(false);
    // Parented to the label, the filter is deleted with it.
    label->installEventFilter(new ElisionFilter(label));
    label->update();
}

QString shownText(const QLabel *label)
{
    const QString text = label->text();
    // Rich text and wrapped text are returned whole, never shortened.
    if (label->textFormat() == Qt::RichText || label->wordWrap())
        return text;
    const int m = label->margin();
    // A negative indent counts as none: width 200, margin 4, indent -1 leaves 192 pixels.
    const int width = label->contentsRect().width() - 2 * m - (label->indent() > 0 ? label->indent() : 0);
    // qMax keeps a label narrower than its margins from passing a negative width.
    return label->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, width));
}

} // namespace zolix::platform
