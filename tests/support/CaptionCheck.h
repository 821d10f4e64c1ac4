#pragma once
// What a user sees cut off in a window: each label, button, option button
// or check box whose caption is wider than its box (single line) or taller
// than its box (word-wrapped), each edit box whose text is taller than the
// room inside its frame, each pair of sibling captions drawn over one
// another, each tab whose caption is shortened, and each control that lies
// partly outside its window. A control wholly outside is parked there on
// purpose (the statement forms' focus traps and hidden panels) and not
// listed.
#include "platform/controls/CommandButton.h"
#include "platform/controls/WrappingCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QToolButton>
#include <QWidget>
#include <cmath>

namespace brindle::test {

struct CaptionFindings {
    int windows = 0;
    int captions = 0;
    QStringList clipped;
    QStringList overlapping;
};

class CaptionCheck {
public:
    explicit CaptionCheck(CaptionFindings& findings) : m_f(findings) {}

    // Checks the window as it stands on screen; `where` names it in the
    // lists (the window, its tab and the screen size).
    void check(QWidget* window, const QString& where) {
        ++m_f.windows;
        m_where = where;
        m_window = window;
        walk(window);
    }

private:
    static QString plain(QString text) {
        // A mnemonic's "&" is not drawn; "&&" draws one.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text;
    }
    static int widest(const QFontMetrics& fm, const QString& text) {
        int w = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) w = qMax(w, fm.horizontalAdvance(line));
        return w;
    }
    QString name(const QWidget* w) const {
        QString n = w->objectName();
        if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
        const QVariant index = w->property("Index");
        if (index.isValid()) n += QLatin1Char('(') + index.toString() + QLatin1Char(')');
        return m_where + QStringLiteral(": ") + n;
    }
    static bool inScrolledContent(const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
                return true;
        return false;
    }
    bool shown(const QWidget* w) const { return w->isVisibleTo(m_window) && !w->size().isEmpty(); }

    // A caption that wraps at blanks within `box`: all its lines must fit
    // the height (listed here when not); the width the button needs for
    // its longest word comes back.
    int wrappedNeed(QAbstractButton* button, const QRect& box, int flags) {
        const QFontMetrics fm = button->fontMetrics();
        const QString text = plain(button->text());
        const int height = fm.boundingRect(box, flags, button->text()).height();
        if (height > box.height())
            m_f.clipped << name(button) + QStringLiteral(" needs %1 px height, has %2 (\"%3\")")
                                              .arg(height)
                                              .arg(box.height())
                                              .arg(text.left(40));
        int need = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            need = qMax(need, fm.horizontalAdvance(word) + button->width() - box.width());
        return need;
    }

    // The rectangle the caption is drawn in, in the parent's coordinates;
    // empty for a widget that draws no caption.
    QRect captionRect(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText) return {};
            ++m_f.captions;
            const QFontMetrics fm = label->fontMetrics();
            const QRect box = label->contentsRect();
            const QString text = label->buddy() ? plain(label->text()) : label->text();
            QSize need;
            if (label->wordWrap()) {
                const int h = label->heightForWidth(label->width());
                if (h > label->height())
                    m_f.clipped << name(w) + QStringLiteral(" needs %1 px height, has %2 (\"%3\")")
                                                 .arg(h)
                                                 .arg(label->height())
                                                 .arg(text.left(40));
                need = QSize(box.width(), qMin(h, box.height()));
            } else {
                const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
                need = QSize(widest(fm, text) + 2 * label->margin() + qMax(0, label->indent()), fm.height() * lines);
                if (need.width() > box.width())
                    m_f.clipped << name(w) + QStringLiteral(" needs %1 px width, has %2 (\"%3\")")
                                                 .arg(need.width())
                                                 .arg(box.width())
                                                 .arg(text.left(40));
                need = need.boundedTo(box.size());
            }
            const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, box);
            return drawn.translated(label->pos());
        }
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button || button->text().trimmed().isEmpty()) return {};
        if (auto* tool = qobject_cast<QToolButton*>(w);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        ++m_f.captions;
        int need = 0;
        QRect drawn = button->geometry();
        if (auto* command = qobject_cast<CommandButton*>(w)) {
            need = wrappedNeed(button, command->captionRect(), CommandButton::captionFlags());
        } else if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) &&
                   w->property("wordWrap").toBool()) {
            need = wrappedNeed(button, wrapping::captionRect(button), wrapping::CaptionFlags);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            need = button->sizeHint().width();
            drawn.setWidth(qMin(need, drawn.width()));
        } else {
            // The bevel takes a little on each side; the rest shows text.
            need = widest(button->fontMetrics(), plain(button->text())) + 4;
        }
        if (need > button->width())
            m_f.clipped << name(w) + QStringLiteral(" needs %1 px width, has %2 (\"%3\")")
                                         .arg(need)
                                         .arg(button->width())
                                         .arg(plain(button->text()).left(40));
        return drawn;
    }

    // The text of an edit box: drawn inside its frame and text margins and
    // cut at that inner rectangle's edges, so its whole height (the font's,
    // or the text's own where taller) must fit the inner height. A box with
    // no text yet is checked for the text it will take.
    void checkEditText(QLineEdit* edit) {
        ++m_f.captions;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect inner =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
        const QFontMetrics fm = edit->fontMetrics();
        const int need = qMax(fm.height(), fm.boundingRect(edit->text()).height());
        if (need > inner.height())
            m_f.clipped << name(edit) + QStringLiteral(" text needs %1 px height, has %2 inside its frame (\"%3\")")
                                            .arg(need)
                                            .arg(inner.height())
                                            .arg(edit->text().left(40));
    }

    // The first line of a multi-line edit box (the amount boxes are such
    // boxes one line high): the line and the document's margin above and
    // below it must fit inside the frame.
    void checkPlainText(QPlainTextEdit* edit) {
        ++m_f.captions;
        const int inner = edit->height() - 2 * edit->frameWidth();
        const int need = static_cast<int>(std::ceil(2 * edit->document()->documentMargin())) + edit->fontMetrics().height();
        if (need > inner)
            m_f.clipped << name(edit) + QStringLiteral(" text needs %1 px height, has %2 inside its frame (\"%3\")")
                                            .arg(need)
                                            .arg(inner)
                                            .arg(edit->toPlainText().left(40));
    }

    // A tab's whole size, its caption not shortened: a strip of that one
    // tab, in the same font, asks for no less.
    struct TabSize {
        static QSize whole(const QTabBar* bar, int i) {
            QTabBar probe;
            probe.setFont(bar->font());
            probe.setShape(bar->shape());
            probe.setDocumentMode(bar->documentMode());
            probe.addTab(bar->tabText(i));
            return probe.sizeHint();
        }
    };

    // Every tab caption is whole: a tab narrower than its whole caption
    // shows it shortened ("100:400 Gr..."), whatever room its strip has.
    void checkTabs(QTabBar* bar) {
        for (int i = 0; i < bar->count(); ++i) {
            ++m_f.captions;
            const int has = bar->tabRect(i).width();
            if (has < TabSize::whole(bar, i).width())
                m_f.clipped << name(bar) + QStringLiteral(" tab %1 shortened to %2 px (\"%3\")")
                                               .arg(i + 1)
                                               .arg(has)
                                               .arg(bar->tabText(i));
        }
    }

    void checkInside(QWidget* w) {
        if (inScrolledContent(w)) return;
        const QRect r(w->mapTo(m_window, QPoint(0, 0)), w->size());
        const QRect all = m_window->rect();
        if (r.intersects(all) && !all.contains(r))
            m_f.clipped << name(w) + QStringLiteral(" lies partly outside the window (%1,%2 %3x%4 in %5x%6)")
                                         .arg(r.x())
                                         .arg(r.y())
                                         .arg(r.width())
                                         .arg(r.height())
                                         .arg(all.width())
                                         .arg(all.height());
    }

    // The lines of a read-only text box (pre-printed background text) as
    // they are drawn, in the parent's coordinates.
    QList<QPair<QString, QRect>> backgroundLines(QTextEdit* box) {
        QList<QPair<QString, QRect>> lines;
        if (!box->isReadOnly()) return lines;
        QTextDocument* doc = box->document();
        (void)doc->documentLayout()->documentSize();   // lays the whole text out
        const QPoint origin = box->viewport()->mapTo(box->parentWidget(), QPoint(0, 0)) -
                              QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            if (!layout || block.text().trimmed().isEmpty()) continue;
            const QPointF at = doc->documentLayout()->blockBoundingRect(block).topLeft();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QString text = block.text().mid(line.textStart(), line.textLength());
                if (text.trimmed().isEmpty()) continue;
                // Leading blanks draw nothing.
                const int blanks = static_cast<int>(text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size());
                const qreal left = line.cursorToX(line.textStart() + blanks);
                QRectF r = line.naturalTextRect().translated(at);
                r.setLeft(left + at.x());
                ++m_f.captions;
                lines.append({text.trimmed(), r.toAlignedRect().translated(origin)});
            }
        }
        return lines;
    }

    void walk(QWidget* parent) {
        QList<QPair<QWidget*, QRect>> drawn;
        QList<QPair<QString, QRect>> background;
        for (QObject* o : parent->children())
            if (auto* box = qobject_cast<QTextEdit*>(o); box && shown(box)) background += backgroundLines(box);
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !shown(w) || qobject_cast<QTextEdit*>(w)) continue;
            for (const auto& [text, rect] : background)
                if (rect.intersects(w->geometry()))
                    m_f.overlapping << name(w) + QStringLiteral(" covers the text \"%1\"").arg(text.left(40));
        }
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !shown(w)) continue;
            // Qt's own parts are looked through, not checked.
            if (w->objectName().startsWith(QLatin1String("qt_"))) {
                walk(w);
                continue;
            }
            // Parked out of sight on purpose.
            if (!QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()).intersects(m_window->rect())) continue;
            if (auto* bar = qobject_cast<QTabBar*>(w)) checkTabs(bar);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) checkEditText(edit);
            if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) checkPlainText(edit);
            const QRect caption = captionRect(w);
            if (!caption.isEmpty()) {
                for (const auto& [other, rect] : drawn)
                    if (rect.intersects(caption))
                        m_f.overlapping << name(w) + QStringLiteral(" and ") + other->objectName() +
                                               QStringLiteral(" share %1x%2 px")
                                                   .arg(rect.intersected(caption).width())
                                                   .arg(rect.intersected(caption).height());
                drawn.append({w, caption});
            }
            checkInside(w);
            walk(w);
        }
    }

    CaptionFindings& m_f;
    QString m_where;
    QWidget* m_window = nullptr;
};

}  // namespace brindle::test
