#include "host/forms/MarkWatch.h"

#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace brindle::picfill {

namespace {

bool isMarkName(const QString& name) {
    return name == QLatin1String("ztInsertText") || name == QLatin1String("linSegment");
}

class MarkWatch : public QObject {
public:
    MarkWatch(FormSubs& hub, QWidget* form) : QObject(form), m_hub(hub), m_form(form) {
        setObjectName(QStringLiteral("qt_markWatch"));
    }

    // Watches the form's pages as they are now, and starts from its marks.
    void restart() {
        if (!m_formWatched) {
            m_formWatched = true;
            m_form->installEventFilter(this);
        }
        for (QWidget* page : tabgeo::controlArray(m_form, QStringLiteral("El1"))) {
            if (m_pages.contains(page)) continue;
            m_pages << page;
            page->installEventFilter(this);
            for (QObject* child : page->children())
                if (child->isWidgetType()) child->installEventFilter(this);
        }
        m_seen = marksText();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form) {
            // Shown after its load, before it is activated: the marks its
            // library brought back are where it starts from.
            if (event->type() == QEvent::Show && !event->spontaneous()) m_seen = marksText();
            return false;
        }
        switch (event->type()) {
        case QEvent::ChildAdded:
            // A new control is named and placed after it is made: it is
            // looked at when it shows, moves or goes.
            if (isPage(watched)) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child && child->isWidgetType()) child->installEventFilter(this);
            }
            break;
        case QEvent::ChildRemoved:
            if (isPage(watched)) markMayHaveChanged();
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
            if (!isPage(watched) && isMarkName(watched->objectName())) markMayHaveChanged();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool isPage(QObject* o) const {
        for (const QPointer<QWidget>& p : m_pages)
            if (p.data() == o) return true;
        return false;
    }

    // The form library's own text of its marks; a form without it shows
    // its marks by the mark controls alone.
    QString marksText() const {
        const CallResult xos = getByName(m_form, u"XOs");
        if (QObject* store = xos.done() ? objectOf(xos.value) : nullptr) {
            const CallResult text = callByName(store, u"XMLfromCollection");
            if (text.done()) return text.value.toString();
        }
        QString signature;
        for (const QPointer<QWidget>& page : m_pages) {
            if (!page) continue;
            for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!isMarkName(w->objectName()) || w->isHidden()) continue;
                signature += w->objectName() + vbctl::indexText(w) + QLatin1Char(' ') +
                             getOptional(w, u"InsertText").value.toString() + QLatin1Char('\n');
            }
        }
        return signature;
    }

    // Compared now, and once more when the library has finished what it
    // was doing (it may keep the mark after making its control).
    void markMayHaveChanged() {
        compare();
        if (m_queued) return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                compare();
            },
            Qt::QueuedConnection);
    }

    void compare() {
        const QString now = marksText();
        if (now == m_seen) return;
        m_seen = now;
        // A form being loaded is not activated: its marks coming back are
        // no change (the hub passes over them).
        m_hub.MyChangeEvent(m_form, false, false);
    }

    FormSubs& m_hub;
    QWidget* m_form;
    QList<QPointer<QWidget>> m_pages;
    QString m_seen;
    bool m_queued = false;
    bool m_formWatched = false;
};

}  // namespace

void watchMarks(FormSubs& hub, QWidget* form) {
    if (!form) return;
    // Found by its name: it has no meta-object of its own to be cast by.
    auto* watch = dynamic_cast<MarkWatch*>(
        form->findChild<QObject*>(QStringLiteral("qt_markWatch"), Qt::FindDirectChildrenOnly));
    if (!watch) watch = new MarkWatch(hub, form);
    watch->restart();
}

}  // namespace brindle::picfill
